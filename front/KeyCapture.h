// Assigning the five play keys: the capture of one key, run every frame by the title's settings
// and by the key-config scene, the check that the five keys differ, and reading and writing them.
#pragma once

#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"

namespace KeyCapture {

using Keys = std::array<engine::KeyCode, 5>;

// A key name as the settings show it: its first 10 characters.
std::string LimitText(const std::string& input);

// What one screen's capture works on: the waiting flag, the slot being captured, the edited keys,
// the five key-name objects (each with a text) and the prompt shown while waiting.
struct State {
    bool& is_待機中;
    int& 待機num;
    Keys& key;
    const std::array<engine::Ref<engine::GameObject>, 5>& KeyText;
    const engine::Ref<engine::GameObject>& 割当Ob;
};

// One frame of the capture. While waiting, the first frame in which any key or mouse button goes
// down ends it: the lowest key code that went down (mouse buttons aside) becomes the slot's key
// and its name is shown; a frame with only a mouse button keeps the slot's key. Nothing is saved.
// Returns true when a key was taken.
bool step(const engine::Input& input, State s);

// All ten pairs of the five keys differ.
bool allDifferent(const Keys& keys);

// The saved play keys "Key0".."Key4" (Z, X, C, V, B when absent).
Keys load();
// Writes the five keys; false when a write failed.
bool save(const Keys& keys);
// The name shown for a key code.
std::string shownName(engine::KeyCode code);

}  // namespace KeyCapture
