/*
 * Checks a statistic write against the fixed board lists, and meters requests with token buckets
 * that refill from elapsed time when touched, under a mutex that take and refund lock for the
 * private helpers.
 */
#include "backend/Limits.h"

#include <algorithm>

namespace ranking {

std::string statisticWriteProblem(const StatisticUpdate& u) {
    for (const auto& board : kSampleBoards)
        if (u.name == board) return "";
    for (const auto& board : kSongBoards) {
        if (u.name != board.id) continue;
        // The probe passes ahead of the range check, which would refuse -1.
        if (u.value == kProbeValue) return "";
        const int max = board.accuracy ? kAccuracyMax : measureBound(board.tempo);
        if (u.value < 0 || u.value > max)
            return "the value is outside what the song's board takes (0 to " + std::to_string(max) +
                   ", or -1)";
        return "";
    }
    return "there is no board of that name";
}

// At least 1, since a capacity below one token would refuse every take; 60 gives one token a
// second.
RateLimiter::RateLimiter(int perMinute)
    : capacity_(std::max(perMinute, 1)), perSecond_(std::max(perMinute, 1) / 60.0) {}

double RateLimiter::fill(Bucket& b, Clock::time_point now) const {
    const double seconds = std::chrono::duration<double>(now - b.at).count();
    // A time earlier than the bucket's own leaves it unchanged, so no tokens are lost.
    if (seconds > 0) {
        b.tokens = std::min(capacity_, b.tokens + seconds * perSecond_);
        b.at = now;
    }
    return b.tokens;
}

// A full bucket acts like the new one take would make, so it can go.
void RateLimiter::forgetFull(Clock::time_point now) {
    for (auto it = buckets_.begin(); it != buckets_.end();)
        it = fill(it->second, now) >= capacity_ ? buckets_.erase(it) : std::next(it);
    // Look again once the table has doubled, so the sweep costs little per call.
    forgetAt_ = std::max<size_t>(4096, buckets_.size() * 2);
}

bool RateLimiter::take(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (buckets_.size() >= forgetAt_) forgetFull(now);
    auto [it, added] = buckets_.try_emplace(key, Bucket{capacity_, now});
    if (fill(it->second, now) < 1.0) return false;
    it->second.tokens -= 1.0;
    return true;
}

void RateLimiter::refund(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    auto it = buckets_.find(key);
    // A key without a bucket starts full anyway, so nothing is owed.
    if (it != buckets_.end()) it->second.tokens = std::min(capacity_, fill(it->second, now) + 1.0);
}

}  // namespace ranking
