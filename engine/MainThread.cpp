/*
 * Keeps a locked queue of tasks that any thread can fill and drain empties.
 */
#include "MainThread.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex& lock() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
}  // namespace

void MainThread::post(std::function<void()> task) {
    std::lock_guard<std::mutex> g(lock());
    queue().push_back(std::move(task));
}

void MainThread::drain() {
    std::vector<std::function<void()>> now;
    {
        std::lock_guard<std::mutex> g(lock());
        // Swapping empties the queue under the lock, but the tasks run after it is released, so
        // they can post without deadlock.
        now.swap(queue());
    }
    for (auto& task : now) task();
}

void MainThread::clear() {
    std::lock_guard<std::mutex> g(lock());
    queue().clear();
}

}  // namespace engine
