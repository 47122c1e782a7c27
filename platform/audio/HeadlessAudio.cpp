/*
 * Stands in for a sound device by bookkeeping: requests become entries in events_, the latest
 * state of a voice sits in voices_, and the clock alone decides what still counts as playing.
 * render() later replays the log through a Mixer of its own, taking times from events_ and clip
 * data from voices_, so the two belong together. Rendering leaves the recording unchanged and can
 * be repeated with other options.
 */
#include "platform/audio/HeadlessAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "platform/audio/Mixer.h"

namespace platform::audio {

HeadlessAudio::HeadlessAudio(Clock time, FrameCounter frame)
    : time_(time ? std::move(time) : Clock([] { return engine::World::get().unscaledTime(); })),
      frame_(frame ? std::move(frame) : FrameCounter([] { return engine::World::get().frameCount(); })) {}

HeadlessAudio::~HeadlessAudio() {
    // Another output may have been installed since; that one must stay.
    if (engine::audioOutput() == this) engine::setAudioOutput(nullptr);
}

void HeadlessAudio::play(engine::VoiceId voice, const engine::AudioClip& clip, int startSample, float volume,
                         double requestTime) {
    if (clip.empty() || startSample < 0 || startSample >= clip.samples()) return;
    Voice v;
    v.clip = clip;
    v.from = startSample;
    v.startedAt = requestTime;
    // The end is fixed here and a later stop does not move it. With kFrequency / 2 samples left
    // and a request time of 2.0, the sound ends at 2.5.
    v.endsAt =
        requestTime + static_cast<double>(clip.samples() - startSample) / engine::AudioClip::kFrequency;
    v.volume = volume;
    voices_[voice] = v;
    events_.push_back(
        {AudioEvent::Kind::Start, voice, clip.name(), volume, startSample, frame_(), requestTime, time_()});
}

void HeadlessAudio::playNow(engine::VoiceId voice, const engine::AudioClip& clip, int startSample,
                            float volume) {
    play(voice, clip, startSample, volume, time_());
    if (!events_.empty() && events_.back().voice == voice) events_.back().atOnce = true;
}

void HeadlessAudio::stopNow(engine::VoiceId voice) {
    // stop() records nothing for an unknown or already stopped voice, so the count tells whether
    // the last event belongs to this call.
    const size_t before = events_.size();
    stop(voice);
    if (events_.size() > before) events_.back().atOnce = true;
}

void HeadlessAudio::stop(engine::VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.stopped) return;
    // The entry is marked rather than erased because render() still needs its clip to replay the
    // start.
    it->second.stopped = true;
    const Voice& v = it->second;
    events_.push_back(
        {AudioEvent::Kind::Stop, voice, v.clip.name(), v.volume, v.from, frame_(), time_(), time_()});
}

void HeadlessAudio::setVolume(engine::VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.stopped) return;
    it->second.volume = volume;
    const Voice& v = it->second;
    events_.push_back(
        {AudioEvent::Kind::Volume, voice, v.clip.name(), volume, v.from, frame_(), time_(), time_()});
}

bool HeadlessAudio::isPlaying(engine::VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.stopped) return false;
    return time_() < it->second.endsAt;
}

std::vector<AudioEvent> HeadlessAudio::starts() const {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : events_)
        if (e.kind == AudioEvent::Kind::Start) out.push_back(e);
    return out;
}

// Also forgets sounds still running: isPlaying() is false for them afterwards.
void HeadlessAudio::clear() {
    events_.clear();
    voices_.clear();
}

RenderedMix HeadlessAudio::render(const RenderOptions& o) const {
    RenderedMix mix;
    mix.sampleRate = std::max(1, o.sampleRate);
    mix.channels = std::max(1, o.channels);
    // A buffer of 0 would keep the loop below from ever advancing.
    const int buffer = std::max(1, o.bufferFrames);
    const double rate = mix.sampleRate;
    double lateness = 0;
    // Only a start can raise this, since stops and volume changes carry the same value in both
    // times. At 48000 Hz with buffers of 256, a start asked for 1/64 s late gives 256 + 750 = 1006
    // frames.
    for (const AudioEvent& e : events_) lateness = std::max(lateness, e.askedAt - e.time);
    mix.latencyFrames =
        o.latencyFrames >= 0 ? o.latencyFrames : buffer + static_cast<int>(std::ceil(lateness * rate));

    double end = 0;
    for (const AudioEvent& e : events_) {
        end = std::max(end, e.time);
        if (e.kind == AudioEvent::Kind::Start) {
            auto it = voices_.find(e.voice);
            if (it != voices_.end()) end = std::max(end, it->second.endsAt);
        }
    }
    // A given length is taken as it is, without latency. Otherwise an end at 1.0 s, 44100 Hz and a
    // latency of 256 give 44100 + 256 + 2205 = 46561 frames, the last part being 0.05 s of tail.
    const int64_t total = o.seconds >= 0 ? static_cast<int64_t>(std::ceil(o.seconds * rate))
                                         : static_cast<int64_t>(std::ceil(end * rate)) + mix.latencyFrames +
                                               static_cast<int64_t>(0.05 * rate);
    mix.samples.assign(static_cast<size_t>(total) * mix.channels, 0.0f);

    MixerConfig cfg;
    cfg.sampleRate = mix.sampleRate;
    cfg.channels = mix.channels;
    // Many events can fall into one buffer, and a full ring drops commands, so there is room for
    // the whole log at once.
    cfg.commandCapacity = static_cast<int>(std::max<size_t>(1024, events_.size() + 16));
    Mixer mixer(cfg);

    size_t next = 0;
    uint64_t ended;
    for (int64_t pos = 0; pos < total; pos += buffer) {
        // Each request reaches the mixer before the buffer during which the game made it, as on a
        // device; the mixer holds it until its frame comes.
        while (next < events_.size() && std::llround(events_[next].askedAt * rate) < pos + buffer) {
            const AudioEvent& e = events_[next++];
            MixCommand c;
            c.voice = e.voice;
            c.volume = e.volume;
            // Time 1.0 at 44100 Hz with a latency of 256 becomes frame 44356. Frame 0 is never
            // ahead of the mixer, so it means at once.
            c.atFrame = e.atOnce ? 0 : std::llround(e.time * rate) + mix.latencyFrames;
            if (e.kind == AudioEvent::Kind::Start) {
                auto it = voices_.find(e.voice);
                if (it == voices_.end()) continue;
                c.kind = MixCommand::Kind::Start;
                // The command carries a bare pointer; the clip in voices_ outlives the mixer,
                // which is local to this call.
                c.data = it->second.clip.data();
                c.length = it->second.clip.samples();
                c.from = e.sample;
            } else {
                c.kind = e.kind == AudioEvent::Kind::Stop ? MixCommand::Kind::Stop : MixCommand::Kind::Volume;
            }
            mixer.submit(c);
        }
        // The last buffer may be short: a total of 1000 in buffers of 256 ends with 232.
        const int n = static_cast<int>(std::min<int64_t>(buffer, total - pos));
        mixer.render(mix.samples.data() + static_cast<size_t>(pos) * mix.channels, n);
        // The ids are not needed here, but taking them keeps room in the fixed-size ring.
        while (mixer.popEnded(ended)) {
        }
    }
    return mix;
}

}  // namespace platform::audio
