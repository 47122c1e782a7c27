// The key capture shared by the title's settings and the key-config scene.
#include <gtest/gtest.h>

#include "KeyCapture.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace {

// The state that KeyCapture::step works on. It changes waiting and keys in place, so the tests
// read the outcome from these members after run(). Slot 2, holding C, is the one being assigned.
struct Capture : ::testing::Test {
    bool waiting = true;
    int slot = 2;
    KeyCapture::Keys keys{Key::Z, Key::X, Key::C, Key::V, Key::B};
    std::array<Ref<GameObject>, 5> names;
    Ref<GameObject> prompt;

    void SetUp() override {
        World::reset();
        for (auto& n : names) n = World::get().create("KeyName");
        for (auto& n : names) n->AddComponent<ui::Text>();
        prompt = World::get().create("Prompt");
    }
    void TearDown() override { World::reset(); }

    // Plays one frame with exactly these keys going down. Input is built anew each time, so no
    // press carries over between calls. The result is true only if a key was taken.
    bool run(std::initializer_list<KeyCode> down) {
        InputState s;
        for (KeyCode k : down) s.press(k);
        Input in;
        in.setState(s);
        return KeyCapture::step(in, {waiting, slot, keys, names, prompt});
    }
    std::string shown(int i) { return names[static_cast<size_t>(i)]->GetComponent<ui::Text>()->text; }
};

TEST_F(Capture, TheLowestKeyCodeThatWentDownIsTakenAndShown) {
    // Space is listed last yet wins, so the choice rests on the key code and not on the order of
    // pressing.
    EXPECT_TRUE(run({Key::LeftShift, 'q', Key::Space}));
    EXPECT_EQ(keys[2], Key::Space);
    EXPECT_EQ(shown(2), "Space");
    EXPECT_FALSE(waiting);
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_EQ(keys[0], Key::Z);  // other slots untouched
}

TEST_F(Capture, AMouseButtonEndsTheWaitAndKeepsTheKey) {
    // False here means that no key was assigned, not that the capture goes on; waiting tells the
    // two apart.
    EXPECT_FALSE(run({Key::Mouse0}));
    EXPECT_EQ(keys[2], Key::C);
    EXPECT_FALSE(waiting);
    EXPECT_FALSE(prompt->activeSelf());
}

TEST_F(Capture, NothingHappensWithoutAPressOrWhileNotWaiting) {
    EXPECT_FALSE(run({}));
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(prompt->activeSelf());
    waiting = false;
    EXPECT_FALSE(run({'q'}));
    EXPECT_EQ(keys[2], Key::C);
}

TEST_F(Capture, LongNamesAreCutToTenCharactersAndTheFullCodeKept) {
    EXPECT_TRUE(run({Key::RightControl}));
    EXPECT_EQ(keys[2], Key::RightControl);
    EXPECT_EQ(shown(2), "RightContr");
}

TEST(KeyCaptureText, LimitCountsCharactersNotBytes) {
    EXPECT_EQ(KeyCapture::LimitText("Keypad0"), "Keypad0");
    EXPECT_EQ(KeyCapture::LimitText("0123456789"), "0123456789");
    // The limit itself still fits: ten characters pass whole, the eleventh is dropped.
    EXPECT_EQ(KeyCapture::LimitText("0123456789A"), "0123456789");
    // Each kana takes three bytes in UTF-8, so a cut at ten bytes would end inside the fourth
    // character.
    EXPECT_EQ(KeyCapture::LimitText("あいうえおかきくけこさ"), "あいうえおかきくけこ");
}

TEST(KeyCaptureCheck, AnyEqualPairFails) {
    EXPECT_TRUE(KeyCapture::allDifferent({Key::Z, Key::X, Key::C, Key::V, Key::B}));
    // Comparing neighbours alone would miss this pair in slots 0 and 4; the next line has its pair
    // side by side in slots 2 and 3.
    EXPECT_FALSE(KeyCapture::allDifferent({Key::Z, Key::X, Key::C, Key::V, Key::Z}));  // first and last
    EXPECT_FALSE(KeyCapture::allDifferent({Key::Z, Key::X, Key::C, Key::C, Key::B}));
}

}  // namespace
