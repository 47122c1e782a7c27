// A small triangle rasteriser for the software renderer. SDL's software renderer fills each
// blended triangle through a temporary surface (microseconds per triangle), far too slow for the
// thousands of thin triangles of glowing lines; this one fills spans straight into a buffer the
// size of the mesh, which is then shown with one texture copy. The mesh is the same one the
// accelerated renderers draw with SDL_RenderGeometry, so the look does not depend on the path.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform {

class SoftRaster {
public:
    // Fills the triangles (positions in target pixels, y down; colours not premultiplied) over
    // each other. `bounds` receives the covered rectangle, clipped to the target (w x h);
    // `pixels` the picture of that rectangle as ARGB8888 with plain alpha. False when nothing
    // is covered. `opaque` tells whether every pixel of the rectangle is fully opaque.
    bool rasterize(const SDL_Vertex* v, int vertexCount, const int* idx, int indexCount, int w, int h, SDL_Rect& bounds,
                   std::vector<uint32_t>& pixels, bool& opaque);

    // No triangle of the last fill reached the rectangle (in the covered rectangle's pixels):
    // its pixels are all 0.
    bool blank(const SDL_Rect& r) const;

private:
    static constexpr int kBlock = 16;  // pixels a block of a row
    // Premultiplied RGBA of the covered rectangle; only the blocks of a row some span reached
    // are in use (cleared as the fill reaches them, so the empty inside of an outline costs
    // nothing).
    std::vector<float> acc_;
    std::vector<uint8_t> reached_;  // per row, per block
    int bw_ = 0, bh_ = 0, blocks_ = 0;
};

}  // namespace platform
