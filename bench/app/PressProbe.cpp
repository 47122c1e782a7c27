// press_probe: measures, from outside the game as a player sees and plays it, where the window of
// presses judged good sits against the moment the marker is drawn on a vertex.
//
// It expects the game on the X display in training with one triangle (see press_window.sh):
//  1. it watches the whole screen for one loop and finds the marker's track (its white core) and
//     the green "Good" counter in the top right corner;
//  2. it polls a box round the top vertex about once a millisecond; each change of the marker is
//     a frame the X server now holds; the two edges meeting at the vertex are fitted as lines of
//     the marker's height against time, and where they cross is the moment the marker is drawn on
//     the vertex (free of the frame steps);
//  3. one press of the key per loop (XTest), at the next drawn moment (predicted from the loops
//     before) plus an offset, in shuffled order: first a sweep from --from to --to in steps of
//     --step (each moved by up to half a step), --repeat times; then --fine presses spread over
//     each edge the sweep found, +---span ms. A press is good when the Good counter changes
//     within half a second;
//  4. it prints the lower and upper edge of the window and its centre relative to the drawn
//     vertex, the time from a press to the changed counter on screen (the least of which is the
//     time from a frame's clock to its pixels in the X server), and the frame spacing.
//
//   press_probe [--from MS] [--to MS] [--step MS] [--repeat N] [--fine N] [--span MS]
//               [--key KEYSYM] [--seed N]
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ScreenReader.h"

