// A scroll view: a content rectangle larger than its viewport, moved by dragging or the wheel,
// with its place as a normalised position (0 = left/bottom end, 1 = right/top end).
#pragma once

#include <functional>

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollRect : public ComponentT<ScrollRect>, public DragHandler, public ScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the visible window; the scroll view's own rectangle when unset
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40;  // canvas units per wheel step
    std::function<void(Vec2)> onValueChanged;

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float x);
    void setVerticalNormalizedPosition(float y);

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e, Vec2 wheel) override;
    void Update() override;

private:
    struct Bounds {
        Rect view, content;  // in the viewport's local units
    };
    bool bounds(Bounds& b) const;
    void moveContent(Vec2 deltaInViewport);  // then clamps to the ends
    RectTransform* viewRect() const;

    Vec2 dragStartLocal_{};
    Vec2 contentStart_{};
    Vec2 lastReported_{-1, -1};
};

}  // namespace engine::ui
