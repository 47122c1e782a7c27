// The screen of the game as a measuring tool reads it from the X server: grabs of boxes of the
// root window, the marker's white core, and the moment the marker is drawn on a vertex from the
// frames that show it arriving and leaving (press_probe, sound_probe).
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace probe {

inline double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// A grab of a box of the root window as 8-bit RGB.
struct Grab {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; }
};

class ScreenReader {
public:
    explicit ScreenReader(Display* d) : d_(d), root_(DefaultRootWindow(d)) {
        XWindowAttributes a{};
        XGetWindowAttributes(d_, root_, &a);
        width = a.width;
        height = a.height;
    }
    bool grab(const Box& b, Grab& out) {
        XImage* img = XGetImage(d_, root_, b.x, b.y, static_cast<unsigned>(b.w), static_cast<unsigned>(b.h),
                                AllPlanes, ZPixmap);
        if (!img) return false;
        out.w = b.w;
        out.h = b.h;
        out.rgb.resize(static_cast<size_t>(b.w) * b.h * 3);
        const int rs = __builtin_ctzl(img->red_mask), gs = __builtin_ctzl(img->green_mask),
                  bs = __builtin_ctzl(img->blue_mask);
        const bool fast = img->bits_per_pixel == 32 && img->red_mask == 0xff0000 &&
                          img->green_mask == 0xff00 && img->blue_mask == 0xff;
        for (int y = 0; y < b.h; ++y) {
            uint8_t* o = &out.rgb[static_cast<size_t>(y) * b.w * 3];
            if (fast) {
                const auto* row = reinterpret_cast<const uint32_t*>(img->data + static_cast<size_t>(y) *
                                                                                    img->bytes_per_line);
                for (int x = 0; x < b.w; ++x) {
                    const uint32_t p = row[x];
                    *o++ = static_cast<uint8_t>(p >> 16);
                    *o++ = static_cast<uint8_t>(p >> 8);
                    *o++ = static_cast<uint8_t>(p);
                }
            } else {
                for (int x = 0; x < b.w; ++x) {
                    const unsigned long p = XGetPixel(img, x, y);
                    *o++ = static_cast<uint8_t>((p & img->red_mask) >> rs);
                    *o++ = static_cast<uint8_t>((p & img->green_mask) >> gs);
                    *o++ = static_cast<uint8_t>((p & img->blue_mask) >> bs);
                }
            }
        }
        XDestroyImage(img);
        return true;
    }
    int width = 0, height = 0;

private:
    Display* d_;
    Window root_;
};

// The marker's white core: every channel bright (the lines, even flashing, stay green).
inline bool white(const uint8_t* p) {
    return std::min({p[0], p[1], p[2]}) >= 230;
}

struct Marker {
    double x = 0, y = 0;
    int count = 0;
    bool whole = false;  // the core lies inside the box, clear of its border
};

inline Marker findMarker(const Grab& g, const Box& within) {
    Marker m;
    double sx = 0, sy = 0;
    int x0 = within.w, x1 = -1, y0 = within.h, y1 = -1;
    for (int y = within.y; y < within.y + within.h; ++y)
        for (int x = within.x; x < within.x + within.w; ++x)
            if (white(g.at(x, y))) {
                sx += x;
                sy += y;
                ++m.count;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (m.count == 0) return m;
    m.x = sx / m.count;
    m.y = sy / m.count;
    m.whole = m.count >= 10 && x0 > within.x && y0 > within.y && x1 < within.x + within.w - 1 &&
              y1 < within.y + within.h - 1 && x1 - x0 < 60 && y1 - y0 < 60;
    return m;
}

struct Line {
    double a = 0, b = 0, rms = 0;  // y = a + b t
};

inline std::optional<Line> fit(const std::vector<std::pair<double, double>>& pts) {
    if (pts.size() < 3) return std::nullopt;
    double st = 0, sy = 0;
    for (auto [t, y] : pts) st += t, sy += y;
    const double n = static_cast<double>(pts.size()), mt = st / n, my = sy / n;
    double stt = 0, sty = 0;
    for (auto [t, y] : pts) stt += (t - mt) * (t - mt), sty += (t - mt) * (y - my);
    if (stt <= 0) return std::nullopt;
    Line l;
    l.b = sty / stt;
    l.a = my - l.b * mt;
    double e = 0;
    for (auto [t, y] : pts) e += (y - l.a - l.b * t) * (y - l.a - l.b * t);
    l.rms = std::sqrt(e / n);
    return l;
}

struct Sample {
    double t, x, y;
};

// The moment the marker is drawn on the vertex: the two edges of one passage, each a line of
// height against time, crossed. Nullopt when the passage does not look like two clean edges.
inline std::optional<double> drawnMoment(const std::vector<Sample>& s) {
    if (s.size() < 6) return std::nullopt;
    size_t top = 0;
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i].y < s[top].y) top = i;
    std::vector<std::pair<double, double>> in, out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i].y < s[top].y + 1.5) continue;
        (i < top ? in : out).push_back({s[i].t, s[i].y});
    }
    const auto l1 = fit(in), l2 = fit(out);
    if (!l1 || !l2 || l1->rms > 4 || l2->rms > 4) return std::nullopt;
    if (!(l1->b < 0 && l2->b > 0) || std::abs(l1->b + l2->b) > 0.35 * l2->b) return std::nullopt;
    return (l2->a - l1->a) / (l1->b - l2->b);
}

inline double median(std::vector<double> v) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace probe
