#include "platform/sdl/SoftBlur.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// Two packed ARGB8888 pixels blended, `w` 256ths of the second: two channels at a time, each in
// its own 16 bits (255 * 256 never reaches the next one). Like SDL's blits, every step here
// truncates, so the picture keeps the render targets' brightness.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t v = 256 - w;
    const uint32_t rb = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

// An amount 0..1 as SDL's 8-bit alpha, then in 256ths.
uint32_t weight(float amount) {
    const auto k = static_cast<uint32_t>(std::lround(std::clamp(amount, 0.0f, 1.0f) * 255));
    return (k * 256 + 127) / 255;
}

// Stretches `src` (sw x sh, `spitch` pixels a row) to dw x dh over the rows [y0, y1): each row
// the two source rows blended, then the two columns; put(y, row) takes every result row. The
// columns are blended as SDL does, in 128ths: the first pixel and the step to the next, truncated.
template <class Put>
void stretchRows(const uint32_t* src, int sw, size_t spitch, const std::vector<SoftBlur::Tap>& tx,
                 const std::vector<SoftBlur::Tap>& ty, int y0, int y1, Put&& put) {
    const int dw = static_cast<int>(tx.size());
    std::vector<uint32_t> line(static_cast<size_t>(sw)), out(static_cast<size_t>(dw) + 4);
    // Per source column its four channels and the step to the next column; per output column
    // its weight four times over.
    std::vector<int16_t> first(static_cast<size_t>(sw) * 4 + 8), step(static_cast<size_t>(sw) * 4 + 8);
    std::vector<int16_t> weights(static_cast<size_t>(dw) * 4 + 16);
    for (int x = 0; x < dw; ++x)
        for (int c = 0; c < 4; ++c)
            weights[static_cast<size_t>(x) * 4 + c] = static_cast<int16_t>(tx[static_cast<size_t>(x)].w >> 1);
    for (int y = y0; y < y1; ++y) {
        const SoftBlur::Tap& t = ty[static_cast<size_t>(y)];
        const uint32_t* ra = src + static_cast<size_t>(t.a) * spitch;
        const uint32_t* row = ra;
        if (t.w != 0) {
            const uint32_t* rb = src + static_cast<size_t>(t.b) * spitch;
            for (int x = 0; x < sw; ++x) line[static_cast<size_t>(x)] = mix(ra[x], rb[x], t.w);
            row = line.data();
        }
        int x = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        for (; x + 5 <= sw; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 1));
            const __m128i pl = _mm_unpacklo_epi8(p, zero), ph = _mm_unpackhi_epi8(p, zero);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(first.data() + x * 4), pl);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(first.data() + x * 4 + 8), ph);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(step.data() + x * 4),
                             _mm_sub_epi16(_mm_unpacklo_epi8(q, zero), pl));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(step.data() + x * 4 + 8),
                             _mm_sub_epi16(_mm_unpackhi_epi8(q, zero), ph));
        }
#endif
        for (; x < sw; ++x) {
            const uint32_t p = row[x], q = row[std::min(x + 1, sw - 1)];
            for (int c = 0; c < 4; ++c) {
                const int a = static_cast<int>((p >> (8 * c)) & 255),
                          b = static_cast<int>((q >> (8 * c)) & 255);
                first[static_cast<size_t>(x) * 4 + c] = static_cast<int16_t>(a);
                step[static_cast<size_t>(x) * 4 + c] = static_cast<int16_t>(b - a);
            }
        }
        x = 0;
#if defined(__SSE2__)
        // Two output pixels a register: first + step * weight / 128 (never past 255 * 128 in 16 bits).
        auto two = [&](int i) {
            const auto* f = first.data();
            const auto* d = step.data();
            const size_t a0 = static_cast<size_t>(tx[static_cast<size_t>(i)].a) * 4;
            const size_t a1 = static_cast<size_t>(tx[static_cast<size_t>(i) + 1].a) * 4;
            const __m128i fv = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(f + a0)),
                                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(f + a1)));
            const __m128i dv = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + a0)),
                                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + a1)));
            const __m128i wv = _mm_loadu_si128(
                reinterpret_cast<const __m128i*>(weights.data() + static_cast<size_t>(i) * 4));
            return _mm_add_epi16(fv, _mm_srai_epi16(_mm_mullo_epi16(dv, wv), 7));
        };
        for (; x + 4 <= dw; x += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data() + x),
                             _mm_packus_epi16(two(x), two(x + 2)));
