// The rectangle of a UI element: anchors in its parent's rectangle, a pivot and a size.
//
// The object's Transform stays the one source of where the element is: its local position is
// the pivot's place relative to the parent's pivot, and moving, tweening or parenting the
// Transform moves the element as it moves any object. The rect transform adds the rectangle
// around that point and remembers the anchored position (the pivot's offset from the anchor
// reference point in the parent's rectangle). When the parent's rectangle changes (a resized
// window, a tweened panel size, new anchors), the layout pass moves the Transform so the anchored
// position holds; when something moved the Transform itself, the anchored position follows it.
#pragma once

#include "engine/GameObject.h"

namespace engine::ui {

class RectTransform : public ComponentT<RectTransform> {
public:
    // Fractions of the parent's rectangle, (0, 0) its lower-left corner. Writing them directly is
    // allowed; the next layout pass (or setAnchoredPosition) applies them.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};      // fraction of this rectangle that sits on the local position
    Vec2 sizeDelta{100, 100};    // size beyond the stretch of the anchors (the size, when they meet)

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    // Both keep the anchored position, so the element moves with its new anchors or pivot.
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 p);

    // The rectangle in local units, relative to the pivot.
    Rect rect() const;
    Vec2 size() const { Rect r = rect(); return {r.w, r.h}; }
    void setSize(Vec2 size);  // adjusts sizeDelta so the rectangle gets this size
    // Edges relative to the anchors (lower-left and upper-right), as a layout would state them.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsets(Vec2 offsetMin, Vec2 offsetMax);
    // Fills the parent, inset by the given margins.
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // World positions of the corners: lower-left, upper-left, upper-right, lower-right.
    void worldCorners(Vec3 out[4]) const;
    RectTransform* parentRect() const;

    // Re-applies the anchored position after the parent's rectangle changed (the layout pass
    // calls it, parents before children).
    void applyLayout();

private:
    Vec2 anchorReference() const;
    bool movedOutside() const;

    Vec2 anchored_{};
    Vec2 appliedLocal_{};
    bool applied_ = false;
};

}  // namespace engine::ui
