// The graphics below a button follow its pressed state.
#include <gtest/gtest.h>

#include "SyncButtonPressedColorBehaviour.h"
#include "engine/World.h"
#include "engine/ui/Controls.h"
#include "support/Harness.h"

using namespace engine;
using namespace engine::ui;
namespace c = engine::ui::controls;

namespace {

// Presses a button with the pointer and checks that the label below it takes on the pressed tint
// and returns to its own colour. SetUp builds one scene with a white label, a hidden icon and a
// grey pressed colour. The tests then alternate pointer events with small advances of the clock,
// because the colour fades over time and is also checked halfway.
const Color kWhite{1, 1, 1, 1};
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

class PressedColorTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::get().registerScene("Buttons", [] {
            Transform* root = &c::screenCanvas("Canvas")->gameObject()->transform();
            Button* b = c::button(root, "Play", "Play", {400, 120}, {0, 0});
            b->colors.pressedColor = kGrey;
            GameObject* label = b->gameObject()->transform().child(0)->gameObject();
            label->name = "PlayLabel";
            label->GetComponent<Text>()->color = kWhite;
            GameObject* icon =
                c::image(&b->gameObject()->transform(), "Icon", {40, 40}, {-150, 0}, kWhite)->gameObject();
            icon->SetActive(false);  // not followed: inactive at wake
            // Added last, so the label's colour and the icon's hidden state are already set when
            // the component wakes.
            b->gameObject()->AddComponent<SyncButtonPressedColorBehaviour>();
        });
        h.open("Buttons");
    }
    Color label() { return h.findPath("PlayLabel")->GetComponent<Text>()->color; }
    void expectColor(Color got, Color want) {
        EXPECT_NEAR(got.r, want.r, 1e-4);
        EXPECT_NEAR(got.g, want.g, 1e-4);
        EXPECT_NEAR(got.b, want.b, 1e-4);
        EXPECT_NEAR(got.a, want.a, 1e-4);
    }
    harness::Harness h;
};

}  // namespace

TEST_F(PressedColorTest, HeldDarkensTheLabelAndReleaseRestoresIt) {
    Color own = h.findPath("Play")->GetComponent<Image>()->color;
    ASSERT_TRUE(h.pointerDown("Play"));
    h.advance(0.1);
    EXPECT_GT(label().r, 0.5f) << "still on its way";
    EXPECT_LT(label().r, 1.0f);
    // Now 0.25 s after the press, the fade has ended: white times grey is grey.
    h.advance(0.15);
    expectColor(label(), kGrey);
    h.pointerUp();
    h.advance(0.12);
    expectColor(label(), kWhite);
    expectColor(h.findPath("Play")->GetComponent<Image>()->color, own);  // its own graphic untouched
    // Becoming active later does not add the icon to the followed graphics, so it stays white
    // through the next press.
    h.findAny("Icon")->SetActive(true);
    ASSERT_TRUE(h.pointerDown("Play"));
    h.advance(0.3);
    expectColor(h.findPath("Play/Icon")->GetComponent<Image>()->color, kWhite);
    h.pointerUp();
}

TEST_F(PressedColorTest, LeavingWhileHeldRestoresAndComingBackTintsFromWhereItIs) {
    ASSERT_TRUE(h.pointerDown("Play"));
    h.advance(0.3);
    h.pointerTo({20, 20});  // dragged out
    // Short enough to catch the label between grey and white.
    h.advance(0.02);
    float partway = label().r;
    EXPECT_GT(partway, 0.5f);
    EXPECT_LT(partway, 1.0f);
    ASSERT_TRUE(h.pointerOver("Play"));  // back in while the return still runs
    h.advance(0.3);
    // The tint multiplies the colour found at that moment: from 0.6 it would go to 0.3, not to the
    // 0.5 reached from white.
    EXPECT_NEAR(label().r, partway * 0.5f, 0.03f) << "tinted from the partly restored colour";
    h.pointerTo({20, 20});
    h.pointerUp();  // released elsewhere
    h.advance(0.2);
    // The partly restored colour served only as a start for the tint; the label still returns to
    // its original white.
    expectColor(label(), kWhite);
}
