/*
 * Gives each playing of a clip a fresh voice id and passes it to the installed output, which may
 * be null. Play goes through PlayAt, and voice_ then ties later volume, stop and isPlaying calls
 * to that sound. Start time and duration are kept too, so isPlaying can answer from the clock
 * without an output.
 */
#include "Audio.h"

#include <algorithm>
#include <cmath>

#include "World.h"

namespace engine {

namespace {
AudioOutput* g_output = nullptr;
VoiceId g_nextVoice = 1;
}  // namespace

void setAudioOutput(AudioOutput* output) {
    g_output = output;
}
AudioOutput* audioOutput() {
    return g_output;
}
double audioLatency() {
    return g_output ? g_output->latency() : 0.0;
}

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), data_(std::make_shared<const std::vector<float>>(std::move(samples))) {}

AudioClip::AudioClip(std::string name, std::shared_ptr<const std::vector<float>> samples)
    : name_(std::move(name)), data_(std::move(samples)) {}

// voice_ stays 0 in the copy, so destroying the copy cannot stop the original's sound.
AudioSource::AudioSource(const AudioSource& o)
    : ComponentT<AudioSource>(o), clip(o.clip), timeSamples(o.timeSamples), volume_(o.volume_) {}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::setVolume(float v) {
    volume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    if (voice_ != 0 && g_output) g_output->setVolume(voice_, volume_);
}

void AudioSource::Play() {
    PlayAt(World::get().unscaledTime());
}

void AudioSource::PlayAt(double time) {
    // Comes before the empty-clip check, so a request that starts nothing still ends the previous
    // sound.
    Stop();
    const int from = std::max(0, timeSamples);
    if (clip.empty() || from >= clip.samples()) return;
    const World& w = World::get();
    const double now = w.unscaledTime();
    // With now = 10.0 and a delta of 0.02, a request for 9.5 becomes 9.98 and one for 10.3 becomes
    // 10.0.
    time = std::clamp(time, now - static_cast<double>(w.unscaledDeltaTime()), now);
    voice_ = g_nextVoice++;
    startedAt_ = time;
    duration_ = static_cast<double>(clip.samples() - from) / clip.frequency();
    if (g_output) g_output->play(voice_, clip, from, volume_, startedAt_);
}

void AudioSource::Stop() {
    // Makes repeated calls harmless: OnDestroy followed by the destructor stops the voice once.
    if (voice_ == 0) return;
    if (g_output) g_output->stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    if (voice_ == 0) return false;
    if (g_output) return g_output->isPlaying(voice_);
    // No sound device: the source still reports the sound as running for as long as it would
    // last, so that whatever waits for it behaves the same.
    return World::get().unscaledTime() - startedAt_ < duration_;
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
