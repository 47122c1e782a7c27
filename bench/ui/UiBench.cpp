// Building and drawing a game-like frame with the software renderer at 1920x1080: five
// polygons of 31 vertices with their markers, 40 text labels and 20 widgets.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/render/BackgroundQuad.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "platform/headless/HeadlessBackend.h"

using namespace engine;
namespace c = engine::ui::controls;

namespace {

// Built on the first call and shared by every benchmark in this program, so its counters and
// whatever it keeps between frames carry over from one benchmark to the next. That is why
// drawFrame() compares the glyph counter before and after instead of reading it alone.
platform::HeadlessBackend& backend() {
    static platform::HeadlessBackend b(1920, 1080);
    return b;
}

// Borrowed pointers to objects of the World. build() resets the World before making new ones, so a
// Frame must not be stepped once a later build() or World::reset() has run.
struct Frame {
    std::vector<GameObject*> markers;
    std::vector<ui::Text*> labels;
};

// `post`: 0 none, 1 the play field's bloom alone, 2 bloom with depth of field (the game-over look).
Frame build(bool background, int post) {
    // Benchmarks share one process and one World, so leftovers of the last build go first;
    // otherwise the objects would pile up and each build would draw more than the one before.
    World::reset();
    ui::EventSystem::get().reset();
    ui::installEventSystem();
    World& w = World::get();
    Frame f;
    GameObject* cam = w.create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;
    if (background) {
        auto* bq = w.create("Background")->AddComponent<BackgroundQuad>();
        bq->style = 2;
        // The float divisor matters: 13 / 255 in integers would be 0 and the blue would be lost.
        bq->material.setColor("_Color1", {0, 0, 13 / 255.0f, 1});
        bq->material.setColor("_Color2", {0, 0, 30 / 255.0f, 1});
    }
    if (post == 1) {
        auto* v = w.create("Volume")->AddComponent<PostProcessVolume>();
        v->bloom.intensity = 3;
    } else if (post == 2) {
        auto* v = w.create("Volume")->AddComponent<PostProcessVolume>();
        v->bloom.intensity = 16;
        v->depthOfField.enabled = true;
        v->depthOfField.aperture = 4;
    }
    // Five 31-gons side by side, each with a marker (a dot with a glow child) and a key label.
    auto* play = c::worldCanvas("Play Canvas", {17.78f, 10});
    const char* keys[] = {"Z", "X", "C", "V", "B"};
    for (int i = 0; i < 5; ++i) {
        GameObject* shape = w.create("Shape");
        // Centres at x = -6.4, -3.2, 0, 3.2 and 6.4. With a radius of 1.3 each shape is 2.6 wide,
        // which leaves 0.6 between neighbours.
        shape->transform().setPosition({-6.4f + 3.2f * static_cast<float>(i), 0.5f, 0});
        auto* lr = shape->AddComponent<LineRenderer>();
        for (int k = 0; k < 31; ++k) {
            // Starts a quarter turn up, at the top, and goes clockwise: k = 0 gives (0, 1.3).
            float a = (0.25f - static_cast<float>(k) / 31) * 2 * kPi;
            lr->positions.push_back({1.3f * std::cos(a), 1.3f * std::sin(a), 0});
        }
        // Joins vertex 30 back to vertex 0, so the first point is not pushed a second time.
        lr->loop = true;
        lr->setWidth(0.05f);
        Color col = Color::lerp({0.4f, 0.9f, 1, 0.7f}, {1, 0.5f, 0.8f, 0.7f}, static_cast<float>(i) / 4);
        lr->setColors(col, col);
        // A child of the shape, so step() can move it in coordinates relative to the shape's
        // centre; the glow hangs below it in turn and follows without being moved itself.
        GameObject* hero = w.create("Hero", &shape->transform());
        auto* dot = hero->AddComponent<SpriteRenderer>();
        dot->sprite = Sprites::Dot;
        dot->size = {0.3f, 0.3f};
        dot->sortingOrder = 1;
        auto* halo = w.create("Glow", &hero->transform())->AddComponent<SpriteRenderer>();
        halo->sprite = Sprites::Glow;
        halo->size = {0.8f, 0.8f};
        halo->color = {1, 1, 1, 0.4f};
        f.markers.push_back(hero);
        auto* key = c::text(&play->gameObject()->transform(), "Key", std::string("PRESS ") + keys[i], 5, {40, 8},
                            {0, 0});
        // The 40 by 8 text box shrinks to 4 by 0.8 in its parent's units.
        key->gameObject()->transform().setLocalScale({0.1f, 0.1f, 0.1f});
        // Same x as the shape; the shape's lowest reach is 0.5 - 1.3 = -0.8, so the key's centre
        // lies 0.5 under it.
        key->gameObject()->transform().setPosition({-6.4f + 3.2f * static_cast<float>(i), -1.3f, 0});
        f.labels.push_back(key);
    }
    // Screen texts: captions, counters, the result lines (40 labels in all with the keys).
    auto* canvas = c::screenCanvas("Canvas");
    Transform* root = &canvas->gameObject()->transform();
    for (int i = 0; i < 35; ++i) {
        char buf[160];
        // Three kinds of text take turns: Japanese, plain counters, and rich text with size and
        // colour tags.
        if (i % 3 == 0) std::snprintf(buf, sizeof buf, "%d小節　ポリリズム 3:4:5", 10 + i);
        else if (i % 3 == 1) std::snprintf(buf, sizeof buf, "Good: %d　 Bad: %d", 100 + i, i);
        else std::snprintf(buf, sizeof buf, "Accuracy %d.%02d <size=24><color=#FF94FA>NEW RECORD</color></size>", 90 + i % 10, i);
        // Five columns and seven rows, filled row by row; i / 5 is an integer division on purpose.
        // For i = 7 that is column 2, row 1, at (0, 440).
        float x = -700 + 350.0f * static_cast<float>(i % 5), y = 480 - 40.0f * static_cast<float>(i / 5);
        f.labels.push_back(c::text(root, "Label", buf, 26 + static_cast<float>(i % 4) * 4, {340, 40}, {x, y}, ui::TextAnchor::MiddleLeft));
    }
    // Twenty widgets along the bottom.
    Transform* bar = &c::panel(root, "Settings", {1800, 360}, {0, -340})->gameObject()->transform();
    // These loops make 6 + 4 + 4 + 3 + 2 = 19 widgets on the panel; the scroll view, placed on the
    // canvas itself, is the twentieth.
    for (int i = 0; i < 6; ++i) c::button(bar, "Button", i % 2 ? "Retry" : "ホーム", {260, 70}, {-750 + 300.0f * static_cast<float>(i), 120});
    for (int i = 0; i < 4; ++i) c::toggle(bar, "Toggle", "ドラム", {260, 50}, {-750 + 300.0f * static_cast<float>(i), 30}, i % 2 == 0);
    for (int i = 0; i < 4; ++i) c::slider(bar, "Slider", {380, 40}, {-650 + 440.0f * static_cast<float>(i), -50}, -10, 10, 0, true);
    for (int i = 0; i < 3; ++i) c::dropdown(bar, "Beat", {"なし", "2拍子", "3拍子", "4拍子"}, {300, 64}, {-700 + 340.0f * static_cast<float>(i), -130});
    for (int i = 0; i < 2; ++i) c::inputField(bar, "Name", "Name", {300, 64}, {340 + 340.0f * static_cast<float>(i), -130})->setTextWithoutNotify("Player");
    auto* scroll = c::scrollView(root, "Ranking", {380, 200}, {700, 250}, 600);
    for (int i = 0; i < 4; ++i) {
        auto* row = c::text(&scroll->content->gameObject()->transform(), "Row", std::to_string(i + 1) + "位 Player", 26, {340, 48}, {0, 0});
        auto* rt = row->gameObject()->GetComponent<ui::RectTransform>();
        // Anchored to the top centre of the content, so the offsets below count down from its
        // upper edge: -24, -72, -120 and -168 for rows 48 high.
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->setAnchoredPosition({0, -24 - 48.0f * static_cast<float>(i)});
    }
    return f;
}

// One frame of the game: the world steps (markers run round their shapes), then it is drawn.
void step(Frame& f, int n) {
    for (size_t i = 0; i < f.markers.size(); ++i) {
        // One clockwise lap takes 120 frames, and each marker runs a tenth of a lap ahead of the
        // one before. At n = 30 the first marker has done a quarter lap and stands at (1.3, 0).
        float a = (0.25f - static_cast<float>(n % 120) / 120 - static_cast<float>(i) * 0.1f) * 2 * kPi;
        // The small negative z brings the marker nearer to the camera, which stands at z = -10,
        // than the line it runs on.
        f.markers[i]->transform().setLocalPosition({1.3f * std::cos(a), 1.3f * std::sin(a), -0.1f});
    }
    backend().frame();
    backend().render();
}

void drawFrame(benchmark::State& state, bool background, int post) {
    if (!backend().ok()) {
        state.SkipWithError(backend().error().c_str());
        return;
    }
    Frame f = build(background, post);
    int n = 0;
    for (int i = 0; i < 3; ++i) step(f, n++);  // the first frames rasterise the glyphs
    // Taken after the warm-up frames, so the difference below covers the timed frames alone.
    uint64_t before = backend().glyphsRasterised();
    for (auto _ : state) step(f, n++);
    uint64_t unchanged = backend().glyphsRasterised() - before;
    state.counters["glyphs_rasterised_per_frame"] = benchmark::Counter(static_cast<double>(unchanged) / static_cast<double>(state.iterations()));
    state.counters["draw_calls"] = backend().drawCalls();
    state.counters["meshes_filled"] = backend().meshesRasterised();
    state.counters["texts_composed"] = backend().textsComposed();
    // Only the markers move between timed frames, so the glyphs of the first frames must serve all
    // later ones. A single new one turns the result into an error, since the times would then
    // include glyph work.
    if (unchanged != 0) state.SkipWithError("a frame with unchanged texts rasterised glyphs");
    World::reset();
}

}  // namespace

