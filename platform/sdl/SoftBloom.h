// The bloom of the software renderer, worked out on the CPU: the same look as the render-target
// bloom (the picture's bright parts at a quarter, an eighth and a sixteenth of its size, softened
// and added back), but computed at a quarter of the size and added only where it is not black,
// so that a dark play field with thin bright lines costs little at 1920x1080.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/RowBands.h"

namespace platform {

class SoftBloom {
public:
    // Works out the glow of an ARGB8888 picture (w x h pixels, `pitch` bytes a row) for a bloom
    // intensity as the post-processing volume gives it; the rows shared out over `bands`.
    void compute(const uint32_t* pixels, int w, int h, int pitch, float intensity, RowBands& bands);
    // The same from the picture already brought down to a quarter of its size (packed ARGB8888,
    // w / 4 x h / 4 pixels).
    void computeFromQuarter(const uint32_t* quarter, int w, int h, float intensity, RowBands& bands);
    // Adds the glow to the picture in place, tile by tile, the rows of tiles shared out over
    // `bands`; then calls `tile` with every rectangle it changed (rows of tiles joined), so the
    // caller can show just those.
    template <class F>
    void addTo(uint32_t* pixels, int pitch, RowBands& bands, F&& tile) {
        bands.run(
            tilesY_,
            [&](int ty0, int ty1) {
                std::vector<uint16_t> row;
                for (int ty = ty0; ty < ty1; ++ty)
                    forRuns(ty, [&](int tx0, int tx1) { addRun(pixels, pitch, tx0, tx1, ty, row); });
            },
            1);
        for (int ty = 0; ty < tilesY_; ++ty)
            forRuns(ty, [&](int tx0, int tx1) { tile(runRect(tx0, tx1, ty)); });
    }
    // The glow at a quarter of the size, red, green, blue, held at kGlowMax rather than 255: the
    // render targets saturate it only once stretched, and any glow pixel weighs at least 1/16
    // in a pixel of twice the size, so that doubling cannot tell this from more.
    const std::vector<uint16_t>& glow() const { return glow_; }
    int glowWidth() const { return qw_; }
    int glowHeight() const { return qh_; }
    static constexpr int kTile = 32;  // picture pixels per tile side (8 glow pixels)
    static constexpr int kGlowMax = 16 * 255;

private:
    // Calls f(tx0, tx1) with every run of lit tiles in row ty.
    template <class F>
    void forRuns(int ty, F&& f) const {
        int run = -1;
        for (int tx = 0; tx <= tilesX_; ++tx) {
            const bool lit = tx < tilesX_ && lit_[static_cast<size_t>(ty * tilesX_ + tx)];
            if (lit && run < 0) run = tx;
            if (!lit && run >= 0) {
                f(run, tx);
                run = -1;
            }
        }
    }
    void sizeFor(int w, int h);
    void glowFromBright(float intensity, RowBands& bands);
    SDL_Rect runRect(int tx0, int tx1, int ty) const;
    void addRun(uint32_t* pixels, int pitch, int tx0, int tx1, int ty, std::vector<uint16_t>& row) const;

    int w_ = 0, h_ = 0, qw_ = 0, qh_ = 0, tilesX_ = 0, tilesY_ = 0;
    std::vector<uint32_t> half_, quarter_;  // the picture at 1/2 and 1/4
    std::vector<uint16_t> bright_[3];       // the bright parts at 1/4, 1/8, 1/16
    std::vector<uint16_t> glow_;            // their weighted sum at 1/4
    std::vector<uint16_t> glow4_;           // the same, rows of qw_ + 3 entries as addRun reads them
    std::vector<uint8_t> any_;              // glow pixels with any glow
    std::vector<uint8_t> lit_;              // tiles with any glow
};

}  // namespace platform
