// Stage select on the title scene: a frame while the carousel turns without a pause (four cards
// with their thumbnails and flips, the five polygons' turn, the step's card building and
// destroying), headless; and a frame of the decide effect at its height (bloom and depth of field
// over the whole view) drawn by the software renderer at 1920x1080.
#include <benchmark/benchmark.h>

#include "data/SaveKeys.h"
#include "engine/World.h"
#include "newTitleController.h"
#include "platform/headless/HeadlessBackend.h"
#include "bench/support/StageSelect.h"
#include "support/Harness.h"

namespace {

}  // namespace

static void BM_StageSelectFrameWhileTheCarouselTurns(benchmark::State& state) {
    harness::Harness h(3);
    newTitleController& tc = bench::openStageSelect(h);
    int steps = 0;
    for (auto _ : state) {
        // A new step as soon as the last one ends, to the right and back again now and then.
        if (!tc.is_dontpush) (steps++ / 6) % 2 == 0 ? tc.push_right() : tc.push_left();
        h.frame(1.0f / 60);
    }
    state.counters["steps"] = steps;
    state.counters["objects"] = static_cast<double>(engine::World::get().objectCount());
}
BENCHMARK(BM_StageSelectFrameWhileTheCarouselTurns)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

namespace {

// Draws stage select at rest, or the decide effect near its height (bloom and blur close to
// their peak, the black cover on its way), at 1920x1080.
void drawStageSelect(benchmark::State& state, bool decide) {
    harness::Harness h(3);
    static platform::HeadlessBackend backend(1920, 1080);
    if (!backend.ok()) {
        state.SkipWithError(backend.error().c_str());
        return;
    }
    newTitleController& tc = bench::openStageSelect(h);
    h.advance(1.0);
    if (decide) {
        tc.push_play_from_beggining();
        h.advance(0.9);
    }
    backend.render();
    for (auto _ : state) backend.render();
    state.counters["post_processed"] = backend.lastPostProcessed();
    state.counters["draw_calls"] = backend.drawCalls();
    state.counters["meshes_filled"] = backend.meshesRasterised();
    state.counters["texts_composed"] = backend.textsComposed();
}

}  // namespace

static void BM_DrawStageSelectFrame(benchmark::State& state) {
    drawStageSelect(state, false);
}
BENCHMARK(BM_DrawStageSelectFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_DrawDecideEffectFrame(benchmark::State& state) {
    drawStageSelect(state, true);
}
BENCHMARK(BM_DrawDecideEffectFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
