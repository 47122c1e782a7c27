// first_frame: the game's start-up as the binary does it, headless, up to the first drawn frame of
// the first scene; then it exits. The start-up benchmark runs it as a fresh process each time.
#include <cstdio>
#include <cstdlib>

#include "app/Content.h"
#include "engine/Log.h"
#include "engine/SoundBank.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "front/BootContent.h"
#include "platform/headless/HeadlessBackend.h"

int main() {
    engine::Debug::setQuiet(true);
    platform::HeadlessBackend backend(1280, 720);
    engine::SoundBank::get();
    engine::ui::installEventSystem();
    registerGameContent();
    engine::World& world = engine::World::get();
    world.loadScene(kDeviceChoiceScene);
    world.flushSceneLoad();
    backend.frame();
    if (!backend.render()) {
        std::fprintf(stderr, "first_frame: %s\n", backend.error().c_str());
        return 1;
    }
    std::_Exit(0);  // what the first frame costs, not the tidying up
}
