// The device choice scene's controller: on the first run the player says whether the game is
// played by tapping (mobile mode) or with keys (PC mode); later start-ups pass on at once.
#pragma once

#include "engine/GameObject.h"

class Device : public engine::ComponentT<Device> {
public:
    // The choice buttons and texts, hidden when the scene passes on at once.
    engine::Ref<engine::GameObject> choices;

    void Start() override;  // with "isMobile" saved: straight on to "Language"
    void GoMobile();
    void GoPC();
};
