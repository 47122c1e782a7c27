// The SDL backend's pure parts: key mapping and the window options of the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/sdl/FramePacer.h"
#include "platform/sdl/InputFeed.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/RowBands.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/SoftBloom.h"

using namespace engine;

TEST(SdlKeys, SymbolsMapToTheEnginesKeyCodes) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode sc;
        KeyCode want;
    };
    const Case cases[] = {
        {SDLK_z, SDL_SCANCODE_Z, 'z'},
        {SDLK_b, SDL_SCANCODE_B, 'b'},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, Key::Space},
        {SDLK_1, SDL_SCANCODE_1, '1'},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, ';'},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, Key::Return},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, Key::Backspace},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, Key::Keypad0},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, Key::Keypad0 + 9},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, Key::LeftArrow},
        {SDLK_F12, SDL_SCANCODE_F12, Key::F1 + 11},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDLK_RALT, SDL_SCANCODE_RALT, Key::RightAlt},
        // A layout that types no Latin letter on the key: its place decides.
        {0x0444 /* Cyrillic ef */, SDL_SCANCODE_A, 'a'},
        {SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, Key::None},
    };
    for (auto& c : cases) EXPECT_EQ(platform::keyFromSdl(c.sym, c.sc), c.want) << keyCodeName(c.want);
    EXPECT_EQ(platform::mouseButtonFromSdl(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(platform::mouseButtonFromSdl(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(platform::mouseButtonFromSdl(SDL_BUTTON_MIDDLE), 2);
}

TEST(WindowArgs, SizeAndModeComeOffTheCommandLine) {
    platform::WindowOptions o;
    std::string err;
    std::vector<std::string> args{"--first-scene", "Game", "--size", "1920x1080", "--fullscreen"};
    ASSERT_TRUE(platform::parseWindowArgs(args, o, err)) << err;
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(args, (std::vector<std::string>{"--first-scene", "Game"})) << "other arguments stay";
    std::vector<std::string> w{"--size=800x600", "--windowed"};
    ASSERT_TRUE(platform::parseWindowArgs(w, o, err));
    EXPECT_FALSE(o.fullscreen);
    EXPECT_EQ(o.width, 800);
    for (const char* bad : {"1280", "x720", "12x10", "1280x720x", "abc", "99999x720"}) {
        std::vector<std::string> b{"--size", bad};
        EXPECT_FALSE(platform::parseWindowArgs(b, o, err)) << bad;
        EXPECT_NE(err.find("--size"), std::string::npos);
    }
    std::vector<std::string> missing{"--size"};
    EXPECT_FALSE(platform::parseWindowArgs(missing, o, err));
}

// Presses carry the moment the machine saw them, moved onto the engine's clock; they last one frame.
TEST(InputTimes, KeyAndTouchDownsKeepTheirMomentsForOneFrame) {
    platform::InputFeed feed;
    feed.beginFrame();
    feed.keyDown('z', false, 10.25);
    feed.keyDown('x');  // no moment known
    feed.mouseButton(0, true, {5, 5}, 10.5);
    InputState s = feed.state();
    s.shiftTimes(-10.0);
    Input in;
    in.setState(s);
    EXPECT_DOUBLE_EQ(*in.GetKeyDownTime('z'), 0.25);
    EXPECT_FALSE(in.GetKeyDownTime('x').has_value());
    EXPECT_DOUBLE_EQ(*in.GetKeyDownTime(Key::Mouse0), 0.5);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_DOUBLE_EQ(in.GetTouch(0).time, 0.5);
    EXPECT_DOUBLE_EQ(feed.state().downTime.at('z'), 10.25) << "the feed keeps the machine's clock";

    feed.beginFrame();
    feed.keyDown('z', false, 11.0);  // still held: not a new press
    in.setState(feed.state());
    EXPECT_FALSE(in.GetKeyDownTime('z').has_value());
}

// X server stamps are milliseconds of the monotonic clock, wrapping at 32 bits; an implausible
// one leaves the moment unknown.
TEST(InputTimes, ServerStampsBecomeMomentsOnTheBackendsClock) {
    struct Case {
        uint32_t server, monotonic;
        double want;  // with the backend's clock at 100 s
    };
    const Case cases[] = {
        {5000, 5000, 100.0},       // just now
        {4988, 5000, 99.988},      // 12 ms ago
        {0xFFFFFFF6u, 4, 99.986},  // 14 ms ago, across the wrap
        {5001, 5000, -1},          // from the future
        {3000, 5000, -1},          // two seconds old: another clock
    };
    for (const Case& c : cases)
        EXPECT_NEAR(platform::serverMoment(c.server, c.monotonic, 100.0), c.want, 1e-9)
            << c.server << " at " << c.monotonic;
}

// Frames are due a period after the last was due, so a late wake-up does not stretch the next
// frame; a frame slower than a period is shown at once, not held for another period, and the
// schedule starts again from it.
TEST(FramePacer, FramesAreDueOnAFixedScheduleThatRestartsAfterASlowFrame) {
    using namespace std::chrono;
    using C = platform::FramePacer::Clock;
    platform::FramePacer pacer;
    const C::time_point t0{seconds(100)};
    const auto p = duration_cast<C::duration>(duration<double>(1.0 / 60));
    EXPECT_EQ(pacer.due(t0, 60), t0);
    // Work done early or the wake-up a little late: the next frame is still one period on.
    EXPECT_EQ(pacer.due(t0 + p / 2, 60), t0 + p);
    EXPECT_EQ(pacer.due(t0 + p + milliseconds(3), 60), t0 + 2 * p);
    // A frame that ran past its next due time goes out at once; no hurried frames follow.
    const C::time_point late = t0 + 3 * p + milliseconds(1);
    EXPECT_EQ(pacer.due(late, 60), late);
    EXPECT_EQ(pacer.due(late + milliseconds(2), 60), late + p);
    EXPECT_EQ(pacer.due(late + p + milliseconds(2), 60), late + 2 * p);
}

// A real display's vsync keeps its rate, with a slow frame now and then; a stand-in that runs at
// another rate, or one whose rate is unknown, is told apart.
TEST(FramePacer, VsyncThatDoesNotKeepTheDisplaysRateIsToldApart) {
    auto spacings = [](double ms, double jitter, int slowEvery) {
        std::vector<double> v;
        for (int i = 0; i < 120; ++i)
            v.push_back((slowEvery > 0 && i % slowEvery == 0 ? 2 * ms : ms + jitter * (i % 3 - 1)) / 1000);
        return v;
    };
    struct Case {
        std::vector<double> spacings;
        int refresh;
        bool keeps;
    };
    const Case cases[] = {
        {spacings(16.667, 0.05, 0), 60, true},
        {spacings(16.683, 0.05, 0), 60, true},  // 59.94 Hz shown as 60
        {spacings(16.667, 0.1, 10), 60, true},  // every tenth frame missed the blank
        {spacings(6.944, 0.02, 0), 144, true},
        {spacings(16.0, 0.5, 0), 60, false},    // a virtual display's 16 ms timer
        {spacings(33.333, 0.1, 0), 60, false},  // every frame misses a blank
        {spacings(16.0, 0.5, 0), 0, true},      // no known rate: nothing to tell
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::vsyncKeepsRate(c.spacings, c.refresh), c.keeps)
            << c.spacings[1] * 1000 << " ms at " << c.refresh;
}

// OpenGL on a rasteriser that runs on the CPU, or a renderer SDL reports without acceleration,
// gives way to the game's own CPU path; a real driver is kept; a renderer the player named in
// SDL_RENDER_DRIVER is kept whatever it is.
TEST(RendererChoice, ASoftwareRasteriserGivesWayToTheCpuPathUnlessThePlayerNamedARenderer) {
    struct Case {
        platform::RendererFacts facts;
        bool cpuPath, replace;
        const char* reasonHas;
    };
    using F = platform::RendererFacts;
    const Case cases[] = {
        {F{"", true, "opengl", true, "llvmpipe (LLVM 15.0.6, 256 bits)"}, true, true, "software rasteriser"},
        {F{"", true, "opengles2", true, "softpipe"}, true, true, "softpipe"},
        {F{"", true, "opengl", true, "Software Rasterizer"}, true, true, "software rasteriser"},
        {F{"", true, "opengl", true, "Mesa DRI swrast"}, true, true, "software rasteriser"},
        {F{"", true, "opengl", true, "Google SwiftShader"}, true, true, "software rasteriser"},
        {F{"", true, "opengl", true, "GDI Generic"}, true, true, "software rasteriser"},
        {F{"", true, "opengl", true, "zink (llvmpipe (LLVM 15.0.6, 256 bits))"}, true, true, "software rasteriser"},
        {F{"", true, "opengl", false, ""}, true, true, "without acceleration"},
        {F{"", true, "software", false, ""}, true, false, "software one"},
        {F{"", false, "", false, ""}, true, true, "no accelerated renderer"},
        {F{"", true, "opengl", true, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"}, false, false, "accelerated"},
        {F{"", true, "opengl", true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"}, false, false, "accelerated"},
        {F{"", true, "opengl", true, "NVIDIA GeForce GTX 1060/PCIe/SSE2"}, false, false, "accelerated"},
        {F{"", true, "opengles2", true, ""}, false, false, "accelerated"},  // a driver that does not say
        // The player's own choice stands, on the CPU or not.
        {F{"opengl", true, "opengl", true, "llvmpipe (LLVM 15.0.6, 256 bits)"}, false, false, "SDL_RENDER_DRIVER=opengl"},
        {F{"software", true, "software", false, ""}, true, false, "SDL_RENDER_DRIVER=software"},
        {F{"opengles2", true, "opengles2", true, "softpipe"}, false, false, "player's choice"},
        {F{"vulkan", false, "", false, ""}, true, true, "SDL_RENDER_DRIVER=vulkan could not be made"},
    };
    for (const Case& c : cases) {
        const platform::RendererChoice got = platform::chooseRenderer(c.facts);
        EXPECT_EQ(got.cpuPath, c.cpuPath) << c.facts.name << " on '" << c.facts.glRenderer << "': " << got.reason;
        EXPECT_EQ(got.replace, c.replace) << c.facts.name << " on '" << c.facts.glRenderer << "': " << got.reason;
        EXPECT_NE(got.reason.find(c.reasonHas), std::string::npos) << got.reason;
    }
}

// The software renderer's bloom: a bright spot on black glows around itself and nowhere else,
// and only the tiles it reaches are written.
TEST(SoftBloom, ABrightSpotGlowsAroundItselfAndTouchesOnlyItsTiles) {
    const int w = 256, h = 256;
    std::vector<uint32_t> px(static_cast<size_t>(w * h), 0xFF000000u);
    platform::SoftBloom bloom;
    platform::RowBands bands;
    bloom.compute(px.data(), w, h, w * 4, 16, bands);
    int tiles = 0;
    bloom.addTo(px.data(), w * 4, bands, [&](const SDL_Rect&) { ++tiles; });
    EXPECT_EQ(tiles, 0) << "black stays black and costs nothing";

    for (int y = 120; y < 136; ++y)
        for (int x = 120; x < 136; ++x) px[static_cast<size_t>(y * w + x)] = 0xFFFFFFFFu;
    bloom.compute(px.data(), w, h, w * 4, 16, bands);
    std::vector<SDL_Rect> written;
    bloom.addTo(px.data(), w * 4, bands, [&](const SDL_Rect& r) { written.push_back(r); });
    ASSERT_FALSE(written.empty());
    for (const SDL_Rect& r : written) {
        EXPECT_LT(std::abs(r.x + r.w / 2 - 128), 96) << "a tile far from the spot was written";
        EXPECT_LT(std::abs(r.y + r.h / 2 - 128), 96);
    }
    auto red = [&](int x, int y) { return (px[static_cast<size_t>(y * w + x)] >> 16) & 255; };
    EXPECT_GT(red(128, 147), 0u) << "12 px from the spot";
    EXPECT_GT(red(128, 139), red(128, 155)) << "fading with the distance";
    EXPECT_EQ(red(128, 230), 0u);
    EXPECT_EQ(red(20, 20), 0u);
    EXPECT_EQ(px[static_cast<size_t>(128 * w + 128)], 0xFFFFFFFFu) << "white stays white";
}

// The glow is added back as a stretch of four times its size, each pixel between its two
// nearest glow pixels across and down (held at the edges), saturating at white: checked pixel
// by pixel on pictures whose sizes are not whole glow pixels, with glows strong enough to
// saturate, over a ground that is not black.
TEST(SoftBloom, TheGlowIsAddedBackAsItsFourfoldStretch) {
    struct Case {
        int w, h;
        float intensity;
    };
    const Case cases[] = {{256, 128, 16}, {390, 219, 16}, {101, 66, 300}, {64, 37, 60}};
    for (const Case& c : cases) {
        std::vector<uint32_t> px(static_cast<size_t>(c.w * c.h));
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const bool lit = (x / 7 + y / 5) % 9 == 0 || (x > c.w / 2 && y < c.h / 3);
                const uint32_t ground = 0xFF000000u | static_cast<uint32_t>((x * 3) % 40) << 16 |
                                        static_cast<uint32_t>((y * 5) % 30) << 8 | 20u;
                px[static_cast<size_t>(y * c.w + x)] =
                    lit ? 0xFFFFD040u - static_cast<uint32_t>(x % 16) : ground;
            }
        platform::SoftBloom bloom;
        platform::RowBands bands;
        bloom.compute(px.data(), c.w, c.h, c.w * 4, c.intensity, bands);
        const std::vector<uint32_t> before = px;
        bloom.addTo(px.data(), c.w * 4, bands, [](const SDL_Rect&) {});

        const int gw = bloom.glowWidth(), gh = bloom.glowHeight();
        const std::vector<uint16_t>& g = bloom.glow();
        // Where picture pixel i falls between glow pixels: the first and the second one's
        // weight in eighths.
        auto between = [](int i, int n, int& a, int& b, int& wb) {
            const double pos = (i + 0.5) / 4 - 0.5;
            const int f = static_cast<int>(std::floor(pos));
            wb = static_cast<int>(std::lround((pos - f) * 8));
            a = std::clamp(f, 0, n - 1);
            b = std::clamp(f + 1, 0, n - 1);
        };
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                int ya, yb, wy, xa, xb, wx;
                between(y, gh, ya, yb, wy);
                between(x, gw, xa, xb, wx);
                const uint32_t p = before[static_cast<size_t>(y * c.w + x)];
                uint32_t want = p & 0xFF000000u;
                for (int k = 0; k < 3; ++k) {
                    auto at = [&](int gx, int gy) {
                        return static_cast<int>(g[static_cast<size_t>((gy * gw + gx) * 3 + k)]);
                    };
                    const int column_a = (8 - wy) * at(xa, ya) + wy * at(xa, yb);
                    const int column_b = (8 - wy) * at(xb, ya) + wy * at(xb, yb);
                    const int add = ((8 - wx) * column_a + wx * column_b + 32) >> 6;
                    const int shift = 16 - 8 * k;
                    want |= static_cast<uint32_t>(std::min(255, static_cast<int>((p >> shift) & 255) + add))
                            << shift;
                }
                const uint32_t got = px[static_cast<size_t>(y * c.w + x)];
                if (got != want && ++wrong <= 3)
                    ADD_FAILURE() << c.w << "x" << c.h << " at " << x << "," << y << ": " << std::hex << got
                                  << " instead of " << want;
            }
        EXPECT_EQ(wrong, 0) << c.w << "x" << c.h;
    }
}

// The worker threads of the CPU effects: every run covers each row exactly once, whatever the
// number of threads and rows, run after run (back to back, after the workers were told to rest,
// and after they have gone to sleep), and returns only when every band is done.
TEST(RowBands, EveryRunCoversEachRowOnceAndIsDoneWhenItReturns) {
    struct Case {
        int threads, rows, grain;
    };
    const Case cases[] = {{1, 100, 8}, {4, 0, 8},     {4, 1, 8},  {4, 31, 32}, {4, 64, 32},
                          {4, 100, 8}, {3, 1080, 32}, {4, 34, 1}, {2, 7, 1}};
    for (const Case& c : cases) {
        platform::RowBands bands(c.threads);
        std::vector<std::atomic<int>> seen(static_cast<size_t>(c.rows));
        for (int round = 0; round < 200; ++round) {
            for (auto& s : seen) s = 0;
            bands.run(
                c.rows,
                [&](int begin, int end) {
                    for (int y = begin; y < end; ++y) seen[static_cast<size_t>(y)].fetch_add(1);
                },
                c.grain);
            int wrong = 0;
            for (auto& s : seen) wrong += s.load() != 1;
            ASSERT_EQ(wrong, 0) << c.threads << " threads, " << c.rows << " rows, round " << round;
            if (round % 3 == 2) bands.rest();
            if (round % 50 == 49) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
}
