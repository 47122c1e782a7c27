// The scenario harness: builds the game's content on the headless engine, opens a scene, advances
// frames with a fixed dt, presses keys and taps at given times, and reads the world back.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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
    void pressKey(engine::KeyCode k);
    // A touch that begins in the next frame at a screen position (pixels, origin bottom-left)
    // and ends in the frame after.
    void tap(engine::Vec2 screen);
    void tapWorld(engine::Vec3 world);
    engine::InputState& nextInput() { return input_; }
    void setScreenSize(engine::Vec2 size) { input_.screenSize = size; }

    // Every sound the game asked for, with clip, volume, sample position, frame and time.
    platform::audio::HeadlessAudio& audio() { return audio_; }
    std::vector<platform::audio::AudioEvent> soundStarts() const { return audio_.starts(); }

    // Objects and log.
    engine::GameObject* find(const std::string& name) const;  // active objects by name
    engine::GameObject* findAny(const std::string& name) const;  // active or not
    bool logged(const std::string& text) const { return engine::Debug::capturedContains(text); }
    std::vector<engine::LogLine> log() const { return engine::Debug::captured(); }

private:
    std::filesystem::path dataDir_;
    platform::audio::HeadlessAudio audio_;
    engine::InputState input_;
    std::vector<engine::KeyCode> releaseNext_;
    std::vector<int> endTouchNext_;
    int nextFinger_ = 0;
    float dt_ = 1.0f / 60;
    double elapsed_ = 0;
};

}  // namespace harness
