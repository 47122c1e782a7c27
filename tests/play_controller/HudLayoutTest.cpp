// The play screen's top row on every window shape: the HP gauge with its label never runs
// under the menu button, stays on screen, and the stage caption keeps clear of it; the song's
// background lies behind the whole window, so the labels inked for it stay on it.
#include <gtest/gtest.h>

#include <algorithm>

#include "ControllerFixture.h"
#include "engine/Camera.h"
#include "engine/render/BackgroundQuad.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {

struct Box {
    float x0, y0, x1, y1;
    bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box boxOf(harness::Harness& h, const std::string& name, Vec2 screen) {
    GameObject* o = h.find(name);
    EXPECT_NE(o, nullptr) << name;
    Vec2 q[4];
    if (!o || !ui::screenQuad(*o->GetComponent<ui::RectTransform>(), screen, q)) return {0, 0, 0, 0};
    Box b{q[0].x, q[0].y, q[0].x, q[0].y};
    for (Vec2 p : q) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    return b;
}

}  // namespace

TEST_F(GameSceneTest, TheHpGaugeKeepsClearOfTheMenuOnEveryWindowShape) {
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
        EXPECT_GT(frame.x1 - frame.x0, screen.x / 5) << "the gauge stays long enough to read";
    }
}

TEST_F(GameSceneTest, TheSongsBackgroundCoversEveryWindowShape) {
    const Vec2 windows[] = {{600, 1000}, {1080, 1920}, {1440, 1080}, {1920, 1080}, {2560, 1080}};
    for (Vec2 screen : windows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" +
                     std::to_string(static_cast<int>(screen.y)));
        restart();
        h->setScreenSize(screen);
        openSong(9);  // a light background, under dark labels
        h->frames(3);
        const Rect view = Camera::main()->visibleWorldRect();
        int shown = 0;
        for (BackgroundQuad* quad : World::get().findObjectsOfType<BackgroundQuad>()) {
            const Vec3 c = quad->gameObject()->transform().position();
            const Vec3 k = quad->gameObject()->transform().lossyScale();
            const float hw = quad->size.x * k.x / 2, hh = quad->size.y * k.y / 2;
            EXPECT_LE(c.x - hw, view.x + 0.01f) << quad->gameObject()->name;
            EXPECT_GE(c.x + hw, view.x + view.w - 0.01f) << quad->gameObject()->name;
            EXPECT_LE(c.y - hh, view.y + 0.01f) << quad->gameObject()->name;
            EXPECT_GE(c.y + hh, view.y + view.h - 0.01f) << quad->gameObject()->name;
            // Where the quad covers the view already its look stays as it is.
            if (screen.x / screen.y >= 16.0f / 9) {
                EXPECT_FLOAT_EQ(k.x, 1) << quad->gameObject()->name;
            }
            ++shown;
        }
        EXPECT_GT(shown, 0);
    }
}
