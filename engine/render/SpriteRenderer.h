// A flat sprite in the world: one of the engine's procedural shapes, tinted.
#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

// The procedural sprites every renderer knows, by name.
namespace Sprites {
constexpr const char* Dot = "dot";            // a small disc with a soft glowing rim
constexpr const char* Ring = "ring";          // a circle outline
constexpr const char* Square = "square";      // a filled square
constexpr const char* Rounded = "rounded";    // a filled square with rounded corners
constexpr const char* Circle = "circle";      // a filled disc with a clean edge
constexpr const char* Triangle = "triangle";  // a filled triangle, apex up
constexpr const char* Glow = "glow";          // a soft round light that fades to nothing
const std::vector<std::string>& all();
bool known(const std::string& name);
}  // namespace Sprites

class SpriteRenderer : public ComponentT<SpriteRenderer> {
public:
    std::string sprite = Sprites::Square;
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};  // world units before the object's scale, centred on the object
    int sortingOrder = 0;
};

}  // namespace engine
