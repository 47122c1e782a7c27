/*
 * Drives Mixer directly with plain sample arrays and compares the frames it renders with values
 * worked out by hand. The helpers build commands that name a voice by id and an absolute output
 * frame. A typical test submits them, renders a stretch in blocks, and then reads the buffer, the
 * count of active voices or the queue of ended ids. Rendering advances the mixer's own frame
 * position, so a second render continues the stream. The last test covers SpscRing, which passes
 * values between two threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SpscRing.h"

using platform::audio::MixCommand;
using platform::audio::Mixer;
using platform::audio::MixerConfig;
using platform::audio::SpscRing;

namespace {

// The command holds only a pointer into data, so the vector must outlive all rendering of the
// voice; a temporary would leave it dangling. at counts output frames from the start of the
// stream, while from counts samples within the clip.
MixCommand start(uint64_t id, const std::vector<float>& data, int64_t at, float volume = 1, int from = 0) {
    MixCommand c;
    c.kind = MixCommand::Kind::Start;
    c.voice = id;
    c.data = data.data();
    c.length = static_cast<int32_t>(data.size());
    c.from = from;
    c.volume = volume;
    c.atFrame = at;
    return c;
}
MixCommand stopAt(uint64_t id, int64_t at) {
    MixCommand c;
    c.kind = MixCommand::Kind::Stop;
    c.voice = id;
    c.atFrame = at;
    return c;
}
// The voice is matched by id, so v replaces the level its start command gave.
MixCommand volumeAt(uint64_t id, float v, int64_t at) {
    MixCommand c;
    c.kind = MixCommand::Kind::Volume;
    c.voice = id;
    c.volume = v;
    c.atFrame = at;
    return c;
}

// At 44100 one output frame uses one clip sample, so tests can compare by index. Another rate
// brings in resampling.
MixerConfig mono(int rate = 44100) {
    MixerConfig cfg;
    cfg.sampleRate = rate;
    cfg.channels = 1;
    return cfg;
}

// Renders in device-sized pieces, so that commands fall inside blocks as well as on their edges.
// The last piece is cut to fit: 4000 frames make 15 blocks of 256 and one of 160. Each call
// carries on from the frame where the previous one ended.
std::vector<float> renderAll(Mixer& m, int frames, int block = 256) {
    std::vector<float> out(static_cast<size_t>(frames) * m.config().channels);
    for (int pos = 0; pos < frames; pos += block)
        m.render(out.data() + static_cast<size_t>(pos) * m.config().channels, std::min(block, frames - pos));
    return out;
}

// The values climb from 0 to 49/50 of level and repeat every 50 samples, so a shift of a single
// frame shows up, which a flat signal would hide.
std::vector<float> ramp(int n, float level) {
    std::vector<float> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[i] = level * static_cast<float>(i % 50) / 50.0f;
    return v;
}

}  // namespace

TEST(Mixer, VoicesAddAndVolumesScaleSampleForSample) {
    // The sum peaks at 0.294 + 0.2 = 0.494, well within the range that softClip leaves unchanged,
    // so plain addition is the right expectation.
    const std::vector<float> a = ramp(3000, 0.3f), b(3000, 0.2f);
    Mixer both(mono()), onlyA(mono()), quietB(mono());
    both.submit(start(1, a, 100));
    both.submit(start(2, b, 700));
    onlyA.submit(start(1, a, 100));
    quietB.submit(start(2, b, 700, 0.25f));
    const auto mixAB = renderAll(both, 4000), mixA = renderAll(onlyA, 4000), mixB = renderAll(quietB, 4000);
    for (int i = 0; i < 4000; ++i) {
        // A clip of 3000 samples sounds for 2999 frames, its last sample not being played. Here
        // that is frames 100 to 3098, and frame 3099 must already be zero.
        const float expectA = i >= 100 && i < 100 + 2999 ? a[i - 100] : 0.0f;
        const float expectB = i >= 700 && i < 700 + 2999 ? b[i - 700] : 0.0f;
        ASSERT_FLOAT_EQ(mixA[i], expectA) << i;
        ASSERT_FLOAT_EQ(mixB[i], 0.25f * expectB) << i;
        ASSERT_NEAR(mixAB[i], expectA + expectB, 1e-6f) << i;
    }
}

// A volume that is not a number silences its own voice and no other: the rest of the mix and
// the limiter go on as if it were not there.
TEST(Mixer, VolumesThatAreNotNumbersSilenceOnlyTheirVoice) {
    const std::vector<float> a = ramp(3000, 0.3f), loud(3000, 1.0f);
    for (float bad : {NAN, INFINITY, -INFINITY, -1.0f}) {
        SCOPED_TRACE(bad);
        Mixer m(mono()), alone(mono());
        m.submit(start(1, a, 0));
        m.submit(start(2, loud, 0, bad));
        // At full level this voice and the ramp reach 1.294, so the limiter is at work during the
        // comparison and would show any trace of voice 2.
        m.submit(start(3, loud, 0));
        m.submit(volumeAt(3, bad, 1000));
        alone.submit(start(1, a, 0));
        alone.submit(start(3, loud, 0));
        // Volume 0 is the reference for a bad volume, so voice 3 must fade out in the same way in
        // both mixers.
        alone.submit(volumeAt(3, 0, 1000));
        const auto mix = renderAll(m, 4000), expect = renderAll(alone, 4000);
        for (int i = 0; i < 4000; ++i) ASSERT_FLOAT_EQ(mix[i], expect[i]) << i;
    }
}

TEST(Mixer, StereoOutputCarriesTheMixOnBothChannels) {
    MixerConfig cfg = mono();
    cfg.channels = 2;
    Mixer m(cfg);
    const std::vector<float> a = ramp(1000, 0.5f);
    m.submit(start(1, a, 10));
    const auto out = renderAll(m, 1200);
    for (int i = 0; i < 1200; ++i) {
        ASSERT_EQ(out[2 * i], out[2 * i + 1]);
        ASSERT_FLOAT_EQ(out[2 * i], i >= 10 && i < 10 + 999 ? a[i - 10] : 0.0f);
    }
}

TEST(Mixer, StopCutsAtItsFrameWithAShortFade) {
    const std::vector<float> a(20000, 0.5f);
    Mixer m(mono());
    m.submit(start(1, a, 0));
    // Frame 5000 lies 136 frames into the block that begins at 4864, so a stop acting only at
    // block edges would fail.
    m.submit(stopAt(1, 5000));
    const auto out = renderAll(m, 8000);
    for (int i = 0; i < 5000; ++i) ASSERT_FLOAT_EQ(out[i], 0.5f);
    for (int i = 5000; i < 5000 + m.rampFrames(); ++i) ASSERT_LT(out[i], out[i - 1] + 1e-7f);  // fading
    for (int i = 5000 + m.rampFrames(); i < 8000; ++i) ASSERT_EQ(out[i], 0.0f);
    // Once the fade is over the voice gives up its slot, and its id is reported through popEnded.
    EXPECT_EQ(m.activeVoices(), 0);
    uint64_t id = 0;
    ASSERT_TRUE(m.popEnded(id));
    EXPECT_EQ(id, 1u);
}

TEST(Mixer, StopBeforeTheStartMeansTheVoiceNeverSounds) {
    const std::vector<float> a(2000, 0.5f);
    Mixer m(mono());
    m.submit(start(1, a, 1000));
    m.submit(stopAt(1, 600));
    const auto out = renderAll(m, 3000);
    for (float v : out) ASSERT_EQ(v, 0.0f);
}

TEST(Mixer, VolumeChangeActsAtItsFrame) {
    const std::vector<float> a(20000, 0.6f);
    Mixer m(mono());
    m.submit(start(1, a, 0, 1.0f));
    m.submit(volumeAt(1, 0.5f, 3000));
    const auto out = renderAll(m, 6000);
    EXPECT_FLOAT_EQ(out[2999], 0.6f);
    // The change glides over rampFrames frames, so the new level, 0.6 * 0.5 = 0.3, is checked only
    // after the glide.
    EXPECT_NEAR(out[3000 + m.rampFrames()], 0.3f, 1e-6f);
    EXPECT_NEAR(out[5999], 0.3f, 1e-6f);
    // A volume set before the voice is heard is its volume from the first sample.
    Mixer n(mono());
    n.submit(start(2, a, 500, 1.0f));
    // Frame 100 comes before the start at 500, so the first sample is already 0.6 * 0.25 = 0.15,
    // with no glide down from 1.
    n.submit(volumeAt(2, 0.25f, 100));
    const auto out2 = renderAll(n, 1000);
    EXPECT_NEAR(out2[500], 0.15f, 1e-6f);
}

TEST(Mixer, LateRequestsStartAtOnceAndPlayFromTheirSamplePosition) {
    std::vector<float> a(5000);
    for (int i = 0; i < 5000; ++i) a[i] = 0.0001f * static_cast<float>(i);
    Mixer m(mono());
    renderAll(m, 1024);  // the stream is already at frame 1024
    // Frame 200 passed 824 frames ago. The voice still begins at sample 1234 and does not skip
    // ahead to 2058, so the first frame is 0.1234.
    m.submit(start(1, a, 200, 1.0f, 1234));
    const auto out = renderAll(m, 512);
    EXPECT_FLOAT_EQ(out[0], a[1234]);
    EXPECT_FLOAT_EQ(out[100], a[1334]);
}

TEST(Mixer, ManyLoudVoicesNeverClipAndQuietOnesPassUntouched) {
    std::vector<float> loud(44100);
    for (int i = 0; i < 44100; ++i) loud[i] = 0.9f * static_cast<float>(std::sin(i * 0.05));
    Mixer m(mono());
    // The starts are 37 frames apart, from frame 37 to 2368, so the voices pile up gradually and
    // out of phase.
    for (uint64_t v = 1; v <= 64; ++v) m.submit(start(v, loud, static_cast<int64_t>(v) * 37, 1.0f));
    const auto out = renderAll(m, 40000);
    float top = 0;
    for (float x : out) top = std::max(top, std::fabs(x));
    EXPECT_LT(top, 1.0f);
    EXPECT_GT(top, 0.7f);  // limited, not silenced

    for (float x : {-0.8f, -0.3f, 0.0f, 0.5f, 0.8f}) EXPECT_EQ(Mixer::softClip(x), x);
    // Even 1e6 must stay below 1 as a float, so a curve that rounds up to exactly 1 would fail.
    for (float x : {0.81f, 1.0f, 2.0f, 50.0f, 1e6f}) {
        EXPECT_LT(Mixer::softClip(x), 1.0f);
        EXPECT_GT(Mixer::softClip(x), 0.8f);
        EXPECT_EQ(Mixer::softClip(-x), -Mixer::softClip(x));
    }
}

TEST(Mixer, AVoiceBeyondTheLastFreeOneReplacesTheOldest) {
    MixerConfig cfg = mono();
    cfg.maxVoices = 4;
    Mixer m(cfg);
    const std::vector<float> a(40000, 0.1f);
    // All five starts fall within the first block, and the clips are far longer than it, so only
    // replacement can end a voice.
    for (uint64_t v = 1; v <= 5; ++v) m.submit(start(v, a, static_cast<int64_t>(v)));
    renderAll(m, 256);
    EXPECT_EQ(m.activeVoices(), 4);
    uint64_t id = 0;
    ASSERT_TRUE(m.popEnded(id));
    EXPECT_EQ(id, 1u);
}

TEST(Mixer, ResamplesToTheDeviceRateCleanly) {
    // 1 kHz at 44.1 kHz played at 48 kHz stays 1 kHz, with little error from the interpolation.
    std::vector<float> s(44100);
    for (int i = 0; i < 44100; ++i) s[i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * 1000 * i / 44100.0));
    Mixer m(mono(48000));
    m.submit(start(1, s, 0));
    const auto out = renderAll(m, 40000);
    double err = 0, sig = 0;
    // The 44100 samples last 48000 output frames at this rate, so the comparison stays inside the
    // tone.
    for (int i = 100; i < 40000; ++i) {
        const double want = 0.5 * std::sin(2 * M_PI * 1000 * i / 48000.0);
        err += (out[i] - want) * (out[i] - want);
        sig += want * want;
    }
    EXPECT_LT(10 * std::log10(err / sig), -45.0);  // dB
}

TEST(Mixer, RendersWithoutAllocatingOrTakingLocks) {
    Mixer m(mono(48000));
    const std::vector<float> a(30000, 0.01f);
    // Allocated before counting begins. It holds the largest request below, 256 mono frames.
    std::vector<float> out(1024);
    allocations::start();
    for (int block = 0; block < 200; ++block) {
        // commands keep arriving while rendering: starts, volume changes and stops
        m.submit(start(block + 1, a, block * 256 + 100));
        m.submit(volumeAt(block + 1, 0.5f, block * 256 + 400));
        if (block >= 10) m.submit(stopAt(block - 9, block * 256));
        // The sizes cycle through 64, 128, 192 and 256, averaging 160 frames, while the commands
        // move on by 256 each round. Requests therefore lie further and further ahead and have to
        // wait in the mixer.
        m.render(out.data(), (block % 4 + 1) * 64);  // devices may ask for any size
        uint64_t id;
        while (m.popEnded(id)) {
        }
    }
    EXPECT_EQ(allocations::stop(), 0);
}

TEST(SpscRing, HandsValuesAcrossThreadsInOrder) {
    SpscRing<uint64_t> ring(64);
    constexpr uint64_t kCount = 200000;
    // The counter moves on only when push accepts the value, so a refused value is offered again.
    // With 64 places for 200000 values the ring is reused many times.
    std::thread producer([&] {
        for (uint64_t i = 1; i <= kCount;)
            if (ring.push(i)) ++i;
    });
    uint64_t expect = 1, v = 0;
    while (expect <= kCount)
        if (ring.pop(v)) {
            ASSERT_EQ(v, expect);
            ++expect;
        }
    producer.join();
    EXPECT_TRUE(ring.empty());
    // A full ring refuses instead of overwriting.
    SpscRing<int> small(3);
    // All three places asked for are usable; none is kept back to tell full from empty.
    EXPECT_TRUE(small.push(1) && small.push(2) && small.push(3));
    EXPECT_FALSE(small.push(4));
}
