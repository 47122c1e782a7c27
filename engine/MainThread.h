// Work handed to the main thread from other threads (HTTP answers, backend replies). Posted
// tasks run at the start of the next frame, right after the frame's input, in the order they
// were posted; never inside the call that posts them.
#pragma once

#include <functional>

namespace engine {

struct MainThread {
    // Safe from any thread.
    static void post(std::function<void()> task);
    // Runs what has been posted so far (the world calls it once per frame). Tasks posted while
    // it runs wait for the next frame.
    static void drain();
    // Forgets pending tasks (a world reset: their objects are gone).
    static void clear();
};

}  // namespace engine
