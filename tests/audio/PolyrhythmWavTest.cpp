// Renders two measures of the 3:4 polyrhythm at tempo 80 with the game's own sounds and writes
// them to a WAV file for a person to listen to.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "AudioTestUtil.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/SoundBank.h"
#include "engine/World.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/Wav.h"

using engine::AudioSource;
using engine::World;
using platform::audio::AudioEvent;
using platform::audio::HeadlessAudio;

TEST(PolyrhythmWav, ThreeAgainstFourAtTempo80) {
    engine::Debug::setQuiet(true);
    World::reset();
    HeadlessAudio out;
    out.install();
    const auto& beat = engine::beatTable();

    // The measure click comes from one source of its own; each vertex sound is a voice object of
    // its own, as in the game.
    auto* click = World::get().create("SE")->AddComponent<AudioSource>();
    click->setVolume(0.35f);
    auto voice = [&](int key) {
        auto* s = World::get().create("OneShot")->AddComponent<AudioSource>();
        s->setVolume(0.35f);
        s->clip = beat[key];
        s->timeSamples = 44100;
        s->Play();
    };

    const double measure = 60.0 / (80.0 / 4);  // 3 s
    const int keys[] = {3, 4};
    int lastSegment[2] = {-1, -1};
    int lastMeasure = -1;
    engine::InputState input;
    World::get().step(1.0f / 60, input);
    const double t0 = World::get().unscaledTime();
    for (;;) {
        const double t = World::get().unscaledTime() - t0;
        if (t >= 2 * measure - 1e-6) break;
        // As the game does it: once per frame, sound what the clock has just reached.
        const int m = static_cast<int>(std::floor(t / measure + 1e-6));
        if (m != lastMeasure) {
            lastMeasure = m;
            click->Stop();
            click->clip = beat[0];
            click->timeSamples = 44100;
            click->Play();
        }
        const double inMeasure = t - m * measure;
        for (int i = 0; i < 2; ++i) {
            const int segment =
                m * keys[i] + static_cast<int>(std::floor(inMeasure / (measure / keys[i]) + 1e-6));
            if (segment != lastSegment[i]) {
                lastSegment[i] = segment;
                voice(keys[i]);
            }
        }
        World::get().step(1.0f / 60, input);
    }

    // What was asked: 2 measure clicks, 6 threes and 8 fours, on their times.
    std::vector<double> clicks, threes, fours;
    for (const AudioEvent& e : out.starts()) {
        EXPECT_EQ(e.sample, 44100);
        (e.clip == "measure_beat" ? clicks : e.clip == "beat_3" ? threes : fours).push_back(e.time - t0);
        EXPECT_TRUE(e.clip == "measure_beat" || e.clip == "beat_3" || e.clip == "beat_4") << e.clip;
    }
    ASSERT_EQ(clicks.size(), 2u);
    ASSERT_EQ(threes.size(), 6u);
    ASSERT_EQ(fours.size(), 8u);
    for (size_t k = 0; k < 6; ++k) EXPECT_NEAR(threes[k], k * 1.0, 1e-4);
    for (size_t k = 0; k < 8; ++k) EXPECT_NEAR(fours[k], k * 0.75, 1e-4);

    platform::audio::RenderOptions o;
    o.sampleRate = 44100;
    o.channels = 2;
    o.latencyFrames = 0;
    o.seconds = t0 + 2 * measure + 1.5;  // the last tones ring out
    const auto mix = out.render(o);
    const auto left = audiotest::channel0(mix.samples, 2);
    EXPECT_LT(audiotest::peak(left), 1.0f);
    // every onset is heard where it was asked for
    for (const auto* list : {&threes, &fours}) {
        for (double t : *list) {
            const size_t at = static_cast<size_t>(std::lround((t + t0) * 44100));
            EXPECT_GT(audiotest::peak(left, at, at + 441), 0.2f) << t;
        }
    }

    const std::filesystem::path dir = GY_ARTIFACT_DIR;
    std::filesystem::create_directories(dir);
    const auto file = dir / "polyrhythm_3_4.wav";
    ASSERT_TRUE(platform::audio::writeWav(file.string(), mix.samples, mix.sampleRate, mix.channels));
    EXPECT_EQ(std::filesystem::file_size(file), 44u + mix.samples.size() * 2);
    World::reset();
}