#endif
        for (; x < dw; ++x) {
            const size_t a = static_cast<size_t>(tx[static_cast<size_t>(x)].a) * 4;
            uint32_t v = 0;
            for (int c = 0; c < 4; ++c) {
                const int k = first[a + c] + ((step[a + c] * weights[static_cast<size_t>(x) * 4]) >> 7);
                v |= static_cast<uint32_t>(k) << (8 * c);
            }
            out[static_cast<size_t>(x)] = v;
        }
        put(y, static_cast<const uint32_t*>(out.data()));
    }
}

// A row of pixels laid over another, `w` 256ths of it.
void mixRow(uint32_t* dst, const uint32_t* src, int n, uint32_t w) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), wv = _mm_set1_epi16(static_cast<short>(w >> 1));
    for (; x + 4 <= n; x += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i dl = _mm_unpacklo_epi8(d, zero), dh = _mm_unpackhi_epi8(d, zero);
        const __m128i lo = _mm_add_epi16(
            dl, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(_mm_unpacklo_epi8(sv, zero), dl), wv), 7));
        const __m128i hi = _mm_add_epi16(
            dh, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(_mm_unpackhi_epi8(sv, zero), dh), wv), 7));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < n; ++x) dst[x] = mix(dst[x], src[x], w);
}

// A pixel's channels scaled by `k` 256ths.
inline uint32_t scale(uint32_t p, uint32_t k) {
    return ((((p & 0x00FF00FFu) * k) >> 8) & 0x00FF00FFu) | ((((p >> 8) & 0x00FF00FFu) * k) & 0xFF00FF00u);
}

// Two pixels added channel by channel, each channel held at 255.
inline uint32_t addSaturated(uint32_t a, uint32_t b) {
    uint32_t out = 0;
    for (int s = 0; s < 32; s += 8) out |= std::min<uint32_t>(255, ((a >> s) & 255) + ((b >> s) & 255)) << s;
    return out;
}

// The vertical half of a doubling: for output row y, 3 * the nearer source row + the farther
// one (SDL's 3/4 and 1/4, in quarters), four 16-bit channels a pixel into `v`. `src` holds
// packed ARGB8888 pixels, or (for the glow) four 16-bit channels a pixel of at most 16 * 255.
void doubleColumn(const uint32_t* src, int sw, int sh, int y, uint16_t* v) {
    const int j = y >> 1, k = std::clamp((y & 1) ? j + 1 : j - 1, 0, sh - 1);
    const uint32_t* n = src + static_cast<size_t>(j) * sw;
    const uint32_t* f = src + static_cast<size_t>(k) * sw;
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= sw; x += 4) {
        const __m128i pn = _mm_loadu_si128(reinterpret_cast<const __m128i*>(n + x));
        const __m128i pf = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f + x));
        const __m128i nl = _mm_unpacklo_epi8(pn, zero), nh = _mm_unpackhi_epi8(pn, zero);
        const __m128i lo =
            _mm_add_epi16(_mm_add_epi16(nl, _mm_slli_epi16(nl, 1)), _mm_unpacklo_epi8(pf, zero));
        const __m128i hi =
            _mm_add_epi16(_mm_add_epi16(nh, _mm_slli_epi16(nh, 1)), _mm_unpackhi_epi8(pf, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(v + x * 4), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(v + x * 4 + 8), hi);
    }
#endif
    for (; x < sw; ++x)
        for (int c = 0; c < 4; ++c)
            v[x * 4 + c] = static_cast<uint16_t>(3 * ((n[x] >> (8 * c)) & 255) + ((f[x] >> (8 * c)) & 255));
}

void doubleColumn(const uint16_t* src, int sw, int sh, int y, uint16_t* v) {
    const int j = y >> 1, k = std::clamp((y & 1) ? j + 1 : j - 1, 0, sh - 1);
    const uint16_t* n = src + static_cast<size_t>(j) * sw * 4;
    const uint16_t* f = src + static_cast<size_t>(k) * sw * 4;
    int i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= sw * 4; i += 8) {
        const __m128i pn = _mm_loadu_si128(reinterpret_cast<const __m128i*>(n + i));
        const __m128i pf = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(v + i),
                         _mm_add_epi16(_mm_add_epi16(pn, _mm_slli_epi16(pn, 1)), pf));
    }
#endif
    for (; i < sw * 4; ++i) v[i] = static_cast<uint16_t>(3 * n[i] + f[i]);
}

