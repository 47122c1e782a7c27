// The game's sounds, synthesised at start-up: no sound file is read.
//
// Every clip begins with one second (44,100 samples) of silence, because the game starts every
// sound at sample 44,100; the sound itself follows at once.
#pragma once

#include <vector>

#include "Audio.h"

namespace engine {

class SoundBank {
public:
    static constexpr int kLeadIn = AudioClip::kFrequency;  // silent samples before every sound

    // The bank of the game, made on first use (call it once at start-up to make it then).
    static const SoundBank& get();
    // A fresh bank (what get() makes once).
    static SoundBank synthesise();

    // Beat sounds: 0 the measure click of beat mode, k (1 to 16) the tone of voice key k;
    // the keys 2 to 16 are the vertex counts, pitched upward on a pentatonic scale.
    std::vector<AudioClip> beat;
    // Drum sounds: 0 the measure click of drum mode, 1-4 hi-hat, 5-8 kick, 9-12 ride,
    // 13-16 rimshot, 17-20 snare.
    std::vector<AudioClip> drums;
    // Metronome sounds by sound number 0 to 4: snare, kick, rimshot, ride, hi-hat (the first
    // clip of each drum group).
    std::vector<AudioClip> metronome;
};

inline const std::vector<AudioClip>& beatTable() {
    return SoundBank::get().beat;
}
inline const std::vector<AudioClip>& drumTable() {
    return SoundBank::get().drums;
}
inline const std::vector<AudioClip>& metronomeClips() {
    return SoundBank::get().metronome;
}

}  // namespace engine
