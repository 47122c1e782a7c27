// The game controller of the scene (the object tagged "GameController"), looked up at each use
// as the online components do; null outside the game scene.
#pragma once

#include "GameController.h"
#include "engine/World.h"

namespace mezlib::Services {

inline GameController* sceneController() {
    engine::GameObject* o = engine::FindWithTag(GameController::kTag);
    return o ? o->GetComponent<GameController>() : nullptr;
}

}  // namespace mezlib::Services
