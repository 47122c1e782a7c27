// A sound voice: one copy of the voice template (tag "OneShot") made by the sound loader for one
// sound. It ages on the scaled frame time and removes itself after five seconds.
#pragma once

#include "engine/GameObject.h"

class SoundOneShot : public engine::ComponentT<SoundOneShot> {
public:
    static constexpr const char* kTag = "OneShot";
    static constexpr float kLifetime = 5.0f;  // seconds of scaled time a voice may live

    int Shape = 2;    // voice key, set by the loader
    int count = 0;    // newer voices of the same key started since this one (at most CountMAX)
    float time = 0;   // seconds lived (scaled time: a paused game does not age its voices)

    void Update() override;
    // Stops the voice's sound and destroys its object (at the end of the frame).
    void stopAndDestroy();
    // Stopped and on its way out: the loader no longer counts it.
    bool finished() const { return finished_; }

private:
    bool finished_ = false;
};
