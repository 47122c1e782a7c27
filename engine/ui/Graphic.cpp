/*
 * Looks up a graphic's rect transform and multiplies colour, tint and fade into the drawn colour.
 */
#include "Graphic.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

Color Graphic::drawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * fade};
}

}  // namespace engine::ui
