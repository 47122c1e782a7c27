// The road from a fresh start to the title, walked through the boot scenes by pointer clicks as
// a player would: device choice, language, user name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "NameController.h"
#include "backend/Ranking.h"
#include "data/SaveKeys.h"
#include "engine/Camera.h"
#include "engine/SaveStore.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScreenNotice.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Smallest upright box around the points, as corner and size: (1, 2) and (4, 0) give {1, 0, 3, 2}.
// The first point seeds both corners, so n must be at least 1.
Rect boundsOf(const Vec2* points, size_t n) {
    Vec2 lo = points[0], hi = points[0];
    for (size_t i = 1; i < n; ++i) {
        lo = {std::min(lo.x, points[i].x), std::min(lo.y, points[i].y)};
        hi = {std::max(hi.x, points[i].x), std::max(hi.y, points[i].y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The comparisons are strict, so boxes that only share an edge do not overlap: x 0 with width 10
// against x 10 fails at 10 < 10.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Where the title is not part of the build, a bare scene of that name shows that it
        // was asked for.
        if (!World::get().hasScene("newTitle")) World::get().registerScene("newTitle", [] {});
    }
    // Runs until the scene is the active one and has had its first frame (false after two
    // seconds).
    bool reach(const std::string& scene) {
        bool ok = h.runUntil(
            [&] { return World::get().activeScene() == scene && !World::get().sceneLoadPending(); }, 2);
        // The extra frame gives a boot scene its first frame before the test reads or clicks it.
        // The title gets none, so the tests see the save as the boot scenes left it.
        if (ok && scene != "newTitle") h.frame();
        return ok;
    }
    // Saves an answer to each question the boot scenes ask (device, language, name), so none of
    // them has to wait. Language 1 is English, which decides the texts expected later. A test that
    // wants one scene to stop removes that scene's key again.
    void returningPlayer() {
        SaveKeys::save(SaveKeys::isMobile, false);
        SaveKeys::save(SaveKeys::LangNum, 1);
        SaveKeys::save(SaveKeys::UserName, std::string("Kaito77"));
    }
    harness::Harness h;
};

}  // namespace

TEST_F(BootTest, FreshStartToTheTitleInEveryDeviceAndLanguage) {
    struct Case {
        const char* device;
        bool mobile;
        const char* language;
        int lang;
        const char* heading;
    };
    // Two rows cover both devices and both languages, though not all four pairings.
    for (Case k : {Case{"MobileButton", true, "JapaneseButton", 0, "ユーザー名を決めてください"},
                   Case{"PCButton", false, "EnglishButton", 1, "Choose your user name"}}) {
        SCOPED_TRACE(k.device);
        // Without this the second round would find the device, language and name saved by the
        // first, and the boot scenes would pass straight on.
        ASSERT_TRUE(SaveStore::get().deleteFile());
        h.open("DeviceSelect");
        EXPECT_EQ(World::get().activeScene(), "DeviceSelect") << "a fresh start waits for a device";
        ASSERT_TRUE(h.click(k.device));
        ASSERT_TRUE(reach("Language"));
        h.frames(2);
        EXPECT_EQ(World::get().activeScene(), "Language") << "no language yet: it waits";
        ASSERT_TRUE(h.click(k.language));
        ASSERT_TRUE(reach("UserName"));
        EXPECT_EQ(h.text("Heading"), k.heading);
        EXPECT_EQ(h.text("NameInput"), "");
        ASSERT_TRUE(h.type("NameInput", "Rin42"));
        ASSERT_TRUE(h.click("RegisterButton"));
        ASSERT_TRUE(reach("newTitle"));

        // The choice outlasts the title's start, which otherwise takes the platform's own kind.
        EXPECT_EQ(SaveKeys::load(SaveKeys::isMobile), k.mobile);
        // Device_num runs opposite to isMobile: 0 for tapping, 1 for keys.
        EXPECT_EQ(SaveKeys::load(SaveKeys::Device_num), k.mobile ? 0 : 1);
        EXPECT_EQ(SaveKeys::load(SaveKeys::LangNum), k.lang);
        EXPECT_EQ(SaveKeys::load(SaveKeys::UserName), "Rin42");
        EXPECT_FLOAT_EQ(SaveKeys::load(SaveKeys::CameraSize), 5);
        EXPECT_TRUE(SaveKeys::load(SaveKeys::isスタート直後));
        // The load below cannot by itself tell a stored false from a key that was never written,
        // so the key's presence is checked first.
        EXPECT_TRUE(SaveKeys::exists(SaveKeys::isNow練習直後));
        EXPECT_FALSE(SaveKeys::load(SaveKeys::isNow練習直後));
    }
}

// The first screen comes before the language choice: each of its texts speaks both languages,
// as its heading does, until a save file that kept a language says which one.
TEST_F(BootTest, TheDeviceScreenSpeaksBothLanguagesUntilOneIsChosen) {
    struct Shown {
        const char* path;
        const char* ja;
        const char* en;
    };
    const Shown texts[] = {
        {"Heading", "遊び方を選んでください", "How do you want to play?"},
        {"MobileButton/Text", "タップで遊ぶ", "Play by tapping"},
        {"MobileButton/Note", "画面の図形をタップします", "Tap the shapes on the screen."},
        {"PCButton/Text", "キーで遊ぶ", "Play with keys"},
        {"PCButton/Note", "図形ごとのキーを押します", "Press one key per shape."},
        {"Footnote", "タイトル画面の設定からいつでも変更できます", "You can change this any time"},
    };
    // The heading may be split over two objects. Joining them lets one search find either language
    // wherever it stands, and the other texts are returned as they are.
    auto shown = [&](const Shown& t) {
        std::string s = h.text(t.path);
        if (std::string(t.path) == "Heading" && h.find("SubHeading")) s += "\n" + h.text("SubHeading");
        return s;
    };
    // -1 stands for no saved language. Japanese is expected when lang != 1, so for -1 and 0, and
    // English when lang != 0, so for -1 and 1; only -1 expects both in the same text.
    for (int lang : {-1, 0, 1}) {
        SCOPED_TRACE(lang);
        ASSERT_TRUE(SaveStore::get().deleteFile());
        if (lang >= 0) SaveKeys::save(SaveKeys::LangNum, lang);
        h.open("DeviceSelect");
        for (const Shown& t : texts) {
            const std::string s = shown(t);
            EXPECT_EQ(s.find(t.ja) != std::string::npos, lang != 1) << t.path << ": " << s;
            EXPECT_EQ(s.find(t.en) != std::string::npos, lang != 0) << t.path << ": " << s;
        }
    }
}

TEST_F(BootTest, ReturningStartsPassStraightOn) {
    returningPlayer();
    // Both flags start at the opposite of what is expected at the end, so the test passes only if
    // the boot scenes really write them.
    SaveKeys::save(SaveKeys::isスタート直後, false);
    SaveKeys::save(SaveKeys::isNow練習直後, true);
    h.open("DeviceSelect");
    ASSERT_TRUE(reach("newTitle"));
    EXPECT_LE(h.elapsed(), 4.0 / 60) << "no scene waits for a frame longer than it must";
    EXPECT_TRUE(SaveKeys::load(SaveKeys::isスタート直後)) << "boot flags written on every start-up";
    EXPECT_FALSE(SaveKeys::load(SaveKeys::isNow練習直後));

    // A language but no name: on to the user-name scene.
    SaveKeys::remove(SaveKeys::UserName);
    h.open("Language");
    ASSERT_TRUE(reach("UserName"));
}

TEST_F(BootTest, LanguageButtonsAlwaysLeadToTheSavedName) {
    returningPlayer();
    // With no language saved the scene waits for a click, while the saved name stays and must turn
    // up in the name field of the next scene.
    SaveKeys::remove(SaveKeys::LangNum);
    h.open("Language");
    ASSERT_TRUE(h.click("JapaneseButton"));
    ASSERT_TRUE(reach("UserName"));
    EXPECT_EQ(h.text("NameInput"), "Kaito77");
    EXPECT_EQ(h.text("Heading"), "ユーザー名を決めてください");
    ASSERT_TRUE(h.click("SkipButton"));
    ASSERT_TRUE(reach("newTitle"));
    EXPECT_EQ(SaveKeys::load(SaveKeys::UserName), "Kaito77") << "skip keeps a saved name";
}

TEST_F(BootTest, NamesOfLettersAndDigitsOnly) {
    h.open("UserName");
    struct Case {
        const char* typed;
        bool accepted;
    };
    for (Case k :
         {Case{"ab", false}, Case{"", false}, Case{"a_b", false}, Case{"a b", false}, Case{"あいう", false},
          Case{"ＡＢＣ", false}, Case{"<size=90>x", false}, Case{"abc", true}, Case{"ABC123", true}}) {
        SCOPED_TRACE(k.typed);
        ASSERT_TRUE(h.type("NameInput", k.typed));
        ASSERT_TRUE(h.click("RegisterButton"));
        h.frame();
        if (k.accepted) {
            EXPECT_EQ(World::get().activeScene(), "newTitle");
            EXPECT_EQ(SaveKeys::load(SaveKeys::UserName), k.typed);
            break;
        }
        // A refused name leaves the scene open with nothing saved, so the next row is typed into
        // the same field. That is why the refused rows come before the accepted ones.
        EXPECT_EQ(World::get().activeScene(), "UserName");
        EXPECT_FALSE(SaveKeys::exists(SaveKeys::UserName));
        EXPECT_TRUE(h.findPath("MistakeText")) << "the refusal is shown and stays";
        // For "<size=90>x" this means that the field shows the tag as plain characters and does
        // not take it as formatting.
        EXPECT_EQ(h.text("NameInput"), k.typed) << "shown as typed";
    }
    // Long names are cut by the field, not refused.
    h.open("UserName");
    // 26 letters go in and the first 16, a to p, remain.
    ASSERT_TRUE(h.type("NameInput", "abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(h.text("NameInput"), "abcdefghijklmnop");
}

// The ranking service has its own rules for names; the scene's must never let through a name the
// service refuses, or the player would learn of it only at an end screen.
TEST(NameRules, EveryNameTheSceneTakesTheServiceTakesToo) {
    // Adds 24 characters to the name it follows, so "a" + marks counts 25 and is dropped by the
    // limit of 16.
    const std::string marks = [] {
        std::string m;
        for (int i = 0; i < 24; ++i) m += "\xcc\x81";
        return m;
    }();
    const std::string names[] = {
        "abc", "ABC123", "abcdefghijklmnop", "0000000000000000", NameController::CreateRandomName(),
        "   ", "\u3000\u3000\u3000", "\u200d\u200d\u200d", "\u202e" "Alice", "a" + marks, "abc" + marks,
        "\uff21\uff4c\uff49\uff43\uff45", "\u0410lice", "ab", "Alice ", "a\u200bbc",
    };
    int taken = 0;
    for (const auto& name : names) {
        const size_t length = engine::ui::decodeUtf8(name).size();
        // What RegisterName takes from a field of 16 characters.
        if (length < 3 || length > 16 || !NameController::check_name(name)) continue;
        // Only names the scene accepts get this far. The rule holds in one direction: the service
        // may take names that the scene refuses.
        ++taken;
        EXPECT_EQ(ranking::displayNameProblem(name), "") << name;
        EXPECT_EQ(ranking::normaliseDisplayName(name), name) << "kept as the player typed it";
    }
    // The five are the first four names and the random one. The count also keeps the test from
    // passing with nothing compared, should check_name come to refuse everything.
    EXPECT_EQ(taken, 5) << "the scene takes the plain names of the table and nothing else";
}

TEST_F(BootTest, SkippingWithoutANameMakesOneUp) {
    h.open("UserName");
    ASSERT_TRUE(h.click("SkipButton"));
    ASSERT_TRUE(reach("newTitle"));
    const std::string name = SaveKeys::load(SaveKeys::UserName);
    // 12 is the six letters of "Player" and six more characters; substr(6) below picks out those
    // six, each a capital letter or a digit.
    EXPECT_EQ(name.size(), 12u);
    EXPECT_EQ(name.rfind("Player", 0), 0u);
    EXPECT_TRUE(NameController::check_name(name));
    for (char ch : name.substr(6)) EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) << name;
}

TEST_F(BootTest, EveryWindowShapeSeesTheWholeWidth) {
    struct Case {
        float w, h, size;
    };
    // The size is half the visible height. It stays 5 while the window is at least 16:9 and
    // otherwise grows to keep the half width 16 / 9 * 5 = 8.8889. For 1024x768 that is 8.8889 /
    // 1.3333 = 6.6667; for 2400x1080 it would be 4, so 5 holds.
    for (Case k : {Case{1920, 1080, 5}, Case{1280, 720, 5}, Case{2400, 1080, 5}, Case{1280, 800, 5.555556f},
                   Case{1024, 768, 6.666667f}, Case{1080, 1920, 15.80247f}}) {
        SCOPED_TRACE(testing::Message() << k.w << "x" << k.h);
        h.setScreenSize({k.w, k.h});
        h.open("Language");  // a first run: the scene stays
        ASSERT_NE(Camera::main(), nullptr);
        EXPECT_NEAR(Camera::main()->viewSize(), k.size, 1e-4);
        // 8.8888 lies just under the exact half width 8.8889, which leaves room for float
        // rounding.
        EXPECT_GE(Camera::main()->visibleWorldRect().w, 2 * 8.8888f);
    }
    // The fit holds in the later scenes and follows the window when it is resized.
    h.setScreenSize({1920, 1080});
    h.open("UserName");
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_NEAR(Camera::main()->viewSize(), 5, 1e-5);
    // No scene is opened after this resize, so the camera must pick up the new shape within the
    // single frame that follows: 8.8889 / 1.3333 = 6.6667.
    h.setScreenSize({800, 600});
    h.frame();
    EXPECT_NEAR(Camera::main()->viewSize(), 16.0f / 9 * 5 / (800.0f / 600), 1e-4);
}

TEST_F(BootTest, ADamagedSaveIsSetAsideAndItsValidEntriesKept) {
    {
        // The inner block closes the stream, so the whole file is on disk before the store reads
        // it. Only SESize is bad, a float entry holding text; its neighbours are valid and must
        // survive.
        std::ofstream f(h.dataDir() / "save.json", std::ios::binary);
        f << R"({"isMobile": {"t": "bool", "v": true}, "LangNum": {"t": "int", "v": 1}, "SESize": {"t": "float", "v": "NaN"},)"
          << R"( "UserName": {"t": "string", "v": "Kaito77"}})";
    }
    // Makes the store forget what it holds, so that it reads the file written behind its back.
    SaveStore::resetForTests();
    h.open("DeviceSelect");
    ASSERT_TRUE(reach("newTitle")) << "the returning player goes on as before";
    EXPECT_EQ(SaveKeys::load(SaveKeys::UserName), "Kaito77");
    EXPECT_EQ(SaveKeys::load(SaveKeys::LangNum), 1);
    EXPECT_FLOAT_EQ(SaveKeys::load(SaveKeys::CameraSize), 5);
    int asides = 0;
    // Counts the names that begin with the prefix: rfind with position 0 matches only at the
    // start, and each comparison adds 0 or 1. Whatever follows the prefix is left open.
    for (auto& e : std::filesystem::directory_iterator(h.dataDir()))
        asides += e.path().filename().string().rfind("save.json.damaged-", 0) == 0;
    EXPECT_EQ(asides, 1) << "the damaged file is kept";
    ASSERT_NE(ui::ScreenNotice::current(), nullptr);
    // English alone, because the valid LangNum entry of 1 was kept.
    EXPECT_EQ(ui::ScreenNotice::current()->text(), "The save data was damaged and has been repaired.");
}

TEST_F(BootTest, ADamagedSaveThatKeptNoLanguageIsToldInBoth) {
    {
        std::ofstream f(h.dataDir() / "save.json", std::ios::binary);
        f << R"({"isMobile": {"t": "bool", "v": true}, "SESize": {"t": "float", "v": "NaN"}})";
    }
    SaveStore::resetForTests();
    h.open("DeviceSelect");
    // The device entry survived, so the first scene passes on; no language did, so this one waits
    // and the notice has to speak both.
    ASSERT_TRUE(reach("Language"));
    ASSERT_NE(ui::ScreenNotice::current(), nullptr);
    EXPECT_EQ(ui::ScreenNotice::current()->text(),
              "セーブデータが壊れていたので修復しました\nThe save data was damaged and has been repaired.");
}

TEST_F(BootTest, AnUnwritableSaveDeletesNothingAndTellsThePlayer) {
    // A folder where the save file belongs: it can be neither read nor replaced.
    std::filesystem::create_directory(h.dataDir() / "save.json");
    // The file inside shows whether the folder was ever cleared or replaced; it is looked for
    // after the notice and again at the title.
    std::ofstream(h.dataDir() / "save.json" / "keep") << "x";
    SaveStore::resetForTests();
    h.open("Language");
    ASSERT_NE(ui::ScreenNotice::current(), nullptr);
    // No language is chosen yet: the player is told in both.
    EXPECT_EQ(ui::ScreenNotice::current()->text(),
              "セーブできません。設定や記録は保存されません\n"
              "The game cannot save: settings and progress will not be kept.");
    EXPECT_TRUE(h.logged("the save file cannot be written"));
    // Both lines stand clear of every polygon drawn behind the screen.
    Vec2 panel[4];
    // Gives the panel's four corners in screen coordinates, the same space worldToScreen uses for
    // the polygons below, so their boxes can be compared.
    ASSERT_TRUE(
        ui::screenQuad(*ui::ScreenNotice::current()->panel->gameObject()->GetComponent<ui::RectTransform>(),
                       h.world().input().screenSize(), panel));
    const Rect notice = boundsOf(panel, 4);
    int polygons = 0;
    for (LineRenderer* line : World::get().findObjectsOfType<LineRenderer>()) {
        std::vector<Vec2> points;
        // Line positions are local to their object, so each goes through its transform into the
        // world and then through the camera to the screen.
        for (const Vec3& p : line->positions)
            points.push_back(
                Camera::main()->worldToScreen(line->gameObject()->transform().transformPoint(p)));
        EXPECT_FALSE(overlap(notice, boundsOf(points.data(), points.size()))) << line->gameObject()->name;
        ++polygons;
    }
    // Without a single polygon the loop above would pass without having compared anything.
    EXPECT_GT(polygons, 0);
    EXPECT_TRUE(std::filesystem::exists(h.dataDir() / "save.json" / "keep")) << "nothing is deleted";
    // The game still goes on to the title, with nothing kept.
    ASSERT_TRUE(h.click("EnglishButton"));
    ASSERT_TRUE(reach("UserName"));
    ASSERT_TRUE(h.click("SkipButton"));
    ASSERT_TRUE(reach("newTitle"));
    // Checked again because the language and name scenes have since had choices of their own to
    // save.
    EXPECT_TRUE(std::filesystem::exists(h.dataDir() / "save.json" / "keep"));
}
