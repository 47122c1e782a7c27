/*
 * Turns the engine's sound requests into mixer commands stamped with output frames. Main-thread
 * calls go through touch() first, which feeds the clock relation once per frame and collects
 * finished voices; only then can a frame time be converted. held_ keeps clip data alive from the
 * submitted start until the mixer reports the voice ended, and also answers whether a voice is
 * playing. After goSilent() the mixer is left out and held_ runs on frame time alone.
 */
#include "platform/audio/StreamOutput.h"

#include <chrono>

#include "engine/World.h"

namespace platform::audio {

namespace {
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

int StreamOutput::defaultLatency(int sampleRate, int bufferFrames) {
    // For 48000 Hz and buffers of 256: 512 + 480 + 2400 = 3392 frames, about 71 ms.
    return 2 * bufferFrames + sampleRate / 100 + static_cast<int>(kSlowFrame * sampleRate);
}

StreamOutput::StreamOutput(const MixerConfig& config, int bufferFrames, int latencyFrames, Clock wallClock,
                           Clock frameClock)
    : mixer_(config),
      clock_(mixer_.config().sampleRate,
             latencyFrames >= 0 ? latencyFrames : defaultLatency(mixer_.config().sampleRate, bufferFrames)),
      wallClock_(wallClock ? std::move(wallClock) : Clock(steadySeconds)),
      frameClock_(frameClock ? std::move(frameClock)
                             : Clock([] { return engine::World::get().unscaledTime(); })),
      deviceFrames_(kDeviceBuffers * std::max(0, bufferFrames)) {
    // A sound is taken for finished at the latest this long after its own end, even if the
    // stream never reports it (a stalled device).
    slack_ = latency() + 0.25;
}

StreamOutput::~StreamOutput() {
    if (engine::audioOutput() == this) engine::setAudioOutput(nullptr);
}

void StreamOutput::render(float* out, int frames) {
    // Noted before mixing, so the count is that of the frames ahead of this buffer, matching the
    // moment the callback came.
    clock_.noteCallback(mixer_.framesRendered(), wallClock_());
    mixer_.render(out, frames);
}

// Runs on the main thread, so the clip references held here are dropped there and not in the audio
// callback.
void StreamOutput::collectEnded() const {
    uint64_t id;
    while (const_cast<Mixer&>(mixer_).popEnded(id)) held_.erase(id);
}

void StreamOutput::touch() const {
    const double t = frameClock_();
    if (t != lastFrame_) {
        // Set before the hook runs, so that a call back into this output during the same frame
        // does not begin the frame again.
        lastFrame_ = t;
        if (frameHook_ && !inHook_) {
            inHook_ = true;
            frameHook_();
            inHook_ = false;
        }
        // Read after the hook on purpose: the hook may just have found the device gone and called
        // goSilent().
        if (!silent_) {
            clock_.noteFrame(t, wallClock_());
        } else {
            // No mixer reports ends any more, so entries leave once their time has run out.
            for (auto it = held_.begin(); it != held_.end();)
                it = it->second.endsAt <= t ? held_.erase(it) : std::next(it);
        }
    }
    if (!silent_) collectEnded();
}

void StreamOutput::beginFrame() {
    touch();
}

void StreamOutput::play(engine::VoiceId voice, const engine::AudioClip& clip, int startSample, float volume,
                        double requestTime) {
    // Must come before frameFor(), which otherwise would work from the relation as it stood in an
    // earlier frame.
    touch();
    if (clip.empty() || startSample < 0 || startSample >= clip.samples()) return;
    const double endsAt =
        requestTime + static_cast<double>(clip.samples() - startSample) / engine::AudioClip::kFrequency;
    start(voice, clip, startSample, volume, endsAt, silent_ ? 0 : clock_.frameFor(requestTime));
}

void StreamOutput::playNow(engine::VoiceId voice, const engine::AudioClip& clip, int startSample, float volume) {
    touch();
    if (clip.empty() || startSample < 0 || startSample >= clip.samples()) return;
    // Frame 0 lies behind the stream: the mixer starts the voice with the next buffer it mixes.
    const double endsAt =
        frameClock_() + static_cast<double>(clip.samples() - startSample) / engine::AudioClip::kFrequency;
    start(voice, clip, startSample, volume, endsAt, 0);
}

void StreamOutput::start(engine::VoiceId voice, const engine::AudioClip& clip, int startSample, float volume,
                         double endsAt, int64_t atFrame) {
    if (silent_) {
        // No clip data is needed, only the end time that isPlaying() compares with.
        held_[voice] = Held{nullptr, endsAt, false};
        return;
    }
    MixCommand c;
    c.kind = MixCommand::Kind::Start;
    c.voice = voice;
    c.data = clip.data();
    c.length = clip.samples();
    c.from = startSample;
    c.volume = volume;
    c.atFrame = atFrame;
    if (!mixer_.submit(c)) return;  // the audio thread is far behind: this sound is dropped
    // Storing after the submit is fine: the caller's clip lives through this call, and ended
    // voices are collected on this same thread. A dropped sound gets no entry, so it never counts
    // as playing.
    held_[voice] = Held{clip.sharedData(), endsAt, false};
}

void StreamOutput::stop(engine::VoiceId voice) {
    touch();
    // Stops get the same latency as starts. At 48000 Hz, a start for time 1.0 and a stop at 1.5
    // lie 24000 output frames apart while the clock relation holds still.
    sendStop(voice, silent_ ? 0 : clock_.frameFor(frameClock_()));
}

void StreamOutput::stopNow(engine::VoiceId voice) {
    touch();
    sendStop(voice, 0);
}

void StreamOutput::sendStop(engine::VoiceId voice, int64_t atFrame) {
    auto it = held_.find(voice);
    // Covers voices that were never started, have already been collected or were stopped before.
    if (it == held_.end() || it->second.stopped) return;
    if (silent_) {
        held_.erase(it);
        return;
    }
    MixCommand c;
    c.kind = MixCommand::Kind::Stop;
    c.voice = voice;
    c.atFrame = atFrame;
    mixer_.submit(c);
    it->second.stopped = true;  // the clip stays held until the mixer lets go of the voice
}

void StreamOutput::setVolume(engine::VoiceId voice, float volume) {
    touch();
    auto it = held_.find(voice);
    if (it == held_.end() || it->second.stopped || silent_) return;
    MixCommand c;
    c.kind = MixCommand::Kind::Volume;
    c.voice = voice;
    c.volume = volume;
    c.atFrame = clock_.frameFor(frameClock_());
    mixer_.submit(c);
}

bool StreamOutput::isPlaying(engine::VoiceId voice) const {
    touch();
    auto it = held_.find(voice);
    if (it == held_.end() || it->second.stopped) return false;
    // Normally the mixer's report removes the entry first; the slack only bounds the wait. A
    // latency of 0.08 s allows 0.33 s past the end.
    return frameClock_() < it->second.endsAt + (silent_ ? 0.0 : slack_);
}

void StreamOutput::goSilent() {
    silent_ = true;
    // The entries themselves stay, so running sounds still last until their end time. Dropping the
    // data relies on the callback being finished, as the mixer's voices point straight into it.
    for (auto& [id, held] : held_) held.data.reset();
}

}  // namespace platform::audio
