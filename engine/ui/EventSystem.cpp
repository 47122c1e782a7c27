/*
 * Turns the world's mouse and touch input into pointer hooks on UI objects. process lays out the
 * UI and collects the graphics that can be hit, then calls runPointer for the mouse and for the
 * other touches; that updates hover first and then handles press, drag and release in this order.
 * What a pointer carries from frame to frame sits in its entry in pointers_, while the selection
 * is shared between pointers. Objects are held as Ref and read again after hooks have run, since a
 * hook may destroy them.
 */
#include "EventSystem.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

EventSystem& EventSystem::get() {
    static EventSystem es;
    return es;
}

void installEventSystem() {
    World::get().setInputPhase([] { EventSystem::get().process(); });
}

void EventSystem::reset() {
    pointers_.clear();
    selected_ = nullptr;
    layers_.clear();
}

namespace {

// Sends a hook to every active, enabled component of the object; true when one of them handles
// it (a component without its own version of the hook leaves the event to others).
template <class Call>
bool deliver(GameObject* g, Call call) {
    if (!g || g->destroyed() || !g->activeInHierarchy()) return false;
    // Works on a copy of the list, because a hook may add or remove components while the loop
    // runs; a component that is gone by its turn reads null and is skipped.
    std::vector<Ref<Component>> comps;
    for (auto& c : g->components()) comps.emplace_back(c.get());
    bool handled = false;
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // Cleared before each call, so that a flag found set afterwards comes from this component.
        // One component that handles the hook is enough for true, and the remaining ones still
        // receive it.
        detail::pointerHookIgnored = false;
        call(c);
        if (!detail::pointerHookIgnored) handled = true;
    }
    detail::pointerHookIgnored = false;
    return handled;
}

// The first object from `from` upwards whose components handle the hook (it has then received it).
template <class Call>
GameObject* bubble(GameObject* from, Call call) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        Ref<GameObject> g(t->gameObject());
        if (deliver(g.get(), call)) return g.get();
        if (!g) return nullptr;  // destroyed by a handler
    }
    return nullptr;
}

// Finds the nearest active, enabled T from the object upwards. `owner` is written only on success,
// so callers start it at null.
template <class T>
T* componentUpwards(GameObject* from, GameObject** owner = nullptr) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject()->components())
            if (auto* x = dynamic_cast<T*>(c.get()); x && c->isActiveAndEnabled()) {
                if (owner) *owner = t->gameObject();
                return x;
            }
    }
    return nullptr;
}

bool isAncestorOrSelf(const GameObject* maybeAncestor, const GameObject* obj) {
    for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == maybeAncestor) return true;
    return false;
}

}  // namespace

GameObject* EventSystem::raycast(Vec2 pixel, Vec2 screen) const {
    // Collected anew for the given screen size, so the answer does not depend on the layers kept
    // by process. Both loops run backwards because the last entry counts as the topmost.
    std::vector<CanvasLayer> layers = collectCanvasLayers(screen, true);
    for (auto l = layers.rbegin(); l != layers.rend(); ++l)
        for (auto e = l->elements.rbegin(); e != l->elements.rend(); ++e) {
            if (e->clipped && !e->clip.contains(pixel)) continue;
            if (pointInQuad(e->quad, pixel)) return e->graphic->gameObject();
        }
    return nullptr;
}

bool EventSystem::screenQuadOf(const GameObject& obj, Vec2 out[4]) const {
    auto* rt = obj.GetComponent<RectTransform>();
    return rt && screenQuad(*rt, screen_, out);
}

GameObject* EventSystem::hovered(int pointerId) const {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || it->second.hoverChain.empty()) return nullptr;
    return it->second.hoverChain.front().get();
}

bool EventSystem::isPointerOverUI(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.overUI;
}

void EventSystem::setSelected(GameObject* obj) {
    GameObject* old = selected_.get();
    if (old == obj) return;
    // Stored before the hooks run: an input field that loses the selection clears it in
    // deactivateInputField if it still finds itself selected, which would wipe out the new choice.
    selected_ = obj;
    if (old)
        for (auto* s : old->GetComponents<Selectable>()) s->OnDeselect();
    // OnDeselect may have moved the selection on; the object is then no longer selected and gets
    // no OnSelect.
    if (obj && selected_.get() == obj)
        for (auto* s : obj->GetComponents<Selectable>()) s->OnSelect();
}

