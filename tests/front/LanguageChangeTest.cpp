// Fixed texts follow the saved language when their object wakes and when asked again.
#include <gtest/gtest.h>

#include "LanguageChange.h"
#include "data/SaveKeys.h"
#include "engine/World.h"
#include "engine/ui/Controls.h"
#include "support/Harness.h"

using namespace engine;
using namespace engine::ui;
namespace c = engine::ui::controls;

namespace {

class LanguageChangeTest : public ::testing::Test {
protected:
    // A scene with a label written in Japanese and given its English twin, a note shown only in
    // Japanese, and a label that starts inactive.
    void open(int langNum) {
        SaveKeys::save(SaveKeys::LangNum, langNum);
        World::get().registerScene("Texts", [] {
            Transform* root = &c::screenCanvas("Canvas")->gameObject()->transform();
            addLanguageChange(*c::text(root, "Start", "はじめる", 40, {400, 60}, {0, 200})->gameObject(),
                              "Start");
            addLanguageChange(*c::text(root, "Note", "日本語のみ", 40, {400, 60}, {0, 0})->gameObject(), "",
                              {true, false});
            GameObject* later = c::text(root, "Later", "あとで", 40, {400, 60}, {0, -200})->gameObject();
            addLanguageChange(*later, "Later");
            later->SetActive(false);
        });
        h.open("Texts");
    }
    std::string textOf(const std::string& name) { return h.findAny(name)->GetComponent<Text>()->text; }
    void switchTo(int langNum) {
        SaveKeys::save(SaveKeys::LangNum, langNum);
        for (auto* lc : World::get().findObjectsOfType<LanguageChange>()) lc->change_it();
    }
    harness::Harness h;
};

}  // namespace

TEST_F(LanguageChangeTest, EachLanguageShowsItsTextAndJapaneseComesBack) {
    struct Case {
        int lang;
        const char* start;
        bool noteShown;
    };
    for (Case k : {Case{0, "はじめる", true}, Case{1, "Start", false}}) {
        SCOPED_TRACE(k.lang);
        open(k.lang);
        EXPECT_EQ(textOf("Start"), k.start);
        EXPECT_EQ(h.findAny("Note")->activeSelf(), k.noteShown);
    }
    // Opened in English, then switched: the scene's own Japanese text was kept.
    switchTo(0);
    EXPECT_EQ(textOf("Start"), "はじめる");
    switchTo(1);
    EXPECT_EQ(textOf("Start"), "Start");
}

TEST_F(LanguageChangeTest, HiddenAndInactiveObjectsAcrossASwitch) {
    open(0);
    switchTo(1);
    EXPECT_FALSE(h.findAny("Note")->activeSelf());
    // Only active objects are asked again: the hidden note stays hidden when switching back.
    switchTo(0);
    EXPECT_FALSE(h.findAny("Note")->activeSelf());
    // An object that wakes for the first time after a switch reads the new language.
    switchTo(1);
    h.findAny("Later")->SetActive(true);
    EXPECT_EQ(textOf("Later"), "Later");
}

TEST_F(LanguageChangeTest, ALanguageWithoutTextLeavesTheWidgetAsItIs) {
    open(7);
    EXPECT_EQ(textOf("Start"), "はじめる");
    EXPECT_TRUE(h.logged("no text for language 7 on \"Start\""));
    EXPECT_TRUE(h.findAny("Note")->activeSelf());
}
