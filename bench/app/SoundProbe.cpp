// sound_probe: measures, from outside the game as a player meets it, when a sound is heard against
// what the screen shows or against the key that was pressed.
//
// The game runs under a virtual X display with SDL's disk audio, paced like a sound card by
// paced_disk_audio (see PacedDiskAudio.cpp): frame n of the audio file reaches the speaker at
// t0 + n / rate, t0 read from the file's ".t0" beside it. Sounds are found in the file as onsets
// (a sharp rise of the level over the millisecond before).
//
//   sound_probe vertices --audio FILE [--seconds S]
//     polls the middle of the screen about once a millisecond for S seconds (12); every marker's
//     white core is followed from frame to frame, and where its path turns (a vertex) the two
//     straight stretches on either side, each a line of position against time, are crossed: the
//     moment the marker is drawn on the vertex, free of the frame steps. Each vertex is paired
//     with the onset nearest to it plus the most common offset; prints audible - drawn for each,
//     then their count, mean and sd.
//   sound_probe press --audio FILE [--presses N] [--key KEYSYM]
//     presses the key N times (12) through XTest at irregular moments; the press sound is the
//     first onset after the press (within 200 ms); prints press -> audible for each, then count,
//     mean, sd, least and most.
//
// The last line is the summary: "result COUNT MEAN SD [MIN MAX] LATE" (milliseconds; LATE: the
// buffers the game mixed later than a card would have needed them).
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ScreenReader.h"

namespace {

using namespace probe;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "sound_probe: %s\n", what.c_str());
    std::exit(1);
}

// ---- the sound ---------------------------------------------------------------------------

struct Heard {
    std::vector<double> onsets;  // speaker moments, ms on the steady clock
    long late = 0;
};

// Onsets in a mono signal: the peak level over 1 ms (in steps of 0.25 ms) rises to one and a half
// times the peak of the 12 ms before, by a clear margin; the onset is the first sample halfway up
// that rise (the same point of every clip, whatever rings on beneath it). One onset per 25 ms.
std::vector<double> findOnsets(const std::vector<float>& x, int rate) {
    const size_t hop = static_cast<size_t>(rate / 4000), win = static_cast<size_t>(rate / 1000);
    const size_t back = 12 * win;
    auto peak = [&](size_t from, size_t to) {
        float m = 0;
        for (size_t i = from; i < to && i < x.size(); ++i) m = std::max(m, std::abs(x[i]));
        return m;
    };
    std::vector<double> out;
    double lastAt = -1e18;
    for (size_t at = back; at + win <= x.size(); at += hop) {
        const float before = peak(at - back, at - hop), now = peak(at, at + win);
        if (!(now > 1.5f * before && now - before > 0.01f)) continue;
        const float half = before + (now - before) / 2;
        size_t onset = at;
        while (onset < at + win && std::abs(x[onset]) < half) ++onset;
        if ((static_cast<double>(onset) - lastAt) * 1000 / rate < 25) continue;
        out.push_back(static_cast<double>(onset));
        lastAt = static_cast<double>(onset);
    }
    return out;
}

Heard listen(const std::string& path) {
    Heard h;
    long long t0 = 0;
    int rate = 0;
    std::FILE* stamp = std::fopen((path + ".t0").c_str(), "r");
    if (!stamp || std::fscanf(stamp, "%lld %d %ld", &t0, &rate, &h.late) < 2 || rate <= 0)
        fail("no start stamp beside " + path + " (is paced_disk_audio loaded?)");
    std::fclose(stamp);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) fail("cannot read " + path);
    std::vector<float> mono;
    float frame[2];
    while (std::fread(frame, sizeof frame, 1, f) == 1) mono.push_back((frame[0] + frame[1]) / 2);
    std::fclose(f);
    for (double n : findOnsets(mono, rate))
        h.onsets.push_back(static_cast<double>(t0) / 1e6 + n * 1000 / rate);
    return h;
}

// ---- the screen --------------------------------------------------------------------------

struct Blob {
    double x = 0, y = 0;
};

// A marker's core: bright and grey (training's white core, the light grey dot of a song's shapes;
// the lines, darker or coloured even when they flash, stay out).
bool bright(const uint8_t* p) {
    const uint8_t lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
    return lo >= 180 && hi - lo <= 30;
}

