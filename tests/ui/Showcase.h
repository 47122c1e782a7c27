// A test scene with every kind of thing the renderer draws: polygons (closed and open lines, two
// widths, a gradient whose alpha falls), a polygon turned about the vertical axis, sprites,
// Japanese and English text with both rich-text tags, and one of each widget. The window test and
// the headless render test both draw it and check its colours at known places.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace showcase {

struct Scene {
    engine::Vec3 hexagonCenter;
    float hexagonRadius = 0;
    engine::Color hexagonColor;
    engine::Vec3 triangleVertex;  // a vertex of the thick triangle
    engine::Color triangleColor;
    engine::Vec3 fadeStart, fadeEnd;  // the open line whose alpha falls from 1 to 0
    engine::Vec3 turnedCenter;        // the octagon turned 60 degrees about y
    float turnedRadius = 0;
    engine::Color turnedColor;
    engine::Vec3 emptyWorldSpot;  // background only
    engine::GameObject* gauge = nullptr;  // HP gauge image, filled to 0.65 from the left
    engine::GameObject* button = nullptr;
    engine::GameObject* recordText = nullptr;  // English line with the pink NEW RECORD tag
    engine::GameObject* japaneseText = nullptr;
    int clicks = 0;
};

// Builds the scene into the current world (a camera included).
void build(Scene& s);

// Checks the picture; returns the failed checks (empty when all pass). `pixel` reads the picture
// with (0, 0) at the top left.
std::vector<std::string> check(const Scene& s, engine::Vec2 screen,
                               const std::function<engine::Color(int, int)>& pixel);

}  // namespace showcase