bool EventSystem::wantsTextInput() const {
    GameObject* s = selected_.get();
    if (!s) return false;
    auto* f = s->GetComponent<InputField>();
    return f && f->isFocused() && f->isActiveAndEnabled();
}

Rect EventSystem::textInputRect() const {
    GameObject* s = selected_.get();
    Vec2 q[4];
    if (!s || !screenQuadOf(*s, q)) return {};
    // The box around all four corners, since a rotated object has no fixed lowest or leftmost
    // corner.
    float x0 = std::min({q[0].x, q[1].x, q[2].x, q[3].x}), x1 = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
    float y0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y}), y1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

// Compares the old and new chains from the hit object to the root. Moving from a button's label to
// its background exits the label only: the button and its ancestors are in both chains and hear
// nothing.
void EventSystem::updateHover(Pointer& p, GameObject* hit, PointerEvent& ev) {
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) chain.emplace_back(t->gameObject());
    auto contains = [](const std::vector<Ref<GameObject>>& v, GameObject* g) {
        for (auto& r : v)
            if (r.get() == g) return true;
        return false;
    };
    // Leave what is no longer under the pointer (deepest first), then enter what is new.
    for (auto& r : p.hoverChain)
        if (GameObject* g = r.get(); g && !contains(chain, g)) deliver(g, [&](Component* c) { c->OnPointerExit(ev); });
    for (auto& r : chain)
        if (GameObject* g = r.get(); g && !contains(p.hoverChain, g)) deliver(g, [&](Component* c) { c->OnPointerEnter(ev); });
    p.hoverChain = std::move(chain);
}

void EventSystem::runPointer(Pointer& p, int id, Vec2 pos, bool pressed, bool released, bool leaves, Vec2 screen) {
    PointerEvent ev;
    ev.pointerId = id;
    ev.button = 0;
    ev.position = pos;
    // A pointer that was absent has no earlier position to measure from, so its first delta is
    // zero.
    ev.delta = p.present ? pos - p.position : Vec2{0, 0};
    ev.screenSize = screen;
    ev.pressPosition = p.pressPosition;
    p.present = true;
    p.position = pos;

    GameObject* hit = nullptr;
    for (auto l = layers_.rbegin(); l != layers_.rend() && !hit; ++l)
        for (auto e = l->elements.rbegin(); e != l->elements.rend(); ++e) {
            if (e->clipped && !e->clip.contains(pos)) continue;
            // The layers were collected at the start of the frame; hooks sent since then, for
            // another pointer for example, may have switched this graphic off.
            if (!e->graphic->isActiveAndEnabled()) continue;
            if (pointInQuad(e->quad, pos)) {
                hit = e->graphic->gameObject();
                break;
            }
        }
    ev.hit = hit;
    p.overUI = hit != nullptr;
    updateHover(p, hit, ev);

    if (pressed) {
        p.down = true;
        p.dragging = false;
        p.eligibleForClick = true;
        p.pressPosition = pos;
        ev.pressPosition = pos;
        Ref<GameObject> hitRef(hit);
        // The selection moves to the pressed widget, or is cleared by a press elsewhere.
        GameObject* selOwner = nullptr;
        componentUpwards<Selectable>(hit, &selOwner);
        // Runs before OnPointerDown, so a focused input field has ended its edit and called
        // onEndEdit by the time the pressed widget reacts.
        if (selOwner != selected_.get()) setSelected(selOwner);
        GameObject* handler = bubble(hitRef.get(), [&](Component* c) { c->OnPointerDown(ev); });
        // When nothing handles the press, the hit object itself is kept, so that a widget which
        // handles only clicks can still be reached from it on release.
        p.press = handler ? handler : hitRef.get();
        GameObject* dragOwner = nullptr;
        componentUpwards<DragHandler>(hitRef.get(), &dragOwner);
        p.drag = dragOwner;
    }
    ev.pressed = p.press.get();

    // A drag can begin at the earliest one frame after the press. With the threshold at 10, a
    // press at (100, 100) becomes a drag at (106, 108), exactly 10 pixels away.
    if (p.down && !pressed) {
        GameObject* d = p.drag.get();
        if (d && !p.dragging && (pos - p.pressPosition).length() >= dragThreshold) {
            p.dragging = true;
            for (auto& c : d->components())
                if (auto* h = dynamic_cast<DragHandler*>(c.get()); h && c->isActiveAndEnabled()) h->OnBeginDrag(ev);
            // A drag taken by another object (a scroll view around a button) ends the press.
            if (p.press && p.press.get() != d) {
                deliver(p.press.get(), [&](Component* c) { c->OnPointerUp(ev); });
                p.press = nullptr;
                p.eligibleForClick = false;
            }
        }
        // The drag object is read again because OnBeginDrag may have destroyed it. The frame that
        // begins a drag also sends OnDrag if the pointer moved in it.
        if (p.dragging && (d = p.drag.get()) && ev.delta.length() > 0)
            for (auto& c : d->components())
                if (auto* h = dynamic_cast<DragHandler*>(c.get()); h && c->isActiveAndEnabled()) h->OnDrag(ev);
    }

    if (released && p.down) {
        Ref<GameObject> press = p.press;
        if (GameObject* g = press.get()) deliver(g, [&](Component* c) { c->OnPointerUp(ev); });
        // `press` is tested again since OnPointerUp may have destroyed the object. Releasing over
        // a child of the pressed object still clicks; releasing beside it sends only the up.
        if (p.eligibleForClick && press && hit && isAncestorOrSelf(press.get(), hit))
            bubble(press.get(), [&](Component* c) { c->OnPointerClick(ev); });
        if (p.dragging)
            if (GameObject* d = p.drag.get())
                for (auto& c : d->components())
                    if (auto* h = dynamic_cast<DragHandler*>(c.get()); h && c->isActiveAndEnabled()) h->OnEndDrag(ev);
        p.down = false;
        p.dragging = false;
        p.press = nullptr;
        p.drag = nullptr;
    }

    if (leaves) {  // a lifted finger is no longer anywhere
        // Sends the exits to the whole chain but leaves overUI as it is, so isPointerOverUI still
        // answers for the lifted finger until the next process.
        updateHover(p, nullptr, ev);
        p.present = false;
    }
}

