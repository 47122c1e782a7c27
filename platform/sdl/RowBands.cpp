#include "platform/sdl/RowBands.h"

#include <algorithm>

namespace platform {

RowBands::RowBands(int threads) {
    if (threads <= 0) threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    threads_ = threads;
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
        for (int i = 1; i < threads_; ++i) workers_.emplace_back([this, i] { work(i); });
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = &fn;
        rows_ = rows;
        bands_ = bands;
        pending_ = bands - 1;
        ++round_;
    }
    wake_.notify_all();
    fn(0, rows / bands);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return pending_ == 0; });
    job_ = nullptr;
}

void RowBands::work(int index) {
    uint64_t seen = 0;
    for (;;) {
        const std::function<void(int, int)>* job;
        int begin, end;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || round_ != seen; });
            if (stop_) return;
            seen = round_;
            if (index >= bands_) continue;
            job = job_;
            begin = static_cast<int>(static_cast<int64_t>(rows_) * index / bands_);
            end = static_cast<int>(static_cast<int64_t>(rows_) * (index + 1) / bands_);
        }
        (*job)(begin, end);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --pending_;
        }
        done_.notify_one();
    }
}

}  // namespace platform
