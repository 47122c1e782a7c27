/*
 * Sets and reads single points, ignoring a write outside the list and answering such a read with a
 * default point, and builds two-key gradients.
 */
#include "LineRenderer.h"

namespace engine {

void LineRenderer::setPosition(int i, Vec3 p) {
    if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
}

Vec3 LineRenderer::getPosition(int i) const {
    return (i >= 0 && i < positionCount()) ? positions[static_cast<size_t>(i)] : Vec3{};
}

void LineRenderer::setColors(Color start, Color end) {
    colorGradient.setKeys({{start, 0}, {end, 1}}, {{start.a, 0}, {end.a, 1}});
}

}  // namespace engine
