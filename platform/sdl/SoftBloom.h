// The bloom of the software renderer, worked out on the CPU: the same look as the render-target
// bloom (the picture's bright parts at a quarter, an eighth and a sixteenth of its size, softened
// and added back), but computed at a quarter of the size and added only where it is not black,
// so that a dark play field with thin bright lines costs little at 1920x1080.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform {

class SoftBloom {
public:
    // Works out the glow of an ARGB8888 picture (w x h pixels, `pitch` bytes a row) for a bloom
    // intensity as the post-processing volume gives it.
    void compute(const uint32_t* pixels, int w, int h, int pitch, float intensity);
    // Adds the glow to the picture in place, tile by tile; calls `tile` with every rectangle it
    // changed (rows of tiles joined), so the caller can show just those.
    template <class F>
    void addTo(uint32_t* pixels, int pitch, F&& tile) {
        for (int ty = 0; ty < tilesY_; ++ty) {
            int run = -1;
            for (int tx = 0; tx <= tilesX_; ++tx) {
                const bool lit = tx < tilesX_ && lit_[static_cast<size_t>(ty * tilesX_ + tx)];
                if (lit && run < 0) run = tx;
                if (!lit && run >= 0) {
                    const SDL_Rect r = addRun(pixels, pitch, run, tx, ty);
                    tile(r);
                    run = -1;
                }
            }
        }
    }
    // The glow at a quarter of the size: 0..255 per channel, red, green, blue.
    const std::vector<uint16_t>& glow() const { return glow_; }
    int glowWidth() const { return qw_; }
    int glowHeight() const { return qh_; }
    static constexpr int kTile = 32;  // picture pixels per tile side (8 glow pixels)

private:
    SDL_Rect addRun(uint32_t* pixels, int pitch, int tx0, int tx1, int ty);

    int w_ = 0, h_ = 0, qw_ = 0, qh_ = 0, tilesX_ = 0, tilesY_ = 0;
    std::vector<uint16_t> bright_[3];  // the bright parts at 1/4, 1/8, 1/16
    std::vector<uint16_t> glow_;       // their weighted sum at 1/4
    std::vector<uint8_t> lit_;         // tiles with any glow
    std::vector<uint16_t> row_;        // one glow row stretched to the picture's height
    struct XTap {
        int a, b;         // offsets of the two glow pixels in a row
        uint32_t wa, wb;  // their weights in eighths
    };
    std::vector<XTap> xTaps_;  // per picture column
};

}  // namespace platform
