/*
 * Places a rectangle relative to its parent through anchors, a pivot and an anchored position. The
 * anchored position is kept beside the local position last written from it; comparing that with
 * the transform's present one tells whether other code has moved the object. If so, the anchored
 * position is worked out from the transform, otherwise the stored one decides and applyLayout
 * moves the object when its parent changes.
 */
#include "RectTransform.h"

#include <cmath>

namespace engine::ui {

namespace {
bool near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f; }
Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

RectTransform* RectTransform::parentRect() const {
    Transform* p = gameObject() ? gameObject()->transform().parent() : nullptr;
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vec2 parentSize{0, 0};
    if (auto* p = parentRect()) parentSize = p->size();
    // With a parent 400 wide, anchors 0 to 1 and a sizeDelta of -20, the width is 380; a pivot of
    // 0.5 then puts the left edge at -190. Without a parent rectangle only sizeDelta counts.
    float w = sizeDelta.x + (anchorMax.x - anchorMin.x) * parentSize.x;
    float h = sizeDelta.y + (anchorMax.y - anchorMin.y) * parentSize.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

// The point in the parent's space from which the anchored position is measured: the pivot's place
// between the two anchors.
Vec2 RectTransform::anchorReference() const {
    auto* p = parentRect();
    if (!p) return {0, 0};
    Rect pr = p->rect();
    Vec2 f = lerp2(anchorMin, anchorMax, pivot);
    return {pr.x + f.x * pr.w, pr.y + f.y * pr.h};
}

bool RectTransform::movedOutside() const {
    return !applied_ || !near(gameObject()->transform().localPosition().xy(), appliedLocal_);
}

Vec2 RectTransform::anchoredPosition() const {
    if (!movedOutside()) return anchored_;
    return gameObject()->transform().localPosition().xy() - anchorReference();
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    Transform& t = gameObject()->transform();
    Vec2 local = anchorReference() + p;
    t.setLocalPosition({local.x, local.y, t.localPosition().z});
    anchored_ = p;
    appliedLocal_ = local;
    applied_ = true;
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    // Read before the anchors change, since a position set from outside is converted with the old
    // reference. The offset survives, so the object moves along with its anchors.
    Vec2 keep = anchoredPosition();
    anchorMin = min;
    anchorMax = max;
    setAnchoredPosition(keep);
}

void RectTransform::setPivot(Vec2 p) {
    Vec2 keep = anchoredPosition();
    pivot = p;
    setAnchoredPosition(keep);
}

void RectTransform::setSize(Vec2 s) {
    Vec2 parentSize{0, 0};
    if (auto* p = parentRect()) parentSize = p->size();
    // The inverse of rect(): a width of 380 under a 400 wide parent with anchors 0 to 1 gives -20.
    sizeDelta = {s.x - (anchorMax.x - anchorMin.x) * parentSize.x, s.y - (anchorMax.y - anchorMin.y) * parentSize.y};
}

Vec2 RectTransform::offsetMin() const {
    Vec2 ap = anchoredPosition();
    return {ap.x - sizeDelta.x * pivot.x, ap.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 ap = anchoredPosition();
    return {ap.x + sizeDelta.x * (1 - pivot.x), ap.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::setOffsets(Vec2 omin, Vec2 omax) {
    // size = spread + (omax - omin); sizeDelta = omax - omin;
    // anchoredPosition = omin + size*pivot - spread*pivot = omin*(1-pivot) + omax*pivot
    sizeDelta = omax - omin;
    setAnchoredPosition({omin.x * (1 - pivot.x) + omax.x * pivot.x, omin.y * (1 - pivot.y) + omax.y * pivot.y});
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // Right and top are insets, hence the minus. stretch(10, 20, 30, 40) with a centred pivot
    // gives a sizeDelta of (-40, -60) and an anchored position of (-10, -10).
    setOffsets({left, bottom}, {-right, -top});
}

void RectTransform::worldCorners(Vec3 out[4]) const {
    Rect r = rect();
    const Transform& t = gameObject()->transform();
    Mat4 m = t.localToWorld();
    // Order: bottom left, top left, top right, bottom right, before the object's own rotation and
    // scale.
    out[0] = m.transformPoint({r.x, r.y, 0});
    out[1] = m.transformPoint({r.x, r.y + r.h, 0});
    out[2] = m.transformPoint({r.x + r.w, r.y + r.h, 0});
    out[3] = m.transformPoint({r.x + r.w, r.y, 0});
}

void RectTransform::applyLayout() {
    Transform& t = gameObject()->transform();
    Vec2 ref = anchorReference();
    Vec2 local = t.localPosition().xy();
    // Must run before appliedLocal_ is overwritten below, or an outside move would go unnoticed
    // and be undone.
    if (movedOutside()) anchored_ = local - ref;
    // Anchored at the right with -10, a child of a centred 400 wide parent sits at 190; when the
    // parent grows to 600 it moves to 290.
    Vec2 want = ref + anchored_;
    if (!near(want, local)) t.setLocalPosition({want.x, want.y, t.localPosition().z});
    appliedLocal_ = want;
    applied_ = true;
}

}  // namespace engine::ui
