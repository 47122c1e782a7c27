// Builders for the standard widgets with the game's look (flat dark panels with thin light
// borders, Noto Sans CJK text), as scene builders need them. Every widget is an ordinary
// object tree; the builders return its main component, and the children are named as below.
//
// Positions and sizes are in the parent canvas's units, the position being the anchored
// position of the widget's centre (anchors and pivot in the middle of the parent).
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine::ui::controls {

struct Style {
    Color text{0.93f, 0.95f, 1.0f, 1};
    Color dimText{0.62f, 0.66f, 0.74f, 1};
    Color panel{0.075f, 0.085f, 0.115f, 1};
    Color panelBorder{1, 1, 1, 0.16f};
    Color control{0.13f, 0.15f, 0.2f, 1};
    Color controlBorder{0.55f, 0.85f, 1.0f, 0.55f};
    Color accent{0.42f, 0.86f, 1.0f, 1};
    Color field{0.05f, 0.06f, 0.08f, 1};
    float border = 2;
    float fontSize = 32;
};
const Style& style();

// A screen canvas (reference 1920x1080) or a world canvas of `size` world units.
Canvas* screenCanvas(const std::string& name, int sortingOrder = 0);
Canvas* worldCanvas(const std::string& name, Vec2 size, Vec3 position = {0, 0, 0}, int sortingOrder = 0);

// An empty rect object.
RectTransform* rect(Transform* parent, const std::string& name, Vec2 size, Vec2 position = {0, 0});
Image* image(Transform* parent, const std::string& name, Vec2 size, Vec2 position, Color color,
             const std::string& sprite = "");
// A flat panel with a thin border.
Image* panel(Transform* parent, const std::string& name, Vec2 size, Vec2 position);
Text* text(Transform* parent, const std::string& name, const std::string& content, float fontSize, Vec2 size,
           Vec2 position, TextAnchor alignment = TextAnchor::MiddleCenter, Color color = style().text);
// An image covering the whole canvas that takes every pointer event (nothing below reacts).
Image* blocker(Transform* parent, const std::string& name, Color color = Color::clear());

// Children: 0 "Text".
Button* button(Transform* parent, const std::string& name, const std::string& label, Vec2 size, Vec2 position);
// Children: 0 "Background" (its child "Checkmark"), 1 "Label".
Toggle* toggle(Transform* parent, const std::string& name, const std::string& label, Vec2 size, Vec2 position,
               bool on = false);
// Children: 0 "Background", 1 "Fill Area" (child "Fill"), 2 "Handle Slide Area" (child "Handle").
Slider* slider(Transform* parent, const std::string& name, Vec2 size, Vec2 position, float minValue, float maxValue,
               float value, bool wholeNumbers = false);
// Children: 0 "Label", 1 "Arrow", 2 "Template" (the list layout of Dropdown.h).
Dropdown* dropdown(Transform* parent, const std::string& name, const std::vector<std::string>& options, Vec2 size,
                   Vec2 position, float listHeight = 360);
// Children: 0 "Placeholder", 1 "Text".
InputField* inputField(Transform* parent, const std::string& name, const std::string& placeholder, Vec2 size,
                       Vec2 position);
// Children: 0 "Viewport" (child "Content", anchored at the top, `contentHeight` tall).
ScrollRect* scrollView(Transform* parent, const std::string& name, Vec2 size, Vec2 position, float contentHeight);

}  // namespace engine::ui::controls
