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
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    // Seconds from a sound's request time to the moment it is heard: constant for as long as the
    // output runs, so one sound offset calibrates it away.
    virtual double latency() const { return 0; }
};

// The output in use (not owned); null means silence. Backends install themselves at start-up
// and remove themselves before they go away.
void setAudioOutput(AudioOutput* output);
AudioOutput* audioOutput();
// The output's latency in seconds (0 without an output).
double audioLatency();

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
