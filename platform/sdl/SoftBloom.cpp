#include "platform/sdl/SoftBloom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/sdl/SoftBlur.h"

namespace platform {

namespace {

void halveRows(const std::vector<uint16_t>& src, int w, std::vector<uint16_t>& dst, int dw,
               const std::vector<SoftBlur::Tap>& tx, const std::vector<SoftBlur::Tap>& ty, int y0, int y1);

// Half of a picture of 3 channels, its rows shared out over `bands`, sampled as SDL's linear
// scaling does: where the size halves evenly, each output pixel is the average of 2x2; where it
// does not, the samples drift.
void halve(const std::vector<uint16_t>& src, int w, int h, std::vector<uint16_t>& dst, int& dw, int& dh,
           RowBands& bands) {
    dw = std::max(1, w / 2);
    dh = std::max(1, h / 2);
    dst.resize(static_cast<size_t>(dw) * dh * 3);
    std::vector<SoftBlur::Tap> tx, ty;
    SoftBlur::taps(w, dw, tx);
    SoftBlur::taps(h, dh, ty);
    bands.run(
        dh, [&](int y0, int y1) { halveRows(src, w, dst, dw, tx, ty, y0, y1); }, 8);
}

void halveRows(const std::vector<uint16_t>& src, int w, std::vector<uint16_t>& dst, int dw,
               const std::vector<SoftBlur::Tap>& tx, const std::vector<SoftBlur::Tap>& ty, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        const SoftBlur::Tap& r = ty[static_cast<size_t>(y)];
        const uint16_t* ra = &src[static_cast<size_t>(r.a) * w * 3];
        const uint16_t* rb = &src[static_cast<size_t>(r.b) * w * 3];
        for (int x = 0; x < dw; ++x) {
            const SoftBlur::Tap& c = tx[static_cast<size_t>(x)];
            for (int k = 0; k < 3; ++k) {
                const uint32_t top = ra[c.a * 3 + k] * (256 - c.w) + ra[c.b * 3 + k] * c.w;
                const uint32_t bottom = rb[c.a * 3 + k] * (256 - c.w) + rb[c.b * 3 + k] * c.w;
                dst[(static_cast<size_t>(y) * dw + x) * 3 + static_cast<size_t>(k)] =
                    static_cast<uint16_t>((top * (256 - r.w) + bottom * r.w) >> 16);
            }
        }
    }
}

// The two glow pixels around picture pixel i of a 4x stretch and their weights in eighths.
struct Tap {
    int a, b, wa, wb;
};
// Pixel centres decide the weights: picture pixel 5 sits at 5.5 / 4 - 0.5 = 0.875 in the glow, so
// q = 1 and phase = 1 give pixels 0 and 1 with weights 1 and 7.
Tap tap(int i, int n) {
    static constexpr int kWeights[4][2] = {{3, 5}, {1, 7}, {7, 1}, {5, 3}};
    const int q = i / 4, phase = i % 4;
    int a = phase < 2 ? q - 1 : q, b = phase < 2 ? q : q + 1;
    // At the borders both indexes can land on the same edge pixel, which repeats it. A width that
    // is not a multiple of 4 also needs this: pixel 6 of 7 has q = 1 while the glow has one
    // column.
    a = std::clamp(a, 0, n - 1);
    b = std::clamp(b, 0, n - 1);
    return {a, b, kWeights[phase][0], kWeights[phase][1]};
}

}  // namespace

void SoftBloom::sizeFor(int w, int h) {
    w_ = w;
    h_ = h;
    // Rounded down, but at least 1 so that later divisions and index clamps have a pixel to work
    // with.
    qw_ = std::max(1, w / 4);
    qh_ = std::max(1, h / 4);
}

