// The game's font (Noto Sans CJK JP, regular and bold), found at run time, and the glyph cache
// that draws text with it: every glyph is rasterised once per pixel size into an atlas texture,
// so a frame whose texts did not change rasterises nothing.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

struct FontFile {
    std::string path;
    int face = 0;  // face index inside a collection (.ttc)
};

// Finds Noto Sans CJK JP (bold or regular): the usual install paths first, then fontconfig.
// False with a message naming the missing font and the package that brings it.
bool findGameFont(bool bold, FontFile& out, std::string& error);

class GlyphCache {
public:
    GlyphCache() = default;
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;

    // Loads the font files (kept in memory). False with a clear message when the font is missing.
    bool open(std::string& error);

    // A glyph's coverage bitmap (rows top down) and where it sits: `left` from the pen position,
    // `top` from the top of the line (the ascent above the baseline).
    struct Glyph {
        std::vector<uint8_t> alpha;
        int w = 0, h = 0;
        int left = 0, top = 0;
    };
    // Rasterised on first use at this pixel size.
    const Glyph& glyph(char32_t c, int px, bool bold);
    float advance(char32_t c, int px, bool bold);
    int ascent(int px, bool bold);
    int descent(int px, bool bold);  // positive

    // Called before a frame draws: the bitmaps are dropped here (never during a frame) when they
    // have grown past their budget; the ones in use come back on demand.
    void frameStart();

    uint64_t glyphsRasterised() const { return rasterised_; }

    static constexpr int kMaxPixelSize = 200;  // larger text is drawn from this size, scaled

private:
    struct Face {
        std::vector<uint8_t> bytes;
        int index = 0;
        std::list<std::pair<int, TTF_Font*>> sizes;  // most recent first
    };
    TTF_Font* font(int px, bool bold);
    static uint64_t key(char32_t c, int px, bool bold) {
        return (static_cast<uint64_t>(c) << 16) | (static_cast<uint64_t>(px & 0x7FFF) << 1) | (bold ? 1 : 0);
    }

    Face faces_[2];
    bool open_ = false;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, float> advances_;
    std::unordered_map<uint64_t, std::pair<int, int>> lineMetrics_;
    size_t bytes_ = 0;
    uint64_t rasterised_ = 0;
    static constexpr size_t kMaxBytes = 48u << 20;
    static constexpr size_t kMaxOpenSizes = 24;
};

}  // namespace platform
