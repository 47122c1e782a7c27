// Materials and colour gradients: the colour data that render components carry.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine {

// A main colour plus named colour properties ("_Color1", "_Color2", ...) that drive procedural
// looks. "_Color" names the main colour itself.
struct Material {
    Color color{1, 1, 1, 1};
    std::vector<std::pair<std::string, Color>> colors;

    void setColor(const std::string& name, Color c);
    // The property's colour, or `fallback` when the material has no such property.
    Color getColor(const std::string& name, Color fallback = Color::white()) const;
    bool hasColor(const std::string& name) const;
};

struct GradientColorKey {
    Color color;  // alpha ignored; alpha comes from the alpha keys
    float time = 0;
};
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

// Colour along a line: colour keys and alpha keys, each interpolated linearly between the keys
// and held constant before the first and after the last.
struct Gradient {
    std::vector<GradientColorKey> colorKeys{{Color::white(), 0}, {Color::white(), 1}};
    std::vector<GradientAlphaKey> alphaKeys{{1, 0}, {1, 1}};

    void setKeys(std::vector<GradientColorKey> c, std::vector<GradientAlphaKey> a);
    Color evaluate(float t) const;
    // Times at which a key lies strictly inside (0, 1), sorted: the places where a line's colour
    // needs a vertex of its own.
    std::vector<float> keyTimes() const;
};

}  // namespace engine
