// One frame of the game scene at the training maximum: five 31-vertex shapes with their markers,
// vertex sounds (voices), judgement marks of the unpressed vertices and their tweens, headless.
#include <benchmark/benchmark.h>

#include "GameController.h"
#include "SaveKeys.h"
#include "engine/World.h"
#include "support/Harness.h"

static void BM_GameFrameFiveShapesOf31(benchmark::State& state) {
    harness::Harness h(7);
    SaveKeys::save(SaveKeys::isTraining, true);
    for (int i = 0; i < 5; ++i) SaveKeys::save(SaveKeys::SetBeat, i, 31);
    h.open("Game");
    // Settle into the steady state: voices and marks come and go every frame.
    h.advance(6.0);
    for (auto _ : state) h.frame(1.0f / 60);
    state.counters["objects"] = static_cast<double>(engine::World::get().objectCount());
    state.counters["tweens"] = static_cast<double>(engine::World::get().tweens().activeCount());
    state.counters["voices"] = static_cast<double>(engine::FindGameObjectsWithTag("OneShot").size());
}
BENCHMARK(BM_GameFrameFiveShapesOf31)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
