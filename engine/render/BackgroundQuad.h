// A full-view quad that paints one of six procedural backgrounds from its material's colours.
#pragma once

#include "engine/GameObject.h"
#include "engine/render/Material.h"

namespace engine {

class BackgroundQuad : public ComponentT<BackgroundQuad> {
public:
    static constexpr int kStyleCount = 6;
    // 0 soft vertical fade, 1 radial glow, 2 concentric polygons, 3 diagonal bands,
    // 4 floor grid, 5 light rays. "_Color1" is the lit colour, "_Color2" the deep one.
    int style = 0;
    Material material;
    Vec2 size{36, 20.25f};  // world units before the object's scale, centred on the object
    int sortingOrder = -1000;

    Color color1() const { return material.getColor("_Color1", {0.125f, 0.125f, 0.125f, 1}); }
    Color color2() const { return material.getColor("_Color2", {0.055f, 0.055f, 0.055f, 1}); }
};

}  // namespace engine
