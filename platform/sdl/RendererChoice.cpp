/*
 * Decides from the facts about SDL's first renderer whether to keep it or draw on the CPU. The
 * checks run from strongest to weakest and the first match returns, so a later one may rely on the
 * earlier ones having failed.
 */
#include "RendererChoice.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool softwareRasteriser(const std::string& glRenderer) {
    std::string s = glRenderer;
    // The names below are lower case, so "llvmpipe (LLVM, 256 bits)" and "Google SwiftShader" both
    // match. The unsigned char parameter keeps bytes above 127 from reaching `tolower` as negative
    // values, which is undefined.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Mesa's (llvmpipe, softpipe, the classic swrast "Software Rasterizer"), Google's SwiftShader,
    // Microsoft's GDI one and the D3D stand-in behind Windows' GL layer, Apple's.
    static const char* const kNames[] = {"llvmpipe",          "softpipe",      "swrast",
                                         "software rasterizer", "software renderer", "swiftshader",
                                         "gdi generic",       "basic render driver"};
    for (const char* n : kNames)
        if (s.find(n) != std::string::npos) return true;
    return false;
}

RendererChoice chooseRenderer(const RendererFacts& f) {
    RendererChoice c;
    const bool sdlSoftware = f.created && f.name == "software";
    if (!f.created) {
        c.cpuPath = c.replace = true;
        c.reason = f.playerDriver.empty() ? "no accelerated renderer could be made"
                                          : "SDL_RENDER_DRIVER=" + f.playerDriver + " could not be made";
        return c;
    }
    // Comes before the speed checks, so a named OpenGL renderer stays even on llvmpipe: `replace`
    // remains false.
    if (!f.playerDriver.empty()) {
        c.cpuPath = sdlSoftware;
        c.reason = "SDL_RENDER_DRIVER=" + f.playerDriver + " is the player's choice";
        return c;
    }
    // `replace` stays false, as the renderer already is the software one.
    if (sdlSoftware) {
        c.cpuPath = true;
        c.reason = "SDL's only renderer here is its software one";
        return c;
    }
    if (!f.accelerated) {
        c.cpuPath = c.replace = true;
        c.reason = "SDL reports " + f.name + " without acceleration";
        return c;
    }
    if (softwareRasteriser(f.glRenderer)) {
        c.cpuPath = c.replace = true;
        c.reason = f.name + " runs on " + f.glRenderer + ", a software rasteriser";
        return c;
    }
    c.reason = f.name + (f.glRenderer.empty() ? std::string() : " on " + f.glRenderer) + " is accelerated";
    return c;
}

}  // namespace platform
