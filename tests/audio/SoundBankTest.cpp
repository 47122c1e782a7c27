#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "AudioTestUtil.h"
#include "engine/SoundBank.h"

using engine::AudioClip;
using engine::SoundBank;

namespace {

const SoundBank& bank() {
    return SoundBank::get();
}

std::vector<AudioClip> everyClip() {
    std::vector<AudioClip> all = bank().beat;
    all.insert(all.end(), bank().drums.begin(), bank().drums.end());
    all.insert(all.end(), bank().metronome.begin(), bank().metronome.end());
    return all;
}

std::vector<float> soundOf(const AudioClip& c) {
    return std::vector<float>(c.data() + SoundBank::kLeadIn, c.data() + c.samples());
}

// Strongest frequency between lo and hi, on a Hann-windowed stretch of the sound.
double dominantFrequency(const std::vector<float>& x, size_t from, size_t n, double lo, double hi) {
    double best = 0, bestPower = -1;
    for (double f = lo; f <= hi; f *= std::pow(2.0, 1.0 / 48)) {
        const double w = 2 * M_PI * f / 44100, k = 2 * std::cos(w);
        double s1 = 0, s2 = 0;
        for (size_t i = 0; i < n; ++i) {
            const double hann =
                0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / static_cast<double>(n - 1));
            const double s0 = x[from + i] * hann + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
        if (power > bestPower) bestPower = power, best = f;
    }
    return best;
}

// The frequency of a sine with the same ratio of slope to level: a measure of brightness.
double brightness(const std::vector<float>& x, size_t n) {
    double e = 0, d = 0;
    for (size_t i = 1; i < std::min(n, x.size()); ++i) {
        e += double(x[i]) * x[i];
        d += double(x[i] - x[i - 1]) * (x[i] - x[i - 1]);
    }
    return 44100 / M_PI * std::asin(std::min(1.0, std::sqrt(d / e) / 2));
}

// Seconds until the sound has fallen below -40 dB of full scale for good.
double ringTime(const std::vector<float>& x) {
    size_t last = 0;
    for (size_t i = 0; i < x.size(); ++i)
        if (std::fabs(x[i]) > 0.01f) last = i;
    return static_cast<double>(last) / 44100;
}

}  // namespace

TEST(SoundBank, EveryClipIsOneSecondOfSilenceThenACleanSound) {
    for (const AudioClip& c : everyClip()) {
        SCOPED_TRACE(c.name());
        ASSERT_EQ(c.frequency(), 44100);
        ASSERT_GT(c.samples(), SoundBank::kLeadIn + 2000);
        const float* s = c.data();
        int firstSound = -1;
        for (int i = 0; i < c.samples() && firstSound < 0; ++i)
            if (s[i] != 0.0f) firstSound = i;
        EXPECT_EQ(firstSound, SoundBank::kLeadIn) << "the sound must follow exactly one second of silence";
        const std::vector<float> x = soundOf(c);
        // It starts softly (no click) and is under way within a few milliseconds.
        EXPECT_LT(std::fabs(x[0]), 0.05f);
        EXPECT_GT(audiotest::peak(x, 0, 441), 0.2f);
        // It ends at rest, and its peak is the bank's common level.
        EXPECT_EQ(x.back(), 0.0f);
        EXPECT_LT(std::fabs(x[x.size() - 2]), 1e-3f);
        EXPECT_NEAR(audiotest::peak(x), 0.89f, 0.005f);
        double sum = 0;
        for (float v : x) {
            ASSERT_TRUE(std::isfinite(v));
            sum += v;
        }
        EXPECT_LT(std::fabs(sum / x.size()), 0.01) << "no offset from zero";
    }
}

TEST(SoundBank, TablesHoldTheirClipsInOrder) {
    const auto& beat = bank().beat;
    ASSERT_GE(beat.size(), 17u);
    EXPECT_EQ(beat[0].name(), "measure_beat");
    for (int key = 1; key <= 16; ++key) EXPECT_EQ(beat[key].name(), "beat_" + std::to_string(key));

    const auto& drums = bank().drums;
    ASSERT_EQ(drums.size(), 21u);
    EXPECT_EQ(drums[0].name(), "measure_drum");
    const char* groups[] = {"hihat", "kick", "ride", "rimshot", "snare"};
    for (int g = 0; g < 5; ++g)
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(drums[1 + 4 * g + v].name(), std::string(groups[g]) + "_" + std::to_string(v + 1));

    // Metronome sound numbers 0-4: the first clip of the snare, kick, rimshot, ride and hi-hat.
    const auto& metro = bank().metronome;
    ASSERT_EQ(metro.size(), 5u);
    const int firstOfGroup[] = {17, 5, 13, 9, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(metro[i], drums[firstOfGroup[i]]);

    // Every table entry is a sound of its own; the tables reach the game through the engine.
    std::set<const float*> distinct;
    for (const auto& c : beat) distinct.insert(c.data());
    for (const auto& c : drums) distinct.insert(c.data());
    EXPECT_EQ(distinct.size(), beat.size() + drums.size());
    EXPECT_EQ(engine::beatTable()[5], beat[5]);
    EXPECT_EQ(engine::drumTable()[20], drums[20]);
    EXPECT_EQ(&engine::metronomeClips(), &bank().metronome);
}

TEST(SoundBank, BeatTonesRiseKeyByKeyInStepsAnEarTellsApart) {
    double previous = 0;
    for (int key = 1; key <= 16; ++key) {
        SCOPED_TRACE("key " + std::to_string(key));
        const std::vector<float> x = soundOf(bank().beat[key]);
        const double f = dominantFrequency(x, 900, 4096, 120, 1600);
        if (key == 2) {
            EXPECT_GT(f, 150);  // the lowest voice key is still a clear tone
        }
        if (key == 16) {
            EXPECT_LT(f, 1500);
        }
        if (previous > 0) {
            const double semitones = 12 * std::log2(f / previous);
            EXPECT_GT(semitones, 1.5);
            EXPECT_LT(semitones, 3.5);
        }
        previous = f;
    }
}

TEST(SoundBank, DrumGroupsSoundLikeTheirInstruments) {
    struct Character {
        int first;
        const char* name;
        double minBright, maxBright;  // Hz, over the first 150 ms
        double minRing, maxRing;      // seconds to -40 dB
    };
    const Character groups[] = {
        {1, "hi-hat", 5000, 22050, 0.03, 0.3}, {5, "kick", 20, 250, 0.2, 0.7},
        {9, "ride", 3500, 22050, 0.6, 1.8},    {13, "rimshot", 700, 3500, 0.02, 0.18},
        {17, "snare", 1000, 6000, 0.12, 0.45},
    };
    for (const Character& g : groups) {
        for (int v = 0; v < 4; ++v) {
            const AudioClip& c = bank().drums[g.first + v];
            SCOPED_TRACE(std::string(g.name) + " " + c.name());
            const std::vector<float> x = soundOf(c);
            const double b = brightness(x, 6615);
            EXPECT_GT(b, g.minBright);
            EXPECT_LT(b, g.maxBright);
            const double ring = ringTime(x);
            EXPECT_GT(ring, g.minRing);
            EXPECT_LT(ring, g.maxRing);
        }
    }
    // The two measure clicks are short and stand apart from the voices they count.
    for (const AudioClip* c : {&bank().beat[0], &bank().drums[0]}) {
        SCOPED_TRACE(c->name());
        EXPECT_LT(ringTime(soundOf(*c)), 0.4);
    }
    EXPECT_GT(brightness(soundOf(bank().beat[0]), 6615), 1500);
}