// Rows [y0, y1) of `src` (sw x sh) stretched to exactly twice its size as SDL's linear scaling
// samples it (3/4 of the nearer pixel, 1/4 of the next, both ways, the edges held), channels
// held at 255 and added to `pic` scaled by `keep` 256ths unless that is 0. Sums stay in 16 bits.
template <class Src>
void doubleRows(const Src* src, int sw, int sh, const uint32_t* pic, size_t ppitch, uint32_t keep,
                uint32_t* out, size_t opitch, int y0, int y1) {
    // One row of the vertical sums with one held pixel at each end.
    std::vector<uint16_t> v((static_cast<size_t>(sw) + 3) * 4);
    for (int y = y0; y < y1; ++y) {
        const uint32_t* p = pic + static_cast<size_t>(y) * ppitch;
        uint32_t* o = out + static_cast<size_t>(y) * opitch;
        uint16_t* vr = v.data() + 4;
        doubleColumn(src, sw, sh, y, vr);
        std::copy(vr, vr + 4, vr - 4);
        std::copy(vr + (sw - 1) * 4, vr + sw * 4, vr + sw * 4);
        int x = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), keepK = _mm_set1_epi16(static_cast<short>(keep));
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (; x + 2 <= sw; x += 2) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(vr + x * 4));
            const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(vr + x * 4 - 4));
            const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(vr + x * 4 + 4));
            const __m128i c3 = _mm_add_epi16(c, _mm_slli_epi16(c, 1));
            const __m128i e = _mm_srli_epi16(_mm_add_epi16(c3, l), 4);  // outputs 2x, 2x + 2
            const __m128i d = _mm_srli_epi16(_mm_add_epi16(c3, r), 4);  // outputs 2x + 1, 2x + 3
            __m128i px = _mm_packus_epi16(_mm_unpacklo_epi64(e, d), _mm_unpackhi_epi64(e, d));
            if (keep != 0) {
                const __m128i pp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * x));
                const __m128i kl = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pp, zero), keepK), 8);
                const __m128i kh = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pp, zero), keepK), 8);
                px = _mm_adds_epu8(px, _mm_packus_epi16(kl, kh));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 2 * x), _mm_or_si128(px, opaque));
        }
#endif
        for (; x < sw; ++x)
            for (int half = 0; half < 2; ++half) {
                const uint16_t* side = vr + (half ? x + 1 : x - 1) * 4;
                uint32_t q = 0;
                for (int c = 0; c < 4; ++c)
                    q |= std::min<uint32_t>(255, (3 * vr[x * 4 + c] + side[c]) >> 4) << (8 * c);
                if (keep != 0) q = addSaturated(q, scale(p[2 * x + half], keep));
                o[2 * x + half] = q | 0xFF000000u;
            }
    }
}

}  // namespace

void SoftBlur::halveRows(const uint32_t* src, size_t spitch, uint32_t* dst, int dw, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        const uint32_t* a = src + static_cast<size_t>(2 * y) * spitch;
        const uint32_t* b = a + spitch;
        uint32_t* d = dst + static_cast<size_t>(y) * dw;
        int x = 0;
#if defined(__SSE2__)
        // Four pixels at a time, the channels widened to 16 bits.
        const __m128i zero = _mm_setzero_si128();
        auto pairs = [&](int i) {
            const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 2 * i));
            const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 2 * i));
            const __m128i lo =
                _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi8(pa, zero), _mm_unpacklo_epi8(pb, zero)), 1);
            const __m128i hi =
                _mm_srli_epi16(_mm_add_epi16(_mm_unpackhi_epi8(pa, zero), _mm_unpackhi_epi8(pb, zero)), 1);
            return _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(lo, hi), _mm_unpackhi_epi64(lo, hi)), 1);
        };
        for (; x + 4 <= dw; x += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(pairs(x), pairs(x + 2)));
#endif
        for (; x < dw; ++x) {
            auto down = [](uint32_t p, uint32_t q) {
                return ((((p & 0x00FF00FFu) + (q & 0x00FF00FFu)) >> 1) & 0x00FF00FFu) |
                       (((((p >> 8) & 0x00FF00FFu) + ((q >> 8) & 0x00FF00FFu)) << 7) & 0xFF00FF00u);
            };
            d[x] = down(down(a[2 * x], b[2 * x]), down(a[2 * x + 1], b[2 * x + 1]));
        }
    }
}

void SoftBlur::Image::resize(int iw, int ih) {
    w = std::max(1, iw);
    h = std::max(1, ih);
    px.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
}