static void BM_DrawGameFrame(benchmark::State& state) {
    drawFrame(state, false, 0);
}
// Only the console is limited to the aggregates; a results file still gets every repetition.
BENCHMARK(BM_DrawGameFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// Differs from the plain frame by the background quad alone, so the gap between the two times is
// the quad's cost.
static void BM_DrawGameFrameWithBackground(benchmark::State& state) {
    drawFrame(state, true, 0);
}
BENCHMARK(BM_DrawGameFrameWithBackground)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// The play field after the practice measures: background and bloom.
static void BM_DrawGameFrameWithBloom(benchmark::State& state) {
    drawFrame(state, true, 1);
}
BENCHMARK(BM_DrawGameFrameWithBloom)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

// Bloom at intensity 16 together with depth of field, over the same background as the bloom
// benchmark.
static void BM_DrawGameFrameWithPostProcessing(benchmark::State& state) {
    drawFrame(state, true, 2);
}
BENCHMARK(BM_DrawGameFrameWithPostProcessing)->Unit(benchmark::kMillisecond)->Repetitions(3)->DisplayAggregatesOnly(true);

// Building the frame's objects from nothing, then drawing it once.
static void BM_BuildAndDrawGameFrame(benchmark::State& state) {
    if (!backend().ok()) {
        state.SkipWithError(backend().error().c_str());
        return;
    }
    {
        // An untimed round first, so that the glyphs are already rasterised when the clock starts.
        // Its objects stay in the World until the first timed build() clears them.
        Frame warm = build(false, 0);
        step(warm, 0);
    }
    for (auto _ : state) {
        // build() begins by resetting the World, so each iteration also pays for clearing away the
        // objects of the one before.
        Frame f = build(false, 0);
        step(f, 0);
    }
    World::reset();
}
BENCHMARK(BM_BuildAndDrawGameFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
