// Keeps the relation between the game's unscaled time and the output's frame count, so that a
// sound asked for at frame time t starts at the output frame that belongs to t (plus a fixed
// latency). Sounds thus keep the spacing of the frames that asked for them.
//
// Two noisy observations feed it, both only ever late, never early:
//  - at every audio callback the audio thread notes the wall clock and the frames rendered so
//    far: wall - frames/rate is the stream's start on the wall clock, plus however late that
//    callback came;
//  - the main thread notes the wall clock when it first speaks to the output in a frame:
//    wall - frameTime is the game clock's start on the wall clock, plus how far into the frame
//    that was.
// The smallest value of each over the last two seconds removes the lateness and still follows a
// slow drift or a jump between the clocks (a jump up is taken after the window, a jump down at once).
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>

namespace platform::audio {

// The minimum of the values seen in a sliding window, in fixed buckets (no allocation).
class WindowMin {
public:
    static constexpr int kBuckets = 8;
    explicit WindowMin(double window = 2.0) : span_(window / kBuckets) {}
    void add(double t, double x);
    void clear();
    // Minimum over the window ending at t; +inf when nothing was added in it.
    double min(double t) const;

private:
    double span_;
    double value_[kBuckets] = {};
    int64_t slot_[kBuckets] = {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min(),
                               std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min(),
                               std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min(),
                               std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()};
};

class ClockSync {
public:
    ClockSync(int sampleRate, int64_t latencyFrames);

    // Audio thread, at the start of every callback, before rendering.
    void noteCallback(int64_t framesRendered, double wallNow);
    // Main thread, once per frame (the first call with a new frame time). A frame time that goes
    // back (the game's clock was started again) begins the relation anew.
    void noteFrame(double frameTime, double wallNow);

    // Main thread: the output frame at which a request made at `frameTime` should act.
    // 0 (at once) while either side has not been seen yet.
    int64_t frameFor(double frameTime) const;
    bool ready() const;

    int sampleRate() const { return rate_; }
    int64_t latencyFrames() const { return latency_; }

private:
    int rate_;
    int64_t latency_;
    WindowMin stream_;  // audio thread only
    WindowMin game_;    // main thread only
    std::atomic<double> streamStart_{std::numeric_limits<double>::quiet_NaN()};
    double gameStart_ = std::numeric_limits<double>::quiet_NaN();
    double lastFrameTime_ = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace platform::audio
