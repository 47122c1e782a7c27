// Audio sources on the engine, heard through the headless output.
#include <gtest/gtest.h>

#include "AudioTestUtil.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/audio/HeadlessAudio.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::World;
using platform::audio::AudioEvent;
using platform::audio::HeadlessAudio;
using platform::audio::RenderOptions;

namespace {

// Gives each test a fresh world whose sound requests go to a headless output. A test steps the
// world, acts on sources, then checks either the recorded events or the samples rendered from
// them.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::reset();
        engine::Debug::setQuiet(true);
        out.install();
    }
    // The world goes first, while the output is still installed, so sources that stop as they are
    // destroyed still have somewhere to report. The engine then lets go of `out` before the
    // fixture destroys it.
    void TearDown() override {
        World::reset();
        engine::setAudioOutput(nullptr);
    }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) World::get().step(dt, input);
    }
    // The world owns the source; the pointer is only borrowed. Playback begins at kLead, past the
    // lead-in of the test clips, so the clip's body is heard from the moment of Play().
    AudioSource* source(const AudioClip& clip, float volume = 1.0f) {
        auto* s = World::get().create("sound")->AddComponent<AudioSource>();
        s->clip = clip;
        s->setVolume(volume);
        s->timeSamples = audiotest::kLead;
        return s;
    }
    // With no latency a moment t lies at index t * rate of the result, which the tests use to look
    // up samples around an event.
    std::vector<float> mix(int rate, double seconds) {
        RenderOptions o;
        o.sampleRate = rate;
        o.seconds = seconds;
        o.latencyFrames = 0;  // requests sound right at their time
        return out.render(o).samples;
    }

    HeadlessAudio out;
    engine::InputState input;
};

}  // namespace

// A sound that belongs to a moment within the last frame starts there; the rendered mix, with
// the least latency that never starts a sound late, keeps the moment exactly.
TEST_F(AudioSourceTest, PlayAtStartsAtAMomentOfTheLastFrameAndNoFurtherBack) {
    frames(10, 0.02f);
    const double now = World::get().unscaledTime();
    struct Case {
        double asked, expected;
    };
    // With frames of 20 ms, 5 ms ago is kept, 500 ms ago is held to 20 ms ago, and a second ahead
    // is pulled back to now.
    const Case cases[] = {{now - 0.005, now - 0.005}, {now - 0.5, now - 0.02}, {now + 1.0, now}};
    for (const Case& c : cases) source(audiotest::burst("tick", 0.5f, 100))->PlayAt(c.asked);
    const auto starts = out.starts();
    ASSERT_EQ(starts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(starts[i].time, cases[i].expected, 1e-6) << i;
        EXPECT_DOUBLE_EQ(starts[i].askedAt, now);
    }

    RenderOptions o;
    o.sampleRate = 48000;
    const auto rendered = out.render(o);
    // 20 ms at 48000 Hz are 960 frames, added to the buffer of 256.
    EXPECT_EQ(rendered.latencyFrames, 256 + 960) << "one buffer and the 20 ms the earliest came late";
    const auto found = audiotest::onsets(rendered.samples, 0.1f, 50);
    ASSERT_EQ(found.size(), 3u);
    // Onsets come in the order they are heard, not the order of the calls: the second case, held
    // to 20 ms ago, sounds first.
    const double heard[] = {now - 0.02, now - 0.005, now};
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(found[i] - rendered.latencyFrames, heard[i] * 48000, 1.0) << i;
}

