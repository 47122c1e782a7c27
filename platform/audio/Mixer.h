// The mixer: plays mono 44.1 kHz clips into a float output stream at the device rate.
//
// The main thread hands commands over a lock-free ring; the audio thread renders. Every command
// names the output frame at which it takes effect, so a sound starts at the frame that matches the
// moment it was asked for, not at the next buffer boundary. Nothing on the audio thread locks or
// allocates: voices and the mixing buffer are made up front.
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <vector>

#include "SpscRing.h"

namespace platform::audio {

struct MixCommand {
    enum class Kind : uint8_t { Start, Stop, Volume };
    Kind kind = Kind::Start;
    uint64_t voice = 0;
    const float* data = nullptr;  // Start: the clip's samples; the sender keeps them alive
    int32_t length = 0;           // Start: number of samples in the clip
    int32_t from = 0;             // Start: first clip sample to play
    float volume = 1.0f;          // Start and Volume
    int64_t atFrame = 0;          // output frame at which the command acts (late ones act at once)
};

struct MixerConfig {
    int sampleRate = 48000;  // output frames per second
    int channels = 2;        // 1 or 2; the mono mix goes to every channel
    int clipRate = 44100;    // rate of every clip
    int maxVoices = 64;
    int commandCapacity = 1024;
    int maxBlockFrames = 2048;  // larger render requests are mixed in parts of this size
};

class Mixer {
public:
    static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

    explicit Mixer(const MixerConfig& config = {});
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // ---- main thread -------------------------------------------------------------------
    // False when the ring is full; the command is then dropped.
    bool submit(const MixCommand& c);
    // Voices that have finished (played out, stopped or replaced), one id per call.
    bool popEnded(uint64_t& voice) { return ended_.pop(voice); }
    // Output frames rendered so far (safe from any thread).
    int64_t framesRendered() const { return framesRendered_.load(std::memory_order_acquire); }

    // ---- audio thread ------------------------------------------------------------------
    // Fills `frames` interleaved frames of `channels` floats.
    void render(float* out, int frames);
    int activeVoices() const;

    const MixerConfig& config() const { return cfg_; }
    // Length of the fade that a stop or a volume change uses, so that neither clicks.
    int rampFrames() const { return rampFrames_; }

    // The limiter's curve: the identity up to the knee, then a smooth bend toward the ceiling,
    // which it never reaches.
    static float softClip(float x);
    static constexpr float kKnee = 0.8f;
    static constexpr float kCeiling = 0.98f;

private:
    struct Voice {
        uint64_t id = 0;  // 0: free
        const float* data = nullptr;
        int32_t length = 0;
        uint64_t pos = 0;  // clip position, 32.32 fixed point
        int64_t startFrame = 0;
        int64_t stopFrame = kNever;
        int64_t volumeFrame = kNever;
        float pendingVolume = 1.0f;
        float gain = 1.0f;
        float target = 1.0f;
        float gainStep = 0.0f;
        int rampLeft = 0;
        bool begun = false;
        bool stopping = false;
        uint64_t serial = 0;  // start order, to replace the oldest voice when all are busy
    };

    void apply(const MixCommand& c, int64_t now);
    Voice* find(uint64_t id);
    void finish(Voice& v);
    void mixBlock(float* out, int frames);
    void mixVoice(Voice& v, int64_t blockStart, int frames);
    // Adds up to `count` resampled samples at `gain` (+ `step` per sample) into `acc`; returns
    // how many it produced (fewer when the clip ends).
    int mixRun(Voice& v, float* acc, int count, float& gain, float step) const;
    void startRamp(Voice& v, float to);

    MixerConfig cfg_;
    uint64_t step_ = 0;  // clip samples per output frame, 32.32 fixed point
    int rampFrames_ = 0;
    std::vector<Voice> voices_;
    std::vector<float> acc_;
    SpscRing<MixCommand> commands_;
    SpscRing<uint64_t> ended_;
    std::atomic<int64_t> framesRendered_{0};
    int64_t now_ = 0;  // audio thread's own copy of the frame count
    uint64_t serial_ = 0;
    float limiterGain_ = 1.0f;
    float releasePerFrame_ = 0.0f;
};

}  // namespace platform::audio
