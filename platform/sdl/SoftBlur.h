// The depth of field of the software renderer, worked out on the CPU with the look of the
// render-target blur: the picture halved down to a thirty-second of its size, the softer copies
// laid over the half-size picture one after another as the blur grows, and that picture laid
// over the frame (entirely from a blur of a quarter on), the bloom's glow added on top. Pixels
// stay packed ARGB8888 words (or 16-bit channels for sums), and every stretch samples and
// truncates as SDL's linear scaling does, so the result keeps the textures' look.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/RowBands.h"
#include "platform/sdl/SoftBloom.h"

namespace platform {

class SoftBlur {
public:
    // Works out the softened half-size picture of an ARGB8888 picture (w x h pixels, `pitch`
    // bytes a row) for a blur amount as the post-processing volume gives it (0 sharp .. 1).
    void compute(const uint32_t* pixels, int w, int h, int pitch, float blur, RowBands& bands);
    // Writes the blurred frame to `out` (the picture's size): the picture blended with the
    // softened one stretched back, or that alone once the blur has reached a quarter; with the
    // glow of `bloom` (computed from the same picture) added when it is given.
    void apply(const uint32_t* pixels, int pitch, const SoftBloom* bloom, uint32_t* out, int outPitch,
               RowBands& bands);

    // The picture at a quarter of its size (packed ARGB8888), the start of the bright parts.
    const uint32_t* quarter() const { return levels_[1].px.data(); }

    struct Image {
        int w = 0, h = 0;
        std::vector<uint32_t> px;
        void resize(int iw, int ih);
    };
    // Where each pixel of a line of `dst` pixels samples a line of `src` pixels when SDL stretches
    // it linearly: the two neighbours and the weight of the second in 256ths.
    struct Tap {
        int a, b;
        uint32_t w;
    };
    static void taps(int src, int dst, std::vector<Tap>& out);
    // Rows [y0, y1) of the exact half of `src` (2 * dw pixels a row, `spitch` pixels apart):
    // each pixel the average of 2x2 as SDL's linear scaling takes it (the two rows averaged,
    // then the two columns, each truncated).
    static void halveRows(const uint32_t* src, size_t spitch, uint32_t* dst, int dw, int y0, int y1);

private:
    int w_ = 0, h_ = 0;
    Image levels_[5];               // 1/2, 1/4, 1/8, 1/16, 1/32
    Image soft_;                    // at 1/2
    Image top_;                     // at 1/2: what the frame is stretched from
    Image glow_;                    // at 1/4: the bloom's glow, packed
    std::vector<uint16_t> glow16_;  // at 1/4: the bloom's glow, four 16-bit channels a pixel
    int cover_ = 0;  // how much the softened picture covers the frame, in 256ths
};

}  // namespace platform