TEST_F(AudioSourceTest, PlayIsRecordedWithClipVolumeSamplePositionFrameAndTime) {
    frames(3);
    AudioSource* s = source(audiotest::burst("tick", 0.5f, 4410), 0.4f);
    s->Play();
    ASSERT_EQ(out.events().size(), 1u);
    const AudioEvent& e = out.events()[0];
    EXPECT_EQ(e.kind, AudioEvent::Kind::Start);
    EXPECT_EQ(e.clip, "tick");
    EXPECT_FLOAT_EQ(e.volume, 0.4f);
    EXPECT_EQ(e.sample, 44100);
    EXPECT_EQ(e.frame, 3u);
    EXPECT_DOUBLE_EQ(e.time, World::get().unscaledTime());
    EXPECT_TRUE(s->isPlaying());
    frames(5);  // 83 ms: a 100 ms sound still runs
    EXPECT_TRUE(s->isPlaying());
    // Seven frames make about 117 ms, past the end of the 100 ms sound.
    frames(2);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, TwoSourcesAddUpAndVolumeScales) {
    const AudioClip a = audiotest::sine("a", 440, 0.2, 0.3f), b = audiotest::sine("b", 660, 0.2, 0.3f);
    for (int rate : {44100, 48000}) {
        SCOPED_TRACE(rate);
        // Every run resets the world and steps the same frames, so the mixes line up sample by
        // sample. B starts 6 frames, or 100 ms, after A, so the 200 ms tones overlap for half
        // their length. Both sources exist in each run; only the Play() calls differ.
        auto render = [&](bool playA, bool playB, float volA) {
            World::reset();
            out.clear();
            frames(1);
            AudioSource* sa = source(a, volA);
            AudioSource* sb = source(b);
            if (playA) sa->Play();
            frames(6);
            if (playB) sb->Play();
            return mix(rate, 0.5);
        };
        const auto both = render(true, true, 1.0f), onlyA = render(true, false, 1.0f),
                   onlyB = render(false, true, 1.0f), halfA = render(true, false, 0.5f);
        float top = 0;
        for (size_t i = 0; i < both.size(); ++i) {
            ASSERT_NEAR(both[i], onlyA[i] + onlyB[i], 1e-6f) << i;
            ASSERT_NEAR(halfA[i], 0.5f * onlyA[i], 1e-6f) << i;
            top = std::max(top, std::fabs(onlyB[i]));
        }
        // Silence would also pass the sums above, so this checks that B really reached its
        // amplitude of 0.3.
        EXPECT_NEAR(top, 0.3f, 0.01f);
    }
}

TEST_F(AudioSourceTest, AVolumeChangeReachesTheSoundAtOnce) {
    AudioSource* s = source(audiotest::burst("flat", 0.5f, 44100));
    frames(1);
    s->Play();
    frames(30);
    s->setVolume(0.2f);
    EXPECT_FLOAT_EQ(s->volume(), 0.2f);
    ASSERT_EQ(out.events().back().kind, AudioEvent::Kind::Volume);
    const double changedAt = out.events().back().time;
    const auto m = mix(44100, 1.0);
    const int at = static_cast<int>(std::lround(changedAt * 44100));
    // The sample just before the change still has the full level of 0.5; afterwards it is 0.5 *
    // 0.2 = 0.1. The 100 samples skipped are about 2.3 ms, just longer than the glide.
    EXPECT_FLOAT_EQ(m[at - 1], 0.5f);
    EXPECT_NEAR(m[at + 100], 0.1f, 1e-6f);  // after the 2 ms glide
    // Volumes stay within 0..1 and read back as applied.
    s->setVolume(1.12f);
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    s->setVolume(-3);
    EXPECT_FLOAT_EQ(s->volume(), 0.0f);
}