// The markers' cores in a grab: connected bright areas of a marker's size.
std::vector<Blob> findBlobs(const Grab& g) {
    std::vector<int> seen(static_cast<size_t>(g.w) * g.h, 0);
    std::vector<Blob> out;
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            if (seen[static_cast<size_t>(y) * g.w + x] || !bright(g.at(x, y))) continue;
            double sx = 0, sy = 0;
            int n = 0, x0 = x, x1 = x, y0 = y, y1 = y;
            stack.assign(1, {x, y});
            seen[static_cast<size_t>(y) * g.w + x] = 1;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                sx += cx, sy += cy, ++n;
                x0 = std::min(x0, cx), x1 = std::max(x1, cx), y0 = std::min(y0, cy), y1 = std::max(y1, cy);
                const int nx[4] = {cx + 1, cx - 1, cx, cx}, ny[4] = {cy, cy, cy + 1, cy - 1};
                for (int i = 0; i < 4; ++i) {
                    if (nx[i] < 0 || ny[i] < 0 || nx[i] >= g.w || ny[i] >= g.h) continue;
                    int& s = seen[static_cast<size_t>(ny[i]) * g.w + nx[i]];
                    if (s || !bright(g.at(nx[i], ny[i]))) continue;
                    s = 1;
                    stack.push_back({nx[i], ny[i]});
                }
            }
            if (n >= 10 && x1 - x0 < 60 && y1 - y0 < 60 && x0 > 0 && y0 > 0 && x1 < g.w - 1 && y1 < g.h - 1)
                out.push_back({sx / n, sy / n});
        }
    return out;
}

struct Track {
    std::vector<Sample> s;
    double seen = 0;  // the last frame that showed it, moved or not
};

// A straight stretch of a track: samples [first, last] and the fitted lines x(t), y(t).
struct Stretch {
    size_t first = 0, last = 0;
    Line x, y;
};

// The moments a track is drawn on a vertex: runs of frame steps in one direction are the
// stretches along the edges; two stretches meeting at an angle, with at most one step between
// them (the frame step that rounds the vertex), are crossed, each a line of position against time.
std::vector<Sample> vertexMoments(const std::vector<Sample>& s) {
    std::vector<Stretch> stretches;
    size_t i = 0;
    while (i + 1 < s.size()) {
        const double dx = s[i + 1].x - s[i].x, dy = s[i + 1].y - s[i].y, len = std::hypot(dx, dy);
        size_t j = i + 1;
        if (len > 0.5)
            while (j + 1 < s.size()) {
                const double ex = s[j + 1].x - s[j].x, ey = s[j + 1].y - s[j].y, el = std::hypot(ex, ey);
                if (el < 0.5 || (dx * ex + dy * ey) / (len * el) < std::cos(12 * M_PI / 180)) break;
                if (s[j + 1].t - s[j].t > 150) break;  // a gap in the frames seen
                ++j;
            }
        // The end samples are left out of the fit: the step that rounds a vertex may join either
        // stretch, and one of its ends lies on the other edge.
        if (j - i >= 5) {
            std::vector<std::pair<double, double>> px, py;
            for (size_t k = i + 1; k < j; ++k) px.push_back({s[k].t, s[k].x}), py.push_back({s[k].t, s[k].y});
            const auto lx = fit(px), ly = fit(py);
            if (lx && ly && lx->rms < 3 && ly->rms < 3) stretches.push_back({i, j, *lx, *ly});
        }
        i = j;
    }
    std::vector<Sample> out;
    for (size_t k = 1; k < stretches.size(); ++k) {
        const Stretch &a = stretches[k - 1], &b = stretches[k];
        if (b.first > a.last + 1) continue;
        const double vx = a.x.b - b.x.b, vy = a.y.b - b.y.b;
        const double speed = std::hypot(a.x.b, a.y.b), turn = std::hypot(vx, vy);
        if (!(turn > 0.4 * speed)) continue;  // less than about 25 degrees
        const double t = (vx * (b.x.a - a.x.a) + vy * (b.y.a - a.y.a)) / (turn * turn);
        if (t < s[a.last - 1].t || t > s[b.first + 1].t) continue;
        out.push_back({t, a.x.a + a.x.b * t, a.y.a + a.y.b * t});
    }
    return out;
}

