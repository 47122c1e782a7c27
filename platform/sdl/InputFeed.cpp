/*
 * Collects reported keys, mouse buttons and fingers into one input state that is read frame by
 * frame. Left-button and finger events both end in the private touch methods, fingers after being
 * mapped to small ids. `beginFrame` must run before a frame's events are fed, since it clears the
 * one-frame parts and then applies the touch endings held back from the frame before.
 */
#include "InputFeed.h"

#include <algorithm>
#include <vector>

#include "engine/ui/EventSystem.h"

namespace platform {

using engine::TouchPhase;
using engine::Vec2;

void InputFeed::beginFrame() {
    state_.nextFrame();
    // Applied after `nextFrame`, so that the new frame is the one that shows these touches as
    // ended.
    for (auto& [id, phase] : endNext_)
        if (auto* t = findTouch(id)) t->phase = phase;
    endNext_.clear();
}

engine::Touch* InputFeed::findTouch(int id) {
    // Finished touches are passed over, so an id can begin anew while its ended touch is still
    // listed.
    for (auto& t : state_.touches)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

void InputFeed::keyDown(engine::KeyCode k, bool repeat, double time) {
    if (k == engine::Key::Backspace) state_.textInput += '\b';
    if (k == engine::Key::Delete) state_.textInput += '\x7f';
    // Return ignores key repeat, unlike Backspace and Delete above, so holding it adds one
    // newline.
    if ((k == engine::Key::Return || k == engine::Key::KeypadEnter) && !repeat) state_.textInput += '\n';
    if (repeat || k == engine::Key::None) return;
    if (!state_.held.count(k)) state_.press(k, time);
}

void InputFeed::keyUp(engine::KeyCode k) {
    if (k == engine::Key::None || !state_.held.count(k)) return;
    state_.release(k);
}

void InputFeed::touchDown(int id, Vec2 p, double time) {
    if (findTouch(id)) return;
    state_.touches.push_back({id, p, TouchPhase::Began, time});
}

void InputFeed::touchMove(int id, Vec2 p) {
    auto* t = findTouch(id);
    if (!t) return;
    t->position = p;
    // A touch that moves in the frame it began keeps Began, so its start is not lost.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void InputFeed::touchUp(int id, Vec2 p, bool cancel) {
    auto* t = findTouch(id);
    if (!t) return;
    t->position = p;
    TouchPhase end = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
    if (t->phase == TouchPhase::Began) endNext_[id] = end;  // let the frame see it begin first
    else t->phase = end;
}

void InputFeed::mouseMove(Vec2 p) {
    state_.mousePosition = p;
    if (state_.held.count(engine::Key::Mouse0)) touchMove(engine::ui::kMouseTouchFingerId, p);
}

void InputFeed::mouseButton(int button, bool down, Vec2 p, double time) {
    if (button < 0 || button > 6) return;
    state_.mousePosition = p;
    engine::KeyCode k = engine::Key::Mouse0 + button;
    if (down) {
        if (state_.held.count(k)) return;
        state_.press(k, time);
        if (button == 0) touchDown(engine::ui::kMouseTouchFingerId, p, time);
    } else {
        if (!state_.held.count(k)) return;
        state_.release(k);
        if (button == 0) touchUp(engine::ui::kMouseTouchFingerId, p);
    }
}

void InputFeed::wheel(Vec2 steps) { state_.scrollDelta = state_.scrollDelta + steps; }

void InputFeed::fingerDown(int64_t finger, Vec2 p, double time) {
    if (fingers_.count(finger)) return;
    int id = 0;
    // With ids 0 and 2 taken, the search stops at 1.
    for (;; ++id) {
        bool used = false;
        for (auto& [f, i] : fingers_) used = used || i == id;
        if (!used) break;
    }
    fingers_[finger] = id;
    touchDown(id, p, time);
}

void InputFeed::fingerMove(int64_t finger, Vec2 p) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) touchMove(it->second, p);
}

void InputFeed::fingerUp(int64_t finger, Vec2 p) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    touchUp(it->second, p);
    fingers_.erase(it);
}

void InputFeed::releaseAll() {
    // Walks a copy, as `release` may change the held set.
    std::vector<engine::KeyCode> held(state_.held.begin(), state_.held.end());
    for (auto k : held) state_.release(k);
    // Going through `touchUp` means that a touch which began in this frame is cancelled in the
    // next.
    for (auto& t : state_.touches)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) touchUp(t.fingerId, t.position, true);
    fingers_.clear();
}

}  // namespace platform
