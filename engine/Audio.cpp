/*
 * Gives each started sound a voice id, passes it to the installed output, and works out how far
 * sounds must run ahead of the picture. Reported presents feed a lag estimate that moves once per
 * frame; the lead is the output's latency less that estimate. Sources share the output, the id
 * counter and the table of led voices, all without locks, so calls belong on one thread. With no
 * output, sources still keep voices and durations, so timing carries on in silence.
 */
#include "Audio.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "Log.h"
#include "World.h"

namespace engine {

namespace {
AudioOutput* g_output = nullptr;
// Starts at 1 because a source holds 0 for "no voice".
VoiceId g_nextVoice = 1;
LagKeeper g_lag;
bool g_leadLogged = false;
// Voices led ahead of the picture, with the unscaled time at which their vertex is drawn.
std::unordered_map<VoiceId, double> g_led;
}  // namespace

// Negative or non-finite lags are dropped and long ones count as one second, so a stall cannot
// distort the window. Once the ring is full, the oldest sample is overwritten.
void LagKeeper::note(double lag) {
    if (!std::isfinite(lag) || lag < 0) return;
    samples_[next_] = std::min(lag, 1.0);
    next_ = (next_ + 1) % kWindow;
    if (count_ < kWindow) ++count_;
    if (age_ < kStartUp) value_ = target();
}

double LagKeeper::target() const {
    if (count_ == 0) return 0;
    double v[kWindow];
    std::copy(samples_, samples_ + count_, v);
    // Works on a copy because partial sorting would break the ring's order. An even count takes
    // the upper middle: 10 and 20 ms give 20 ms.
    std::nth_element(v, v + count_ / 2, v + count_);
    return v[count_ / 2];
}

void LagKeeper::advance(double dt) {
    // The negated test also turns away NaN. Age stands still until a first present has been noted.
    if (count_ == 0 || !(dt > 0)) return;
    age_ += dt;
    const double want = target();
    if (age_ < kStartUp) {
        value_ = want;
        return;
    }
    const double gap = want - value_;
    // The dead band only decides when to start; once moving, the value goes all the way to the
    // target. A 4 ms gap closes in about two seconds, at 0.032 ms per 16 ms frame.
    if (std::abs(gap) > kDeadBand) moving_ = true;
    if (!moving_) return;
    const double step = kSlewPerSecond * std::min(dt, 0.1);
    if (std::abs(gap) <= step) {
        value_ = want;
        moving_ = false;
    } else {
        value_ += gap > 0 ? step : -step;
    }
}

void notePictureLag(double seconds) {
    g_lag.note(seconds);
}
double pictureLag() {
    return g_lag.value();
}
double soundLead() {
    // Negative when the picture lags by more than the output's latency.
    return g_output ? g_output->latency() - g_lag.value() : 0.0;
}
void advanceSoundLead(double dt) {
    g_lag.advance(dt);
    // Once the start-up has settled the picture's lag, the log tells what the sounds lead by.
    if (!g_leadLogged && g_output && g_lag.settled()) {
        g_leadLogged = true;
        auto ms = [](double s) { return std::to_string(std::lround(s * 1000)); };
        Debug::Log("Sound: " + ms(g_output->latency()) + " ms from a sound's moment to the speaker, the picture " +
                   ms(g_lag.value()) + " ms behind the clock: sounds lead the picture by " + ms(soundLead()) +
                   " ms");
    }
}
void resetSoundLead() {
    g_lag = LagKeeper{};
    g_led.clear();
    g_leadLogged = false;
}

void dropLedSounds() {
    const double now = World::get().unscaledTime();
    for (auto it = g_led.begin(); it != g_led.end();) {
        // Sounds whose vertex is already drawn play on; only their entry goes.
        if (it->second > now && g_output) g_output->stopNow(it->first);
        it = g_led.erase(it);
    }
}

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

AudioSource::AudioSource(const AudioSource& o)
    : ComponentT<AudioSource>(o), clip(o.clip), timeSamples(o.timeSamples), volume_(o.volume_) {}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::setVolume(float v) {
    // NaN is caught first because clamp would let it through.
    volume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    if (voice_ != 0 && g_output) g_output->setVolume(voice_, volume_);
}

void AudioSource::Play() {
    PlayAt(World::get().unscaledTime());
}

void AudioSource::PlayLedAt(double time) {
    PlayAt(time);
    if (voice_ == 0) return;
    // Entries whose vertex has been drawn are of no more use.
    const double now = World::get().unscaledTime();
    if (g_led.size() > 256)
        for (auto it = g_led.begin(); it != g_led.end();) it = it->second <= now ? g_led.erase(it) : std::next(it);
    // Uses the clamped start time, not the requested one.
    g_led[voice_] = startedAt_ + soundLead();
}

void AudioSource::PlayNow() {
    Stop();
    const int from = std::max(0, timeSamples);
    if (clip.empty() || from >= clip.samples()) return;
    voice_ = g_nextVoice++;
    startedAt_ = World::get().unscaledTime();
    duration_ = static_cast<double>(clip.samples() - from) / clip.frequency();
    if (g_output) g_output->playNow(voice_, clip, from, volume_);
}

void AudioSource::PlayAt(double time) {
    Stop();
    const int from = std::max(0, timeSamples);
    if (clip.empty() || from >= clip.samples()) return;
    const World& w = World::get();
    const double now = w.unscaledTime();
    // With now at 10.000 and a 0.016 s frame, 9.5 becomes 9.984 and 10.2 becomes 10.000.
    time = std::clamp(time, now - static_cast<double>(w.unscaledDeltaTime()), now);
    voice_ = g_nextVoice++;
    startedAt_ = time;
    duration_ = static_cast<double>(clip.samples() - from) / clip.frequency();
    if (g_output) g_output->play(voice_, clip, from, volume_, startedAt_);
}

void AudioSource::Stop() {
    // Makes repeated stops harmless: OnDestroy and the destructor both call this.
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
