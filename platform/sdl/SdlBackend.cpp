#include "SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/extensions/XInput2.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <unordered_map>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/EventSystem.h"
#include "platform/sdl/Capture.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/InputFeed.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlKeys.h"

namespace platform {

bool parseWindowArgs(std::vector<std::string>& args, WindowOptions& opts, std::string& error) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--fullscreen") {
            opts.fullscreen = true;
        } else if (a == "--windowed") {
            opts.fullscreen = false;
        } else if (a == "--size" || a.rfind("--size=", 0) == 0) {
            std::string v;
            if (a == "--size") {
                if (i + 1 >= args.size()) {
                    error = "--size needs a value like 1280x720";
                    return false;
                }
                v = args[++i];
            } else {
                v = a.substr(7);
            }
            int w = 0, h = 0;
            char x = 0, extra = 0;
            if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') ||
                w < 320 || h < 240 || w > 16384 || h > 16384) {
                error = "bad --size '" + v + "': use WIDTHxHEIGHT, for example 1280x720";
                return false;
            }
            opts.width = w;
            opts.height = h;
        } else {
            rest.push_back(a);
        }
    }
    args = std::move(rest);
    return true;
}

namespace {

// SDL falls back to its invisible "offscreen" and "dummy" drivers when there is no display; the
// game must not run unseen, so those count only when asked for by name.
bool invisibleDriver(const char* driver) {
    if (!driver) return true;
    std::string d = driver;
    if (d != "offscreen" && d != "dummy") return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !(asked && std::string(asked).find(d) != std::string::npos);
}

}  // namespace

std::string displayProblem() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Checked before SDL looks around (which prints the display libraries' own complaints).
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
        return "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::string("no display available (") + SDL_GetError() + ")";
    int n = SDL_GetNumVideoDisplays();
    bool invisible = invisibleDriver(SDL_GetCurrentVideoDriver());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (invisible) return "no display available (only SDL's invisible video driver could start)";
    if (n < 1) return "no display available (no video display found)";
    return {};
}

namespace {

// The machine facts game code asks, answered by SDL.
class SdlPlatform : public engine::Platform {
public:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool isMobilePlatform() const override {
        std::string p = SDL_GetPlatform();
        return p == "Android" || p == "iOS";
    }
    engine::Vec2 screenSize() const override {
        int w = 0, h = 0;
        if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    void openURL(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) != 0)
            engine::Debug::LogWarning("cannot open " + url + ": " + SDL_GetError());
    }
};

}  // namespace

struct SdlBackend::Impl {
    WindowOptions opts;
    std::string error;
    SDL_Window* win = nullptr;
    SDL_Renderer* ren = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    InputFeed feed;
    SdlPlatform facts;
    bool videoUp = false;
    bool textInput = false;
    bool vsync = false;    // the display paces the frames
    int paceRate = 0;      // else frames a second we pace ourselves (0: as fast as they come)
    int refreshRate = 60;  // the display's (60 when it does not tell)
    // The spacings of the first vsynced presents, until the vsync is found to keep the rate.
    std::vector<double> presentSpacings;
    double lastPresent = -1;
    bool vsyncChecked = false;
    Uint64 start = 0;
    double frameMoment = -1;  // when the last poll ended: the clock moment of the frame it begins
    FramePacer pacer;
    // The X server's times of touches that began, by SDL's finger id, until their SDL event is read.
    std::unordered_map<SDL_FingerID, uint32_t> touchServerTimes;

    engine::Vec2 outputSize() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(ren, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    // Window coordinates (points, y down) to pixels (y up).
    engine::Vec2 toPixels(float x, float y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(win, &ww, &wh);
        engine::Vec2 o = outputSize();
        float sx = o.x / static_cast<float>(std::max(ww, 1)), sy = o.y / static_cast<float>(std::max(wh, 1));
        return {x * sx, o.y - y * sy};
    }
};

namespace {

// A touch's X input event is handed to the program only while SDL handles it, after SDL has
// queued its finger event: its server time is kept here for poll to find with that finger.
using TouchServerTimes = std::unordered_map<SDL_FingerID, uint32_t>;
int keepTouchServerTimes(void* times, SDL_Event* e) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (e->type == SDL_SYSWMEVENT && e->syswm.msg && e->syswm.msg->subsystem == SDL_SYSWM_X11) {
        const XEvent& x = e->syswm.msg->msg.x11.event;
        if (x.type == GenericEvent && x.xcookie.evtype == XI_TouchBegin && x.xcookie.data) {
            const auto* d = static_cast<const XIDeviceEvent*>(x.xcookie.data);
            (*static_cast<TouchServerTimes*>(times))[d->detail] = static_cast<uint32_t>(d->time);
        }
    }
#else
    (void)times;
    (void)e;
#endif
    return 1;
}

// What the renderer SDL made first is, and whether the player named one.
RendererFacts rendererFacts(SDL_Renderer* ren) {
    RendererFacts f;
    if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) f.playerDriver = asked;
    SDL_RendererInfo info;
    if (!ren || SDL_GetRendererInfo(ren, &info) != 0) return f;
    f.created = true;
    f.name = info.name;
    f.accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    // An OpenGL renderer leaves its context current: its driver names itself.
    if (f.name.rfind("opengl", 0) == 0 && SDL_GL_GetCurrentContext()) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* s = get(kGlRenderer)) f.glRenderer = reinterpret_cast<const char*>(s);
    }
    return f;
}

