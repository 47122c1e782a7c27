/*
 * Runs the world without a window: scripted input gathers in an InputFeed, `frame` hands it to the
 * world's step, and `present` draws only if drawing is on or a capture waits. The renderer is set
 * up by the first `render` or `ok`, so runs that never draw need neither SDL surface nor font. The
 * picture readers look straight at the surface that `render` filled; before one exists they give
 * transparent black, zero or false.
 */
#include "HeadlessBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <map>

#include "engine/World.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "platform/sdl/Capture.h"
#include "platform/sdl/InputFeed.h"
#include "platform/sdl/SceneRenderer.h"

namespace platform {

struct HeadlessBackend::Impl {
    int w, h;
    InputFeed feed;
    std::map<int, engine::Vec2> fingers;  // scripted fingers and where they are
    SDL_Surface* surface = nullptr;
    SDL_Renderer* ren = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    std::string error;
    bool fontTried = false;

    // Tries the set-up once and remembers the outcome. After a failure in `scene->init`, `scene`
    // exists but `error` is set, so the first line still answers false; after an earlier failure
    // `scene` is null and `fontTried` stops a second attempt.
    bool ensureRenderer() {
        if (scene) return error.empty();
        if (fontTried) return false;
        fontTried = true;
        // The software renderer draws into a plain surface: no video driver is involved.
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) {
            error = std::string("cannot create the picture: ") + SDL_GetError();
            return false;
        }
        ren = SDL_CreateSoftwareRenderer(surface);
        if (!ren) {
            error = std::string("cannot create the software renderer: ") + SDL_GetError();
            return false;
        }
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        scene = std::make_unique<SceneRenderer>(ren);
        std::string err;
        if (!scene->init(err)) {
            error = err;
            return false;
        }
        return true;
    }
    // The order matters: the scene was built on the renderer and the renderer draws into the
    // surface, so each goes before what it depends on. Left to the member's own destructor, the
    // scene would outlive both.
    ~Impl() {
        scene.reset();
        if (ren) SDL_DestroyRenderer(ren);
        if (surface) SDL_FreeSurface(surface);
    }
};

HeadlessBackend::HeadlessBackend(int width, int height) : impl_(std::make_unique<Impl>()) {
    impl_->w = width;
    impl_->h = height;
    impl_->feed.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

HeadlessBackend::~HeadlessBackend() = default;

InputFeed& HeadlessBackend::feed() { return impl_->feed; }

// The copy must come before `beginFrame`, which clears the one-frame parts; the other way round, a
// key pressed and released between two frames would never reach the world.
bool HeadlessBackend::poll(engine::InputState& state) {
    state = impl_->feed.state();
    impl_->feed.beginFrame();  // what is scripted from now on belongs to the next frame
    return true;
}

void HeadlessBackend::present() {
    if (drawing_ || engine::ScreenCapture::pending()) render();
}

// The clock moves first, so code that reads `now()` during the step already sees this frame's
// time.
void HeadlessBackend::frame(float dt) {
    clock_ += dt;
    engine::InputState s;
    poll(s);
    engine::World::get().step(dt, s);
    present();
}

void HeadlessBackend::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) frame(dt);
}

void HeadlessBackend::keyDown(engine::KeyCode k) { impl_->feed.keyDown(k); }
void HeadlessBackend::keyUp(engine::KeyCode k) { impl_->feed.keyUp(k); }
void HeadlessBackend::typeText(const std::string& utf8) { impl_->feed.text(utf8); }
void HeadlessBackend::mouseMove(engine::Vec2 p) { impl_->feed.mouseMove(p); }
// The press lands where the last `mouseMove` left the pointer, so move first.
void HeadlessBackend::mouseDown(int b) { impl_->feed.mouseButton(b, true, impl_->feed.state().mousePosition); }
void HeadlessBackend::mouseUp(int b) { impl_->feed.mouseButton(b, false, impl_->feed.state().mousePosition); }
void HeadlessBackend::touchDown(int finger, engine::Vec2 p) {
    impl_->fingers[finger] = p;
    impl_->feed.fingerDown(finger, p);
}
void HeadlessBackend::touchMove(int finger, engine::Vec2 p) {
    impl_->fingers[finger] = p;
    impl_->feed.fingerMove(finger, p);
}
// The feed wants a position for the lift, so the last scripted one is used. A finger that is not
// down is ignored, which makes a second `touchUp` harmless.
void HeadlessBackend::touchUp(int finger) {
    auto it = impl_->fingers.find(finger);
    if (it == impl_->fingers.end()) return;
    impl_->feed.fingerUp(finger, it->second);
    impl_->fingers.erase(it);
}
void HeadlessBackend::wheel(engine::Vec2 steps) { impl_->feed.wheel(steps); }

