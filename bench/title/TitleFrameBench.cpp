// One frame of the title scene, headless: the five turning title polygons with their markers and
// vertex sounds, the title buttons placed on the 12-gon and the key-capture step.
#include <benchmark/benchmark.h>

#include "engine/World.h"
#include "support/Harness.h"

static void BM_TitleFrameFivePolygons(benchmark::State& state) {
    harness::Harness h(7);
    h.open("newTitle");
    // A few seconds in, every marker has sounded some vertices and the voices come and go.
    h.advance(4.0);
    for (auto _ : state) h.frame(1.0f / 60);
    state.counters["objects"] = static_cast<double>(engine::World::get().objectCount());
    state.counters["voices"] = static_cast<double>(engine::FindGameObjectsWithTag("OneShot").size());
}
BENCHMARK(BM_TitleFrameFivePolygons)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
