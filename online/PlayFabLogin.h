// The login component on the game controller's login object: when the end screen switches the
// object on it logs in with the device identity, loads the player's profile and hands over to
// the controller's leaderboard steps (or tells it that the login failed).
#pragma once

#include <optional>
#include <string>

#include "engine/GameBackend.h"
#include "engine/GameObject.h"

namespace mezlib::Services {

class PlayFabLogin : public engine::ComponentT<PlayFabLogin> {
public:
    bool IsLoadComplete() const { return IsLoadComplete_; }
    bool HasError() const { return HasError_; }
    const std::optional<engine::BackendError>& LastError() const { return LastError_; }
    const std::string& UsedID() const { return UsedID_; }

    void Awake() override;
    // Reads the device identity and sends the login.
    void LoginWithAndroid();

private:
    void OnLoginSuccess(const std::string& playFabId);
    void OnLoginFailure(const engine::BackendError& error);
    void LoadPlayerProfile(const std::string& playFabId);

    bool IsLoadComplete_ = false;
    bool HasError_ = false;
    std::optional<engine::BackendError> LastError_;
    std::string UsedID_;
};

}  // namespace mezlib::Services