// The frame between press and release lets the world see the button held. Both frames use the
// default dt, so the clock advances by 2/60 s.
void HeadlessBackend::click(engine::Vec2 p) {
    mouseMove(p);
    mouseDown(0);
    frame();
    mouseUp(0);
    frame();
}

bool HeadlessBackend::centerOf(const std::string& name, engine::Vec2& out) const {
    engine::GameObject* g = engine::World::get().findByName(name);
    return g && engine::ui::screenCenter(*g, size(), out);
}

// No frame runs when the object is not found or has no centre on screen.
bool HeadlessBackend::clickObject(const std::string& name) {
    engine::Vec2 p;
    if (!centerOf(name, p)) return false;
    click(p);
    return true;
}

// Not a mere query: the first call sets up the renderer, through a const method.
bool HeadlessBackend::ok() const { return const_cast<Impl&>(*impl_).ensureRenderer(); }
const std::string& HeadlessBackend::error() const { return impl_->error; }

bool HeadlessBackend::render() {
    if (!impl_->ensureRenderer()) return false;
    impl_->scene->render(impl_->w, impl_->h);
    // SDL may batch draw commands; flushing carries them out, so the surface holds the finished
    // picture before `pixel`, `grab` or `encode` read its memory directly.
    SDL_RenderFlush(impl_->ren);
    serveCaptureRequests(impl_->ren);
    return true;
}

engine::Vec2 HeadlessBackend::size() const { return {static_cast<float>(impl_->w), static_cast<float>(impl_->h)}; }

// Outside the picture, or before a surface exists, the answer is transparent black. `pitch` counts
// bytes, hence the row offset on a byte pointer. Example: 0xFF804020 gives red 128/255, green
// 64/255, blue 32/255 and alpha 1.
engine::Color HeadlessBackend::pixel(int x, int y) const {
    SDL_Surface* s = impl_->surface;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    uint32_t v = row[x];
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, ((v >> 24) & 255) / 255.0f};
}

bool HeadlessBackend::encode(bool jpeg, std::vector<uint8_t>& out, int quality) const {
    return impl_->surface && encodeSurface(impl_->surface, jpeg, quality, out);
}

bool HeadlessBackend::savePNG(const std::string& path) const {
    std::vector<uint8_t> png;
    return encode(false, png) && writeFile(path, png);
}

bool HeadlessBackend::grab(std::vector<uint32_t>& argb, int& w, int& h) const {
    SDL_Surface* s = impl_->surface;
    if (!s || !impl_->scene) return false;
    w = s->w;
    h = s->h;
    argb.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Copied row by row because a surface's pitch may be larger than its width times 4 bytes; the
    // result is tightly packed.
    for (int y = 0; y < h; ++y)
        std::memcpy(argb.data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                    static_cast<const uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(w) * 4);
    return true;
}

// The counters read 0 until the scene has been made.
uint64_t HeadlessBackend::glyphsRasterised() const { return impl_->scene ? impl_->scene->glyphsRasterised() : 0; }
int HeadlessBackend::drawCalls() const { return impl_->scene ? impl_->scene->stats().drawCalls : 0; }
int HeadlessBackend::textsLaidOut() const { return impl_->scene ? impl_->scene->stats().textsLaidOut : 0; }
int HeadlessBackend::textsComposed() const { return impl_->scene ? impl_->scene->stats().textsComposed : 0; }
int HeadlessBackend::meshesRasterised() const { return impl_->scene ? impl_->scene->stats().meshesRasterised : 0; }
bool HeadlessBackend::lastPostProcessed() const { return impl_->scene && impl_->scene->stats().postProcessed; }

}  // namespace platform
