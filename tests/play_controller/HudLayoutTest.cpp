// The play screen's top row on every window shape: the HP gauge with its label never runs
// under the menu button, stays on screen, and the stage caption keeps clear of it.
#include <gtest/gtest.h>

#include <algorithm>

#include "ControllerFixture.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {

struct Box {
    float x0, y0, x1, y1;
    // Edges that only touch don't meet: a box ending at x = 10 and one starting there give 10 <
    // 10, which is false.
    bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box boxOf(harness::Harness& h, const std::string& name, Vec2 screen) {
    GameObject* o = h.find(name);
    EXPECT_NE(o, nullptr) << name;
    Vec2 q[4];
    // No quad gives an empty box. As the gauge frame it fails the width check at the end of the
    // test, since 0 is not above a fifth of the screen.
    if (!o || !ui::screenQuad(*o->GetComponent<ui::RectTransform>(), screen, q)) return {0, 0, 0, 0};
    Box b{q[0].x, q[0].y, q[0].x, q[0].y};
    // Takes the extremes of all four corners, so the order in which they come doesn't matter.
    for (Vec2 p : q) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    return b;
}

}  // namespace

TEST_F(GameSceneTest, TheHpGaugeKeepsClearOfTheMenuOnEveryWindowShape) {
    // The shapes run from 9:16 upright to 64:27 wide.
    const Vec2 windows[] = {{600, 1000}, {1080, 1920}, {1024, 768}, {1440, 1080},
                            {1280, 720}, {1920, 1080}, {2560, 1080}};
    for (Vec2 screen : windows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
        restart();
        h->setScreenSize(screen);
        openSong(1);
        h->frames(3);
        const Box frame = boxOf(*h, "GaugeFrame", screen);
        const Box label = boxOf(*h, "HPLabel", screen);
        const Box menu = boxOf(*h, "MenuButtonBody", screen);
        const Box caption = boxOf(*h, "説明text", screen);
        EXPECT_FALSE(frame.meets(menu)) << "the gauge runs under the menu button";
        EXPECT_FALSE(label.meets(menu));
        EXPECT_FALSE(frame.meets(caption)) << "the caption lies over the gauge";
        EXPECT_GE(label.x0, 0);
        EXPECT_LE(frame.x1, screen.x);
        // A gauge shrunk to almost nothing would pass the checks above; on a window 1280 wide it
        // must stay longer than 256.
        EXPECT_GT(frame.x1 - frame.x0, screen.x / 5) << "the gauge stays long enough to read";
    }
}
