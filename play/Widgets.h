// Small null-safe helpers with which the game scene's code reads and writes its widgets: a
// reference the scene left empty is simply skipped, so a panel that is not built yet never
// stops the game.
#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
class Image;
class Slider;
class Dropdown;
class Toggle;
}  // namespace engine::ui

namespace widgets {

// The object a component reference sits on (null for an empty reference).
template <class T>
engine::GameObject* objectOf(const engine::Ref<T>& r) {
    if (auto* c = dynamic_cast<engine::Component*>(r.raw())) return c->gameObject();
    return dynamic_cast<engine::GameObject*>(r.raw());
}
engine::GameObject* objectOf(engine::ui::Dropdown* d);
engine::ui::Dropdown* dropdownOn(engine::GameObject* o);

void setActive(engine::GameObject* o, bool active);
inline void setActive(const engine::Ref<engine::GameObject>& o, bool active) { setActive(o.get(), active); }

// Text components.
void setText(const engine::Ref<engine::ui::Text>& t, const std::string& s);
std::string getText(const engine::Ref<engine::ui::Text>& t);
void setTextOn(engine::GameObject* o, const std::string& s);  // the text component on (or under) o
std::string getTextOn(engine::GameObject* o);
void setTextColorOn(engine::GameObject* o, engine::Color c);

// Images and sprites.
void setFillOn(engine::GameObject* o, float fill);
float fillOn(engine::GameObject* o);
void setImageColorOn(engine::GameObject* o, engine::Color c);
void setSpriteColor(engine::GameObject* o, engine::Color c);
// Fades the alpha of the text or image on `o` from `from` (negative: its current alpha) to `to`.
void fadeAlpha(engine::GameObject* o, float from, float to, float seconds, std::function<void()> done = {});
// Stops the alpha fades running on the graphic of `o`, where they are, without their completion.
void stopFades(engine::GameObject* o);

// Toggles.
void setToggle(const engine::Ref<engine::ui::Toggle>& t, bool on);
bool toggleIsOn(const engine::Ref<engine::ui::Toggle>& t);
bool toggleOn(engine::GameObject* o);

// Sliders.
void setSliderValue(const engine::Ref<engine::ui::Slider>& s, float v);
float sliderValue(const engine::Ref<engine::ui::Slider>& s);

// Dropdowns. Values of an empty reference read 0.
int dropdownValue(const engine::Ref<engine::ui::Dropdown>& d);
int dropdownValue(engine::ui::Dropdown* d);
int dropdownValueOn(engine::GameObject* o);
void setDropdownValue(const engine::Ref<engine::ui::Dropdown>& d, int v);
void setDropdownValueOn(engine::GameObject* o, int v);
void addOption(const engine::Ref<engine::ui::Dropdown>& d, const std::string& s);
void addOptionOn(engine::GameObject* o, const std::string& s);
int optionCount(const engine::Ref<engine::ui::Dropdown>& d);
std::string option(const engine::Ref<engine::ui::Dropdown>& d, int i);
void setOption(const engine::Ref<engine::ui::Dropdown>& d, int i, const std::string& s);
std::string selectedOption(engine::ui::Dropdown* d);
void refreshCaption(const engine::Ref<engine::ui::Dropdown>& d);
// The label object of entry k of the dropdown's opened list; null when it is not open.
engine::GameObject* openedListLabel(const engine::Ref<engine::ui::Dropdown>& d, int k);

}  // namespace widgets
