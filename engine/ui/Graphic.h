// What UI elements show: images and texts. Both are graphics: they have a colour, they can be
// hit by the pointer, and their rectangle comes from the object's rect transform.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    // Whether the pointer can hit it. A hit graphic takes the event even if no component of its
    // object handles it, so a full-screen image blocks everything below.
    bool raycastTarget = true;
    // Laid over `color` by the widget that uses this graphic to show its state (a button's
    // highlight, a pressed tint); game code sets `color`.
    Color tint{1, 1, 1, 1};
    // A toggle fades its checkmark in and out with this (0..1).
    float fade = 1;
    // Draw order among world render components, for graphics outside any canvas.
    int sortingOrder = 0;

    bool isRaycastTarget() const override { return raycastTarget; }
    RectTransform* rectTransform() const;
    // What is drawn: colour times tint, with the fade on alpha.
    Color drawColor() const;
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public ComponentT<Image, Graphic> {
public:
    // "" paints the plain rectangle; otherwise a procedural sprite ("circle", "ring", ...).
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top,
    // 3 left.
    int fillOrigin = 0;
    float fillAmount = 1;  // 0..1, used by ImageType::Filled
    bool fillClockwise = true;
    // A frame drawn just inside the rectangle (0 = none), in the rectangle's units.
    float borderWidth = 0;
    Color borderColor{1, 1, 1, 1};
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public ComponentT<Text, Graphic> {
public:
    std::string text;
    // In the units of the text's canvas: pixels of the reference resolution on a screen canvas,
    // world units on a world canvas (before the object's scale).
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // breaks lines at the rectangle's width (CJK text anywhere, others at spaces)
    // Reads <size=N> and <color=#RRGGBB> tags (input fields turn it off for typed text).
    bool richText = true;
    float lineSpacing = 1.0f;
    bool bold = false;
    // For a cell that must hold whatever it is given (a player's name): a text wider than its
    // rectangle is drawn smaller, down to `minFontSize` (half of `fontSize` when 0), until its
    // widest line fits; what is still too wide is cut at the rectangle's edges.
    bool shrinkToFit = false;
    float minFontSize = 0;
    // Where a caret is drawn, as a character index (-1 none). Input fields set it.
    int caret = -1;
    Color caretColor{1, 1, 1, 1};
};

}  // namespace engine::ui
