// Turns what the machine reports (keys, text, mouse, fingers) into the engine's per-frame input
// state. Both backends use it: the SDL backend from its events, the headless one from a script,
// so a scripted test sees exactly what a player's events would give.
//
//  - A key, button or touch that goes down and up between two frames still shows as down in the
//    frame it happened (touches: Began in that frame, Ended in the next).
//  - The left mouse button is also a touch (finger id ui::kMouseTouchFingerId), so mobile-mode
//    taps work with a mouse; the UI event system skips that touch (see ui/EventSystem.h).
//  - Typed text goes to the frame's text input; Backspace adds '\b', Delete '\x7f' and Return
//    '\n' there too (key repeat included), which is what input fields read.
//  - Key repeat does not make keys go down again.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/Input.h"

namespace platform {

class InputFeed {
public:
    // Starts a new frame: the one-frame parts are cleared, touches that ended are gone.
    void beginFrame();
    engine::InputState& state() { return state_; }
    const engine::InputState& state() const { return state_; }

    void setScreenSize(engine::Vec2 size) { state_.screenSize = size; }
    // `time`: when the machine saw it, on the backend's clock (< 0: unknown).
    void keyDown(engine::KeyCode k, bool repeat = false, double time = -1);
    void keyUp(engine::KeyCode k);
    void text(const std::string& utf8) { state_.textInput += utf8; }
    void mouseMove(engine::Vec2 pixel);
    void mouseButton(int button, bool down, engine::Vec2 pixel, double time = -1);  // 0 left, 1 right, ...
    void wheel(engine::Vec2 steps);
    // A finger of the machine (any 64-bit id); it gets the lowest free finger id from 0.
    void fingerDown(int64_t finger, engine::Vec2 pixel, double time = -1);
    void fingerMove(int64_t finger, engine::Vec2 pixel);
    void fingerUp(int64_t finger, engine::Vec2 pixel);
    // The window lost the focus: everything held goes up, every touch is cancelled.
    void releaseAll();

private:
    void touchDown(int id, engine::Vec2 pixel, double time);
    void touchMove(int id, engine::Vec2 pixel);
    void touchUp(int id, engine::Vec2 pixel, bool cancel = false);
    engine::Touch* findTouch(int id);

    engine::InputState state_;
    std::map<int64_t, int> fingers_;      // machine finger -> our finger id
    std::map<int, engine::TouchPhase> endNext_;  // touches that began and ended in one frame
};

// The moment an event stamped by the X server (milliseconds of the server's monotonic clock, as
// a local server stamps them; the count wraps at 32 bits) on the backend's clock, given the
// monotonic clock in milliseconds and the backend's clock now. A stamp from the future or older
// than a second is not this machine's clock: negative, unknown.
inline double serverMoment(uint32_t serverMs, uint32_t monotonicMs, double now) {
    const auto age = static_cast<int32_t>(monotonicMs - serverMs);
    return age >= 0 && age < 1000 ? now - age / 1000.0 : -1;
}

}  // namespace platform
