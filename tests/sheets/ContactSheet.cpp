/*
 * Shrinks screenshots to equal tiles and writes them as one labelled PNG grid. add() does the
 * scaling at once and keeps only the small tile and its label, so the caller's pixels are not
 * needed afterwards. save() then lays out the grid, draws bands, labels and tiles into an SDL
 * surface, and encodes it. A font that failed to open in the constructor is reported only by
 * save(), which then returns false.
 */
#include "ContactSheet.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/Capture.h"
#include "platform/sdl/Fonts.h"

namespace sheets {

namespace {

constexpr int kGap = 8;
constexpr int kLabelBand = 30;
constexpr int kLabelPx = 19;
constexpr uint32_t kSheetColour = 0xFF202228;
constexpr uint32_t kBandColour = 0xFF34373F;

// Averages the box from x0 to before x1 and y0 to before y1. Alpha is ignored and the result is
// opaque; an empty box gives black, which also avoids a division by zero.
uint32_t average(const std::vector<uint32_t>& src, int w, int x0, int x1, int y0, int y1) {
    uint64_t r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint32_t p = src[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            r += (p >> 16) & 255;
            g += (p >> 8) & 255;
            b += p & 255;
            ++n;
        }
    if (n == 0) return 0xFF000000;
    return 0xFF000000 | static_cast<uint32_t>(r / n) << 16 | static_cast<uint32_t>(g / n) << 8 |
           static_cast<uint32_t>(b / n);
}

}  // namespace

struct ContactSheet::Impl {
    platform::GlyphCache glyphs;
    bool fontOk = false;
};

// The tile keeps the screen's proportions: a width of 320 for a 1280 by 720 screen gives a height
// of 180.
ContactSheet::ContactSheet(int tileWidth, int screenWidth, int screenHeight, int columns)
    : impl_(new Impl), tileW_(tileWidth),
      tileH_(static_cast<int>(std::lround(static_cast<double>(tileWidth) * screenHeight / screenWidth))),
      columns_(columns) {
    std::string error;
    impl_->fontOk = impl_->glyphs.open(error);
}

ContactSheet::~ContactSheet() { delete impl_; }

void ContactSheet::add(const std::string& label, const std::vector<uint32_t>& argb, int w, int h) {
    std::vector<uint32_t> tile(static_cast<size_t>(tileW_) * static_cast<size_t>(tileH_));
    for (int ty = 0; ty < tileH_; ++ty) {
        // Each tile row covers its share of the source: 720 rows onto 180 give row 1 the source
        // rows 4 to 7. With a source smaller than the tile, the max keeps at least one row.
        const int y0 = ty * h / tileH_, y1 = std::max(y0 + 1, (ty + 1) * h / tileH_);
        for (int tx = 0; tx < tileW_; ++tx) {
            const int x0 = tx * w / tileW_, x1 = std::max(x0 + 1, (tx + 1) * w / tileW_);
            tile[static_cast<size_t>(ty) * static_cast<size_t>(tileW_) + static_cast<size_t>(tx)] =
                average(argb, w, x0, std::min(x1, w), y0, std::min(y1, h));
        }
    }
    tiles_.push_back(std::move(tile));
    labels_.push_back(label);
}

bool ContactSheet::save(const std::string& path) const {
    if (!impl_->fontOk) return false;
    const int n = tiles();
    // Rounds up, so 7 tiles in 3 columns take 3 rows. With no tiles the sheet is just one gap
    // high.
    const int rows = (n + columns_ - 1) / columns_;
    const int cellW = tileW_ + kGap, cellH = tileH_ + kLabelBand + kGap;
    const int W = columns_ * cellW + kGap, H = rows * cellH + kGap;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    auto put = [&](int x, int y, uint32_t c) {
        if (x < 0 || y < 0 || x >= W || y >= H) return;
        // The pitch is in bytes and can exceed four times the width, so the row is found in bytes
        // before the cast.
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = c;
    };
    // Mixes the pixel towards white by the glyph's coverage: a channel of 52 at coverage 128
    // becomes 153.
    auto blend = [&](int x, int y, uint8_t a) {
        if (x < 0 || y < 0 || x >= W || y >= H) return;
        uint32_t& p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
        auto mix = [&](int shift) {
            const uint32_t c = (p >> shift) & 255;
            return static_cast<uint32_t>((c * (255 - a) + 255 * a) / 255) << shift;
        };
        p = 0xFF000000 | mix(16) | mix(8) | mix(0);
    };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) put(x, y, kSheetColour);
    for (int i = 0; i < n; ++i) {
        const int cx = kGap + (i % columns_) * cellW, cy = kGap + (i / columns_) * cellH;
        for (int y = 0; y < kLabelBand; ++y)
            for (int x = 0; x < tileW_; ++x) put(cx + x, cy + y, kBandColour);
        // The label, clipped to its band.
        float pen = 8;
        const int baseline = cy + (kLabelBand + impl_->glyphs.ascent(kLabelPx, true)) / 2 - 2;
        // Read as unsigned, so bytes above 127 do not turn into negative character codes.
        for (unsigned char ch : labels_[static_cast<size_t>(i)]) {
            const auto& g = impl_->glyphs.glyph(ch, kLabelPx, true);
            const int gx = cx + static_cast<int>(pen) + g.left;
            const int gy = baseline - impl_->glyphs.ascent(kLabelPx, true) + g.top;
            for (int y = 0; y < g.h; ++y)
                for (int x = 0; x < g.w; ++x)
                    if (gx + x < cx + tileW_ - 4 && gy + y >= cy && gy + y < cy + kLabelBand)
                        blend(gx + x, gy + y, g.alpha[static_cast<size_t>(y * g.w + x)]);
            pen += impl_->glyphs.advance(ch, kLabelPx, true);
        }
        const auto& tile = tiles_[static_cast<size_t>(i)];
        for (int y = 0; y < tileH_; ++y)
            for (int x = 0; x < tileW_; ++x)
                put(cx + x, cy + kLabelBand + y, tile[static_cast<size_t>(y * tileW_ + x)]);
    }
    std::vector<uint8_t> png;
    // The file is written only if encoding worked, and the surface is freed either way.
    const bool ok = platform::encodeSurface(s, false, 0, png) && platform::writeFile(path, png);
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace sheets