// SDL's software renderer, asked for by its index: asked for by its flags, SDL would take the
// player's SDL_RENDER_DRIVER first.
SDL_Renderer* createSoftwareRenderer(SDL_Window* win) {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0)
            return SDL_CreateRenderer(win, i, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    return nullptr;
}

uint32_t monotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                                 static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

}  // namespace

SdlBackend::SdlBackend(const WindowOptions& opts) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.opts = opts;
    m.start = SDL_GetPerformanceCounter();
    // Touches and the mouse stay apart: the input feed makes the mouse a touch itself.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // SDL's software renderer shows its picture through an OpenGL texture by default, which on a
    // machine without a graphics card costs a second software rasteriser's full-screen pass each
    // frame; the window's own shared-memory image is far cheaper.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        m.error = std::string("no display available (") + SDL_GetError() + ")";
        return;
    }
    m.videoUp = true;
    if (invisibleDriver(SDL_GetCurrentVideoDriver())) {
        m.error = "no display available (only SDL's invisible video driver could start)";
        return;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = opts.width, h = opts.height;
    if (opts.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // The window is made as large as the display and placed on it, so that it fills the
        // display also where no window manager takes the fullscreen request.
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(0, &bounds) == 0) x = bounds.x, y = bounds.y, w = bounds.w, h = bounds.h;
    }
    m.win = SDL_CreateWindow(opts.title.c_str(), x, y, w, h, flags);
    if (!m.win) {
        m.error = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(m.win, 320, 240);
    Uint32 rflags =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (opts.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    m.ren = SDL_CreateRenderer(m.win, -1, rflags);
    // Where the accelerated renderer is itself a rasteriser on the CPU, the game's own CPU path
    // draws the same frames for a fraction of the cost.
    const RendererChoice choice = chooseRenderer(rendererFacts(m.ren));
    if (choice.replace) {
        if (m.ren) SDL_DestroyRenderer(m.ren);
        m.ren = createSoftwareRenderer(m.win);
    }
    if (!m.ren) {
        m.error = std::string("cannot create a renderer: ") + SDL_GetError();
        return;
    }
    engine::Debug::Log(std::string(choice.cpuPath ? "drawing on the CPU path" : "drawing with the accelerated renderer") +
                       ": " + choice.reason);
    SDL_RendererInfo info;
    // The software renderer's picture reaches the window without waiting for the display, and
    // an accelerated renderer may be refused vsync: then the frames are paced here, at the
    // display's rate.
    if (SDL_GetRendererInfo(m.ren, &info) == 0)
        m.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                  (info.flags & SDL_RENDERER_SOFTWARE) == 0 && std::strcmp(info.name, "software") != 0;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(m.win)), &mode) == 0 &&
        mode.refresh_rate > 0)
        m.refreshRate = mode.refresh_rate;
    if (opts.vsync && !m.vsync) m.paceRate = m.refreshRate;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    m.scene = std::make_unique<SceneRenderer>(m.ren);
    // A screen that holds still (an end screen, a dialog waiting) is not drawn again: the
    // window keeps showing it.
    m.scene->setSkipUnchanged(true);
    std::string err;
    if (!m.scene->init(err)) {
        m.error = err;
        return;
    }
    SDL_StopTextInput();
    // The X server's own times of presses (see poll).
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_AddEventWatch(keepTouchServerTimes, &m.touchServerTimes);
    m.facts.window = m.win;
    m.facts.renderer = m.ren;
    engine::Platform::install(&m.facts);
    m.feed.setScreenSize(m.outputSize());
}

