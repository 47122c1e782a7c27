#include "platform/sdl/RowBands.h"

#include <algorithm>
#include <chrono>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// How long a thread waits awake for the next run (or the caller for the last band) before it sleeps.
constexpr auto kAwake = std::chrono::microseconds(20);

// Spins until `ready` or kAwake has passed; true when ready.
template <class F>
bool spinFor(F&& ready) {
    const auto until = std::chrono::steady_clock::now() + kAwake;
    for (int i = 0;; ++i) {
        if (ready()) return true;
        if ((i & 63) == 63 && std::chrono::steady_clock::now() > until) return false;
#if defined(__SSE2__)
        _mm_pause();
#endif
    }
}

}  // namespace

RowBands::RowBands(int threads) {
    if (threads <= 0) threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    // The band count travels in the low 8 bits of round_, so it must not pass 255.
    threads_ = std::min(threads, 255);
}

RowBands::~RowBands() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void RowBands::run(int rows, const std::function<void(int, int)>& fn, int grain) {
    const int bands = std::min(threads_, rows / std::max(1, grain));
    if (bands <= 1) {
        if (rows > 0) fn(0, rows);
        return;
    }
    if (workers_.empty())
        for (int i = 1; i < threads_; ++i) workers_.emplace_back([this] { work(); });
    job_ = &fn;
    rows_ = rows;
    resting_.store(false, std::memory_order_relaxed);
    pending_.store(bands, std::memory_order_relaxed);
    uint64_t run = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        run = (round_.load(std::memory_order_relaxed) >> 8) + 1;
        taken_.store((run & 0xFFFFFFFFu) << 32, std::memory_order_release);
        round_.store(run << 8 | static_cast<uint64_t>(bands), std::memory_order_release);
    }
    wake_.notify_all();
    // The caller takes bands too, every one no worker has started.
    while (takeBand(run, bands)) {
    }
    auto finished = [&] { return pending_.load(std::memory_order_acquire) == 0; };
    if (!spinFor(finished)) {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, finished);
    }
}

bool RowBands::takeBand(uint64_t run, int bands) {
    uint64_t t = taken_.load(std::memory_order_acquire);
    for (;;) {
        // Only a band of this run, while one is left.
        if ((t >> 32) != (run & 0xFFFFFFFFu) || static_cast<int>(t & 0xFFFFFFFFu) >= bands) return false;
        if (taken_.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel, std::memory_order_acquire))
            break;
    }
    // The run cannot end before this band is done, so its job and rows stand meanwhile.
    const int band = static_cast<int>(t & 0xFFFFFFFFu);
    const int begin = static_cast<int>(static_cast<int64_t>(rows_) * band / bands);
    const int end = static_cast<int>(static_cast<int64_t>(rows_) * (band + 1) / bands);
    (*job_)(begin, end);
    if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        std::lock_guard<std::mutex> lock(mutex_);
        done_.notify_one();
    }
    return true;
}

void RowBands::work() {
    uint64_t seen = 0;
    for (;;) {
        uint64_t round = 0;
        auto next = [&] {
            round = round_.load(std::memory_order_acquire);
            return round != seen || stop_.load(std::memory_order_relaxed);
        };
        // Awake only while the caller has not said the runs are over; asleep, only a new run or
        // the end wakes the worker.
        auto soon = [&] { return next() || resting_.load(std::memory_order_relaxed); };
        if (!spinFor(soon) || !next()) {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, next);
        }
        if (stop_.load(std::memory_order_relaxed)) return;
        seen = round;
        while (takeBand(round >> 8, static_cast<int>(round & 255))) {
        }
    }
}

}  // namespace platform
