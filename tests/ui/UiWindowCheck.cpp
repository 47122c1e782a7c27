// The window test: opens a real window (under xvfb-run in the test run), draws the showcase
// scene, clicks its button and presses a key through SDL's own event queue, saves a screenshot
// to the artifacts folder and checks the expected colours at known places.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Showcase.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "platform/sdl/Capture.h"
#include "platform/sdl/SdlBackend.h"

using namespace engine;

namespace {
// Counts the frames in which Z goes down, not those in which it is held, so one press that lasts
// several frames must leave zDown at 1.
struct KeyWatch : ComponentT<KeyWatch> {
    int zDown = 0;
    void Update() override { zDown += World::get().input().GetKeyDown('z') ? 1 : 0; }
};
}  // namespace

int main(int argc, char** argv) {
    std::string outDir = argc > 1 ? argv[1] : "artifacts";
    // An empty string means a display can be used. Testing this first ends the run before any
    // window is opened.
    std::string problem = platform::displayProblem();
    if (!problem.empty()) {
        std::fprintf(stderr, "gyrelune: %s\n", problem.c_str());
        return 1;
    }
    Debug::setQuiet(true);
    World::reset();
    ui::installEventSystem();
    platform::WindowOptions opts;
    opts.width = 1600;
    opts.height = 900;
    opts.vsync = false;
    opts.title = "Gyrelune UI check";
    platform::SdlBackend backend(opts);
    if (!backend.ok()) {
        std::fprintf(stderr, "ui window: %s\n", backend.error().c_str());
        return 1;
    }
    showcase::Scene scene;
    showcase::build(scene);
    auto* watch = World::get().create("Key watch")->AddComponent<KeyWatch>();
    // Runs one frame: input from SDL's queue goes into a fresh InputState, the world steps by a
    // fixed 1/60 s whatever the real time, then the picture is shown. When poll returns false,
    // neither the step nor the present happens.
    auto frame = [&] {
        InputState s;
        if (!backend.poll(s)) return false;
        World::get().step(1.0f / 60, s);
        backend.present();
        return true;
    };
    for (int i = 0; i < 5; ++i) frame();

    // A click on the button and a key press, as SDL reports them.
    std::vector<std::string> fails;
    Vec2 px = backend.pixelSize();
    Vec2 c;
    if (!ui::screenCenter(*scene.button, px, c)) fails.push_back("button not on screen");
    // SDL reports the mouse in window units from the top left, while c is in pixels from the
    // bottom left, hence the scale and the flip of y. With 3200x1800 pixels in a 1600x900 window,
    // c = (1600, 600) becomes (800, 600).
    float sx = static_cast<float>(opts.width) / px.x, sy = static_cast<float>(opts.height) / px.y;
    int wx = static_cast<int>(c.x * sx), wy = static_cast<int>((px.y - c.y) * sy);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = wx;
    e.motion.y = wy;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = wx;
    e.button.y = wy;
    SDL_PushEvent(&e);
    // Press and release go into separate frames, so the world sees the button held before it is
    // let go.
    frame();
    // The event keeps the button and position of the press, so the release lands on the same spot
    // and makes a click.
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    frame();
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_z;
    e.key.keysym.scancode = SDL_SCANCODE_Z;
    SDL_PushEvent(&e);
    frame();
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    for (int i = 0; i < 3; ++i) frame();
    if (scene.clicks != 1) fails.push_back("button clicks: " + std::to_string(scene.clicks));
    if (watch->zDown != 1) fails.push_back("Z went down " + std::to_string(watch->zDown) + " times");

    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    if (!backend.grab(argb, w, h)) {
        std::fprintf(stderr, "ui window: cannot read the picture back\n");
        return 1;
    }
    std::filesystem::create_directories(outDir);
    std::vector<uint8_t> png;
    // A failed capture skips the write, and the colour checks still run.
    if (!backend.capture(false, png) || !platform::writeFile(outDir + "/ui_window.png", png))
        fails.push_back("cannot save " + outDir + "/ui_window.png");
    auto pixel = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return Color{0, 0, 0, 0};
        // Rows run from the top: at w = 1600, (10, 2) is index 3210.
        uint32_t v = argb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        // Alpha is set to 1 whatever was read; 0xFF336699 gives (0.2, 0.4, 0.6, 1).
        return Color{((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1};
    };
    for (auto& f : showcase::check(scene, {static_cast<float>(w), static_cast<float>(h)}, pixel)) fails.push_back(f);
    for (auto& f : fails) std::fprintf(stderr, "ui window: %s\n", f.c_str());
    std::printf("ui window: %dx%d with the %s renderer, screenshot %s/ui_window.png, %s\n", w, h, backend.rendererName().c_str(),
                outDir.c_str(), fails.empty() ? "all checks passed" : "FAILED");
    // Empties the world while the backend still exists; the pointers in scene and watch must not
    // be used afterwards.
    World::reset();
    return fails.empty() ? 0 : 1;
}
