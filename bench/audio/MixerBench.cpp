// The audio thread's work per device buffer, and the start-up cost of the sound bank.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/SoundBank.h"
#include "platform/audio/Mixer.h"

using platform::audio::MixCommand;
using platform::audio::Mixer;
using platform::audio::MixerConfig;

namespace {

// 256 frames with 32 voices sounding, at the device rate given (48 kHz resamples, 44.1 kHz not).
void BM_Mix256Frames32Voices(benchmark::State& state) {
    MixerConfig cfg;
    cfg.sampleRate = static_cast<int>(state.range(0));
    cfg.channels = 2;
    Mixer mixer(cfg);
    std::vector<float> clip(10 * 44100);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
    for (float& s : clip) s = noise(rng);
    std::vector<float> out(256 * 2);
    uint64_t nextVoice = 1;
    auto startAll = [&] {
        for (int v = 0; v < 32; ++v) {
            MixCommand c;
            c.kind = MixCommand::Kind::Start;
            c.voice = nextVoice++;
            c.data = clip.data();
            c.length = static_cast<int32_t>(clip.size());
            c.from = v * 1000;
            c.volume = 0.5f;
            c.atFrame = 0;
            mixer.submit(c);
        }
    };
    startAll();
    mixer.render(out.data(), 256);
    int64_t blocks = 0;
    for (auto _ : state) {
        // The voices last 10 s: every 1000 buffers (5.3 s) they are replaced, so 32 keep sounding.
        if (++blocks % 1000 == 0) {
            for (uint64_t id = nextVoice - 32; id < nextVoice; ++id) {
                MixCommand stop;
                stop.kind = MixCommand::Kind::Stop;
                stop.voice = id;
                mixer.submit(stop);
            }
            startAll();
        }
        mixer.render(out.data(), 256);
        benchmark::DoNotOptimize(out.data());
        uint64_t ended;
        while (mixer.popEnded(ended)) {
        }
    }
    state.SetItemsProcessed(state.iterations() * 256 * 32);
}
BENCHMARK(BM_Mix256Frames32Voices)->Arg(48000)->Arg(44100)->Repetitions(9)->ReportAggregatesOnly(true);

// Making every clip of the bank, as the game does once at start-up.
void BM_SynthesiseSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        engine::SoundBank bank = engine::SoundBank::synthesise();
        benchmark::DoNotOptimize(bank.drums.data());
    }
}
BENCHMARK(BM_SynthesiseSoundBank)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
