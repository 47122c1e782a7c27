// A line through points, drawn with a width that runs from start to end and a colour gradient.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Material.h"

namespace engine {

class LineRenderer : public ComponentT<LineRenderer> {
public:
    // Points relative to the object (its position, rotation and scale place them), unless
    // useWorldSpace is set.
    std::vector<Vec3> positions;
    bool useWorldSpace = false;
    bool loop = false;  // closes the line from the last point back to the first
    // Widths in world units; the object's scale does not thicken the line.
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Gradient colorGradient;  // along the line's length, 0 at the first point
    Material material;       // its colour multiplies the gradient
    int sortingOrder = 0;
    // Strength of the soft halo drawn around the line (0 = a bare line).
    float glow = 1.0f;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int n) { positions.resize(n > 0 ? static_cast<size_t>(n) : 0); }
    void setPosition(int i, Vec3 p);
    Vec3 getPosition(int i) const;
    void setPositions(std::vector<Vec3> points) { positions = std::move(points); }
    // Both widths at once.
    void setWidth(float w) { startWidth = endWidth = w; }
    // A two-key gradient from `start` to `end` (alpha included).
    void setColors(Color start, Color end);
    Color startColor() const { return colorGradient.evaluate(0); }
    Color endColor() const { return colorGradient.evaluate(1); }
};

}  // namespace engine