void SoftBlur::taps(int src, int dst, std::vector<Tap>& out) {
    out.resize(static_cast<size_t>(dst));
    const double step = static_cast<double>(src) / dst;
    for (int i = 0; i < dst; ++i) {
        const double pos = (i + 0.5) * step - 0.5;
        Tap& t = out[static_cast<size_t>(i)];
        if (pos <= 0) {
            t = {0, 0, 0};
        } else if (pos >= src - 1) {
            t = {src - 1, src - 1, 0};
        } else {
            const int a = static_cast<int>(pos);
            t = {a, a + 1, static_cast<uint32_t>(std::lround((pos - a) * 256))};
            if (t.w == 256) t = {a + 1, a + 1, 0};
        }
    }
}

void SoftBlur::compute(const uint32_t* pixels, int w, int h, int pitch, float blur, RowBands& bands) {
    w_ = w;
    h_ = h;
    // The copies that show: level l (a quarter of the size and smaller) fades in over the blur
    // l/4 .. (l+1)/4; one that covers entirely hides all the sharper ones below it.
    const float b = blur * 4;
    uint32_t alpha[4] = {};
    int last = -1, first = -1;
    for (int l = 0; l < 4 && b - static_cast<float>(l) > 0; ++l) {
        alpha[l] = weight(b - static_cast<float>(l));
        last = l;
        if (alpha[l] == 256) first = l;
    }
    cover_ = static_cast<int>(weight(b));

    std::vector<Tap> tx, ty;
    auto stretch = [&](const uint32_t* src, int sw, int sh, size_t spitch, Image& dst, auto&& put) {
        taps(sw, dst.w, tx);
        taps(sh, dst.h, ty);
        bands.run(dst.h, [&](int y0, int y1) { stretchRows(src, sw, spitch, tx, ty, y0, y1, put); });
    };
    // The halvings. Those that halve evenly are worked out together, a band of rows of the
    // smallest of them and the rows above it in each larger one on one thread; the rest (small
    // pictures) are stretched.
    int even = -1;
    for (int i = 0; i <= last + 1; ++i) {
        const int sw = i == 0 ? w : levels_[i - 1].w, sh = i == 0 ? h : levels_[i - 1].h;
        levels_[i].resize(sw >> 1, sh >> 1);
        if (even == i - 1 && sw == 2 * levels_[i].w && sh == 2 * levels_[i].h) even = i;
    }
    if (even >= 0)
        bands.run(
            levels_[even].h,
            [&](int y0, int y1) {
                for (int i = 0; i <= even; ++i) {
                    const int k = even - i;
                    const uint32_t* from = i == 0 ? pixels : levels_[i - 1].px.data();
                    const size_t fromPitch =
                        i == 0 ? static_cast<size_t>(pitch / 4) : static_cast<size_t>(levels_[i - 1].w);
                    halveRows(from, fromPitch, levels_[i].px.data(), levels_[i].w, y0 << k, y1 << k);
                }
            },
            8);
    for (int i = even + 1; i <= last + 1; ++i) {
        const Image* src = i == 0 ? nullptr : &levels_[i - 1];
        const uint32_t* from = src ? src->px.data() : pixels;
        const int sw = src ? src->w : w, sh = src ? src->h : h;
        const size_t fromPitch = src ? static_cast<size_t>(src->w) : static_cast<size_t>(pitch / 4);
        Image& dst = levels_[i];
        stretch(from, sw, sh, fromPitch, dst, [&](int y, const uint32_t* row) {
            std::copy(row, row + dst.w, dst.px.data() + static_cast<size_t>(y) * dst.w);
        });
    }

    // The softened picture at half the size: the sharpest level that shows, the softer ones over it.
    soft_.resize(levels_[0].w, levels_[0].h);
    uint32_t* d = soft_.px.data();
    const size_t dpitch = static_cast<size_t>(soft_.w);
    int from = first;
    if (first < 0) {
        std::copy(levels_[0].px.begin(), levels_[0].px.end(), soft_.px.begin());
        from = 0;
    }
    // Every level that shows, stretched to the half size, in one pass over bands of its rows.
    std::vector<Tap> lx[4], ly[4];
    for (int l = from; l <= last; ++l) {
        taps(levels_[l + 1].w, soft_.w, lx[l]);
        taps(levels_[l + 1].h, soft_.h, ly[l]);
    }
    bands.run(soft_.h, [&](int y0, int y1) {
        for (int l = from; l <= last; ++l) {
            const Image& s = levels_[l + 1];
            const uint32_t a = alpha[l];
            const int n = soft_.w;
            if (l == first)
                stretchRows(s.px.data(), s.w, static_cast<size_t>(s.w), lx[l], ly[l], y0, y1,
                            [=](int y, const uint32_t* row) {
                                std::copy(row, row + n, d + static_cast<size_t>(y) * dpitch);
                            });
            else
                stretchRows(s.px.data(), s.w, static_cast<size_t>(s.w), lx[l], ly[l], y0, y1,
                            [=](int y, const uint32_t* row) {
                                mixRow(d + static_cast<size_t>(y) * dpitch, row, n, a);
                            });
        }
    });
}

