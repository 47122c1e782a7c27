#include "app/Content.h"

#include "engine/World.h"

void registerGameContent() {
    // Each subsystem adds its scenes and templates here as it lands.
}
