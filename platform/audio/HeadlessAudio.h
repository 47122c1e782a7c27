// The audio output of the headless backend: no device. It records every start, stop and volume
// change for tests, and renders what was recorded offline through the same mixer the device uses.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Audio.h"

namespace platform::audio {

struct AudioEvent {
    enum class Kind { Start, Stop, Volume };
    Kind kind = Kind::Start;
    engine::VoiceId voice = 0;
    std::string clip;    // name of the voice's clip
    float volume = 0;    // the voice's volume after the event
    int sample = 0;      // the clip sample the voice started from
    uint64_t frame = 0;  // engine frame count when it happened
    double time = 0;     // unscaled time the sound belongs to (for a start: where it begins)
    double askedAt = 0;  // unscaled time of the frame that asked
    bool atOnce = false;  // started or stopped as soon as the device allows (playNow, stopNow)
};

struct RenderedMix {
    int sampleRate = 0;
    int channels = 0;
    int latencyFrames = 0;       // a request at time t sounds at frame t * sampleRate + latencyFrames
    std::vector<float> samples;  // interleaved
    int frames() const { return channels ? static_cast<int>(samples.size()) / channels : 0; }
};

struct RenderOptions {
    int sampleRate = 44100;
    int channels = 1;
    int bufferFrames = 256;  // the size of the buffers the mix is made in, as on a device
    // < 0: the least that never starts a sound late: one buffer plus the longest time by which a
    // request came after the moment it belongs to
    int latencyFrames = -1;
    double seconds = -1;  // length of the mix; < 0: until the last sound has ended
};

class HeadlessAudio : public engine::AudioOutput {
public:
    using Clock = std::function<double()>;
    using FrameCounter = std::function<uint64_t()>;

    // The clocks default to the engine's unscaled time and frame count.
    explicit HeadlessAudio(Clock time = {}, FrameCounter frame = {});
    ~HeadlessAudio() override;

    void install() { engine::setAudioOutput(this); }

    void play(engine::VoiceId voice, const engine::AudioClip& clip, int startSample, float volume,
              double requestTime) override;
    void playNow(engine::VoiceId voice, const engine::AudioClip& clip, int startSample, float volume) override;
    void stop(engine::VoiceId voice) override;
    void stopNow(engine::VoiceId voice) override;
    void setVolume(engine::VoiceId voice, float volume) override;
    // The latency a device would add, as the game is told it (0 unless a test sets one).
    double latency() const override { return latency_; }
    void setLatency(double seconds) { latency_ = seconds; }
    // A sound runs for the length of its clip from its start (no device to ask).
    bool isPlaying(engine::VoiceId voice) const override;

    const std::vector<AudioEvent>& events() const { return events_; }
    std::vector<AudioEvent> starts() const;
    void clear();

    // The recorded sounds as a device would have played them: each request is handed to the
    // mixer in the buffer during which it was made, to start `latencyFrames` after its time.
    RenderedMix render(const RenderOptions& options = {}) const;

private:
    struct Voice {
        engine::AudioClip clip;
        int from = 0;
        double startedAt = 0;
        double endsAt = 0;
        bool stopped = false;
        float volume = 0;
    };
    Clock time_;
    FrameCounter frame_;
    double latency_ = 0;
    std::vector<AudioEvent> events_;
    std::unordered_map<engine::VoiceId, Voice> voices_;
};

}  // namespace platform::audio
