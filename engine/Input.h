// The input model: keys by key code, mouse buttons and position, touches with phases.
// The backend fills an InputState each frame; game code reads it through Input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Math.h"

namespace engine {

// Key codes are plain numbers (they are stored in the save file). Letters are their lower-case
// character codes, printable ASCII keys their character codes, the rest our own stable numbers.
using KeyCode = int;
namespace Key {
constexpr KeyCode None = 0;
constexpr KeyCode Backspace = 8;
constexpr KeyCode Tab = 9;
constexpr KeyCode Return = 13;
constexpr KeyCode Escape = 27;
constexpr KeyCode Space = 32;
constexpr KeyCode Delete = 127;
constexpr KeyCode Keypad0 = 256;  // Keypad0..Keypad9 = 256..265
constexpr KeyCode KeypadPeriod = 266;
constexpr KeyCode KeypadDivide = 267;
constexpr KeyCode KeypadMultiply = 268;
constexpr KeyCode KeypadMinus = 269;
constexpr KeyCode KeypadPlus = 270;
constexpr KeyCode KeypadEnter = 271;
constexpr KeyCode UpArrow = 273;
constexpr KeyCode DownArrow = 274;
constexpr KeyCode RightArrow = 275;
constexpr KeyCode LeftArrow = 276;
constexpr KeyCode Insert = 277;
constexpr KeyCode Home = 278;
constexpr KeyCode End = 279;
constexpr KeyCode PageUp = 280;
constexpr KeyCode PageDown = 281;
constexpr KeyCode F1 = 282;  // F1..F12 = 282..293
constexpr KeyCode RightShift = 303;
constexpr KeyCode LeftShift = 304;
constexpr KeyCode RightControl = 305;
constexpr KeyCode LeftControl = 306;
constexpr KeyCode RightAlt = 307;
constexpr KeyCode LeftAlt = 308;
constexpr KeyCode Mouse0 = 323;  // Mouse0..Mouse6 = 323..329
constexpr KeyCode A = 'a', B = 'b', C = 'c', V = 'v', X = 'x', Z = 'z';
}  // namespace Key

// "Z", "Space", "LeftShift", "Mouse0" …; "None" for 0; the number in decimal when unnamed.
std::string keyCodeName(KeyCode code);
// The code for a name as keyCodeName writes it; Key::None when unknown.
KeyCode keyCodeFromName(const std::string& name);
// Every code that has a name, in ascending order (for key-assignment screens).
const std::vector<KeyCode>& allKeyCodes();

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
    double time = -1;  // unscaled time at which the platform saw the touch begin; < 0: unknown
};

// What happened since the previous frame. The backend (or a test) fills it.
struct InputState {
    std::unordered_set<KeyCode> down;      // went down this frame
    std::unordered_set<KeyCode> held;      // is held now (includes those that went down)
    std::unordered_set<KeyCode> up;        // went up this frame
    // When the platform saw a key of `down` go down, in unscaled time (none: at the frame's time).
    std::unordered_map<KeyCode, double> downTime;
    Vec2 mousePosition;                    // screen pixels, origin bottom-left
    std::vector<Touch> touches;
    std::string textInput;                 // UTF-8 typed this frame (also from an input method)
    Vec2 scrollDelta;
    Vec2 screenSize{1920, 1080};           // window size in pixels

    void press(KeyCode k, double time = -1) {
        down.insert(k);
        held.insert(k);
        if (time >= 0) downTime[k] = time;
    }
    void release(KeyCode k) { up.insert(k); held.erase(k); }
    // Clears the one-frame parts, keeping held keys, the mouse position and the screen size.
    void nextFrame();
    // Moves every recorded time by `offset` (from the platform's clock to the engine's).
    void shiftTimes(double offset);
};

class Input {
public:
    void setState(const InputState& s) { state_ = s; }
    const InputState& state() const { return state_; }

    bool GetKeyDown(KeyCode k) const { return state_.down.count(k) != 0; }
    // When a key that went down this frame did so, in unscaled time, if the platform said.
    std::optional<double> GetKeyDownTime(KeyCode k) const {
        auto it = state_.downTime.find(k);
        if (it == state_.downTime.end() || !state_.down.count(k)) return std::nullopt;
        return it->second;
    }
    bool GetKey(KeyCode k) const { return state_.held.count(k) != 0; }
    bool GetKeyUp(KeyCode k) const { return state_.up.count(k) != 0; }
    bool GetMouseButtonDown(int i) const { return GetKeyDown(Key::Mouse0 + i); }
    bool GetMouseButton(int i) const { return GetKey(Key::Mouse0 + i); }
    bool GetMouseButtonUp(int i) const { return GetKeyUp(Key::Mouse0 + i); }
    bool anyKeyDown() const { return !state_.down.empty(); }
    Vec2 mousePosition() const { return state_.mousePosition; }
    int touchCount() const { return static_cast<int>(state_.touches.size()); }
    const Touch& GetTouch(int i) const { return state_.touches.at(static_cast<size_t>(i)); }
    const std::string& textInput() const { return state_.textInput; }
    Vec2 screenSize() const { return state_.screenSize; }

private:
    InputState state_;
};

}  // namespace engine
