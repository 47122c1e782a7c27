// Screenshots for the window tests: each is written under screens/ in the build folder for a
// person to look at, and checked not to be one flat colour.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/sdl/SdlBackend.h"
#include "Harness.h"

namespace harness {

// Saves screens/<name>.png from the backend's window and fails the test when the picture is
// blank (fewer than 1% of its pixels differ from the first one).
void shot(platform::SdlBackend& backend, const std::string& name);

// The window of a screenshot test, without vsync; null with the reason in `problem` when there
// is no display here (the caller skips the test) or, as a test failure, when the display opens
// no window.
std::unique_ptr<platform::SdlBackend> openWindow(std::string& problem);
// The same at a given size in pixels (the reference 1920x1080, a 4:3 or a portrait window).
std::unique_ptr<platform::SdlBackend> openWindow(std::string& problem, int width, int height);

// A screenshot test: a fresh harness whose screen is the size of a real window.
class WindowTest : public ::testing::Test {
protected:
    std::unique_ptr<Harness> h;
    std::unique_ptr<platform::SdlBackend> backend;

    void SetUp() override {
        h = std::make_unique<Harness>();
        std::string problem;
        backend = openWindow(problem);
        if (!backend) GTEST_SKIP() << problem;
        h->setScreenSize(backend->pixelSize());
    }
    void TearDown() override {
        backend.reset();
        h.reset();
    }
    void shot(const std::string& name) { harness::shot(*backend, name); }
};

}  // namespace harness
