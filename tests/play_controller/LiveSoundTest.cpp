// What a player hears through the live sound path: the game scene plays a song into the stream
// output on a simulated sound device whose callbacks come late, while the frames come at uneven
// times. Every onset in the rendered sound must sit on its musical time, plus the output's
// constant latency, within a millisecond.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "SELoader.h"
#include "audio/AudioTestUtil.h"
#include "platform/audio/StreamOutput.h"

using namespace engine;
using platform::audio::MixerConfig;
using platform::audio::StreamOutput;

namespace {

struct LiveCase {
    int song;
    int fps;
    int buffer;
};

void PrintTo(const LiveCase& c, std::ostream* os) {
    *os << "song " << c.song << " at " << c.fps << " fps, buffers of " << c.buffer;
}

std::string caseName(const testing::TestParamInfo<LiveCase>& info) {
    return "Song" + std::to_string(info.param.song) + "At" + std::to_string(info.param.fps) + "FpsBuffer" +
           std::to_string(info.param.buffer);
}

constexpr int kRate = 48000;
constexpr double kSeconds = 60.0;
constexpr double kCompareUntil = 59.95;  // no onset of either song lies near it

// Every sound of the loader becomes a 2 ms burst, so that onsets stand apart in the mix.
void useBursts(SELoader& loader) {
    const AudioClip burst = audiotest::burst("burst", 1.0f, 88);
    for (AudioClip& c : loader.beat) c = burst;
    for (AudioClip& c : loader.drums) c = burst;
}

// The musical times (seconds of the measure clock) at which the song's first stages sound: every
// vertex of every shape and the measure click from the second measure on.
std::vector<double> idealOnsets(const SongDate& song, double L, double until) {
    std::vector<double> t;
    const double stageLength = song.小節数 * L;
    for (size_t s = 0; s < song.rhythm.size() && s * stageLength < until; ++s) {
        for (int m = 0; m < song.小節数; ++m) {
            const double measure = s * stageLength + m * L;
            if (measure > 0) t.push_back(measure);
            for (const c_shape& shape : song.rhythm[s].shape) {
                EXPECT_FALSE(shape.backbeat);
                EXPECT_EQ(shape.rest.restCount(), 0);
                for (int k = 0; k < shape.Count; ++k) t.push_back(measure + k * L / shape.Count);
            }
        }
    }
    std::sort(t.begin(), t.end());
    // Sounds that fall together are one onset.
    std::vector<double> out;
    for (double x : t)
        if (x < until && (out.empty() || x - out.back() > 0.002)) out.push_back(x);
    return out;
}

}  // namespace

class LiveSoundTest : public GameSceneTest, public testing::WithParamInterface<LiveCase> {};

