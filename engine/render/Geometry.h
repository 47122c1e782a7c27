// The shapes the renderers draw, as plain triangles: lines with soft edges and a halo, the six
// procedural backgrounds and the procedural sprite images. Backend-neutral, so the look is the
// same on every backend and can be checked without a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine::geometry {

struct Vertex {
    Vec2 pos;
    Color color;
    Vec2 uv;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void clear() {
        vertices.clear();
        indices.clear();
    }
    int add(Vec2 p, Color c, Vec2 uv = {}) {
        vertices.push_back({p, c, uv});
        return static_cast<int>(vertices.size()) - 1;
    }
    void tri(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    void quad(int a, int b, int c, int d) {  // a-b-c-d around the quad
        tri(a, b, c);
        tri(a, c, d);
    }
};

// One point of a line to tessellate, already in the target space (pixels).
struct LinePoint {
    Vec2 pos;
    float width;  // full width, pixels
    Color color;
};

struct LineStyle {
    float feather = 1.0f;    // soft edge outside the core, pixels (anti-aliasing)
    float glow = 0;          // halo reach beyond the core, pixels (0 = no halo)
    float glowAlpha = 0.3f;  // halo opacity next to the core, relative to the line's alpha
    float miterLimit = 4;    // longest corner extension, in half-widths
    float minWidth = 1;      // thinner lines keep this width and fade instead (0: no minimum)
};

// Appends a line through the points (closed when `loop`). Consecutive duplicate points are
// skipped; lines thinner than style.minWidth (a pixel) keep that width and fade instead.
void tessellateLine(const std::vector<LinePoint>& points, bool loop, const LineStyle& style, Mesh& out);

// Appends background `style` (0..5) over the unit square (uv 0..1, v up) for a quad of the given
// width/height ratio; positions are uv. `lit` and `deep` are its two colours.
void buildBackground(int style, Color lit, Color deep, float aspect, Mesh& out);

// Coverage (0..255) of a procedural sprite on a w x h grid (the shape stretched to it), row 0 at
// the top. Unknown names give the square.
std::vector<uint8_t> rasterizeSprite(const std::string& name, int w, int h);
inline std::vector<uint8_t> rasterizeSprite(const std::string& name, int size) { return rasterizeSprite(name, size, size); }

}  // namespace engine::geometry
