// Paces frames when the display does not: each frame is due one period after the previous one
// was due (not after it ended), so frames stay even and the rate exact; after a frame slower than
// a whole period the schedule starts afresh from now instead of hurrying to catch up.
#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // When the frame that ends at `now` may be shown, at `fps` frames a second.
    Clock::time_point due(Clock::time_point now, int fps) {
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        next_ = (next_ == Clock::time_point{} || now > next_ + period) ? now + period : next_ + period;
        return next_;
    }

private:
    Clock::time_point next_{};
};

// The moment an event stamped by the X server (milliseconds of the server's monotonic clock, as
// a local server stamps them; the count wraps at 32 bits) on the backend's clock, given the
// monotonic clock in milliseconds and the backend's clock now. A stamp from the future or older
// than a second is not this machine's clock: negative, unknown.
inline double serverMoment(uint32_t serverMs, uint32_t monotonicMs, double now) {
    const auto age = static_cast<int32_t>(monotonicMs - serverMs);
    return age >= 0 && age < 1000 ? now - age / 1000.0 : -1;
}

}  // namespace platform
