// Sounds start at the output frame of the game frame that asked for them, whatever the buffer.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "AudioTestUtil.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/StreamOutput.h"

using engine::AudioSource;
using engine::World;
using platform::audio::HeadlessAudio;
using platform::audio::MixerConfig;
using platform::audio::RenderOptions;
using platform::audio::StreamOutput;

namespace {

struct Case {
    int rate;
    int buffer;
};
const Case kCases[] = {{44100, 64},  {44100, 256}, {44100, 1024}, {48000, 64},
                       {48000, 128}, {48000, 256}, {48000, 512},  {48000, 1024}};

}  // namespace

// The headless output renders offline through the mixer, handing each request over in the
// buffer in which the game made it, as a device's audio thread would see it.
TEST(AudioTiming, RenderedOnsetsSitAtTheirRequestTimesForEveryBufferSize) {
    engine::Debug::setQuiet(true);
    for (const Case& c : kCases) {
        SCOPED_TRACE("rate " + std::to_string(c.rate) + " buffer " + std::to_string(c.buffer));
        World::reset();
        HeadlessAudio out;
        out.install();
        const engine::AudioClip tick = audiotest::burst("tick", 0.3f, 300);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> jitter(-0.004f, 0.004f);
        std::vector<double> asked;
        engine::InputState input;
        for (int f = 0; f < 240; ++f) {
            World::get().step(1.0f / 60 + jitter(rng), input);
            if (f % 5 == 2) {  // every fifth frame, a new voice
                auto* s = World::get().create("voice")->AddComponent<AudioSource>();
                s->clip = tick;
                s->timeSamples = audiotest::kLead;
                s->Play();
                asked.push_back(World::get().unscaledTime());
            }
        }
        RenderOptions o;
        o.sampleRate = c.rate;
        o.bufferFrames = c.buffer;
        const auto mix = out.render(o);
        EXPECT_EQ(mix.latencyFrames, c.buffer);
        const auto found = audiotest::onsets(mix.samples, 0.1f, 400);
        ASSERT_EQ(found.size(), asked.size());
        for (size_t i = 0; i < asked.size(); ++i) {
            const double heard = static_cast<double>(found[i] - mix.latencyFrames) / c.rate;
            ASSERT_NEAR(heard, asked[i], 0.001) << "sound " << i;
        }
        World::reset();
    }
}

// The live path: a device calls back on its own thread at slightly uneven moments, the game's
// frames come at uneven moments and speak to the output some way into each frame. The sounds
// must keep the spacing of the frames that asked for them.
TEST(AudioTiming, LiveStreamKeepsTheSpacingOfTheRequestingFrames) {
    for (const Case& c : kCases) {
        SCOPED_TRACE("rate " + std::to_string(c.rate) + " buffer " + std::to_string(c.buffer));
        double wall = 100.0;     // the machine's clock
        double frameTime = 0.0;  // the game's unscaled time
        MixerConfig cfg;
        cfg.sampleRate = c.rate;
        cfg.channels = 2;
        StreamOutput out(
            cfg, c.buffer, -1, [&] { return wall; }, [&] { return frameTime; });

        const engine::AudioClip tick = audiotest::burst("tick", 0.3f, 200);
        std::mt19937 rng(11);
        std::uniform_real_distribution<double> callbackLate(0.0, 0.0015), intoFrame(0.0, 0.004),
            frameJitter(-0.002, 0.002);

        const double seconds = 6.0;
        const double bufferSeconds = static_cast<double>(c.buffer) / c.rate;
        std::vector<float> rendered(static_cast<size_t>((seconds + 1) * c.rate) * 2, 0.0f);
        int64_t renderedFrames = 0;
        double nextCallback = wall + 0.0123;  // the stream started a little after the game
        const double gameStartWall = wall;
        double nextFrame = wall;
        int frameIndex = 0;
        std::vector<double> asked;
        uint64_t voice = 1;
        while (nextFrame < gameStartWall + seconds) {
            const double cbAt = nextCallback + callbackLate(rng);
            const double frameCall = nextFrame + intoFrame(rng);
            if (cbAt <= frameCall) {
                wall = cbAt;
                out.render(rendered.data() + renderedFrames * 2, c.buffer);
                renderedFrames += c.buffer;
                nextCallback += bufferSeconds;
            } else {
                frameTime = nextFrame - gameStartWall;
                wall = frameCall;
                // after half a second of settling, a sound every seventh frame
                if (frameIndex > 30 && frameIndex % 7 == 0) {
                    out.play(voice++, tick, audiotest::kLead, 1.0f, frameTime);
                    asked.push_back(frameTime);
                } else {
                    out.beginFrame();
                }
                ++frameIndex;
                nextFrame += 1.0 / 60 + frameJitter(rng);
            }
        }
        // let the last sounds play out
        for (int i = 0; i < 40; ++i) {
            wall = nextCallback;
            out.render(rendered.data() + renderedFrames * 2, c.buffer);
            renderedFrames += c.buffer;
            nextCallback += bufferSeconds;
        }
        rendered.resize(static_cast<size_t>(renderedFrames) * 2);
        const auto found = audiotest::onsets(audiotest::channel0(rendered, 2), 0.1f, 400);
        ASSERT_EQ(found.size(), asked.size());
        for (size_t i = 1; i < asked.size(); ++i) {
            const double spacing = static_cast<double>(found[i] - found[0]) / c.rate;
            ASSERT_NEAR(spacing, asked[i] - asked[0], 0.001) << "sound " << i;
        }
        // and the delay from request to sound is about the stream's own latency
        const double delay =
            static_cast<double>(found[0]) / c.rate - (asked[0] + gameStartWall - 100.0 - 0.0123);
        EXPECT_GT(delay, 0.0);
        EXPECT_LT(delay, static_cast<double>(out.latencyFrames()) / c.rate + 0.003);
    }
}

