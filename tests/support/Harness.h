// The scenario harness: builds the game's content on the headless engine, opens a scene, advances
// frames with a fixed dt, presses keys and taps at given times, drives the UI as a player would,
// and reads the world back.
//
// UI driving goes through the real pointer path: the harness moves the mouse to a control's
// rectangle on screen and presses and releases the left button there, and the UI event system
// finds what lies under the pointer. A blocker, a panel on top or an opened dropdown list takes
// the press exactly as it would take a player's. Controls are named as in find(), or by a path
// of names ("Panel/OK" is the child "OK" of an active object "Panel").
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameBackend.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/audio/HeadlessAudio.h"

namespace harness {

class Harness {
public:
    // A fresh world with every scene and template registered, an empty save directory of its
    // own, a quiet captured log and a fixed random seed.
    explicit Harness(uint64_t seed = 1);
    ~Harness();
    Harness(const Harness&) = delete;

    engine::World& world() { return engine::World::get(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Loads a scene and runs the frame in which it wakes and starts.
    void open(const std::string& scene);
    // One frame of dt seconds (the harness default dt when omitted).
    void frame(float dt = -1);
    void frames(int n, float dt = -1);
    // Runs frames until `seconds` of real time have passed.
    void advance(double seconds, float dt = -1);
    // Runs frames until the predicate holds (true) or `maxSeconds` pass (false).
    bool runUntil(const std::function<bool()>& done, double maxSeconds, float dt = -1);
    void setDt(float dt) { dt_ = dt; }
    float dt() const { return dt_; }
    double elapsed() const { return elapsed_; }

    // Input for the next frame: a key goes down in the next frame and up in the one after.
    // `time`: the unscaled time at which the platform saw it (< 0: at the next frame's time).
    void pressKey(engine::KeyCode k, double time = -1);
    // A touch that begins in the next frame at a screen position (pixels, origin bottom-left)
    // and ends in the frame after.
    void tap(engine::Vec2 screen);
    void tapWorld(engine::Vec3 world);
    engine::InputState& nextInput() { return input_; }
    void setScreenSize(engine::Vec2 size) { input_.screenSize = size; }

    // ---- the UI, through the pointer -----------------------------------------------------
    // Each returns a failure (with the reason) when the control is missing, inactive or not on
    // screen; check it with ASSERT_TRUE / EXPECT_TRUE.
    //
    // Press and release the left button on the control's centre: two frames.
    ::testing::AssertionResult click(const std::string& name);
    // The pieces of a click, for presses held over frames and drags: one frame each.
    ::testing::AssertionResult pointerDown(const std::string& name);
    ::testing::AssertionResult pointerOver(const std::string& name);  // moves there, held or not
    void pointerTo(engine::Vec2 pixel);
    void pointerUp();  // where the pointer is
    // Clicks an input field, types `text` and, with `endEdit`, presses Return (the edit ends
    // and the field's end-edit binding runs).
    ::testing::AssertionResult type(const std::string& field, const std::string& text, bool endEdit = true);
    // Clicks a toggle when it is not already in that state.
    ::testing::AssertionResult setToggle(const std::string& name, bool on);
    // Opens a dropdown with a click and clicks the entry, scrolling the list with the wheel
    // until the entry shows.
    ::testing::AssertionResult choose(const std::string& dropdown, int index);
    ::testing::AssertionResult choose(const std::string& dropdown, const std::string& option);
    // Drags a slider's handle to where `value` lies on its track and lets go.
    ::testing::AssertionResult slide(const std::string& slider, float value);

    // The text an object shows: its text component, else its input field's text, else the
    // first text below it (a button's label). Fails when there is none.
    std::string text(const std::string& name) const;
    // An active object by name or path of names (null when none).
    engine::GameObject* findPath(const std::string& path) const;
    // Where a UI object's centre is on screen (window pixels, origin bottom-left).
    ::testing::AssertionResult centreOf(const std::string& name, engine::Vec2& out) const;
    // The screen rectangle a UI object covers (window pixels, origin bottom-left): its lowest
    // and highest corner.
    ::testing::AssertionResult rectOf(const std::string& name, engine::Vec2& lo, engine::Vec2& hi) const;

    // Every sound the game asked for, with clip, volume, sample position, frame and time.
    platform::audio::HeadlessAudio& audio() { return audio_; }
    std::vector<platform::audio::AudioEvent> soundStarts() const { return audio_.starts(); }

    // The game backend: the embedded ranking store in the harness's data directory unless a
    // test puts another in its place (null goes back to none at all: every request fails).
    engine::GameBackend* backend() const { return backend_.get(); }
    void useBackend(std::unique_ptr<engine::GameBackend> backend);

    // Objects and log.
    engine::GameObject* find(const std::string& name) const;     // active objects by name
    engine::GameObject* findAny(const std::string& name) const;  // active or not
    bool logged(const std::string& text) const { return engine::Debug::capturedContains(text); }
    std::vector<engine::LogLine> log() const { return engine::Debug::captured(); }

private:
    ::testing::AssertionResult clickEntry(engine::GameObject* dropdown, int index);
    void mouseButton(bool down);

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::GameBackend> backend_;
    platform::audio::HeadlessAudio audio_;
    engine::InputState input_;
    std::vector<engine::KeyCode> releaseNext_;
    std::vector<int> endTouchNext_;
    int nextFinger_ = 0;
    float dt_ = 1.0f / 60;
    double elapsed_ = 0;
};

}  // namespace harness
