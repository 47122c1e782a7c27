// The display-name update: sends a name for the logged-in player and keeps the player record in
// step with what the backend stored.
#pragma once

#include <functional>
#include <string>

#include "engine/GameBackend.h"

namespace mezlib::Services {

class PlayFabPlayer {
public:
    static void UpdateName(const std::string& name,
                           std::function<void(const std::string&)> onSuccess = nullptr,
                           std::function<void(const engine::BackendError&)> onFailed = nullptr);
};

}  // namespace mezlib::Services
