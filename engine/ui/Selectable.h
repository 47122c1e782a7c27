// Widgets the player presses: the shared state and colour tint, buttons and toggles.
#pragma once

#include <functional>

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// Colours a widget lays over its target graphic in each state (multiplied with the graphic's
// own colour), and how fast it changes between them (seconds of real time).
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.92f, 0.96f, 1, 1};
    Color pressedColor{0.72f, 0.76f, 0.82f, 1};
    Color selectedColor{1, 1, 1, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

class Selectable : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;

    // Called by the event system when the widget becomes or stops being the selected one.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    bool isPointerInside() const { return inside_; }
    bool isPointerDown() const { return down_; }
    bool isHighlighted() const { return inside_ && !down_; }
    bool isPressed() const { return inside_ && down_; }
    bool isSelected() const;

    bool isRaycastTarget() const override { return false; }

protected:
    Color stateColor() const;
    void snapTint();  // jump to the state colour (no fade)

    bool inside_ = false;
    bool down_ = false;
    Color fadeFrom_{1, 1, 1, 1};
    Color fadeTo_{1, 1, 1, 1};
    float fadeTime_ = 0;
};

class Button : public ComponentT<Button, Selectable> {
public:
    std::function<void()> onClick;
    void OnPointerClick(const PointerEvent& e) override;
};

class Toggle : public ComponentT<Toggle, Selectable> {
public:
    Ref<Graphic> graphic;  // the checkmark, shown while on
    std::function<void(bool)> onValueChanged;

    bool isOn() const { return isOn_; }
    // Fires onValueChanged when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void Awake() override;
    void Update() override;
    void OnPointerClick(const PointerEvent& e) override;

private:
    bool isOn_ = false;
};

}  // namespace engine::ui
