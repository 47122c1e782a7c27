// Frame cost of the object world and the tween library, and the tag lookup every shape makes
// each frame.
#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/World.h"

using namespace engine;

namespace {
struct Spinner : ComponentT<Spinner> {
    float angle = 0;
    void Update() override {
        angle += Time::deltaTime() * 90;
        transform()->setLocalEulerAngles({0, 0, angle});
    }
};

void buildWorld(int objects, int tweens) {
    World::reset();
    Debug::setQuiet(true);
    World& w = World::get();
    for (int i = 0; i < objects; ++i) {
        GameObject* g = w.create("obj" + std::to_string(i));
        g->AddComponent<Spinner>();
        if (i == objects - 1) g->setTag("GameController");
        else if (i % 3 == 0) g->setTag("Line");
    }
    auto all = w.allObjects();
    for (int i = 0; i < tweens; ++i) {
        auto t = Tweens::moveLocalX(all[static_cast<size_t>(i) % all.size()]->transform(), 5.0f, 2.0f);
        t->setLoops(-1, LoopType::Yoyo);
    }
    w.step(1.0f / 60, {});  // first frames
}
}  // namespace

// 1,000 active objects, each with one updating component, and 1,000 running tweens.
static void BM_FrameStep(benchmark::State& state) {
    buildWorld(1000, 1000);
    InputState input;
    for (auto _ : state) World::get().step(1.0f / 60, input);
    World::reset();
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The object tagged "GameController" among 1,000 objects.
static void BM_FindWithTag(benchmark::State& state) {
    buildWorld(1000, 0);
    for (auto _ : state) benchmark::DoNotOptimize(FindWithTag("GameController"));
    World::reset();
}
BENCHMARK(BM_FindWithTag)->Repetitions(5)->ReportAggregatesOnly(true);
