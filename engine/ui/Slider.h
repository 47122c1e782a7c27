// A slider: a value in a range, set by pressing or dragging along its track.
#pragma once

#include <functional>

#include "engine/ui/Selectable.h"

namespace engine::ui {

class Slider : public ComponentT<Slider, Selectable>, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;  // values snap to integers
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value; its parent is the track it slides on
    std::function<void(float)> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); fires onValueChanged on a change.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void Awake() override;
    void Update() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    float clampValue(float v) const;
    void updateVisuals();
    void setFromPointer(const PointerEvent& e);

    float value_ = 0;
};

}  // namespace engine::ui
