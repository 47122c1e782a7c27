// A few persistent worker threads that share out the rows of a picture: run() cuts the rows into
// one band a thread, which the caller's own thread and the workers take as they come (the caller
// takes every band no worker has started, so a worker slow to wake on a busy machine does not
// hold the frame up), and returns when every band is done, so whatever the bands write is
// complete, and the same whatever the number of threads, before the frame goes on. Between the
// runs of one frame the workers wait awake for a moment, so a run does not pay for waking them;
// then they sleep, at once when told the frame's runs are over. They start with the first run
// and are joined on destruction.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class RowBands {
public:
    // `threads` counts the caller's thread; 0 picks up to four from the machine's cores.
    explicit RowBands(int threads = 0);
    ~RowBands();
    RowBands(const RowBands&) = delete;
    RowBands& operator=(const RowBands&) = delete;

    // Calls fn(begin, end) over bands covering [0, rows), each at least `grain` rows long (so
    // a few rows run on the caller alone).
    void run(int rows, const std::function<void(int, int)>& fn, int grain = 32);
    int threads() const { return threads_; }
    // No run follows soon (the frame's work is done): the workers sleep now instead of waiting
    // awake for one. The next run wakes them.
    void rest() { resting_.store(true, std::memory_order_relaxed); }

private:
    void work();
    // Takes the next band of run `run` (of `bands`) and works it; false when none is left.
    bool takeBand(uint64_t run, int bands);

    int threads_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    // The run's job, read by the workers that take part in it; written only while none does.
    const std::function<void(int, int)>* job_ = nullptr;
    int rows_ = 0;
    // The run's number and how many bands it has (number << 8 | bands): one word, so that a
    // worker never pairs a run with another run's bands.
    std::atomic<uint64_t> round_{0};
    std::atomic<int> pending_{0};  // bands of the run not yet done
    // The run's number (its low 32 bits) and how many of its bands were taken (number << 32 | taken).
    std::atomic<uint64_t> taken_{0};
    std::atomic<bool> stop_{false};
    std::atomic<bool> resting_{false};
};

}  // namespace platform
