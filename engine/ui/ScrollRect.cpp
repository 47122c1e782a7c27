/*
 * Slides a content rectangle under a viewport and reports its place as a fraction. Dragging, the
 * wheel and setNormalizedPosition each work out a displacement in the viewport's units and hand it
 * to moveContent, which limits it and moves the content's Transform. bounds() measures both
 * rectangles anew on each call, so nothing goes stale when sizes change. Update compares the
 * position with the last one reported, so movement from elsewhere also reaches onValueChanged.
 */
#include "ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine::ui {

RectTransform* ScrollRect::viewRect() const {
    if (auto* v = viewport.get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

// Takes the content's corners through world space into the viewport's space and boxes them, so
// scale or rotation between the two is accounted for. Returns false, leaving `b` untouched, when
// either rectangle is missing.
bool ScrollRect::bounds(Bounds& b) const {
    RectTransform* v = viewRect();
    RectTransform* c = content.get();
    if (!v || !c) return false;
    b.view = v->rect();
    Vec3 w[4];
    c->worldCorners(w);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : w) {
        Vec3 l = v->gameObject()->transform().inverseTransformPoint(p);
        x0 = std::min(x0, l.x);
        y0 = std::min(y0, l.y);
        x1 = std::max(x1, l.x);
        y1 = std::max(y1, l.y);
    }
    b.content = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

Vec2 ScrollRect::normalizedPosition() const {
    Bounds b;
    if (!bounds(b)) return {0, 0};
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        float hidden = contentSize - viewSize;
        if (hidden <= 0.001f) return viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
        // A view starting at 0 and 300 high over content starting at -200 and 1000 high hides 700,
        // so the position is 200 / 700, about 0.29.
        return (viewMin - contentMin) / hidden;
    };
    return {axis(b.view.x, b.view.w, b.content.x, b.content.w), axis(b.view.y, b.view.h, b.content.y, b.content.h)};
}

void ScrollRect::moveContent(Vec2 d) {
    RectTransform* v = viewRect();
    RectTransform* c = content.get();
    if (!v || !c) return;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    // Keep the content covering the view: clamp the move to the content's ends.
    Bounds b;
    if (bounds(b)) {
        // Returns the part of the move that is allowed. With a view of 0 to 300 and content 1000
        // long, contentMin may run from -700 to 0; at -650 a move of -100 is cut to -50.
        auto clampAxis = [](float dd, float viewMin, float viewSize, float contentMin, float contentSize) {
            float hidden = contentSize - viewSize;
            float lo, hi;  // allowed range of the new contentMin
            if (hidden > 0) {
                lo = viewMin - hidden;
                hi = viewMin;
            } else {
                lo = hi = viewMin + viewSize - contentSize;  // short content sits at the top/left
            }
            float want = std::clamp(contentMin + dd, std::min(lo, hi), std::max(lo, hi));
            return want - contentMin;
        };
        d.x = horizontal ? clampAxis(d.x, b.view.x, b.view.w, b.content.x, b.content.w) : 0;
        if (vertical) {
            // Short content stays at the top (its top edge on the view's top edge).
            float hidden = b.content.h - b.view.h;
            if (hidden > 0) d.y = clampAxis(d.y, b.view.y, b.view.h, b.content.y, b.content.h);
            else d.y = (b.view.y + b.view.h) - (b.content.y + b.content.h);
        } else {
            d.y = 0;
        }
    }
    // Leaves the Transform alone when nothing is left of the move, as when pushing against an end.
    if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) return;
    // From the viewport's units to the content's parent's units.
    Transform& vt = v->gameObject()->transform();
    Transform& ct = c->gameObject()->transform();
    // The displacement is converted as a vector, so the positions of the two objects do not enter
    // into it. Only x and y are applied, which keeps the content's depth.
    Vec3 wd = vt.localToWorld().transformVector({d.x, d.y, 0});
    Vec3 pd = ct.parent() ? ct.parent()->worldToLocal().transformVector(wd) : wd;
    ct.setLocalPosition(ct.localPosition() + Vec3{pd.x, pd.y, 0});
}

// Inverse of normalizedPosition: the content's low edge goes to the view's low edge minus p times
// the hidden length. With 700 hidden, 0.5 puts it 350 below.
void ScrollRect::setNormalizedPosition(Vec2 p) {
    Bounds b;
    if (!bounds(b)) return;
    Vec2 d{0, 0};
    float hx = b.content.w - b.view.w, hy = b.content.h - b.view.h;
    if (horizontal && hx > 0) d.x = (b.view.x - std::clamp(p.x, 0.0f, 1.0f) * hx) - b.content.x;
    if (vertical && hy > 0) d.y = (b.view.y - std::clamp(p.y, 0.0f, 1.0f) * hy) - b.content.y;
    moveContent(d);
}

void ScrollRect::setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }

// Records the pointer and content positions as a pair; OnDrag measures from both.
void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    RectTransform* v = viewRect();
    RectTransform* c = content.get();
    if (!v || !c) return;
    // From where the press began, so the content stays under the finger.
    screenToLocal(*v, e.pressPosition, e.screenSize, dragStartLocal_);
    Bounds b;
    if (bounds(b)) contentStart_ = {b.content.x, b.content.y};
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    RectTransform* v = viewRect();
    if (!v || !content) return;
    Vec2 local;
    if (!screenToLocal(*v, e.position, e.screenSize, local)) return;
    Bounds b;
    if (!bounds(b)) return;
    // Measured from the start of the drag instead of adding up steps, so a pointer that overshoots
    // an end must come back to where the content stopped before it moves again.
    Vec2 target = contentStart_ + (local - dragStartLocal_);
    moveContent({target.x - b.content.x, target.y - b.content.y});
}

// A positive wheel.y moves the content down and shows what lies above, 40 units per step by
// default.
void ScrollRect::OnScroll(const PointerEvent&, Vec2 wheel) {
    // The wheel scrolls vertically; a horizontal-only view takes it sideways.
    Vec2 d{-wheel.x * scrollSensitivity, -wheel.y * scrollSensitivity};
    if (!vertical && horizontal) d = {wheel.y * scrollSensitivity, 0};
    moveContent(d);
}

void ScrollRect::Update() {
    Vec2 p = normalizedPosition();
    if (p.x != lastReported_.x || p.y != lastReported_.y) {
        // lastReported_ starts at -1, so the first pass stores the position without a callback.
        // Storing before the call means that a move made by the callback is reported by the next
        // Update.
        bool first = lastReported_.x < 0;
        lastReported_ = p;
        if (!first && onValueChanged) onValueChanged(p);
    }
}

}  // namespace engine::ui
