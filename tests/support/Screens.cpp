/*
 * Opens real windows for screenshot tests and checks their pictures through the PNG file itself:
 * it is saved, loaded back and its pixels compared with the first one.
 */
#include "Screens.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iostream>

#include "platform/sdl/SdlBackend.h"

namespace harness {

void shot(platform::SdlBackend& backend, const std::string& name) {
    std::filesystem::create_directories("screens");
    const std::string path = "screens/" + name + ".png";
    ASSERT_TRUE(backend.saveScreenshot(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    // With 32 bits per pixel the rows have no padding, so the picture reads as one run of w * h
    // integers.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    ASSERT_NE(rgba, nullptr);
    const auto* px = static_cast<const uint32_t*>(rgba->pixels);
    const int n = rgba->w * rgba->h;
    int differing = 0;
    for (int i = 0; i < n; ++i) differing += px[i] != px[0];
    SDL_FreeSurface(rgba);
    // At 1920x1080, n is 2073600, so at least 20737 pixels must differ.
    EXPECT_GT(differing, n / 100) << path;
    std::cout << "wrote " << std::filesystem::absolute(path) << "\n";
}

std::unique_ptr<platform::SdlBackend> openWindow(std::string& problem) {
    const platform::WindowOptions defaults;
    return openWindow(problem, defaults.width, defaults.height);
}

std::unique_ptr<platform::SdlBackend> openWindow(std::string& problem, int width, int height) {
    problem = platform::displayProblem();
    // No gtest failure is recorded on this path, which leaves the caller free to skip.
    if (!problem.empty()) return nullptr;
    platform::WindowOptions opts;
    opts.vsync = false;
    opts.width = width;
    opts.height = height;
    auto backend = std::make_unique<platform::SdlBackend>(opts);
    if (!backend->ok()) {  // a display that opens no window is a failure, not a skip
        problem = backend->error();
        ADD_FAILURE() << "no window: " << problem;
        return nullptr;
    }
    return backend;
}

}  // namespace harness