void SoftBloom::computeFromQuarter(const uint32_t* quarter, int w, int h, float intensity, RowBands& bands) {
    sizeFor(w, h);
    const size_t qn = static_cast<size_t>(qw_) * qh_;
    std::vector<uint16_t>& b0 = bright_[0];
    b0.resize(qn * 3);
    static const auto squares = [] {
        std::array<uint16_t, 256> t{};
        for (uint32_t v = 0; v < 256; ++v) t[v] = static_cast<uint16_t>(v * v / 255);
        return t;
    }();
    bands.run(
        qh_,
        [&](int y0, int y1) {
            for (size_t i = static_cast<size_t>(y0) * qw_; i < static_cast<size_t>(y1) * qw_; ++i) {
                const uint32_t p = quarter[i];
                b0[i * 3] = squares[(p >> 16) & 255];
                b0[i * 3 + 1] = squares[(p >> 8) & 255];
                b0[i * 3 + 2] = squares[p & 255];
            }
        },
        8);
    glowFromBright(intensity, bands);
}

// The pitch is in bytes. Sizes that divide evenly by 4 go through two halvings; others average 4x4
// blocks directly, leaving out the up to three columns and rows beyond the last whole block.
void SoftBloom::compute(const uint32_t* pixels, int w, int h, int pitch, float intensity, RowBands& bands) {
    sizeFor(w, h);
    const size_t qn = static_cast<size_t>(qw_) * qh_;
    if (w == 4 * qw_ && h == 4 * qh_) {
        // Halved twice as the render targets halve it.
        half_.resize(qn * 4);
        quarter_.resize(qn);
        bands.run(
            qh_,
            [&](int y0, int y1) {
                // A band fills the half rows its own quarter rows need before using them: quarter
                // rows 8 to 16 come from half rows 16 to 32. Both buffers are sized beforehand
                // because the bands share them.
                SoftBlur::halveRows(pixels, static_cast<size_t>(pitch / 4), half_.data(), 2 * qw_, 2 * y0,
                                    2 * y1);
                SoftBlur::halveRows(half_.data(), static_cast<size_t>(2 * qw_), quarter_.data(), qw_, y0, y1);
            },
            8);
        computeFromQuarter(quarter_.data(), w, h, intensity, bands);
        return;
    }

    // The bright parts at a quarter of the size: each 4x4 block averaged, then multiplied by
    // itself, which keeps bright lines and drops the dark ground.
    std::vector<uint16_t>& b0 = bright_[0];
    b0.assign(qn * 3, 0);
    bands.run(
        qh_,
        [&](int qy0, int qy1) {
            std::vector<uint32_t> sums(static_cast<size_t>(qw_) * 3);
            for (int qy = qy0; qy < qy1; ++qy) {
                std::fill(sums.begin(), sums.end(), 0u);
                for (int dy = 0; dy < 4; ++dy) {
                    // Matters for pictures under 4 rows high, where the last row is repeated so
                    // that the division by 16 still fits.
                    const int y = std::min(qy * 4 + dy, h - 1);
                    const uint32_t* row = reinterpret_cast<const uint32_t*>(
                        reinterpret_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
                    for (int qx = 0; qx < qw_; ++qx) {
                        // Red and blue summed side by side in one word (four pixels never overflow 16 bits).
                        const uint32_t* p = row + qx * 4;
                        const uint32_t rb = (p[0] & 0x00FF00FFu) + (p[1] & 0x00FF00FFu) +
                                            (p[2] & 0x00FF00FFu) + (p[3] & 0x00FF00FFu);
                        const uint32_t g = ((p[0] >> 8) & 255) + ((p[1] >> 8) & 255) + ((p[2] >> 8) & 255) +
                                           ((p[3] >> 8) & 255);
                        sums[static_cast<size_t>(qx) * 3] += rb >> 16;
                        sums[static_cast<size_t>(qx) * 3 + 1] += g;
                        sums[static_cast<size_t>(qx) * 3 + 2] += rb & 0xFFFFu;
                    }
                }
                for (int i = 0; i < qw_ * 3; ++i) {
                    // Averaging comes before squaring, so a lone white pixel on black gives 255 /
                    // 16 = 15 and then 225 / 255 = 0, while a half-white block gives 127 and then
                    // 63.
                    const uint32_t avg = sums[static_cast<size_t>(i)] / 16;
                    b0[static_cast<size_t>(qy) * qw_ * 3 + i] = static_cast<uint16_t>(avg * avg / 255);
                }
            }
        },
        8);
    glowFromBright(intensity, bands);
}

void SoftBloom::glowFromBright(float intensity, RowBands& bands) {
    const int w = w_, h = h_;
    const size_t qn = static_cast<size_t>(qw_) * qh_;
    const std::vector<uint16_t>& b0 = bright_[0];
    int w1, h1, w2, h2;
    halve(bright_[0], qw_, qh_, bright_[1], w1, h1, bands);
    halve(bright_[1], w1, h1, bright_[2], w2, h2, bands);

    // The glow: the three sizes stretched back to a quarter and added as the render-target
    // bloom adds them: each level (in whole steps, as a texture holds it) copied over the glow
    // its weight times, at most twelve, every copy through SDL's 8-bit colour modulation, which
    // truncates. A glow below 2/255 is left out, so a dark ground costs nothing.
    const float k = intensity * 0.06f;
    const float weights[3] = {0.35f, 0.6f, 0.9f};
    std::array<std::array<uint16_t, 256>, 3> adds{};
    for (size_t i = 0; i < 3; ++i) {
        const float amount = k * weights[i];
        const int passes = std::min(12, static_cast<int>(std::ceil(amount)));
        for (int p = 0; p < passes; ++p) {
            const auto m = static_cast<uint32_t>(
                std::lround(std::clamp(amount - static_cast<float>(p), 0.0f, 1.0f) * 255));
            for (uint32_t v = 0; v < 256; ++v) adds[i][v] = static_cast<uint16_t>(adds[i][v] + v * m / 255);
        }
    }
    glow_.resize(qn * 3);  // every pixel is written
    glow4_.resize(static_cast<size_t>(qw_ + 3) * qh_ * 4);
    any_.resize(qn);
    std::vector<uint8_t>& any = any_;
    // Where each quarter column falls in a level of `n` pixels (a half or a quarter as wide).
    struct Lerp {
        int a, b;
        float fb;
    };
    auto lerps = [&](int n) {
        std::vector<Lerp> out(static_cast<size_t>(qw_));
        for (int x = 0; x < qw_; ++x) {
            const float pos =
                (static_cast<float>(x) + 0.5f) * static_cast<float>(n) / static_cast<float>(qw_) - 0.5f;
            const int a = std::clamp(static_cast<int>(std::floor(pos)), 0, n - 1);
            out[static_cast<size_t>(x)] = {a * 3, std::min(a + 1, n - 1) * 3,
                                           std::clamp(pos - static_cast<float>(a), 0.0f, 1.0f)};
        }
        return out;
    };
    const std::vector<Lerp> across1 = lerps(w1), across2 = lerps(w2);
    // A level's row stretched to the quarter's width, in whole steps.
    auto stretchRow = [&](const std::vector<float>& src, const std::vector<Lerp>& across,
                          std::vector<uint8_t>& dst) {
        uint8_t* d = dst.data();
        const float* s = src.data();
#if defined(__SSE2__)
        // The three channels (and one more, past them) at once, each worked out as below; the
        // rows have room for the one more.
        const __m128 zero = _mm_setzero_ps(), top = _mm_set1_ps(255.0f);
        for (const Lerp& l : across) {
            const __m128 a = _mm_loadu_ps(s + l.a), b = _mm_loadu_ps(s + l.b);
            const __m128 v = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), _mm_set1_ps(l.fb)));
            const __m128i c = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(v, zero), top));
            const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(c, c), _mm_packs_epi32(c, c));
            const int32_t four = _mm_cvtsi128_si32(bytes);
            std::memcpy(d, &four, 4);
            d += 3;
        }
