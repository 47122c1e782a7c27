// Which way the game draws on this machine. SDL's first choice is its accelerated renderer, but
// on a machine without a working graphics driver that renderer is OpenGL on a software
// rasteriser (Mesa's llvmpipe, say), which spends several cores on what the game's own CPU path
// (SDL's software renderer with the game's CPU effects) draws with half of one. A renderer the
// player names in SDL_RENDER_DRIVER is kept whatever it is.
#pragma once

#include <string>

namespace platform {

// What is known of the renderer SDL made first.
struct RendererFacts {
    std::string playerDriver;  // SDL_RENDER_DRIVER as the player set it (empty: not set)
    bool created = false;      // SDL could make a renderer at all
    std::string name;          // SDL's name of it ("opengl", "opengles2", "software", ...)
    bool accelerated = false;  // SDL reports it accelerated
    std::string glRenderer;    // the GL_RENDERER string of an OpenGL renderer (empty: none or unknown)
};

struct RendererChoice {
    bool cpuPath = false;  // draw with SDL's software renderer and the game's CPU effects
    bool replace = false;  // the renderer made first is put away for the software renderer
    std::string reason;    // for the log: why
};

RendererChoice chooseRenderer(const RendererFacts& facts);

// Whether a GL_RENDERER string names a rasteriser that runs on the CPU.
bool softwareRasteriser(const std::string& glRenderer);

}  // namespace platform
