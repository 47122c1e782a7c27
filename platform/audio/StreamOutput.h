// The audio output over a live stream: the engine's sources call it on the main thread, the sound
// device's callback calls render() on the audio thread. Both sides meet only in the mixer's
// lock-free rings and in the clock relation.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Audio.h"
#include "platform/audio/ClockSync.h"
#include "platform/audio/Mixer.h"

namespace platform::audio {

class StreamOutput : public engine::AudioOutput {
public:
    using Clock = std::function<double()>;

    // `latencyFrames` < 0 picks the default for `bufferFrames` (defaultLatency).
    // `wallClock` defaults to the steady clock in seconds, `frameClock` to the engine's unscaled
    // time; tests drive both.
    StreamOutput(const MixerConfig& config, int bufferFrames, int latencyFrames = -1, Clock wallClock = {},
                 Clock frameClock = {});
    ~StreamOutput() override;

    // Two buffers plus 10 ms, so that a request made late in a frame still reaches the audio
    // thread before its start frame comes up, plus one slow frame (kSlowFrame): a sound belongs
    // to the moment its clock crossed its point, up to a frame before the frame that asks.
    static int defaultLatency(int sampleRate, int bufferFrames);
    static constexpr double kSlowFrame = 0.05;
    // The device's own path: the buffer the callback fills waits behind the one the device
    // holds, so it leaves the speaker two buffers after the callback that mixed it.
    static constexpr int kDeviceBuffers = 2;

    // ---- audio thread ------------------------------------------------------------------
    void render(float* out, int frames);

    // ---- main thread: engine::AudioOutput ----------------------------------------------
    void play(engine::VoiceId voice, const engine::AudioClip& clip, int startSample, float volume,
              double requestTime) override;
    void playNow(engine::VoiceId voice, const engine::AudioClip& clip, int startSample, float volume) override;
    void stop(engine::VoiceId voice) override;
    void stopNow(engine::VoiceId voice) override;
    void setVolume(engine::VoiceId voice, float volume) override;
    bool isPlaying(engine::VoiceId voice) const override;
    // From a sound's moment to the speaker: the mixing latency plus the device's path.
    double latency() const override {
        return static_cast<double>(clock_.latencyFrames() + deviceFrames_) / mixer_.config().sampleRate;
    }

    // Once per frame, at its start (the backend calls it from the engine's clock phase); every
    // other call does the same on the first call of a frame that has not begun.
    void beginFrame();
    // The stream has ended for good (device lost). Call only once the audio thread has stopped:
    // from then on nothing sounds and sources see their sounds run for their length.
    void goSilent();
    bool silent() const { return silent_; }
    // Called on the first call of every new frame, before anything else (device checks).
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

    Mixer& mixer() { return mixer_; }
    const ClockSync& clock() const { return clock_; }
    // From a sound's moment to the output frame that starts it (the mix, not the speaker).
    int latencyFrames() const { return static_cast<int>(clock_.latencyFrames()); }
    int deviceFrames() const { return deviceFrames_; }

private:
    struct Held {
        std::shared_ptr<const std::vector<float>> data;  // kept alive while the mixer may read it
        double endsAt = 0;                               // frame time at which the sound runs out
        bool stopped = false;
    };
    void touch() const;
    void collectEnded() const;
    void start(engine::VoiceId voice, const engine::AudioClip& clip, int startSample, float volume,
               double endsAt, int64_t atFrame);
    void sendStop(engine::VoiceId voice, int64_t atFrame);

    Mixer mixer_;
    mutable ClockSync clock_;
    Clock wallClock_;
    Clock frameClock_;
    std::function<void()> frameHook_;
    int deviceFrames_ = 0;
    double slack_ = 0;  // latency plus a margin, added to a sound's own length
    bool silent_ = false;
    mutable std::unordered_map<engine::VoiceId, Held> held_;
    mutable double lastFrame_ = -1e300;
    mutable bool inHook_ = false;
};

}  // namespace platform::audio
