// Pointer events for UI: each frame, right after the input is set, the event system finds the
// topmost UI graphic under each pointer (the mouse and every touch) and sends the pointer hooks
// of Component (down, up, enter, exit, click) to the objects concerned.
//
// Who receives what:
//  - enter/exit go to the object under the pointer and all its ancestors, as the pointer comes
//    and goes;
//  - down goes to the first object, from the hit one upwards, with a component that handles it
//    (a button label passes the press on to its button); up goes to that same object, wherever
//    the pointer is released;
//  - click follows a release over the pressed object (or one of its children), to the first
//    object from there upwards that handles it.
// A graphic that is hit stops the search for anything below it, so a full-screen image blocks
// all the UI under it.
//
// The mouse and touches: the backends report the left mouse button also as a touch with finger
// id kMouseTouchFingerId (so taps work with a mouse). Code that reads both the mouse and the
// touches sees one click twice; the event system therefore takes the mouse from the mouse state
// and skips that touch.
#pragma once

#include <map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

struct PointerEvent {
    int pointerId = -1;  // ui::kMousePointerId, or a touch's finger id
    int button = 0;      // 0 the left mouse button (touches too)
    Vec2 position;       // window pixels, origin bottom-left
    Vec2 pressPosition;
    Vec2 delta;          // since the previous frame
    Vec2 screenSize;
    GameObject* hit = nullptr;      // the object under the pointer (may be null)
    GameObject* pressed = nullptr;  // the object that took the press (during a press)
};

namespace ui {

constexpr int kMousePointerId = -1;
constexpr int kMouseTouchFingerId = -1;

// Widgets that follow a dragging pointer (sliders, scroll views).
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};

// Widgets that take the mouse wheel (scroll views).
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEvent&, Vec2 wheel) = 0;
};

class EventSystem {
public:
    static EventSystem& get();

    // One frame of pointer events from the world's current input.
    void process();
    // Forgets every pointer and the selection.
    void reset();

    // The selected widget (a focused input field, for one); pressing elsewhere deselects it.
    GameObject* selected() const { return selected_.get(); }
    void setSelected(GameObject* obj);

    GameObject* hovered(int pointerId = kMousePointerId) const;
    // Whether the pointer (the mouse, or a touch by its finger id) stood over a UI graphic in this
    // frame. A finger lifted in this frame still counts where it left, so a tap that begins and
    // ends within one frame is seen too. Game code asks this before it takes a press for itself.
    bool isPointerOverUI(int pointerId = kMousePointerId) const;
    // The object of the topmost pointer-hit graphic at a window pixel (null when none).
    GameObject* raycast(Vec2 pixel, Vec2 screenSize) const;
    // Corners of a UI object in window pixels with the screen size of the last processed frame.
    bool screenQuadOf(const GameObject& obj, Vec2 out[4]) const;

    // Text input is wanted while an input field has the focus; the backend opens the input method
    // then, near this rectangle (window pixels, origin bottom-left).
    bool wantsTextInput() const;
    Rect textInputRect() const;

    float dragThreshold = 10;  // pixels before a press becomes a drag

private:
    struct Pointer {
        bool present = false;
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        bool overUI = false;  // a graphic was hit at this frame's position
        Vec2 position, pressPosition;
        std::vector<Ref<GameObject>> hoverChain;  // hit object first, then its ancestors
        Ref<GameObject> press;
        Ref<GameObject> drag;
    };
    void runPointer(Pointer& p, int id, Vec2 pos, bool pressed, bool released, bool leaves, Vec2 screen);
    void updateHover(Pointer& p, GameObject* hit, PointerEvent& ev);

    std::map<int, Pointer> pointers_;
    Ref<GameObject> selected_;
    std::vector<CanvasLayer> layers_;  // this frame's pointer-hit graphics
    Vec2 screen_{1920, 1080};
};

// Registers the event system in the world's frame (World::setInputPhase): it then runs every
// frame after the input is set and before first frames and updates.
void installEventSystem();

}  // namespace ui
}  // namespace engine
