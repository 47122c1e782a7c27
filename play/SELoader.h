// The sound loader (tag "SE"): every beat, drum, measure click and metronome click of the game
// goes through it. The measure click plays on the loader's own audio source; every other sound
// gets a voice of its own, a copy of the voice template, and the loader caps how many voices of
// one key sound together.
#pragma once

#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class SELoader : public engine::ComponentT<SELoader> {
public:
    static constexpr const char* kTag = "SE";
    static constexpr const char* kTemplateName = "SELoader";
    static constexpr int kLeadIn = 44100;       // every clip starts one second in
    static constexpr int kMetronomeKey = 1000;  // voice key of the metronome clicks

    // Scene data: 0 the measure click, k the vertex sound of voice key k (2 to 16).
    std::vector<engine::AudioClip> beat;
    // Scene data: 0 the measure click of drum mode, 1-4 hi-hat, 5-8 kick, 9-12 ride,
    // 13-16 rimshot, 17-20 snare.
    std::vector<engine::AudioClip> drums;
    engine::Ref<engine::GameObject> SoundOneShot;  // the voice template
    float vol = 0;            // volume of every new voice (read back from the loader's source)
    float Offset_music = 0;   // the loader's own delay in milliseconds; always 0
    int CountMAX = 3;         // voice cap per key: 3 in PC mode, 1 in mobile mode
    bool is_sound_up = false;  // the chosen drum clip is a hi-hat (played louder)
    bool isDrum = false;       // drum sounds instead of beat sounds

    void Start() override;

    // How a sound starts: at its moment (`late` before the frame's time); the same for a sound
    // led ahead of the picture (a vertex, a measure click, a metronome click), which the end
    // screens drop if its vertex is never drawn; or at once, as soon as the device allows, for a
    // sound that answers a press.
    enum class SoundStart { At, Led, AtOnce };

    // Count 0: the measure click; otherwise the vertex sound of a shape. `late` is how far (in
    // the scaled time of the clocks) the caller's clock had already passed the sound's point in
    // this frame: the sound starts that much before the frame's time, exactly on its point.
    void play_beat(int Count, int shape_num = -1, int training_drum_num = -1, float late = 0,
                   SoundStart start = SoundStart::At);
    // One metronome click with sound number val, `late` and `start` as for play_beat.
    void 補助play(int val, float late = 0, SoundStart start = SoundStart::At);
    // Stops and destroys every voice older than one second.
    void Destroy_old_one();
    // Re-reads the volume from the save file.
    void change_volume();

    // The voice key a vertex sound of this shape gets.
    int voiceKey(int Count, int shape_num) const;

private:
    engine::AudioClip get_drums(int num);
    engine::AudioClip get_training_drums(int num);
    engine::AudioClip get_metronome(int num) const;
    float calc_offset_music() const { return 0; }

    // Thins out the voices of a key and makes a new one, ready to start.
    engine::GameObject* makeVoice(int voiceKey);
    void startVoice(engine::GameObject* voice, const engine::AudioClip& clip, float volume, float late,
                    SoundStart start);
    // The unscaled time of a sound that is `late` seconds of clock time past its point.
    static double startTime(float late);
    static void play(engine::AudioSource& src, float late, SoundStart start);
    // One clip of the drum group whose clips follow `base`, drawn at random.
    engine::AudioClip drumOfGroup(int base);
};
