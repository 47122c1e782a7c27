// Paces frames when the display does not: each frame is due one period after the previous one
// was due (not after it ended), so frames stay even and the rate exact; a frame that took longer
// than a period is shown at once and the schedule starts afresh from it, with no hurried frames
// to catch up.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace platform {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // When the frame that ends at `now` may be shown, at `fps` frames a second.
    Clock::time_point due(Clock::time_point now, int fps) {
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        next_ = (next_ == Clock::time_point{} || now >= next_ + period) ? now : next_ + period;
        return next_;
    }

private:
    Clock::time_point next_{};
};

// Whether a renderer's vsync keeps the display's rate: the middle of the spacings between its
// presents (seconds) lies within 2 % of the display's period. A real display's vertical blank
// does; a virtual or remote display's stand-in for it often runs at another rate and unevenly,
// and then the game paces its frames itself. A few slow frames do not move the middle.
inline bool vsyncKeepsRate(std::vector<double> spacings, int refreshRate) {
    if (spacings.empty() || refreshRate <= 0) return true;
    auto mid = spacings.begin() + static_cast<std::ptrdiff_t>(spacings.size() / 2);
    std::nth_element(spacings.begin(), mid, spacings.end());
    const double period = 1.0 / refreshRate;
    return std::abs(*mid - period) <= 0.02 * period;
}

}  // namespace platform
