/*
 * Counts a voice's age up each frame and ends the voice once it passes its lifetime.
 */
#include "SoundOneShot.h"

#include "engine/Audio.h"
#include "engine/World.h"

void SoundOneShot::Update() {
    time += engine::Time::deltaTime();
    if (time > kLifetime) stopAndDestroy();
}

void SoundOneShot::stopAndDestroy() {
    if (auto* src = gameObject()->GetComponent<engine::AudioSource>()) src->Stop();
    // The object survives until the frame ends, so this flag lets a search by tag skip it
    // meanwhile.
    finished_ = true;
    engine::Destroy(gameObject());
}
