/*
 * Turns pointer and selection state into a tint, and clicks into callbacks. The pointer handlers
 * only set flags; Update derives the wanted colour from them and fades the target graphic towards
 * it. Button and Toggle add click handling, and Toggle also fades a second graphic with its on
 * state.
 */
#include "Selectable.h"

#include <algorithm>

#include "engine/World.h"

namespace engine::ui {

namespace {
// Tints may exceed 1 (a highlight brightens a dark body); the renderer clamps the result.
Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, std::min(1.0f, c.a * k)}; }
}  // namespace

void Selectable::Awake() {
    // A graphic assigned beforehand is kept. This has to come before snapTint, which tints it.
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
    snapTint();
}

bool Selectable::isSelected() const { return EventSystem::get().selected() == gameObject(); }

// The order sets the priority, with disabled above everything. A press dragged off the widget
// loses the pressed colour but keeps down_, so it returns if the pointer comes back still held.
Color Selectable::stateColor() const {
    Color c;
    if (!interactable) c = colors.disabledColor;
    else if (isPressed()) c = colors.pressedColor;
    else if (inside_) c = colors.highlightedColor;
    else if (isSelected()) c = colors.selectedColor;
    else c = colors.normalColor;
    return scaled(c, colors.colorMultiplier);
}

void Selectable::snapTint() {
    fadeTo_ = fadeFrom_ = stateColor();
    // Marks the fade as finished, so the next Update does not replay it.
    fadeTime_ = colors.fadeDuration;
    if (auto* g = targetGraphic.get()) g->tint = fadeTo_;
}

void Selectable::Update() {
    Color want = stateColor();
    Graphic* g = targetGraphic.get();
    if (!(want == fadeTo_)) {
        // Starts from the tint now showing, so a fade interrupted halfway turns round without a
        // jump.
        fadeFrom_ = g ? g->tint : fadeTo_;
        fadeTo_ = want;
        fadeTime_ = 0;
    }
    if (!g) return;
    fadeTime_ += World::get().unscaledDeltaTime();
    float t = colors.fadeDuration > 0 ? std::clamp(fadeTime_ / colors.fadeDuration, 0.0f, 1.0f) : 1.0f;
    g->tint = Color::lerp(fadeFrom_, fadeTo_, t);
}

// Clears the flags so that a widget disabled in the middle of a press does not come back looking
// pressed.
void Selectable::OnDisable() {
    inside_ = false;
    down_ = false;
    snapTint();
}

void Selectable::OnPointerDown(const PointerEvent& e) {
    if (e.button == 0) down_ = true;
}
void Selectable::OnPointerUp(const PointerEvent& e) {
    if (e.button == 0) down_ = false;
}
void Selectable::OnPointerEnter(const PointerEvent&) { inside_ = true; }
void Selectable::OnPointerExit(const PointerEvent&) { inside_ = false; }

void Button::OnPointerClick(const PointerEvent& e) {
    if (e.button != 0 || !interactable || !isActiveAndEnabled()) return;
    if (onClick) onClick();
}

void Toggle::Awake() {
    Selectable::Awake();
    if (auto* g = graphic.get()) g->fade = isOn_ ? 1.0f : 0.0f;
}

void Toggle::Update() {
    Selectable::Update();
    if (auto* g = graphic.get()) {
        float want = isOn_ ? 1.0f : 0.0f;
        // With a 0.1 second fade, a 0.02 second frame moves it by 0.2. The lower bound avoids
        // dividing by zero.
        float step = World::get().unscaledDeltaTime() / std::max(colors.fadeDuration, 0.0001f);
        g->fade = g->fade < want ? std::min(want, g->fade + step) : std::max(want, g->fade - step);
    }
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    if (!isActiveAndEnabled() || !started())  // no fade before the toggle is on screen
        if (auto* g = graphic.get()) g->fade = on ? 1.0f : 0.0f;
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // The state is stored before the callback runs, so isOn() already gives the new value there.
    setIsOnWithoutNotify(on);
    if (onValueChanged) onValueChanged(on);
}

void Toggle::OnPointerClick(const PointerEvent& e) {
    if (e.button != 0 || !interactable || !isActiveAndEnabled()) return;
    setIsOn(!isOn_);
}

}  // namespace engine::ui