#else
        auto whole = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f)); };
        for (const Lerp& l : across) {
            for (int c = 0; c < 3; ++c) d[c] = whole(s[l.a + c] + (s[l.b + c] - s[l.a + c]) * l.fb);
            d += 3;
        }
#endif
    };
    // Which rows of each level have any bright part: a row between two dark ones stretches to 0.
    auto litRows = [](const std::vector<uint16_t>& lv, int lw, int lh) {
        std::vector<uint8_t> out(static_cast<size_t>(lh));
        for (int y = 0; y < lh; ++y) {
            uint16_t some = 0;
            for (int i = 0; i < lw * 3; ++i) some |= lv[static_cast<size_t>(y) * lw * 3 + i];
            out[static_cast<size_t>(y)] = some != 0;
        }
        return out;
    };
    const std::vector<uint8_t> lit1 = litRows(bright_[1], w1, h1), lit2 = litRows(bright_[2], w2, h2);
    // The rows of a level around quarter row y, blended, then stretched.
    auto levelRow = [&](const std::vector<uint16_t>& lv, int lw, int lh, const std::vector<uint8_t>& lit,
                        const std::vector<Lerp>& across, int y, std::vector<float>& col,
                        std::vector<uint8_t>& dst) {
        const float pos =
            (static_cast<float>(y) + 0.5f) * static_cast<float>(lh) / static_cast<float>(qh_) - 0.5f;
        const int a = std::clamp(static_cast<int>(std::floor(pos)), 0, lh - 1);
        const int b = std::min(a + 1, lh - 1);
        const float fb = std::clamp(pos - static_cast<float>(a), 0.0f, 1.0f);
        if (!lit[static_cast<size_t>(a)] && !lit[static_cast<size_t>(b)]) {
            std::fill(dst.begin(), dst.end(), uint8_t{0});
            return;
        }
        const uint16_t* ra = &lv[static_cast<size_t>(a) * lw * 3];
        const uint16_t* rb = &lv[static_cast<size_t>(b) * lw * 3];
        int i = 0;
#if defined(__SSE2__)
        const __m128 keep = _mm_set1_ps(1 - fb), take = _mm_set1_ps(fb);
        const __m128i zero16 = _mm_setzero_si128();
        for (; i + 8 <= lw * 3; i += 8) {
            const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ra + i));
            const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rb + i));
            auto blend = [&](__m128i x, __m128i y) {
                return _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(x), keep), _mm_mul_ps(_mm_cvtepi32_ps(y), take));
            };
            _mm_storeu_ps(&col[static_cast<size_t>(i)],
                          blend(_mm_unpacklo_epi16(va, zero16), _mm_unpacklo_epi16(vb, zero16)));
            _mm_storeu_ps(&col[static_cast<size_t>(i) + 4],
                          blend(_mm_unpackhi_epi16(va, zero16), _mm_unpackhi_epi16(vb, zero16)));
        }
