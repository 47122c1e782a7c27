// The harness drives controls as a player does: through the pointer, so what covers a control
// takes the press, and dropdowns, sliders and input fields are worked by hand.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/Controls.h"
#include "support/Harness.h"

using namespace engine;
using namespace engine::ui;
namespace c = engine::ui::controls;

namespace {

// Values are kept in the order the callbacks deliver them, and tests compare the whole vectors, so
// an extra or repeated notification fails as surely as a missing one.
struct Probe {
    int clicks = 0;
    std::vector<bool> toggled;
    std::vector<int> chosen;
    std::vector<std::string> edits;
};

class HarnessUiTest : public ::testing::Test {
protected:
    // Runs before each test body. The scene lambda captures the fixture, so the controls it builds
    // report into this test's own probe.
    void SetUp() override {
        World::get().registerScene("HarnessProbe", [this] {
            Transform* root = &c::screenCanvas("Canvas")->gameObject()->transform();
            c::button(root, "Go", "Go", {300, 90}, {-600, 350})->onClick = [this] { ++probe.clicks; };
            c::button(root, "Covered", "Covered", {300, 90}, {-200, 350})->onClick = [this] {
                ++probe.clicks;
            };
            // Same position as the Covered button and 20 units larger in each dimension, so no
            // part of the button is left free for the pointer.
            c::image(root, "Cover", {320, 110}, {-200, 350}, Color{0, 0, 0, 0.5f});
            c::toggle(root, "Sound", "Sound", {300, 60}, {300, 350})->onValueChanged = [this](bool on) {
                probe.toggled.push_back(on);
            };
            std::vector<std::string> numbers;
            for (int i = 0; i < 20; ++i) numbers.push_back("Option " + std::to_string(i));
            c::dropdown(root, "Numbers", numbers, {400, 70}, {-500, 150}, 300)->onValueChanged =
                [this](int v) { probe.chosen.push_back(v); };
            c::slider(root, "Volume", {600, 40}, {400, 150}, 0, 10, 2, true);
            auto* field = c::inputField(root, "Name", "name", {500, 80}, {0, -150});
            field->characterLimit = 8;
            // The starting text must not count as an edit: probe.edits is expected to hold only
            // what a test types.
            field->setTextWithoutNotify("old");
            field->onEndEdit = [this](const std::string& s) { probe.edits.push_back(s); };
        });
        ASSERT_TRUE(World::get().hasScene("HarnessProbe"));
        h.open("HarnessProbe");
    }
    harness::Harness h;
    Probe probe;
};

}  // namespace

TEST_F(HarnessUiTest, ClicksReachOnlyWhatThePointerCanHit) {
    EXPECT_TRUE(h.click("Go"));
    // A true result means that the press was delivered, not that the named control got it, which
    // is why the click count is checked as well.
    EXPECT_TRUE(h.click("Covered"));  // the press lands on the cover above it
    EXPECT_EQ(probe.clicks, 1);
    h.findPath("Cover")->SetActive(false);
    EXPECT_TRUE(h.click("Covered"));
    EXPECT_EQ(probe.clicks, 2);

    // Missing, hidden and off-screen controls are failures with their reason, not silent no-ops.
    auto missing = h.click("Nowhere");
    EXPECT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("Nowhere"), std::string::npos);
    h.findPath("Go")->SetActive(false);
    EXPECT_FALSE(h.click("Go"));
    h.findPath("Covered")->GetComponent<RectTransform>()->setAnchoredPosition({5000, 0});
    EXPECT_FALSE(h.click("Covered"));
    // Still 2, so none of the three failed clicks reached a callback.
    EXPECT_EQ(probe.clicks, 2);
}

TEST_F(HarnessUiTest, PressesHeldOverFramesAndDragsOut) {
    auto* b = h.findPath("Go")->GetComponent<Button>();
    ASSERT_TRUE(h.pointerDown("Go"));
    EXPECT_TRUE(b->isPressed());
    // Leaving the button with the pointer held clears isPressed, and coming back sets it again.
    // Since the release then happens over the button, the whole sequence counts as one click.
    h.pointerTo({10, 10});
    EXPECT_FALSE(b->isPressed());
    EXPECT_TRUE(h.pointerOver("Go"));
    EXPECT_TRUE(b->isPressed());
    h.pointerUp();
    EXPECT_FALSE(b->isPointerDown());
    EXPECT_EQ(probe.clicks, 1);
}

TEST_F(HarnessUiTest, TogglesDropdownsAndSliders) {
    EXPECT_TRUE(h.setToggle("Sound", true));
    EXPECT_TRUE(h.setToggle("Sound", true));  // already on: no click
    EXPECT_TRUE(h.setToggle("Sound", false));
    // Three calls but two notifications: asking for the state the toggle already has adds nothing.
    EXPECT_EQ(probe.toggled, (std::vector<bool>{true, false}));

    // The list shows a few entries at a time: far ones are scrolled to with the wheel.
    EXPECT_TRUE(h.choose("Numbers", 17));
    // An entry can be picked by index or by its text, and the callback gets the index either way.
    // Coming from entry 17, the list has to be worked back towards its start.
    EXPECT_TRUE(h.choose("Numbers", "Option 1"));
    EXPECT_EQ(probe.chosen, (std::vector<int>{17, 1}));
    EXPECT_EQ(h.text("Numbers"), "Option 1");
    EXPECT_EQ(h.findPath("Numbers")->GetComponent<Dropdown>()->list(), nullptr) << "the list closes";
    // The entries end at Option 19, so this text is not in the list and the choice has to fail.
    EXPECT_FALSE(h.choose("Numbers", "Option 99"));

    auto* s = h.findPath("Volume")->GetComponent<Slider>();
    // The order moves the handle both ways and touches both ends: up to 7, down to 0, up to 10,
    // down to 3.
    for (float v : {7.0f, 0.0f, 10.0f, 3.0f}) {
        EXPECT_TRUE(h.slide("Volume", v));
        EXPECT_FLOAT_EQ(s->value(), v);
    }
}

TEST_F(HarnessUiTest, TypingReplacesTheTextAndEndsTheEdit) {
    EXPECT_EQ(h.text("Name"), "old");
    // Typing replaces "old" and ends the edit once. Of the typed text the first eight characters
    // remain, "Player" plus "<s", and the cut tag is shown as plain characters.
    EXPECT_TRUE(h.type("Name", "Player<size=9>long"));
    EXPECT_EQ(probe.edits, (std::vector<std::string>{"Player<s"})) << "cut to the field's limit";
    EXPECT_EQ(h.text("Name/Text"), "Player<s");
    EXPECT_EQ(h.text("Go"), "Go") << "a button reads as its label";

    // With false the edit stays open: the field keeps the focus and onEndEdit has not fired a
    // second time.
    EXPECT_TRUE(h.type("Name", "abc", false));
    EXPECT_TRUE(h.findPath("Name")->GetComponent<InputField>()->isFocused());
    EXPECT_EQ(probe.edits.size(), 1u);
    EXPECT_TRUE(h.click("Go"));  // a press elsewhere ends the edit too
    EXPECT_EQ(probe.edits.back(), "abc");
}