SdlBackend::~SdlBackend() {
    Impl& m = *impl_;
    if (&engine::Platform::get() == &m.facts) engine::Platform::install(nullptr);
    SDL_DelEventWatch(keepTouchServerTimes, &m.touchServerTimes);
    m.scene.reset();
    if (m.ren) SDL_DestroyRenderer(m.ren);
    if (m.win) SDL_DestroyWindow(m.win);
    if (m.videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::ok() const {
    return impl_->error.empty() && impl_->scene;
}
const std::string& SdlBackend::error() const {
    return impl_->error;
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info;
    if (impl_->ren && SDL_GetRendererInfo(impl_->ren, &info) == 0) return info.name;
    return {};
}

bool SdlBackend::poll(engine::InputState& state) {
    Impl& m = *impl_;
    if (!ok()) return false;
    m.feed.beginFrame();
    m.feed.setScreenSize(m.outputSize());

    // The input method is open only while an input field has the focus (play keys must not go
    // into it).
    auto& es = engine::ui::EventSystem::get();
    bool want = es.wantsTextInput();
    if (want != m.textInput) {
        if (want)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        m.textInput = want;
    }
    if (want) {
        engine::Rect r = es.textInputRect();
        int ww = 1, wh = 1;
        SDL_GetWindowSize(m.win, &ww, &wh);
        engine::Vec2 o = m.outputSize();
        float sx = static_cast<float>(ww) / std::max(o.x, 1.0f),
              sy = static_cast<float>(wh) / std::max(o.y, 1.0f);
        SDL_Rect rc{static_cast<int>(r.x * sx), static_cast<int>((o.y - r.y - r.h) * sy),
                    static_cast<int>(r.w * sx), static_cast<int>(r.h * sy)};
        SDL_SetTextInputRect(&rc);
    }

    bool open = true;
    SDL_Event e;
    // When the machine saw an event, on our clock. SDL stamps its events when it reads them
    // from the system, which for X11 is this very poll; the X server's own time of a key or
    // button press comes just before SDL's event as a window-system message, a touch's is kept
    // by the event watch, and either is used when it is plausible.
    uint32_t serverTime = 0;
    bool haveServerTime = false;
    auto fromSdl = [&](uint32_t stamp) {
        const double age = static_cast<double>(static_cast<int32_t>(SDL_GetTicks() - stamp)) / 1000.0;
        return now() - std::max(0.0, age);
    };
    auto seen = [&](uint32_t stamp) {
        if (haveServerTime) {
            haveServerTime = false;
            if (double t = serverMoment(serverTime, monotonicMs(), now()); t >= 0) return t;
        }
        return fromSdl(stamp);
    };
    auto touchSeen = [&](SDL_FingerID finger, uint32_t stamp) {
        auto it = m.touchServerTimes.find(finger);
        if (it == m.touchServerTimes.end()) return fromSdl(stamp);
        const double t = serverMoment(it->second, monotonicMs(), now());
        m.touchServerTimes.erase(it);
        return t >= 0 ? t : fromSdl(stamp);
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
#if defined(SDL_VIDEO_DRIVER_X11)
            case SDL_SYSWMEVENT:
                if (e.syswm.msg && e.syswm.msg->subsystem == SDL_SYSWM_X11) {
                    const XEvent& x = e.syswm.msg->msg.x11.event;
                    if (x.type == KeyPress || x.type == ButtonPress) {
                        serverTime = static_cast<uint32_t>(x.type == KeyPress ? x.xkey.time : x.xbutton.time);
                        haveServerTime = true;
                    }
                }
                break;
#endif
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m.feed.releaseAll();
                // What the window showed may be gone: the next frame draws it again.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    m.scene->invalidate();
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                break;
            case SDL_KEYDOWN:
                m.feed.keyDown(keyFromSdl(e.key.keysym.sym, e.key.keysym.scancode), e.key.repeat != 0,
                               seen(e.key.timestamp));
                break;
            case SDL_KEYUP:
                m.feed.keyUp(keyFromSdl(e.key.keysym.sym, e.key.keysym.scancode));
                break;
            case SDL_TEXTINPUT:
                m.feed.text(e.text.text);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    m.feed.mouseMove(
                        m.toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID) {
                    int b = mouseButtonFromSdl(e.button.button);
                    if (b >= 0)
                        m.feed.mouseButton(
                            b, e.type == SDL_MOUSEBUTTONDOWN,
                            m.toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                            seen(e.button.timestamp));
                }
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                    float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    m.feed.wheel({e.wheel.preciseX * dir, e.wheel.preciseY * dir});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                engine::Vec2 o = m.outputSize();
                engine::Vec2 p{e.tfinger.x * o.x, (1 - e.tfinger.y) * o.y};
                if (e.type == SDL_FINGERDOWN)
                    m.feed.fingerDown(e.tfinger.fingerId, p,
                                      touchSeen(e.tfinger.fingerId, e.tfinger.timestamp));
                else if (e.type == SDL_FINGERMOTION)
                    m.feed.fingerMove(e.tfinger.fingerId, p);
                else
                    m.feed.fingerUp(e.tfinger.fingerId, p);
                break;
            }
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                m.scene->invalidate();
                break;
            default:
                break;
        }
        // A server time belongs to the event that follows its message, or to none.
        if (e.type != SDL_SYSWMEVENT) haveServerTime = false;
    }
    m.touchServerTimes.clear();  // each belonged to a finger event of this poll
    state = m.feed.state();
    m.frameMoment = now();
    return open;
}

