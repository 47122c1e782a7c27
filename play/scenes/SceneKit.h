// Building blocks for the scenes written in code: UI nodes with rect transforms, texts, images,
// panels and the widgets, and their event bindings.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {
class Slider;
class Dropdown;
class Toggle;
}  // namespace engine::ui

namespace scenekit {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// A UI object under `parent`: anchors (min = max = `anchor`), pivot, anchored position, size.
GameObject* node(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size);
// Stretches a node over its parent.
void stretch(GameObject* o);

engine::ui::Text* text(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                       const std::string& s, float fontSize, Color c, engine::ui::TextAnchor align);
engine::ui::Image* image(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                         Color c);
// A flat panel with a thin border.
GameObject* panel(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size, Color fill,
                  Color border, float borderWidth);
// Sets the text of the named child's text component.
void setTextIn(GameObject* parent, const std::string& child, const std::string& s);

// Widgets with the game's look.
GameObject* button(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                   const std::string& label, float fontSize);
GameObject* toggle(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                   const std::string& label, float fontSize);
GameObject* dropdown(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                     float fontSize);
GameObject* slider_(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size, float min,
                    float max);
void addOptions(GameObject* dropdown, std::initializer_list<std::string> options);

engine::Ref<engine::ui::Dropdown> dropdownRef(GameObject* o);
engine::Ref<engine::ui::Toggle> toggleRef(GameObject* o);
engine::Ref<engine::ui::Slider> sliderRef(GameObject* o);
GameObject* widgetsObject(const engine::Ref<engine::ui::Slider>& s);

// Event bindings of the scene.
void onClick(GameObject* button, std::function<void()> f);
void bindToggle(GameObject* toggle, std::function<void()> f);
void bindDropdown(GameObject* dropdown, std::function<void()> f);
void bindSlider(GameObject* slider, std::function<void()> f);

}  // namespace scenekit
