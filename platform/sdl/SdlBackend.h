// The SDL2 backend: one resizable, high-DPI-aware window with vsync, SDL input turned into the
// engine's input model, the scene renderer, screenshots and the machine facts game code asks
// (open a URL, screen size). Game code never sees SDL: this header does not include it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace platform {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Gyrelune";
};

// Reads --fullscreen, --windowed and --size WxH out of the arguments (the others are left for
// the caller, in order). False with a message for a bad --size.
bool parseWindowArgs(std::vector<std::string>& args, WindowOptions& opts, std::string& error);

// Empty when a window can be opened here; otherwise why not, in one line ("no display available
// (...)"), for the program to print before it exits with a failure.
std::string displayProblem();

class SdlBackend : public Backend {
public:
    explicit SdlBackend(const WindowOptions& opts = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;

    bool ok() const;
    const std::string& error() const;  // why the window or the font could not be opened
    std::string rendererName() const;  // SDL's name of the renderer in use ("opengl", "software", ...)

    bool poll(engine::InputState& state) override;
    void present() override;
    double now() override;

    // Draws the world into the window's back buffer and encodes it, without showing it (tests).
    bool capture(bool jpeg, std::vector<uint8_t>& encoded, int jpegQuality = 90);
    bool saveScreenshot(const std::string& pngPath);
    // The same picture as ARGB8888 pixels, rows from the top.
    bool grab(std::vector<uint32_t>& argb, int& w, int& h);
    engine::Vec2 pixelSize() const;  // drawable size in pixels
    uint64_t glyphsRasterised() const;
    bool textInputActive() const;

private:
    void checkVsync();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