TEST_P(LiveSoundTest, OnsetsSitOnTheirMusicalTimesPlusTheConstantLatency) {
    const LiveCase c = GetParam();
    std::mt19937 rng(static_cast<unsigned>(c.song * 1000 + c.fps * 10 + c.buffer));
    std::uniform_real_distribution<double> frameSpread(0.9, 1.1), intoFrame(0.0, 0.004),
        callbackLate(0.0, 0.002), unit(0.0, 1.0);
    const double bufferSeconds = static_cast<double>(c.buffer) / kRate;

    // The machine's clock; the device started half a second before the game's first frame.
    double wall = 100.0;
    const double streamStart = wall - 0.5;
    MixerConfig cfg;
    cfg.sampleRate = kRate;
    cfg.channels = 1;
    cfg.maxBlockFrames = std::max(2048, c.buffer);
    StreamOutput out(cfg, c.buffer, -1, [&] { return wall; });
    engine::setAudioOutput(&out);
    World::get().setClockPhase([&] { out.beginFrame(); });

    std::vector<float> pcm(static_cast<size_t>((kSeconds + 3.0) * kRate) + 2 * c.buffer, 0.0f);
    int64_t rendered = 0;
    int64_t callbacks = 0;
    // Runs every device callback due by `until`: each is somewhat late, a few of them much later.
    auto runCallbacks = [&](double until) {
        for (;;) {
            const double due = streamStart + static_cast<double>(callbacks) * bufferSeconds;
            double late = callbackLate(rng);
            if (unit(rng) < 0.05) late += 0.5 * bufferSeconds * unit(rng);
            if (due + late > until || static_cast<size_t>(rendered + c.buffer) > pcm.size()) return;
            wall = due + late;
            out.render(pcm.data() + rendered, c.buffer);
            rendered += c.buffer;
            ++callbacks;
        }
    };
    double frameStart = wall;
    auto frame = [&] {
        const float dt = static_cast<float>(frameSpread(rng) / c.fps);
        frameStart += dt;
        const double callAt = frameStart + intoFrame(rng);
        runCallbacks(callAt);
        wall = callAt;
        h->frame(dt);
    };

    // A second of frames before the game scene, as the title screens would give.
    while (World::get().unscaledTime() < 1.0) frame();
    const double gameZero = World::get().unscaledTime();  // the measure clock's zero
    SaveKeys::save(SaveKeys::SongDateNum, c.song);
    SaveKeys::save(SaveKeys::isはじめから, true);
    World::get().loadScene("Game");
    World::get().flushSceneLoad();
    GameObject* se = FindWithTag(SELoader::kTag);
    ASSERT_NE(se, nullptr);
    useBursts(*se->GetComponent<SELoader>());
    frame();
    noDamage();
    const double L = 60 / gc().BPM;
    const SongDate song = *gc().ThisSongDate;
    while (World::get().unscaledTime() - gameZero < kSeconds) frame();
    runCallbacks(wall + 1.0);
    World::get().setClockPhase({});
    engine::setAudioOutput(nullptr);

    const std::vector<double> ideal = idealOnsets(song, L, kCompareUntil);
    // The mix starts each sound this long after its moment; the device's path comes on top.
    const double latency = static_cast<double>(out.latencyFrames()) / kRate;
    EXPECT_GT(latency, StreamOutput::kSlowFrame);
    EXPECT_NEAR(out.latency() - latency, 2.0 * c.buffer / kRate, 1e-9);
    // Output frame f is heard at streamStart + f / rate on the machine's clock; unscaled time u is
    // the machine's time 100 + u.
    auto heardAt = [&](int frame) {
        return streamStart + static_cast<double>(frame) / kRate - 100.0 - gameZero;
    };
    std::vector<double> heard;
    pcm.resize(static_cast<size_t>(rendered));
    for (int f : audiotest::onsets(pcm, 0.02f, kRate / 50)) {
        const double t = heardAt(f) - latency;
        if (t < kCompareUntil) heard.push_back(t);
    }
    ASSERT_EQ(heard.size(), ideal.size());
    double worst = 0;
    for (size_t i = 0; i < ideal.size(); ++i) {
        worst = std::max(worst, std::abs(heard[i] - ideal[i]));
        ASSERT_NEAR(heard[i], ideal[i], 0.001) << "onset " << i << " of " << ideal.size();
    }
    RecordProperty("worst_error_us", static_cast<int>(std::lround(worst * 1e6)));
}

INSTANTIATE_TEST_SUITE_P(Songs, LiveSoundTest,
                         testing::Values(LiveCase{0, 30, 256}, LiveCase{0, 60, 256}, LiveCase{0, 144, 256},
                                         LiveCase{0, 30, 1024}, LiveCase{0, 60, 1024}, LiveCase{0, 144, 1024},
                                         LiveCase{0, 30, 4096}, LiveCase{0, 60, 4096}, LiveCase{0, 144, 4096},
                                         LiveCase{11, 30, 256}, LiveCase{11, 60, 256}, LiveCase{11, 144, 256},
                                         LiveCase{11, 30, 1024}, LiveCase{11, 60, 1024},
                                         LiveCase{11, 144, 1024}, LiveCase{11, 30, 4096},
                                         LiveCase{11, 60, 4096}, LiveCase{11, 144, 4096}),
                         caseName);
