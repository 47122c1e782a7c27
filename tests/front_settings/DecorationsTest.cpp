// The settings scenes on every window shape: no button stands on one of the small polygons that
// dress the scene's sides (the large ones stand behind the panels on purpose).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "engine/Camera.h"
#include "engine/render/LineRenderer.h"

using namespace engine;

namespace {

struct Box {
    Vec2 lo, hi;
    bool overlaps(const Box& o) const {
        return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
    }
};

// The window rectangle a side polygon's outline covers.
bool sidePolygon(GameObject& o, Box& out) {
    auto* line = o.GetComponent<LineRenderer>();
    if (!line || o.name.rfind("Polygon", 0) != 0 || !Camera::main()) return false;
    float radius = 0;
    for (Vec3 p : line->positions) radius = std::max(radius, std::hypot(p.x, p.y));
    if (radius > 3) return false;  // a large one, behind the panels
    out = {{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (Vec3 p : line->positions) {
        const Vec2 s = Camera::main()->worldToScreen(o.transform().transformPoint(p));
        out.lo = {std::min(out.lo.x, s.x), std::min(out.lo.y, s.y)};
        out.hi = {std::max(out.hi.x, s.x), std::max(out.hi.y, s.y)};
    }
    return true;
}

}  // namespace

TEST_F(SettingsTest, NoButtonStandsOnASidePolygonOnAnyWindowShape) {
    const Vec2 shapes[] = {{1920, 1080}, {1440, 1080}, {2560, 1080}, {1080, 1920}};
    for (const char* scene :
         {"DeviceSelect", "Language", "UserName", "KeyConfig", "AdvancedSetting", "OldTitle", "Training"}) {
        for (Vec2 shape : shapes) {
            SCOPED_TRACE(std::string(scene) + " " + std::to_string(int(shape.x)) + "x" +
                         std::to_string(int(shape.y)));
            h->setScreenSize(shape);
            open(scene);
            h->frames(2);
            std::vector<Box> polygons;
            for (LineRenderer* line : World::get().findObjectsOfType<LineRenderer>()) {
                Box b;
                if (sidePolygon(*line->gameObject(), b)) polygons.push_back(b);
            }
            EXPECT_FALSE(polygons.empty());
            for (ui::Button* button : World::get().findObjectsOfType<ui::Button>()) {
                const std::string& name = button->gameObject()->name;
                Box b;
                ASSERT_TRUE(h->rectOf(name, b.lo, b.hi)) << name;
                for (const Box& p : polygons) EXPECT_FALSE(b.overlaps(p)) << name;
            }
        }
    }
}
