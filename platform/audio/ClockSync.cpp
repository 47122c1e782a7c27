/*
 * Maps a frame time to an output frame number by way of the wall clock. The audio thread and the
 * main thread each file estimates of their own clock's start in a separate window and keep the
 * smallest. Of the two results only the audio side's crosses threads, through an atomic, and
 * frameFor joins them.
 */
#include "ClockSync.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

void WindowMin::add(double t, double x) {
    const auto s = static_cast<int64_t>(std::floor(t / span_));
    // The second modulo keeps the index in range for negative times: with 0.25 s buckets, t = -0.1
    // gives s = -1 and bucket 7.
    const int i = static_cast<int>(((s % kBuckets) + kBuckets) % kBuckets);
    if (slot_[i] != s) {
        slot_[i] = s;
        value_[i] = x;
    } else {
        value_[i] = std::min(value_[i], x);
    }
}

void WindowMin::clear() {
    for (int64_t& s : slot_) s = std::numeric_limits<int64_t>::min();
}

double WindowMin::min(double t) const {
    const auto s = static_cast<int64_t>(std::floor(t / span_));
    double m = std::numeric_limits<double>::infinity();
    // Old buckets keep their values, so the slot number decides: at s = 8, slots 1 to 8 count and
    // slot 0 is out.
    for (int i = 0; i < kBuckets; ++i)
        if (slot_[i] > s - kBuckets && slot_[i] <= s) m = std::min(m, value_[i]);
    return m;
}

ClockSync::ClockSync(int sampleRate, int64_t latencyFrames) : rate_(sampleRate), latency_(latencyFrames) {}

void ClockSync::noteCallback(int64_t framesRendered, double wallNow) {
    stream_.add(wallNow, wallNow - static_cast<double>(framesRendered) / rate_);
    streamStart_.store(stream_.min(wallNow), std::memory_order_release);
}

void ClockSync::noteFrame(double frameTime, double wallNow) {
    // lastFrameTime_ starts as NaN, which compares false, so the first frame clears nothing.
    if (frameTime < lastFrameTime_) game_.clear();
    lastFrameTime_ = frameTime;
    game_.add(wallNow, wallNow - frameTime);
    gameStart_ = game_.min(wallNow);
}

bool ClockSync::ready() const {
    return !std::isnan(streamStart_.load(std::memory_order_acquire)) && !std::isnan(gameStart_);
}

int64_t ClockSync::frameFor(double frameTime) const {
    const double stream = streamStart_.load(std::memory_order_acquire);
    if (std::isnan(stream) || std::isnan(gameStart_)) return 0;
    // frame time -> wall clock -> output frames
    const double wall = frameTime + gameStart_;
    return std::llround((wall - stream) * rate_) + latency_;
}

}  // namespace platform::audio