void EventSystem::process() {
    World& w = World::get();
    const Input& in = w.input();
    screen_ = in.screenSize();
    // Must come before the layers are collected, so that the quads match this frame's positions.
    updateLayout(screen_);
    layers_ = collectCanvasLayers(screen_, true);

    // The mouse.
    {
        Pointer& m = pointers_[kMousePointerId];
        runPointer(m, kMousePointerId, in.mousePosition(), in.GetMouseButtonDown(0), in.GetMouseButtonUp(0), false, screen_);
        Vec2 wheel = in.state().scrollDelta;
        if (wheel.x != 0 || wheel.y != 0) {
            PointerEvent ev;
            ev.pointerId = kMousePointerId;
            ev.position = in.mousePosition();
            ev.screenSize = screen_;
            // runPointer has just renewed the hover chain, so the wheel goes to what is under the
            // mouse now, and from there to the nearest active scroll handler upwards.
            ev.hit = hovered(kMousePointerId);
            if (auto* s = componentUpwards<ScrollHandler>(ev.hit)) s->OnScroll(ev, wheel);
        }
    }

    // Touches (the mouse's own touch is the mouse above).
    std::vector<int> seen;
    for (int i = 0; i < in.touchCount(); ++i) {
        const Touch& t = in.GetTouch(i);
        if (t.fingerId == kMouseTouchFingerId) continue;
        int id = t.fingerId;
        seen.push_back(id);
        Pointer& p = pointers_[id];
        // A touch first seen in a later phase still counts as begun. If it begins and ends in one
        // frame, a single runPointer call does both press and release, so a quick tap still
        // clicks.
        bool began = t.phase == TouchPhase::Began || !p.present;
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        runPointer(p, id, t.position, began && !p.down, ended, ended, screen_);
    }
    // Fingers that vanished without an end.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->first != kMousePointerId && std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
            Pointer& p = it->second;
            // Released at the last known position, so that a held widget gets its OnPointerUp and
            // a drag its OnEndDrag before the entry goes. A finger that ended normally has both
            // flags clear and is just erased.
            if (p.present || p.down) runPointer(p, it->first, p.position, false, true, true, screen_);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::ui
