/*
 * Keeps a number within a range, shows it through the anchors of a fill and a handle, and sets it
 * from the pointer. Presses and drags go through setFromPointer and setNormalizedValue to
 * setValue, the one place that fires onValueChanged. The visuals are only anchor writes, which the
 * layout pass of the rect transforms then applies.
 */
#include "Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::clampValue(float v) const {
    // The range may run backwards, while std::clamp needs its bounds in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    updateVisuals();
}

void Slider::setValue(float v) {
    float nv = clampValue(v);
    // Compared after clamping, so dragging on beyond an end does not repeat the callback.
    if (nv == value_) {
        updateVisuals();
        return;
    }
    value_ = nv;
    updateVisuals();
    if (onValueChanged) onValueChanged(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A backward range works: from 10 to 0, the value 2.5
    // gives -7.5 / -10 = 0.75.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::Awake() {
    Selectable::Awake();
    // Brings the initial value into the range without notifying.
    value_ = clampValue(value_);
    updateVisuals();
}

void Slider::Update() {
    Selectable::Update();
    updateVisuals();  // the range or the visuals may have been changed directly
}

// At t = 0.3 the fill spans 0 to 0.3 of its parent, or 0.7 to 1 when reversed. The handle's two
// anchors meet at 0.3 or 0.7 along the track and stretch across it.
void Slider::updateVisuals() {
    float t = normalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    if (auto* f = fillRect.get()) {
        Vec2 mn{0, 0}, mx{1, 1};
        float& lo = vertical ? mn.y : mn.x;
        float& hi = vertical ? mx.y : mx.x;
        if (reverse) lo = 1 - t;
        else hi = t;
        f->anchorMin = mn;
        f->anchorMax = mx;
    }
    if (auto* h = handleRect.get()) {
        float p = reverse ? 1 - t : t;
        Vec2 mn = h->anchorMin, mx = h->anchorMax;
        if (vertical) {
            mn.y = mx.y = p;
            mn.x = 0;
            mx.x = 1;
        } else {
            mn.x = mx.x = p;
            mn.y = 0;
            mx.y = 1;
        }
        h->anchorMin = mn;
        h->anchorMax = mx;
    }
}

void Slider::setFromPointer(const PointerEvent& e) {
    // The track: the handle's parent, else the fill's parent, else the slider itself.
    RectTransform* track = nullptr;
    // The handle's anchors are fractions of its parent, so measuring there puts it under the
    // pointer.
    if (auto* h = handleRect.get()) track = h->parentRect();
    if (!track)
        if (auto* f = fillRect.get()) track = f->parentRect();
    if (!track) track = gameObject()->GetComponent<RectTransform>();
    if (!track) return;
    Vec2 local;
    if (!screenToLocal(*track, e.position, e.screenSize, local)) return;
    Rect r = track->rect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    // The rectangle is relative to its pivot, hence the subtraction: with x = -100 and width 200,
    // a pointer at 50 gives 150 / 200 = 0.75, or 0.25 when reversed. Positions off the track are
    // clamped by setNormalizedValue.
    float t = vertical ? (r.h > 0 ? (local.y - r.y) / r.h : 0) : (r.w > 0 ? (local.x - r.x) / r.w : 0);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (e.button != 0 || !interactable || !isActiveAndEnabled()) return;
    setFromPointer(e);
}

// Does not ask whether the pointer is still inside, so a drag that strays off the slider keeps
// setting the value.
void Slider::OnDrag(const PointerEvent& e) {
    if (e.button != 0 || !interactable || !isActiveAndEnabled()) return;
    setFromPointer(e);
}

}  // namespace engine::ui
