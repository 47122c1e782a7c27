// A perfect player for scenario tests: before every frame it looks at each shape on the field,
// works out where the shape's judgement phase will stand in that frame, and presses the shape
// (its play key in PC mode, a tap on its column in mobile mode) in the first frame at or after
// each vertex that is not a rest. Rest vertices are never pressed.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "Harness.h"

namespace harness {

class Autoplay {
public:
    explicit Autoplay(Harness& h) : h_(h) {}

    // One frame of the harness (its default dt when omitted), with the presses due in it.
    void frame(float dt = -1);
    void frames(int n, float dt = -1);
    void advance(double seconds, float dt = -1);
    // Frames until the predicate holds (true) or `maxSeconds` pass (false).
    bool runUntil(const std::function<bool()>& done, double maxSeconds, float dt = -1);

    // Presses made so far.
    int64_t presses() const { return presses_; }

private:
    void pressDue(float dt);

    Harness& h_;
    // Per shape (by creation index): the vertex pressed in the current pass, -1 for none.
    std::unordered_map<uint64_t, int> pressed_;
    int64_t presses_ = 0;
};

}  // namespace harness