TEST_F(AudioSourceTest, StopCutsTheSound) {
    AudioSource* s = source(audiotest::burst("flat", 0.5f, 44100));
    frames(1);
    s->Play();
    frames(12);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    ASSERT_EQ(out.events().back().kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(out.events().back().clip, "flat");
    const double stoppedAt = out.events().back().time;
    const auto m = mix(44100, 1.0);
    const int at = static_cast<int>(std::lround(stoppedAt * 44100));
    EXPECT_FLOAT_EQ(m[at - 1], 0.5f);
    // The first 100 samples after the stop, about 2.3 ms, are left unchecked; from there on the
    // mix must be exactly zero.
    EXPECT_EQ(audiotest::peak(m, at + 100), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAPlayingSourceRestartsFromItsSamplePosition) {
    // A rising clip shows where in the clip the sound is.
    std::vector<float> body(30000);
    // Each value tells its position: 0.35 means sample 15000 of the body.
    for (int i = 0; i < 30000; ++i) body[i] = 0.7f * static_cast<float>(i) / 30000.0f;
    const AudioClip rising = audiotest::withLeadIn("rising", body);
    AudioSource* s = source(rising);
    frames(1);
    s->Play();
    const double first = World::get().unscaledTime();
    // 20 frames are a third of a second, or 14700 samples, so the body of 30000 is still sounding
    // when Play() comes again.
    frames(20);
    s->Play();
    const double second = World::get().unscaledTime();
    // The restart is recorded as a stop of the old run followed by a new start, which with the
    // first start makes three events.
    ASSERT_EQ(out.events().size(), 3u);
    EXPECT_EQ(out.events()[1].kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(out.events()[2].kind, AudioEvent::Kind::Start);
    EXPECT_EQ(out.events()[2].sample, 44100);
    EXPECT_TRUE(s->isPlaying());

    const auto m = mix(44100, 1.5);
    const int a = static_cast<int>(std::lround(first * 44100)),
              b = static_cast<int>(std::lround(second * 44100));
    EXPECT_FLOAT_EQ(m[b - 1], body[b - 1 - a]);  // the first run up to the restart
    // The check begins 200 samples after the restart, clear of the changeover between the two
    // runs, and then samples the clip at intervals.
    for (int i = 200; i < 20000; i += 997) ASSERT_FLOAT_EQ(m[b + i], body[i]) << i;  // from the start again
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSound) {
    AudioSource* s = source(audiotest::burst("flat", 0.5f, 44100));
    frames(1);
    s->Play();
    frames(2);
    World::get().destroy(s->gameObject());
    // The destroyed object is given a frame to go before the events are read.
    frames(1);
    ASSERT_EQ(out.events().size(), 2u);
    EXPECT_EQ(out.events()[1].kind, AudioEvent::Kind::Stop);
    // Removing just the source does the same.
    AudioSource* t = source(audiotest::burst("flat2", 0.5f, 44100));
    t->Play();
    // After this the test reads only the output's events, as `t` no longer belongs to an object.
    t->gameObject()->RemoveComponent(t);
    EXPECT_EQ(out.events().back().kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(out.events().back().clip, "flat2");
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsButNotTheSound) {
    AudioSource* s = source(audiotest::burst("flat", 0.5f, 44100), 0.3f);
    // This differs from the position source() sets, so a copy that fell back to a default would be
    // noticed.
    s->timeSamples = 44200;
    frames(1);
    s->Play();
    engine::GameObject* copy = World::get().instantiate(*s->gameObject());
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->clip, s->clip);
    EXPECT_FLOAT_EQ(c->volume(), 0.3f);
    EXPECT_EQ(c->timeSamples, 44200);
    EXPECT_FALSE(c->isPlaying());
    // Destroying the copy leaves the original's sound alone.
    World::get().destroyImmediate(copy);
    EXPECT_TRUE(s->isPlaying());
    // The one event is the original's start: neither making nor destroying the copy sent anything
    // to the output.
    EXPECT_EQ(out.events().size(), 1u);
}

TEST_F(AudioSourceTest, NothingToPlayStaysSilent) {
    // An empty clip makes Play() do nothing, and so does a position at the clip's sample count,
    // since the last playable sample is one before it.
    AudioSource* s = source(AudioClip());
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    AudioSource* t = source(audiotest::burst("short", 0.5f, 100));
    t->timeSamples = t->clip.samples();  // past the end
    t->Play();
    EXPECT_FALSE(t->isPlaying());
    EXPECT_TRUE(out.events().empty());
}

TEST_F(AudioSourceTest, WithoutAnOutputSourcesStaySilentButKeepTime) {
    engine::setAudioOutput(nullptr);
    AudioSource* s = source(audiotest::burst("half", 0.5f, 22050));  // half a second of sound
    frames(1);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    frames(29);  // 0.48 s
    EXPECT_TRUE(s->isPlaying());
    // 31 frames are about 0.517 s, just past the half second of sound, so the source ends by the
    // clip's length with no output to tell it.
    frames(2);
    EXPECT_FALSE(s->isPlaying());
    // Playing again, changing the volume and stopping must all work with no output installed.
    s->Play();
    s->setVolume(0.5f);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // `out` was detached at the start, so none of these calls may have reached it.
    EXPECT_TRUE(out.events().empty());
}