TEST(AudioTiming, LiveOutputTracksWhichSoundsAreStillPlaying) {
    double wall = 5.0, frameTime = 0.0;
    MixerConfig cfg;
    cfg.sampleRate = 48000;
    StreamOutput out(
        cfg, 256, -1, [&] { return wall; }, [&] { return frameTime; });
    std::vector<float> buf(512);
    const engine::AudioClip tick = audiotest::burst("tick", 0.3f, 441);  // 10 ms
    auto run = [&](double seconds) {
        for (double end = wall + seconds; wall < end;) {
            wall += 256.0 / 48000;
            frameTime += 256.0 / 48000;
            out.render(buf.data(), 256);
        }
    };
    run(0.1);
    out.play(1, tick, audiotest::kLead, 1.0f, frameTime);
    out.play(2, tick, audiotest::kLead, 1.0f, frameTime);
    EXPECT_TRUE(out.isPlaying(1));
    out.stop(2);
    EXPECT_FALSE(out.isPlaying(2));
    run(0.1);
    EXPECT_FALSE(out.isPlaying(1));  // played out and let go by the mixer

    // Once the stream is gone for good the sounds are timed by their length alone.
    out.goSilent();
    out.play(3, tick, audiotest::kLead, 1.0f, frameTime);
    EXPECT_TRUE(out.isPlaying(3));
    frameTime += 0.011;
    EXPECT_FALSE(out.isPlaying(3));
}

TEST(AudioTiming, AGameClockStartedAgainIsFollowedAtOnce) {
    double wall = 50.0, frameTime = 0.0;
    MixerConfig cfg;
    cfg.sampleRate = 48000;
    cfg.channels = 1;
    StreamOutput out(
        cfg, 256, -1, [&] { return wall; }, [&] { return frameTime; });
    const engine::AudioClip tick = audiotest::burst("tick", 0.3f, 200);
    std::vector<float> rendered(48000 * 3);
    int64_t frames = 0;
    auto run = [&](double seconds) {
        for (double end = wall + seconds; wall < end;) {
            out.render(rendered.data() + frames, 256);
            frames += 256;
            wall += 256.0 / 48000;
            frameTime += 256.0 / 48000;
            out.beginFrame();
        }
    };
    run(1.0);
    frameTime = 0.0;  // the game's clock starts again from zero
    run(0.2);
    const int64_t askedAt = frames;  // the output frame that belongs to this moment
    out.play(1, tick, audiotest::kLead, 1.0f, frameTime);
    run(0.3);
    const auto found = audiotest::onsets(rendered, 0.1f, 400);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(static_cast<double>(found[0] - askedAt - out.latencyFrames()) / 48000, 0.0, 0.001);
}