#endif
        for (; i < lw * 3; ++i)
            col[static_cast<size_t>(i)] =
                static_cast<float>(ra[i]) * (1 - fb) + static_cast<float>(rb[i]) * fb;
        stretchRow(col, across, dst);
    };
    bands.run(
        qh_,
        [&](int y0, int y1) {
            // One more channel at the end of each row for the stretch's four-channel steps.
            std::vector<uint8_t> up1(static_cast<size_t>(qw_) * 3 + 1), up2(static_cast<size_t>(qw_) * 3 + 1);
            std::vector<float> col1(static_cast<size_t>(w1) * 3 + 1), col2(static_cast<size_t>(w2) * 3 + 1);
            for (int y = y0; y < y1; ++y) {
                levelRow(bright_[1], w1, h1, lit1, across1, y, col1, up1);
                levelRow(bright_[2], w2, h2, lit2, across2, y, col2, up2);
                for (int x = 0; x < qw_; ++x) {
                    const size_t i = static_cast<size_t>(y) * qw_ + x;
                    // Dark here at every size: no glow.
                    const uint16_t* here = &b0[i * 3];
                    const uint8_t* u1 = &up1[static_cast<size_t>(x) * 3];
                    const uint8_t* u2 = &up2[static_cast<size_t>(x) * 3];
                    if ((here[0] | here[1] | here[2] | u1[0] | u1[1] | u1[2] | u2[0] | u2[1] | u2[2]) == 0) {
                        glow_[i * 3] = glow_[i * 3 + 1] = glow_[i * 3 + 2] = 0;
                        any[i] = 0;
                        continue;
                    }
                    bool lit = false;
                    for (int c = 0; c < 3; ++c) {
                        const int v =
                            adds[0][std::min<size_t>(255, b0[i * 3 + c])] + adds[1][u1[c]] + adds[2][u2[c]];
                        const int g = v < 2 ? 0 : std::min(kGlowMax, v);
                        glow_[i * 3 + c] = static_cast<uint16_t>(g);
                        lit = lit || g > 0;
                    }
                    any[i] = lit;
                }
                // The row as the add-back reads it: column j - 1 (held at the edges) in entry j,
                // blue, green, red and 0.
                const uint16_t* g3 = &glow_[static_cast<size_t>(y) * qw_ * 3];
                uint16_t* g4 = &glow4_[static_cast<size_t>(y) * (qw_ + 3) * 4];
                for (int j = 0; j < qw_ + 3; ++j) {
                    const uint16_t* from = g3 + static_cast<size_t>(std::clamp(j - 1, 0, qw_ - 1)) * 3;
                    g4[j * 4] = from[2];
                    g4[j * 4 + 1] = from[1];
                    g4[j * 4 + 2] = from[0];
                    g4[j * 4 + 3] = 0;
                }
            }
        },
        8);

    // Tiles that get any glow, counting the glow pixels just outside them (the stretch reaches
    // half a glow pixel across a tile's edge).
    tilesX_ = (w + kTile - 1) / kTile;
    tilesY_ = (h + kTile - 1) / kTile;
    lit_.resize(static_cast<size_t>(tilesX_) * tilesY_);
    constexpr int g = kTile / 4;
    bands.run(
        tilesY_,
        [&](int ty0, int ty1) {
            for (int ty = ty0; ty < ty1; ++ty)
                for (int tx = 0; tx < tilesX_; ++tx) {
                    bool lit = false;
                    for (int y = std::max(0, ty * g - 1); y < std::min(qh_, ty * g + g + 1) && !lit; ++y)
                        for (int x = std::max(0, tx * g - 1); x < std::min(qw_, tx * g + g + 1) && !lit; ++x)
                            lit = any[static_cast<size_t>(y) * qw_ + x] != 0;
                    lit_[static_cast<size_t>(ty) * tilesX_ + tx] = lit;
                }
        },
        1);
}

