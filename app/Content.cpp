#include "app/Content.h"

#include "engine/World.h"
#include "play/PlayContent.h"

void registerGameContent() {
    // Each subsystem adds its scenes and templates here as it lands.
    registerPlayContent();
}
