// A fixed-size ring for handing values from one thread to exactly one other thread without locks
// and without allocating after construction.
#pragma once

#include <atomic>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace platform::audio {

template <class T>
class SpscRing {
    static_assert(std::is_trivially_copyable_v<T>, "ring slots are copied byte for byte");

public:
    // Holds up to `capacity` values; the storage is rounded up to a power of two.
    explicit SpscRing(size_t capacity) {
        size_t n = 2;
        while (n < capacity + 1) n <<= 1;
        slots_.resize(n);
        mask_ = n - 1;
    }

    // Producer side. False when the ring is full (the value is not taken).
    bool push(const T& value) {
        const size_t head = head_.load(std::memory_order_relaxed);
        const size_t next = (head + 1) & mask_;
        if (next == tail_.load(std::memory_order_acquire)) return false;
        slots_[head] = value;
        head_.store(next, std::memory_order_release);
        return true;
    }

    // Consumer side. False when the ring is empty.
    bool pop(T& out) {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return false;
        out = slots_[tail];
        tail_.store((tail + 1) & mask_, std::memory_order_release);
        return true;
    }

    bool empty() const {
        return tail_.load(std::memory_order_acquire) == head_.load(std::memory_order_acquire);
    }
    size_t capacity() const { return mask_; }

private:
    std::vector<T> slots_;
    size_t mask_ = 0;
    alignas(64) std::atomic<size_t> head_{0};  // written by the producer
    alignas(64) std::atomic<size_t> tail_{0};  // written by the consumer
};

}  // namespace platform::audio