std::vector<double> watchVertices(Display* d, double seconds) {
    ScreenReader screen(d);
    const Box whole{0, 0, screen.width, screen.height};
    Grab g;
    // Where the markers move: one look of 2.5 s at the whole screen.
    int x0 = whole.w, x1 = -1, y0 = whole.h, y1 = -1;
    std::vector<Blob> before;
    for (const double end = nowMs() + 2500; nowMs() < end;) {
        if (!screen.grab(whole, g)) fail("cannot read the screen");
        std::vector<Blob> blobs = findBlobs(g);
        for (const Blob& b : blobs) {
            // Only what moves: the lettering stays put.
            bool still = before.empty();
            for (const Blob& p : before) still = still || std::hypot(p.x - b.x, p.y - b.y) < 0.5;
            if (still) continue;
            x0 = std::min(x0, static_cast<int>(b.x)), x1 = std::max(x1, static_cast<int>(b.x));
            y0 = std::min(y0, static_cast<int>(b.y)), y1 = std::max(y1, static_cast<int>(b.y));
        }
        before = std::move(blobs);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    if (x1 < 0) fail("no marker moving on the screen");
    const int margin = std::max(60, std::max(x1 - x0, y1 - y0) / 4);
    Box box{std::max(0, x0 - margin), std::max(0, y0 - margin), 0, 0};
    box.w = std::min(whole.w, x1 + margin) - box.x;
    box.h = std::min(whole.h, y1 + margin) - box.y;
    std::printf("markers within %d,%d %dx%d\n", box.x, box.y, box.w, box.h);

    std::vector<Track> tracks;
    std::vector<Blob> prev;
    double lastPoll = nowMs();
    std::vector<double> gaps;
    double lastFrame = -1;
    for (const double end = nowMs() + seconds * 1000; nowMs() < end;) {
        const double before = nowMs();
        if (!screen.grab(box, g)) fail("cannot read the screen");
        const double t = (before + nowMs()) / 2;
        std::vector<Blob> blobs = findBlobs(g);
        bool changed = blobs.size() != prev.size();
        for (size_t i = 0; !changed && i < blobs.size(); ++i)
            changed = std::abs(blobs[i].x - prev[i].x) + std::abs(blobs[i].y - prev[i].y) > 0.25;
        if (changed) {
            const double arrived = (lastPoll + t) / 2;
            if (lastFrame >= 0) gaps.push_back(arrived - lastFrame);
            lastFrame = arrived;
            for (const Blob& b : blobs) {
                Track* near = nullptr;
                double best = 80;
                for (Track& tr : tracks) {
                    const Sample& l = tr.s.back();
                    const double dist = std::hypot(l.x - box.x - b.x, l.y - box.y - b.y);
                    if (arrived - tr.seen < 200 && dist < best) best = dist, near = &tr;
                }
                if (!near) {
                    tracks.push_back(Track{{{arrived, b.x + box.x, b.y + box.y}}, arrived});
                    continue;
                }
                if (best > 0.25) near->s.push_back({arrived, b.x + box.x, b.y + box.y});
                near->seen = arrived;
            }
            prev = std::move(blobs);
        }
        lastPoll = t;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::vector<double> out;
    size_t moving = 0;
    for (const Track& tr : tracks) {
        moving += tr.s.size() >= 10;
        for (const Sample& m : vertexMoments(tr.s)) {
            std::printf("vertex drawn at %.1f (%.0f, %.0f)\n", m.t, m.x, m.y);
            out.push_back(m.t);
        }
    }
    std::sort(out.begin(), out.end());
    std::printf("frames every %.1f ms (median); %zu markers followed, %zu vertices\n", median(gaps), moving,
                out.size());
    return out;
}

// ---- pairing -----------------------------------------------------------------------------

// The most common distance from an event to an onset within [lo, hi] ms, in the densest 4 ms.
double commonOffset(const std::vector<double>& events, const std::vector<double>& onsets, double lo,
                    double hi) {
    std::vector<double> d;
    for (double e : events)
        for (double o : onsets)
            if (o - e >= lo && o - e <= hi) d.push_back(o - e);
    if (d.empty()) return NAN;
    std::sort(d.begin(), d.end());
    size_t best = 0, bi = 0;
    for (size_t i = 0, j = 0; i < d.size(); ++i) {
        while (d[i] - d[j] > 4) ++j;
        if (i - j + 1 > best) best = i - j + 1, bi = j;
    }
    std::vector<double> in;
    for (size_t i = bi; i < d.size() && d[i] - d[bi] <= 4; ++i) in.push_back(d[i]);
    return median(in);
}

// Each event's onset nearest to it plus `offset`, within +-`within` ms: their distances.
std::vector<double> pair(const std::vector<double>& events, const std::vector<double>& onsets, double offset,
                         double within) {
    std::vector<double> out;
    for (double e : events) {
        double best = within;
        double found = NAN;
        for (double o : onsets)
            if (std::abs(o - e - offset) < best) best = std::abs(o - e - offset), found = o - e;
        if (std::isfinite(found)) out.push_back(found);
    }
    return out;
}

void summarise(const std::vector<double>& v, long late, bool range) {
    if (v.empty()) fail("nothing paired");
    double sum = 0;
    for (double x : v) sum += x;
    const double mean = sum / static_cast<double>(v.size());
    double sq = 0;
    for (double x : v) sq += (x - mean) * (x - mean);
    const double sd = v.size() > 1 ? std::sqrt(sq / static_cast<double>(v.size() - 1)) : 0;
    if (range)
        std::printf("result %zu %.1f %.1f %.1f %.1f %ld\n", v.size(), mean, sd,
                    *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()), late);
    else
        std::printf("result %zu %.1f %.1f %ld\n", v.size(), mean, sd, late);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) fail("usage: sound_probe vertices|press --audio FILE [options]");
    const std::string mode = argv[1];
    std::string audio, keyName = "z";
    double seconds = 12;
    int presses = 12;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--audio")
            audio = argv[i + 1];
        else if (a == "--seconds")
            seconds = std::atof(argv[i + 1]);
        else if (a == "--presses")
            presses = std::atoi(argv[i + 1]);
        else if (a == "--key")
            keyName = argv[i + 1];
        else
            fail("unknown option " + a);
    }
    if (audio.empty() || !(seconds > 0) || presses < 1) fail("bad options");
    Display* d = XOpenDisplay(nullptr);
    if (!d) fail("no X display");

    if (mode == "vertices") {
        const std::vector<double> drawn = watchVertices(d, seconds);
        XCloseDisplay(d);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the last sounds reach the file
        const Heard heard = listen(audio);
        const double offset = commonOffset(drawn, heard.onsets, -300, 300);
        if (!std::isfinite(offset)) fail("no onset near any vertex");
        const std::vector<double> d2 = pair(drawn, heard.onsets, offset, 15);
        std::printf("vertices drawn %zu, onsets %zu, paired %zu (most common offset %+.1f ms)\n",
                    drawn.size(), heard.onsets.size(), d2.size(), offset);
        for (double x : d2) std::printf("audible-drawn %+.1f\n", x);
        summarise(d2, heard.late, false);
        return 0;
    }
    if (mode != "press") fail("unknown mode " + mode);
    int ev = 0, er = 0, maj = 0, min = 0;
    if (!XTestQueryExtension(d, &ev, &er, &maj, &min)) fail("the X server has no XTEST");
    const KeyCode key = XKeysymToKeycode(d, XStringToKeysym(keyName.c_str()));
    if (!key) fail("no such key");
    std::mt19937 rng(std::random_device{}());
    std::uniform_real_distribution<double> wait(600, 1300);
    std::vector<double> at;
    for (int i = 0; i < presses; ++i) {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait(rng)));
        XTestFakeKeyEvent(d, key, True, CurrentTime);
        XFlush(d);
        at.push_back(nowMs());
        XSync(d, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        XTestFakeKeyEvent(d, key, False, CurrentTime);
        XSync(d, False);
    }
    XCloseDisplay(d);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    const Heard heard = listen(audio);
    for (double p : at) {
        std::printf("press at %.1f, onsets within 200 ms:", p);
        for (double o : heard.onsets)
            if (o >= p - 20 && o <= p + 200) std::printf(" %+.1f", o - p);
        std::printf("\n");
    }
    // The press sound is the first onset after the press: the stealth songs sound nothing else
    // but the measure's click.
    std::vector<double> d2;
    for (double p : at)
        for (double o : heard.onsets)
            if (o >= p && o <= p + 200) {
                d2.push_back(o - p);
                break;
            }
    std::printf("presses %zu, onsets %zu, paired %zu\n", at.size(), heard.onsets.size(), d2.size());
    for (double x : d2) std::printf("press-audible %.1f\n", x);
    summarise(d2, heard.late, true);
    return 0;
}
