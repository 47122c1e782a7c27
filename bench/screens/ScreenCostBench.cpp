// What a frame of each main screen costs the machine, in a 1920x1080 window as the game draws
// it: the world's step, the drawing and the present, on the game's CPU path (SDL's software
// renderer with the game's own effects) and on SDL's OpenGL renderer (on a machine without a
// graphics card, OpenGL on a software rasteriser). Frames that would draw the last picture again
// are left undrawn, as in the game (the end screen also once drawn every frame, for comparison). The time of a frame is the wall time; `cpu_ms` is the whole
// process's CPU time a frame (the rasteriser's and the effects' worker threads included) and
// `cores_at_60fps` what that comes to at 60 frames a second. Needs a display (run it under
// xvfb-run); the machine's load changes the figures, so note it beside them.
//
//   xvfb-run -s "-screen 0 1920x1080x24" build/bench/screens/screen_cost_bench
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "GameController.h"
#include "data/SaveKeys.h"
#include "engine/World.h"
#include "newTitleController.h"
#include "platform/sdl/SceneRenderer.h"
#include "bench/support/StageSelect.h"
#include "support/Harness.h"

namespace {

enum class Screen { Title, StageSelectTurning, GameWithPostProcessing, GameOverWithRanking, TrainingEditor };

double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A window with the named SDL renderer and the game's scene renderer on it.
struct Window {
    SDL_Window* win = nullptr;
    SDL_Renderer* ren = nullptr;
    std::unique_ptr<platform::SceneRenderer> scene;
    std::string error;

    Window(const char* driver, bool skipUnchanged) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the game's window
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display: ") + SDL_GetError();
            return;
        }
        const bool gl = std::strcmp(driver, "software") != 0;
        win = SDL_CreateWindow("screen cost", 0, 0, 1920, 1080, gl ? SDL_WINDOW_OPENGL : 0);
        int index = -1;
        for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, driver) == 0) index = i;
        }
        if (win && index >= 0) ren = SDL_CreateRenderer(win, index, SDL_RENDERER_TARGETTEXTURE);
        if (!ren) {
            error = std::string("no ") + driver + " renderer: " + SDL_GetError();
            return;
        }
        scene = std::make_unique<platform::SceneRenderer>(ren);
        if (!scene->init(error)) return;
        scene->setSkipUnchanged(skipUnchanged);
        error.clear();
    }
    ~Window() {
        scene.reset();
        if (ren) SDL_DestroyRenderer(ren);
        if (win) SDL_DestroyWindow(win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool draw() {
        const bool drawn = scene->render(1920, 1080);
        if (drawn) SDL_RenderPresent(ren);
        return drawn;
    }
};

void screenFrame(benchmark::State& state, Screen screen, const char* driver, bool skipUnchanged = true) {
    Window w(driver, skipUnchanged);
    if (!w.error.empty()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    harness::Harness h(7);
    h.setScreenSize({1920, 1080});
    newTitleController* title = nullptr;
    switch (screen) {
        case Screen::Title:
            h.open("newTitle");
            h.advance(4.0);
            break;
        case Screen::StageSelectTurning:
            title = &bench::openStageSelect(h);
            break;
        case Screen::GameWithPostProcessing:
            // Song 11 never ends; past its practice measures the play field blooms.
            SaveKeys::save(SaveKeys::SongDateNum, 11);
            SaveKeys::save(SaveKeys::isはじめから, true);
            h.open("Game");
            h.advance(12.0);
            break;
        case Screen::GameOverWithRanking:
            // Song 4 ends at its first miss; the player lets it pass and the end screen holds.
            SaveKeys::save(SaveKeys::SongDateNum, 4);
            SaveKeys::save(SaveKeys::isはじめから, true);
            h.open("Game");
            if (!h.runUntil([] { return engine::World::get().timeScale() == 0; }, 60)) {
                state.SkipWithError("song 4 never reached its game-over screen");
                return;
            }
            h.advance(3.0);
            break;
        case Screen::TrainingEditor:
            SaveKeys::save(SaveKeys::isTraining, true);
            for (int i = 0; i < 5; ++i) SaveKeys::save(SaveKeys::SetBeat, i, 7 + 2 * i);
            h.open("Game");
            h.advance(6.0);
            break;
    }
    for (int i = 0; i < 10; ++i) {  // the first frames rasterise the glyphs and meshes
        h.frame(1.0f / 60);
        w.draw();
    }
    int steps = 0, drawn = 0;
    const double cpu0 = processCpuSeconds();
    for (auto _ : state) {
        if (title && !title->is_dontpush) (steps++ / 6) % 2 == 0 ? title->push_right() : title->push_left();
        h.frame(1.0f / 60);
        drawn += w.draw();
    }
    const double cpuMs = (processCpuSeconds() - cpu0) * 1000 / static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = cpuMs;
    state.counters["cores_at_60fps"] = cpuMs * 60 / 1000;
    state.counters["drawn"] = static_cast<double>(drawn) / static_cast<double>(state.iterations());
    state.counters["post_processed"] = w.scene->stats().postProcessed;
}

}  // namespace

#define SCREEN_COST(screen)                                                                                \
    BENCHMARK_CAPTURE(screenFrame, screen##_cpu_path, Screen::screen, "software")                          \
        ->Unit(benchmark::kMillisecond)                                                                    \
        ->UseRealTime();                                                                                   \
    BENCHMARK_CAPTURE(screenFrame, screen##_opengl, Screen::screen, "opengl")                              \
        ->Unit(benchmark::kMillisecond)                                                                    \
        ->UseRealTime()

SCREEN_COST(Title);
SCREEN_COST(StageSelectTurning);
SCREEN_COST(GameWithPostProcessing);
SCREEN_COST(GameOverWithRanking);
SCREEN_COST(TrainingEditor);
// The end screen drawn every frame all the same: what a still screen cost before it was left undrawn.
BENCHMARK_CAPTURE(screenFrame, GameOverWithRanking_cpu_path_redrawn, Screen::GameOverWithRanking, "software", false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(screenFrame, GameOverWithRanking_opengl_redrawn, Screen::GameOverWithRanking, "opengl", false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
