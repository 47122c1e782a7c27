// The title scene opened and turned to stage select, for benchmarks that time its frames.
#pragma once

#include "engine/World.h"
#include "newTitleController.h"
#include "support/Harness.h"

namespace bench {

inline newTitleController& openStageSelect(harness::Harness& h) {
    h.open("newTitle");
    h.frame();
    auto& tc = *engine::World::get().findObjectOfType<newTitleController>();
    tc.GameStart(true);
    h.advance(0.1);
    return tc;
}

}  // namespace bench