void SoftBlur::apply(const uint32_t* pixels, int pitch, const SoftBloom* bloom, uint32_t* out, int outPitch,
                     RowBands& bands) {
    // What the frame is stretched from: the glow (stretched from a quarter to a half) with the
    // softened picture added, weighted by how much it covers; the rest is the picture itself.
    const Image& soft = soft_;
    top_.resize(soft.w, soft.h);
    const auto a = static_cast<uint32_t>(cover_);
    if (!bloom) {
        bands.run(soft.h, [&](int y0, int y1) {
            for (size_t i = static_cast<size_t>(y0) * soft.w; i < static_cast<size_t>(y1) * soft.w; ++i)
                top_.px[i] = scale(soft.px[i], a);
        });
    } else {
        const int gw = bloom->glowWidth(), gh = bloom->glowHeight();
        const uint16_t* g = bloom->glow().data();
        const size_t gn = static_cast<size_t>(gw) * static_cast<size_t>(gh);
        if (soft.w == 2 * gw && soft.h == 2 * gh) {
            // The glow saturates once stretched to the half size, as on the render targets.
            glow16_.resize(gn * 4);
            for (size_t i = 0; i < gn; ++i) {
                glow16_[i * 4] = g[i * 3 + 2];
                glow16_[i * 4 + 1] = g[i * 3 + 1];
                glow16_[i * 4 + 2] = g[i * 3];
                glow16_[i * 4 + 3] = 0;
            }
            bands.run(soft.h, [&](int y0, int y1) {
                doubleRows(glow16_.data(), gw, gh, soft.px.data(), static_cast<size_t>(soft.w), a,
                           top_.px.data(), static_cast<size_t>(soft.w), y0, y1);
            });
        } else {
            // Other sizes stretch the glow saturated at a quarter of the size.
            glow_.resize(gw, gh);
            auto c = [&](size_t i) { return static_cast<uint32_t>(std::min<uint16_t>(255, g[i])); };
            for (size_t i = 0; i < gn; ++i)
                glow_.px[i] = (c(3 * i) << 16) | (c(3 * i + 1) << 8) | c(3 * i + 2);
            std::vector<Tap> gx, gy;
            taps(gw, soft.w, gx);
            taps(gh, soft.h, gy);
            bands.run(soft.h, [&](int y0, int y1) {
                stretchRows(glow_.px.data(), gw, static_cast<size_t>(gw), gx, gy, y0, y1,
                            [&](int y, const uint32_t* row) {
                                for (int x = 0; x < soft.w; ++x) {
                                    const size_t k = static_cast<size_t>(y) * soft.w + x;
                                    top_.px[k] = addSaturated(row[x], scale(soft.px[k], a));
                                }
                            });
            });
        }
    }

    const size_t sp = static_cast<size_t>(pitch / 4), op = static_cast<size_t>(outPitch / 4);
    const uint32_t keep = 256 - a;
    if (w_ == 2 * top_.w && h_ == 2 * top_.h) {
        bands.run(h_, [&](int y0, int y1) {
            doubleRows(top_.px.data(), top_.w, top_.h, pixels, sp, keep, out, op, y0, y1);
        });
        return;
    }
    std::vector<Tap> tx, ty;
    taps(top_.w, w_, tx);
    taps(top_.h, h_, ty);
    bands.run(h_, [&](int y0, int y1) {
        stretchRows(top_.px.data(), top_.w, static_cast<size_t>(top_.w), tx, ty, y0, y1,
                    [&](int y, const uint32_t* row) {
                        for (int x = 0; x < w_; ++x) {
                            const uint32_t p = pixels[static_cast<size_t>(y) * sp + x];
                            out[static_cast<size_t>(y) * op + x] =
                                (keep != 0 ? addSaturated(row[x], scale(p, keep)) : row[x]) | 0xFF000000u;
                        }
                    });
    });
}

}  // namespace platform
