// Audio components: clips (mono float samples at 44.1 kHz) and audio sources that play them.
// The sources talk to an AudioOutput that a backend installs (a mixer on a sound device, or the
// headless recorder of the tests); with no output installed they stay silent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameObject.h"

namespace engine {

// A sound. The samples are shared and never change once the clip is made, so copying a clip
// (into a table, onto a source, into an instantiated object) is cheap.
class AudioClip {
public:
    static constexpr int kFrequency = 44100;

    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples);
    AudioClip(std::string name, std::shared_ptr<const std::vector<float>> samples);

    const std::string& name() const { return name_; }
    int frequency() const { return kFrequency; }
    // Number of samples (the clip is mono, so also the number of frames).
    int samples() const { return data_ ? static_cast<int>(data_->size()) : 0; }
    double length() const { return static_cast<double>(samples()) / kFrequency; }  // seconds
    const float* data() const { return data_ ? data_->data() : nullptr; }
    const std::shared_ptr<const std::vector<float>>& sharedData() const { return data_; }

    // An empty clip ("no clip") plays nothing.
    bool empty() const { return samples() == 0; }
    explicit operator bool() const { return !empty(); }
    // Two clips are the same sound when they share their samples.
    bool operator==(const AudioClip& o) const { return data_ == o.data_ && name_ == o.name_; }

private:
    std::string name_;
    std::shared_ptr<const std::vector<float>> data_;
};

using VoiceId = uint64_t;

// What a backend provides to make sources audible. Every call comes from the main thread.
// A voice is one playing of a clip; ids are never reused.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts `clip` at its sample `startSample` with `volume`. `requestTime` is the unscaled time
    // the sound belongs to: the time of the frame that asks, or a moment within the frame before
    // it (when the clock crossed the sound's point). The output keeps the spacing of these times.
    virtual void play(VoiceId voice, const AudioClip& clip, int startSample, float volume,
                      double requestTime) = 0;
    // A sound that answers a press: it starts as soon as the device allows, without the reserve
    // kept for sounds that belong to a moment of the frame before.
    virtual void playNow(VoiceId voice, const AudioClip& clip, int startSample, float volume) {
        play(voice, clip, startSample, volume, -1e300);
    }
    virtual void stop(VoiceId voice) = 0;
    // Stops a voice before anything more of it is mixed: one that has not begun is never heard.
    virtual void stopNow(VoiceId voice) { stop(voice); }
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    // Seconds from a sound's request time to the moment it leaves the speaker: the reserve for a
    // slow frame plus the device's buffers. Constant for as long as the output runs.
    virtual double latency() const { return 0; }
};

// The output in use (not owned); null means silence. Backends install themselves at start-up
// and remove themselves before they go away.
void setAudioOutput(AudioOutput* output);
AudioOutput* audioOutput();
// The output's latency in seconds (0 without an output).
double audioLatency();

// The picture's lag: seconds from the clock moment a frame shows to the present that shows it.
// The window backend reports every present; the game reads the settled value.
void notePictureLag(double seconds);
double pictureLag();
// How far the sound clocks run ahead of the picture so that a sound is heard when its vertex is
// drawn: the output's latency less the picture's lag. Moves only in steps too small to hear.
double soundLead();
// Once per frame (the world's step), with the frame's unscaled length.
void advanceSoundLead(double dt);
// Back to the state of a fresh start (no lag seen, no lead).
void resetSoundLead();
// The clocks have stopped (an end screen): every led sound whose vertex is not drawn yet is
// stopped before it is heard.
void dropLedSounds();

// Keeps the picture's lag: the middle of the last presents, taken as it is during the first
// second of presents and afterwards followed slowly (a few milliseconds a second), so that a
// change of the lag never moves a sound by an audible step.
class LagKeeper {
public:
    static constexpr int kWindow = 61;             // presents in the middle taken
    static constexpr double kStartUp = 1.0;        // seconds during which the value follows at once
    static constexpr double kSlewPerSecond = 0.002;
    static constexpr double kDeadBand = 0.0015;    // a difference below this is left alone
    void note(double lag);
    void advance(double dt);
    double value() const { return value_; }
    bool seen() const { return count_ > 0; }
    // The start-up is over: the value only follows slowly from now on.
    bool settled() const { return count_ > 0 && age_ >= kStartUp; }

private:
    double target() const;
    double samples_[kWindow] = {};
    int count_ = 0, next_ = 0;
    double value_ = 0;
    double age_ = 0;       // seconds since the first present
    bool moving_ = false;  // following the target until close to it
};

// Plays one clip at a time from a chosen sample position.
class AudioSource : public ComponentT<AudioSource> {
public:
    AudioSource() = default;
    // A copy takes the settings (clip, volume, sample position) but not the sound that the
    // original may be playing: a copy starts silent.
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    AudioClip clip;
    // Where the next Play starts, in samples of the clip.
    int timeSamples = 0;

    float volume() const { return volume_; }
    // Clamped to 0..1; reaches a sound that is already playing at once.
    void setVolume(float v);

    // Starts the clip at `timeSamples`; a source that is playing restarts from there.
    void Play();
    // The same, for a sound that belongs to the unscaled time `time`: the moment its clock
    // crossed the sound's point, which lies within the last frame. The output then starts it
    // exactly that much earlier than a sound asked for at the frame's time. Times before the
    // previous frame count as the previous frame's, times after this frame as this frame's.
    void PlayAt(double time);
    // The same, for a sound that belongs to a vertex: it is led ahead of the picture, and it is
    // dropped if the clocks stop (an end screen) before the vertex is drawn.
    void PlayLedAt(double time);
    // Starts at once, as soon as the device allows: a sound that answers a press.
    void PlayNow();
    void Stop();
    bool isPlaying() const;

    void OnDestroy() override;

private:
    float volume_ = 1.0f;
    VoiceId voice_ = 0;     // 0: nothing started
    double startedAt_ = 0;  // unscaled time of the Play
    double duration_ = 0;   // seconds from timeSamples to the end of the clip
};

}  // namespace engine
