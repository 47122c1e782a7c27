#include "SELoader.h"

#include "GameController.h"
#include "SoundOneShot.h"
#include "data/SaveKeys.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {

// Base indexes of the drum groups in the drum table: a clip is base + 1..4.
constexpr int kHiHatBase = 0;
constexpr int kKickBase = 4;
constexpr int kRideBase = 8;
constexpr int kRimshotBase = 12;
constexpr int kSnareBase = 16;
constexpr int kNoDrum = -1;  // the measure click of drum mode stands in for a missing drum
constexpr float kHiHatBoost = 1.12f;

// The drum group of shape number 1..5 on a stage of 1..5 shapes (kNoDrum: drums[0]).
constexpr int kDrumsByStageSize[5][5] = {
    {kKickBase, kNoDrum, kNoDrum, kNoDrum, kNoDrum},
    {kSnareBase, kKickBase, kNoDrum, kNoDrum, kNoDrum},
    {kSnareBase, kKickBase, kHiHatBase, kNoDrum, kNoDrum},
    {kSnareBase, kKickBase, kRideBase, kHiHatBase, kNoDrum},
    {kSnareBase, kKickBase, kRimshotBase, kRideBase, kHiHatBase},
};

// The clip at `i`, or no clip when the table is shorter (the voice then stays silent).
engine::AudioClip clipAt(const std::vector<engine::AudioClip>& table, int i) {
    if (i < 0 || i >= static_cast<int>(table.size())) return {};
    return table[static_cast<size_t>(i)];
}

}  // namespace

void SELoader::Start() {
    if (auto* src = gameObject()->GetComponent<engine::AudioSource>()) {
        src->setVolume(SaveKeys::loadInRange(SaveKeys::SESize, SaveKeys::SESizeRange));
        vol = src->volume();
    }
    Offset_music = 0;
    if (SaveKeys::load(SaveKeys::isMobile)) CountMAX = 1;
    isDrum = SaveKeys::load(SaveKeys::isDrum);
}

void SELoader::change_volume() {
    if (auto* src = gameObject()->GetComponent<engine::AudioSource>()) {
        src->setVolume(SaveKeys::loadInRange(SaveKeys::SESize, SaveKeys::SESizeRange));
        vol = src->volume();
    }
}

int SELoader::voiceKey(int Count, int shape_num) const {
    if (isDrum) return shape_num;
    int key = Count;
    while (key > 16) key -= 15;
    return key;
}

double SELoader::startTime(float late) {
    // The clocks run on scaled time; a sound's moment is on the unscaled time line.
    const float scale = engine::Time::timeScale();
    const double now = engine::World::get().unscaledTime();
    return scale > 0 && late > 0 ? now - static_cast<double>(late) / scale : now;
}

void SELoader::play(engine::AudioSource& src, float late, SoundStart start) {
    switch (start) {
        case SoundStart::At: src.PlayAt(startTime(late)); break;
        case SoundStart::Led: src.PlayLedAt(startTime(late)); break;
        case SoundStart::AtOnce: src.PlayNow(); break;
    }
}

void SELoader::play_beat(int Count, int shape_num, int training_drum_num, float late, SoundStart start) {
    if (Count == 0) {
        // The measure click cuts the one before it; it needs no voice and knows no cap.
        auto* src = gameObject()->GetComponent<engine::AudioSource>();
        if (!src) return;
        src->Stop();
        src->clip = isDrum ? clipAt(drums, 0) : clipAt(beat, 0);
        src->timeSamples = kLeadIn;
        play(*src, late, start);
        return;
    }

    const int key = voiceKey(Count, shape_num);
    engine::GameObject* voice = makeVoice(key);
    if (!voice) return;

    engine::AudioClip clip;
    float volume = vol;
    if (!isDrum) {
        clip = key < static_cast<int>(beat.size()) ? clipAt(beat, key) : clipAt(beat, static_cast<int>(beat.size()) - 1);
    } else {
        is_sound_up = false;
        clip = training_drum_num == -1 ? get_drums(shape_num) : get_training_drums(training_drum_num);
        if (is_sound_up) volume = vol * kHiHatBoost;
        is_sound_up = false;
    }
    startVoice(voice, clip, volume, late, start);
}

void SELoader::補助play(int val, float late, SoundStart start) {
    engine::GameObject* voice = makeVoice(kMetronomeKey);
    if (!voice) return;
    startVoice(voice, get_metronome(val), vol, late, start);
}

void SELoader::Destroy_old_one() {
    for (engine::GameObject* o : engine::FindGameObjectsWithTag(::SoundOneShot::kTag)) {
        auto* v = o->GetComponent<::SoundOneShot>();
        if (v && !v->finished() && v->time > 1.0f) v->stopAndDestroy();
    }
}

engine::GameObject* SELoader::makeVoice(int key) {
    // Each new voice of a key ages the older ones by one; the one that has seen CountMAX newer
    // voices stops, so at most CountMAX + 1 voices of one key sound together.
    for (engine::GameObject* o : engine::FindGameObjectsWithTag(::SoundOneShot::kTag)) {
        auto* v = o->GetComponent<::SoundOneShot>();
        if (!v || v->finished() || v->Shape != key) continue;
        if (v->count == CountMAX) v->stopAndDestroy();
        if (v->count < CountMAX) ++v->count;
    }
    if (!SoundOneShot) return nullptr;
    engine::GameObject* voice =
        engine::World::get().instantiate(*SoundOneShot, engine::Vec3{0, 0, 0}, engine::Quat::identity());
    if (auto* v = voice->GetComponent<::SoundOneShot>()) v->Shape = key;
    return voice;
}

void SELoader::startVoice(engine::GameObject* voice, const engine::AudioClip& clip, float volume,
                          float late, SoundStart start) {
    auto* src = voice->GetComponent<engine::AudioSource>();
    if (!src) return;
    src->setVolume(volume);
    src->clip = clip;
    src->timeSamples = kLeadIn;
    play(*src, late, start);
}

engine::AudioClip SELoader::drumOfGroup(int base) {
    if (base == kHiHatBase) is_sound_up = true;
    return clipAt(drums, base + engine::Random::Range(1, 5));
}

engine::AudioClip SELoader::get_drums(int num) {
    if (num < 0) return {};
    int stageSize = 5;
    if (engine::GameObject* gcOb = engine::FindWithTag(GameController::kTag))
        if (auto* gc = gcOb->GetComponent<GameController>()) stageSize = gc->stage_Size;
    if (stageSize < 1 || stageSize > 5 || num < 1 || num > 5) return clipAt(drums, 0);
    const int base = kDrumsByStageSize[stageSize - 1][num - 1];
    return base == kNoDrum ? clipAt(drums, 0) : drumOfGroup(base);
}

engine::AudioClip SELoader::get_training_drums(int num) {
    switch (num) {
        case 1: return drumOfGroup(kSnareBase);
        case 2: return drumOfGroup(kKickBase);
        case 3: return drumOfGroup(kRimshotBase);
        case 4: return drumOfGroup(kRideBase);
        case 5: return drumOfGroup(kHiHatBase);
        default: engine::Debug::LogError("トレーニングエラー"); return {};
    }
}

engine::AudioClip SELoader::get_metronome(int num) const {
    switch (num) {
        case 0: return clipAt(drums, kSnareBase + 1);
        case 1: return clipAt(drums, kKickBase + 1);
        case 2: return clipAt(drums, kRimshotBase + 1);
        case 3: return clipAt(drums, kRideBase + 1);
        default: return clipAt(drums, kHiHatBase + 1);
    }
}