// Covers tiles tx0 up to but not including tx1, cut at the picture's edge. addRun computes the
// same bounds, so the two must change together.
SDL_Rect SoftBloom::runRect(int tx0, int tx1, int ty) const {
    const int x0 = tx0 * kTile, x1 = std::min(w_, tx1 * kTile);
    const int y0 = ty * kTile, y1 = std::min(h_, y0 + kTile);
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

void SoftBloom::addRun(uint32_t* pixels, int pitch, int tx0, int tx1, int ty,
                       std::vector<uint16_t>& row) const {
    const int x0 = tx0 * kTile, x1 = std::min(w_, tx1 * kTile);
    const int y0 = ty * kTile, y1 = std::min(h_, y0 + kTile);
    // The glow columns the run's picture columns fall in (x0 is a whole number of them in).
    const int q0 = x0 / 4, q1 = (x1 + 3) / 4;
    // The glow row for a picture row, in 64ths after both stretches: entry j holds glow column
    // q0 + j - 1 (held at the edges) as blue, green, red and 0, so a pixel's two glow pixels
    // sit side by side and come out in the picture's byte order.
    const int n = (q1 - q0 + 2) * 4;
    row.resize(static_cast<size_t>(n));
    for (int y = y0; y < y1; ++y) {
        const Tap ry = tap(y, qh_);
        const uint16_t* ga = &glow4_[(static_cast<size_t>(ry.a) * (qw_ + 3) + q0) * 4];
        const uint16_t* gb = &glow4_[(static_cast<size_t>(ry.b) * (qw_ + 3) + q0) * 4];
        int i = 0;
#if defined(__SSE2__)
        // Eight channels at a time (at most 8 * kGlowMax, within 16 bits).
        const __m128i wa = _mm_set1_epi16(static_cast<int16_t>(ry.wa)),
                      wb = _mm_set1_epi16(static_cast<int16_t>(ry.wb));
        for (; i + 8 <= n; i += 8) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ga + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(gb + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&row[static_cast<size_t>(i)]),
                             _mm_add_epi16(_mm_mullo_epi16(a, wa), _mm_mullo_epi16(b, wb)));
        }
#endif
        for (; i < n; ++i) row[static_cast<size_t>(i)] = static_cast<uint16_t>(ry.wa * ga[i] + ry.wb * gb[i]);
        uint32_t* out =
            reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
        int q = q0;
#if defined(__SSE2__)
        // Four picture pixels a glow column: the first two between it and the one before, the
        // last two between it and the one after, each channel's sum (at most 8 * 8 * kGlowMax)
        // in 32 bits, held at 255 and added with saturation.
        const __m128i w0 = _mm_setr_epi16(3, 5, 3, 5, 3, 5, 3, 5),
                      w1 = _mm_setr_epi16(1, 7, 1, 7, 1, 7, 1, 7);
        const __m128i w2 = _mm_setr_epi16(7, 1, 7, 1, 7, 1, 7, 1),
                      w3 = _mm_setr_epi16(5, 3, 5, 3, 5, 3, 5, 3);
        const __m128i half = _mm_set1_epi32(32);
        for (; 4 * q + 4 <= x1; ++q) {
            const uint16_t* p = &row[static_cast<size_t>(q - q0) * 4];
            const __m128i before = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
            const __m128i at = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 4));
            const __m128i after = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 8));
            const __m128i left = _mm_unpacklo_epi16(before, at), right = _mm_unpacklo_epi16(at, after);
            auto px = [&](__m128i pair, __m128i weights) {
                return _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(pair, weights), half), 6);
            };
            const __m128i add = _mm_packus_epi16(_mm_packs_epi32(px(left, w0), px(left, w1)),
                                                 _mm_packs_epi32(px(right, w2), px(right, w3)));
            __m128i* o = reinterpret_cast<__m128i*>(out + 4 * q);
            _mm_storeu_si128(o, _mm_adds_epu8(_mm_loadu_si128(o), add));
        }
#endif
        static constexpr uint32_t kWeights[4][2] = {{3, 5}, {1, 7}, {7, 1}, {5, 3}};
        for (int x = 4 * q; x < x1; ++x) {
            const int phase = x % 4;
            const uint16_t* a = &row[static_cast<size_t>(x / 4 - q0 + (phase < 2 ? 0 : 1)) * 4];
            const uint16_t* b = a + 4;
            const uint32_t wa = kWeights[phase][0], wb = kWeights[phase][1];
            uint32_t p = out[x];
            for (int c = 0; c < 3; ++c) {
                const uint32_t add = (wa * a[c] + wb * b[c] + 32) >> 6;
                const uint32_t v = std::min<uint32_t>(255, ((p >> (8 * c)) & 255) + add);
                p = (p & ~(255u << (8 * c))) | (v << (8 * c));
            }
            out[x] = p;
        }
    }
}

}  // namespace platform
