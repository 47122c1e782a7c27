// The colour of every vertex count, derived from the count's prime factors. The song database
// and the game controller both build their ColorList with this one routine, so a shape has the
// same colour on the title, on the song cards and on the play field.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace Palette {

// The largest vertex count that has a colour; the palette holds counts 0 to kMaxCount.
constexpr int kMaxCount = 32;
constexpr int kSize = kMaxCount + 1;

// Appends the 33 colours of counts 0 to 32 to `ColorList` (without clearing it).
void LoadColorList(std::vector<engine::Color>& ColorList);

// Applies the tint of the factor `倍数` to (r, g, b) once for every time it divides `number`
// (at most 49 times). A factor without a tint (anything but 2, 3, 5, 7, 11, 13) changes nothing.
void change_color(int number, int 倍数, float& r, float& g, float& b);

// ColorList[num] when num is inside the list, otherwise opaque black.
engine::Color colorOrBlack(const std::vector<engine::Color>& ColorList, int num);

}  // namespace Palette
