// What the frame loop needs from the machine: input, a picture, a clock.
#pragma once

#include "engine/Input.h"

namespace platform {

class Backend {
public:
    virtual ~Backend() = default;
    // Fills this frame's input; false when the player closed the window.
    virtual bool poll(engine::InputState& state) = 0;
    // Draws the world and its canvases and shows the frame.
    virtual void present() = 0;
    // Seconds since an arbitrary start, monotonic.
    virtual double now() = 0;
};

}  // namespace platform