void SdlBackend::present() {
    Impl& m = *impl_;
    if (!ok()) return;
    engine::Vec2 o = m.outputSize();
    if (engine::ScreenCapture::pending()) m.scene->invalidate();  // the capture reads the drawn picture
    const bool drawn = m.scene->render(static_cast<int>(o.x), static_cast<int>(o.y));
    serveCaptureRequests(m.ren);
    if (drawn) {
        SDL_RenderPresent(m.ren);
        // The frame shows its clock moment (the end of the poll that began it) from now on.
        if (m.frameMoment >= 0) engine::notePictureLag(now() - m.frameMoment);
    }
    if (m.vsync && !m.vsyncChecked) {
        if (drawn)
            checkVsync();
        else
            m.lastPresent = -1;  // the spacing over an undrawn frame is not the vsync's
    }
    // When the display does not pace the frames: the game's frame rate, else the display's. An
    // undrawn frame waits for no vsync: it is paced here, at the display's rate.
    const int target = engine::Platform::get().targetFrameRate();
    const int fps = m.vsync && drawn ? 0 : target > 0 ? target : m.paceRate > 0 ? m.paceRate : drawn ? 0 : m.refreshRate;
    if (fps > 0) std::this_thread::sleep_until(m.pacer.due(FramePacer::Clock::now(), fps));
}

// Two seconds of presents after start-up tell whether the vsync keeps the display's rate; when
// it does not, the game turns it off and paces the frames itself, evenly, at the display's rate.
void SdlBackend::checkVsync() {
    Impl& m = *impl_;
    constexpr size_t kSkipped = 30, kCounted = 120;
    const double t = now();
    if (m.lastPresent >= 0) m.presentSpacings.push_back(t - m.lastPresent);
    m.lastPresent = t;
    if (m.presentSpacings.size() < kSkipped + kCounted) return;
    m.vsyncChecked = true;
    std::vector<double> counted(m.presentSpacings.begin() + kSkipped, m.presentSpacings.end());
    m.presentSpacings = {};
    if (vsyncKeepsRate(counted, m.refreshRate) || SDL_RenderSetVSync(m.ren, 0) != 0) return;
    m.vsync = false;
    m.paceRate = m.refreshRate;
    engine::Debug::Log("vsync does not keep the display's " + std::to_string(m.refreshRate) +
                       " Hz: the game paces its frames itself");
}

double SdlBackend::now() {
    return static_cast<double>(SDL_GetPerformanceCounter() - impl_->start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

bool SdlBackend::capture(bool jpeg, std::vector<uint8_t>& encoded, int quality) {
    Impl& m = *impl_;
    if (!ok()) return false;
    engine::Vec2 o = m.outputSize();
    m.scene->invalidate();
    m.scene->render(static_cast<int>(o.x), static_cast<int>(o.y));
    m.scene->invalidate();  // drawn but not shown: the next frame is shown whatever it holds
    SDL_Surface* s = readRenderer(m.ren);
    bool okay = encodeSurface(s, jpeg, quality, encoded);
    if (s) SDL_FreeSurface(s);
    return okay;
}

bool SdlBackend::grab(std::vector<uint32_t>& argb, int& w, int& h) {
    Impl& m = *impl_;
    if (!ok()) return false;
    engine::Vec2 o = m.outputSize();
    m.scene->invalidate();
    m.scene->render(static_cast<int>(o.x), static_cast<int>(o.y));
    m.scene->invalidate();  // drawn but not shown: the next frame is shown whatever it holds
    SDL_Surface* s = readRenderer(m.ren);
    if (!s) return false;
    w = s->w;
    h = s->h;
    argb.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(&argb[static_cast<size_t>(y) * static_cast<size_t>(w)],
                    static_cast<const uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(w) * 4);
    SDL_FreeSurface(s);
    return true;
}

bool SdlBackend::saveScreenshot(const std::string& path) {
    std::vector<uint8_t> png;
    return capture(false, png) && writeFile(path, png);
}

engine::Vec2 SdlBackend::pixelSize() const {
    return impl_->ren ? impl_->outputSize() : engine::Vec2{0, 0};
}
uint64_t SdlBackend::glyphsRasterised() const {
    return impl_->scene ? impl_->scene->glyphsRasterised() : 0;
}
bool SdlBackend::textInputActive() const {
    return impl_->textInput;
}

}  // namespace platform