namespace {

using namespace probe;

// The green counter of good presses, top right.
bool greenText(const uint8_t* p) {
    return p[1] >= 170 && p[1] >= p[0] + 40 && p[1] >= p[2] + 30;
}

int differing(const Grab& a, const Grab& b) {
    int n = 0;
    for (size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3) {
        const int d = std::max({std::abs(a.rgb[i] - b.rgb[i]), std::abs(a.rgb[i + 1] - b.rgb[i + 1]),
                                std::abs(a.rgb[i + 2] - b.rgb[i + 2])});
        n += d > 50;
    }
    return n;
}

struct Press {
    double nominal = 0;           // offset asked for, ms
    double at = 0;                // when the press went to the X server
    double synced = 0;            // when the server had taken it
    double predicted = 0;         // the drawn moment it was aimed at
    std::optional<double> drawn;  // the drawn moment measured in that passage
    bool good = false;
    double reaction = -1;  // press to the changed counter on screen
    double offset() const { return at - drawn.value_or(predicted); }
};

// The edge between good and bad presses on one side: the threshold that leaves the fewest
// presses on the wrong side, in the middle of the range of such thresholds. `goodAbove`: the good
// presses lie above the edge (the lower edge).
struct Edge {
    double at = NAN;
    int wrong = 0;
};

Edge findEdge(std::vector<std::pair<double, bool>> p, bool goodAbove) {
    std::sort(p.begin(), p.end());
    Edge best;
    best.wrong = 1 << 30;
    bool anyBad = false, anyGood = false;
    for (auto& [d, g] : p) (g ? anyGood : anyBad) = true;
    if (!anyBad || !anyGood) return Edge{NAN, 0};
    double lo = NAN, hi = NAN;
    for (size_t cut = 0; cut <= p.size(); ++cut) {
        int wrong = 0;
        for (size_t i = 0; i < p.size(); ++i) {
            const bool above = i >= cut;
            wrong += p[i].second != (above == goodAbove);
        }
        const double here = cut == 0          ? p[0].first - 1
                            : cut == p.size() ? p.back().first + 1
                                              : (p[cut - 1].first + p[cut].first) / 2;
        if (wrong < best.wrong) {
            best.wrong = wrong;
            lo = hi = here;
        } else if (wrong == best.wrong) {
            hi = here;
        }
    }
    best.at = (lo + hi) / 2;
    return best;
}

struct GoodWindow {
    Edge lower, upper;
};

// The edges of the window of good presses among presses given as (offset, good).
std::optional<GoodWindow> findWindow(const std::vector<std::pair<double, bool>>& points) {
    std::vector<double> goodOffsets;
    for (auto& [o, g] : points)
        if (g) goodOffsets.push_back(o);
    if (goodOffsets.empty()) return std::nullopt;
    const double mid = median(goodOffsets);
    std::vector<std::pair<double, bool>> below, above;
    for (auto& pt : points) (pt.first < mid ? below : above).push_back(pt);
    return GoodWindow{findEdge(below, true), findEdge(above, false)};
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "press_probe: %s\n", what);
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    double from = -240, to = 200, step = 20, span = 25;
    int repeat = 1, fine = 30;
    unsigned seed = std::random_device{}();
    std::string keyName = "z";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--from")
            from = std::atof(argv[i + 1]);
        else if (a == "--to")
            to = std::atof(argv[i + 1]);
        else if (a == "--step")
            step = std::atof(argv[i + 1]);
        else if (a == "--repeat")
            repeat = std::atoi(argv[i + 1]);
        else if (a == "--fine")
            fine = std::atoi(argv[i + 1]);
        else if (a == "--span")
            span = std::atof(argv[i + 1]);
        else if (a == "--key")
            keyName = argv[i + 1];
        else if (a == "--seed")
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else
            fail("unknown option");
    }
    if (!(step > 0) || to < from || repeat < 1 || fine < 0 || !(span > 0)) fail("bad sweep");

    Display* d = XOpenDisplay(nullptr);
    if (!d) fail("no X display");
    int ev = 0, er = 0, maj = 0, min = 0;
    if (!XTestQueryExtension(d, &ev, &er, &maj, &min)) fail("the X server has no XTEST");
    const KeyCode key = XKeysymToKeycode(d, XStringToKeysym(keyName.c_str()));
    if (!key) fail("no such key");
    ScreenReader screen(d);
    const Box whole{0, 0, screen.width, screen.height};

    // 1. One loop and a half of the whole screen: the marker's track and the counter.
    std::vector<Sample> track;
    Grab g;
    Box counter{};
    {
        const Box middle{whole.w / 4, whole.h / 8, whole.w / 2, whole.h * 6 / 8};
        const double end = nowMs() + 2500;
        while (nowMs() < end) {
            if (!screen.grab(whole, g)) fail("cannot read the screen");
            const Marker m = findMarker(g, middle);
            if (m.whole) track.push_back({nowMs(), m.x, m.y});
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        int x0 = whole.w, x1 = -1, y0 = whole.h, y1 = -1;
        for (int y = 0; y < whole.h / 5; ++y)
            for (int x = whole.w * 3 / 4; x < whole.w; ++x)
                if (greenText(g.at(x, y))) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        if (x1 < 0) fail("no Good counter on the screen (is the game in training?)");
        counter = Box{std::max(0, x0 - 4), std::max(0, y0 - 4), 0, 0};
        counter.w = std::min(whole.w, x1 + 5) - counter.x;
        counter.h = std::min(whole.h, y1 + 5) - counter.y;
    }
    if (track.size() < 20) fail("no marker moving on the screen");
    const Sample top =
        *std::min_element(track.begin(), track.end(), [](auto& a, auto& b) { return a.y < b.y; });
    const Box vertexBox{static_cast<int>(top.x) - 160, static_cast<int>(top.y) - 40, 320, 150};
    std::printf("seed %u\n", seed);
    std::printf("top vertex near (%.0f, %.0f); counter at %d,%d %dx%d\n", top.x, top.y, counter.x, counter.y,
                counter.w, counter.h);

    // The sweep, shuffled; each offset moved by up to half a step either way, so that the presses
    // cover the edges evenly rather than on a grid.
    std::vector<double> sweep;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> jitter(-step / 2, step / 2);
    for (int r = 0; r < repeat; ++r)
        for (double o = from; o <= to + 1e-9; o += step) sweep.push_back(o + jitter(rng));
    std::shuffle(sweep.begin(), sweep.end(), rng);

    // 2, 3. Poll the vertex, press once per loop.
    std::vector<double> drawn;      // drawn moments of the passages, in order
    std::vector<double> frameGaps;  // between frames seen within a passage
    std::vector<Press> presses;
    std::vector<Sample> passage;
    double lastPoll = nowMs(), lastFrame = -1, lastSeen = -1;
    Marker prev;
    std::optional<Press> armed;  // the press waiting for its moment or for its outcome
    Grab counterBefore, counterNow;
    double counterRead = 0;  // when the counter was last read
    bool sent = false, released = false, judged = false;
    size_t next = 0;
    bool refined = false;
    const double deadline = nowMs() + 8000 + (static_cast<double>(sweep.size() + 2 * fine) + 4) * 4000;

    auto period = [&]() -> double {
        // From the drawn moments so far: the median spacing, counted in whole loops.
        if (drawn.size() < 2) return NAN;
        std::vector<double> gaps;
        for (size_t i = 1; i < drawn.size(); ++i) gaps.push_back(drawn[i] - drawn[i - 1]);
        const double m = median(gaps);
        std::vector<double> per;
        for (double gap : gaps) per.push_back(gap / std::max(1.0, std::round(gap / m)));
        return median(per);
    };

    while (nowMs() < deadline && (next < sweep.size() || armed || !refined)) {
        // After the sweep, `fine` presses spread evenly over each edge it found, +-`span` ms.
        if (!refined && next == sweep.size() && !armed) {
            refined = true;
            std::vector<std::pair<double, bool>> points;
            for (const Press& p : presses) points.push_back({p.offset(), p.good});
            if (const std::optional<GoodWindow> w = findWindow(points)) {
                std::vector<double> more;
                for (const Edge& e : {w->lower, w->upper})
                    if (std::isfinite(e.at))
                        for (int i = 0; i < fine; ++i)
                            more.push_back(
                                e.at - span +
                                2 * span * (i + std::uniform_real_distribution<double>(0, 1)(rng)) / fine);
                std::shuffle(more.begin(), more.end(), rng);
                sweep.insert(sweep.end(), more.begin(), more.end());
            }
        }
        const double before = nowMs();
        if (!screen.grab(vertexBox, g)) fail("cannot read the screen");
        const double t = (before + nowMs()) / 2;
        const Marker m = findMarker(g, Box{0, 0, vertexBox.w, vertexBox.h});
        if (m.whole) {
            if (!prev.whole || std::abs(m.x - prev.x) + std::abs(m.y - prev.y) > 0.25) {
                const double arrived = (lastPoll + t) / 2;
                if (lastFrame >= 0 && !passage.empty()) frameGaps.push_back(arrived - lastFrame);
                passage.push_back({arrived, m.x + vertexBox.x, m.y + vertexBox.y});
                lastFrame = arrived;
            }
            lastSeen = t;
        } else if (!passage.empty() && t - lastSeen > 60) {
            // The marker has left the box: the passage is complete.
            const std::optional<double> moment = drawnMoment(passage);
            if (moment) {
                if (armed && std::abs(*moment - armed->predicted) < 100) armed->drawn = moment;
                drawn.push_back(*moment);
            }
            passage.clear();
            lastFrame = -1;
        }
        prev = m;
        lastPoll = t;

        // Aim the next press at the next drawn moment.
        const double P = period();
        if (!armed && next < sweep.size() && std::isfinite(P) && drawn.size() >= 3 && passage.empty()) {
            double target = drawn.back() + P;
            while (target + sweep[next] < t + 50) target += P;
            Press p;
            p.nominal = sweep[next++];
            p.predicted = target;
            armed = p;
            sent = released = judged = false;
        }
        if (armed) {
            const double pressAt = armed->predicted + armed->nominal;
            if (!sent && t >= pressAt - 30 && counterBefore.rgb.empty()) {
                screen.grab(counter, counterBefore);
                counterRead = nowMs();
            }
            if (!sent && nowMs() >= pressAt) {
                XTestFakeKeyEvent(d, key, True, CurrentTime);
                XFlush(d);
                armed->at = nowMs();
                XSync(d, False);
                armed->synced = nowMs();
                sent = true;
            }
            if (sent && !released && nowMs() >= armed->at + 40) {
                XTestFakeKeyEvent(d, key, False, CurrentTime);
                XFlush(d);
                released = true;
            }
            if (sent && !judged) {
                const double before = nowMs();
                screen.grab(counter, counterNow);
                const double seen = (before + nowMs()) / 2;
                if (differing(counterBefore, counterNow) >= 8) {
                    // It changed between this read and the one before.
                    armed->good = true;
                    armed->reaction = (std::max(counterRead, armed->at) + seen) / 2 - armed->at;
                    judged = true;
                } else if (seen - armed->at > 500) {
                    judged = true;
                }
                counterRead = seen;
            }
            // Done once judged and the passage it was aimed at is over.
            const bool passageOver = t > armed->predicted + 300 && passage.empty();
            if (judged && released && passageOver) {
                presses.push_back(*armed);
                armed.reset();
                counterBefore.rgb.clear();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    XCloseDisplay(d);

    // 4. The figures.
    if (presses.empty()) fail("no presses made (no drawn moments found?)");
    std::printf("press\toffset_ms\tasked_ms\tdrawn_measured\tgood\treaction_ms\n");
    std::vector<std::pair<double, bool>> points;
    std::vector<double> reactions, aimErrors, syncs;
    int measured = 0;
    for (size_t i = 0; i < presses.size(); ++i) {
        const Press& p = presses[i];
        std::printf("%zu\t%.1f\t%.1f\t%d\t%d\t%.1f\n", i, p.offset(), p.nominal, p.drawn.has_value(), p.good,
                    p.reaction);
        points.push_back({p.offset(), p.good});
        if (p.good) reactions.push_back(p.reaction);
        if (p.drawn) ++measured, aimErrors.push_back(*p.drawn - p.predicted);
        syncs.push_back(p.synced - p.at);
    }
    const std::optional<GoodWindow> w = findWindow(points);
    if (!w) fail("no press was judged good");
    const Edge lower = w->lower, upper = w->upper;
    std::printf(
        "presses %zu (drawn moment measured in %d, else predicted; prediction off by median %.1f ms)\n",
        presses.size(), measured, median(aimErrors));
    if (std::isfinite(lower.at) && std::isfinite(upper.at))
        std::printf(
            "window of good presses against the drawn vertex: lower edge %+.1f ms, upper edge %+.1f ms, "
            "centre %+.1f ms, width %.1f ms (presses on the wrong side of an edge: %d)\n",
            lower.at, upper.at, (lower.at + upper.at) / 2, upper.at - lower.at, lower.wrong + upper.wrong);
    else
        std::printf(
            "window of good presses against the drawn vertex: an edge lies outside the sweep "
            "(widen --from/--to)\n");
    std::sort(reactions.begin(), reactions.end());
    std::printf(
        "press to the changed counter on screen: min %.1f ms, median %.1f ms; frames every %.1f ms "
        "(median); the server took a press within %.2f ms (median)\n",
        reactions.front(), median(reactions), median(frameGaps), median(syncs));
    return 0;
}
