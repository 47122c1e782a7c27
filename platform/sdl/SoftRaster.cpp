/*
 * Fills a mesh in two passes: premultiplied float colour is blended triangle by triangle, in index
 * order, into a scratch buffer, then converted to dithered 8-bit words with plain alpha. The
 * scratch buffer is never cleared as a whole; a map of 16-pixel row blocks records what the spans
 * touched, and the second pass reads nothing outside those blocks. The same map outlives the call
 * and answers the later question whether a rectangle was left empty, so that answer belongs to the
 * last fill that got past the early exits.
 */
#include "SoftRaster.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

bool SoftRaster::rasterize(const SDL_Vertex* v, int n, const int* idx, int ni, int w, int h, SDL_Rect& bounds,
                           std::vector<uint32_t>& pixels, bool& opaque) {
    // The early exits leave the outputs and the block map as they were, so a caller must not read
    // the outputs after false.
    if (n <= 0 || ni < 3) return false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // One index out of range rejects the whole mesh before anything is written. Corners of
    // triangles too thin to fill still widen the rectangle.
    for (int i = 0; i < ni; ++i) {
        int k = idx[i];
        if (k < 0 || k >= n) return false;
        x0 = std::min(x0, v[k].position.x);
        y0 = std::min(y0, v[k].position.y);
        x1 = std::max(x1, v[k].position.x);
        y1 = std::max(y1, v[k].position.y);
    }
    int bx0 = std::max(0, static_cast<int>(std::floor(x0))), by0 = std::max(0, static_cast<int>(std::floor(y0)));
    // The right and bottom limits are exclusive; a mesh reaching x = 9.2 gives 11 before clipping
    // to the target.
    int bx1 = std::min(w, static_cast<int>(std::ceil(x1)) + 1), by1 = std::min(h, static_cast<int>(std::ceil(y1)) + 1);
    if (bx1 <= bx0 || by1 <= by0) return false;
    const int bw = bx1 - bx0, bh = by1 - by0;
    const size_t need = static_cast<size_t>(bw) * static_cast<size_t>(bh) * 4;
    // The buffer only grows and keeps old floats, so a block must be cleared through `reach`
    // before it is blended into or read.
    if (acc_.size() < need) acc_.resize(need);
    bw_ = bw;
    bh_ = bh;
    blocks_ = (bw + kBlock - 1) / kBlock;
    reached_.assign(static_cast<size_t>(bh) * blocks_, 0);
    // Makes columns [x0, x1] of a row (buffer coordinates) part of the cleared, used blocks.
    auto reach = [&](int row, int x0, int x1) {
        uint8_t* reached = &reached_[static_cast<size_t>(row) * blocks_];
        float* base = &acc_[static_cast<size_t>(row) * static_cast<size_t>(bw) * 4];
        for (int b = x0 / kBlock; b <= x1 / kBlock; ++b) {
            if (reached[b]) continue;
            reached[b] = 1;
            // The last block of a row may be short: with 40 columns, block 2 clears columns 32 to
            // 39 and stops before the next row's data.
            std::fill(base + static_cast<size_t>(b) * kBlock * 4,
                      base + static_cast<size_t>(std::min(bw, (b + 1) * kBlock)) * 4, 0.0f);
        }
    };

    for (int t = 0; t + 2 < ni; t += 3) {
        const SDL_Vertex* p[3] = {&v[idx[t]], &v[idx[t + 1]], &v[idx[t + 2]]};
        float ax = p[0]->position.x, ay = p[0]->position.y;
        float bxp = p[1]->position.x, byp = p[1]->position.y;
        float cx = p[2]->position.x, cy = p[2]->position.y;
        float area = (bxp - ax) * (cy - ay) - (byp - ay) * (cx - ax);
        // Skipping slivers also keeps the division by the area below finite.
        if (std::fabs(area) < 1e-6f) continue;
        // The corner pointers swap along with the coordinates, so the colours read next stay with
        // their corners.
        if (area < 0) {  // make the winding positive
            std::swap(p[1], p[2]);
            std::swap(bxp, cx);
            std::swap(byp, cy);
            area = -area;
        }
        // Premultiplied colours of the corners.
        float col[3][4];
        for (int k = 0; k < 3; ++k) {
            float a = p[k]->color.a / 255.0f;
            col[k][0] = p[k]->color.r / 255.0f * a;
            col[k][1] = p[k]->color.g / 255.0f * a;
            col[k][2] = p[k]->color.b / 255.0f * a;
            col[k][3] = a;
        }
        // Edge functions e_k(x, y) = A_k x + B_k y + C_k, positive inside; e_0 is opposite
        // corner 0 and so its weight.
        const float ex[3][2] = {{bxp, byp}, {cx, cy}, {ax, ay}};
        const float ey[3][2] = {{cx, cy}, {ax, ay}, {bxp, byp}};
        float A[3], B[3], C[3];
        for (int k = 0; k < 3; ++k) {
            A[k] = -(ey[k][1] - ex[k][1]);
            B[k] = ey[k][0] - ex[k][0];
            C[k] = -(A[k] * ex[k][0] + B[k] * ex[k][1]);
        }
        // At corner 0, e_0 equals the area and the other two are 0, so dividing by the area turns
        // the edge values into weights that sum to 1.
        const float inv = 1.0f / area;
        // Colour as a plane over the triangle.
        float dcdx[4], dcdy[4], c0[4];
        for (int ch = 0; ch < 4; ++ch) {
            dcdx[ch] = (A[0] * col[0][ch] + A[1] * col[1][ch] + A[2] * col[2][ch]) * inv;
            dcdy[ch] = (B[0] * col[0][ch] + B[1] * col[1][ch] + B[2] * col[2][ch]) * inv;
            c0[ch] = (C[0] * col[0][ch] + C[1] * col[1][ch] + C[2] * col[2][ch]) * inv;
        }
        // The row range is generous; rows whose centres miss the triangle drop out in the span
        // test.
        int ty0 = std::max(by0, static_cast<int>(std::floor(std::min({ay, byp, cy}))));
        int ty1 = std::min(by1 - 1, static_cast<int>(std::ceil(std::max({ay, byp, cy}))));
        float txMin = std::min({ax, bxp, cx}), txMax = std::max({ax, bxp, cx});
        for (int y = ty0; y <= ty1; ++y) {
            float py = static_cast<float>(y) + 0.5f;
            // The span of pixel centres inside all three edges.
            float lo = txMin - 1, hi = txMax + 1;
            bool empty = false;
            for (int k = 0; k < 3 && !empty; ++k) {
                float rowC = B[k] * py + C[k];
                // A horizontal edge has no crossing to solve for: the whole row lies on one side
                // of it.
                if (std::fabs(A[k]) < 1e-12f) {
                    if (rowC < 0) empty = true;
                } else {
                    float xk = -rowC / A[k];
                    // A positive A means the inside lies to the right of the crossing, so it
                    // bounds the span on the left.
                    if (A[k] > 0) lo = std::max(lo, xk);
                    else hi = std::min(hi, xk);
                }
            }
            if (empty || hi < lo) continue;
            // The left end takes a centre lying exactly on it and the right end does not. With lo
            // = 2.5 and hi = 5.5 the span is pixels 2 to 4, and a neighbour starting at 5.5 begins
            // with pixel 5, so a shared slanted edge is not blended twice.
            int sx0 = std::max(bx0, static_cast<int>(std::ceil(lo - 0.5f)));
            int sx1 = std::min(bx1 - 1, static_cast<int>(std::ceil(hi - 0.5f)) - 1);
            if (sx1 < sx0) continue;
            // Must come before the blend, which reads what the row already holds.
            reach(y - by0, sx0 - bx0, sx1 - bx0);
            float* row = &acc_[(static_cast<size_t>(y - by0) * static_cast<size_t>(bw) + static_cast<size_t>(sx0 - bx0)) * 4];
            float px = static_cast<float>(sx0) + 0.5f;
            float r = c0[0] + dcdx[0] * px + dcdy[0] * py, g = c0[1] + dcdx[1] * px + dcdy[1] * py;
            float b = c0[2] + dcdx[2] * px + dcdy[2] * py, a = c0[3] + dcdx[3] * px + dcdy[3] * py;
            int x = sx0;
#if defined(__SSE2__)
            // A pixel's four channels at once, each worked out as below.
            {
                const __m128 step = _mm_loadu_ps(dcdx), zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
                // Only alpha has an upper limit here; colour is capped at 255 when it is
                // converted.
                const __m128 limit = _mm_setr_ps(INFINITY, INFINITY, INFINITY, 1.0f);
                __m128 cur = _mm_setr_ps(r, g, b, a);
                for (; x <= sx1; ++x, row += 4) {
                    const __m128 c = _mm_min_ps(_mm_max_ps(cur, zero), limit);
                    const __m128 keep = _mm_sub_ps(one, _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 3, 3)));
                    _mm_storeu_ps(row, _mm_add_ps(c, _mm_mul_ps(_mm_loadu_ps(row), keep)));
                    cur = _mm_add_ps(cur, step);
                }
            }
#endif
            // After the SSE2 loop x is already past sx1, so this runs only in builds without it.
            for (; x <= sx1; ++x, row += 4) {
                float sa = std::clamp(a, 0.0f, 1.0f), keep = 1 - sa;
                row[0] = std::max(0.0f, r) + row[0] * keep;
                row[1] = std::max(0.0f, g) + row[1] * keep;
                row[2] = std::max(0.0f, b) + row[2] * keep;
                row[3] = sa + row[3] * keep;
                r += dcdx[0];
                g += dcdx[1];
                b += dcdx[2];
                a += dcdx[3];
            }
        }
    }

    bounds = {bx0, by0, bw, bh};
    pixels.resize(static_cast<size_t>(bw) * static_cast<size_t>(bh));
    opaque = true;
    // Ordered dithering (a 4x4 Bayer pattern, fixed to the target's pixels) hides the steps of
    // 8-bit colour in the slow gradients of dark backgrounds.
    static const float bayer[4][4] = {{0, 8, 4, 12}, {12, 4, 8, 0}, {3, 11, 7, 15}, {15, 7, 11, 3}};
    // Resizing keeps old words, and the loop below skips unreached blocks and clear pixels, so
    // both rely on this zero.
    std::fill(pixels.begin(), pixels.end(), 0u);
    for (int y = 0; y < bh; ++y) {
        const uint8_t* reached = &reached_[static_cast<size_t>(y) * blocks_];
        for (int blk = 0; blk < blocks_; ++blk) {
            if (!reached[blk]) {
                opaque = false;
                continue;
            }
            const int lo = blk * kBlock, hi = std::min(bw, lo + kBlock) - 1;
            const float* s =
                &acc_[(static_cast<size_t>(y) * static_cast<size_t>(bw) + static_cast<size_t>(lo)) * 4];
            uint32_t* out =
                &pixels[static_cast<size_t>(y) * static_cast<size_t>(bw) + static_cast<size_t>(lo)];
            for (int x = lo; x <= hi; ++x, s += 4, ++out) {
                float a = std::min(s[3], 1.0f);
                uint32_t A8 = static_cast<uint32_t>(a * 255.0f + 0.5f);
                // Also guards the division by alpha below.
                if (A8 == 0) {
                    opaque = false;
                    continue;
                }
                // The offset runs from 0.03 to 0.97 and replaces rounding: a value of 100.3
                // truncates to 101 where the offset is at least 0.7, otherwise to 100.
                float d = (bayer[(by0 + y) & 3][(bx0 + x) & 3] + 0.5f) / 16.0f;
                // Undoes the premultiplication and scales to bytes: 0.25 stored at alpha 0.5
                // becomes 0.25 * 510 = 127.5.
                float k = 255.0f / a;
#if defined(__SSE2__)
                // Red, green and blue at once, then in the word's order.
                const __m128 v =
                    _mm_min_ps(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(s), _mm_set1_ps(k)), _mm_set1_ps(d)),
                               _mm_set1_ps(255.0f));
                // Puts blue in the lowest byte, then green and red; the fourth byte is masked off
                // and replaced by A8.
                const __m128i c = _mm_shuffle_epi32(_mm_cvttps_epi32(v), _MM_SHUFFLE(3, 0, 1, 2));
                const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(c, c), _mm_packs_epi32(c, c));
                *out = (A8 << 24) | (static_cast<uint32_t>(_mm_cvtsi128_si32(bytes)) & 0x00FFFFFFu);
#else
                auto ch = [&](float c) { return static_cast<uint32_t>(std::min(255.0f, c * k + d)); };
                *out = (A8 << 24) | (ch(s[0]) << 16) | (ch(s[1]) << 8) | ch(s[2]);
#endif
                if (A8 < 255) opaque = false;
            }
        }
    }
    return true;
}

bool SoftRaster::blank(const SDL_Rect& r) const {
    const int y0 = std::max(0, r.y), y1 = std::min(bh_, r.y + r.h);
    // Whole blocks are tested, so false can also come from a span beside the rectangle: x = 20
    // with width 5 looks at columns 16 to 31. A rectangle with no area inside the bounds gives
    // true.
    const int b0 = std::max(0, r.x) / kBlock, b1 = std::min(bw_, r.x + r.w);
    for (int y = y0; y < y1; ++y)
        for (int b = b0; b * kBlock < b1; ++b)
            if (reached_[static_cast<size_t>(y) * blocks_ + b]) return false;
    return true;
}

}  // namespace platform
