/*
 * Chains two backend requests: the device login, whose answer gives the player id, and the profile
 * request made with that id. The profile fills the shared player record, raises IsLoadComplete_
 * and sends the game controller on to the ranking. If either request fails, LastError_ and
 * HasError_ are set and the controller gets setRankingMistake instead. Other components can poll
 * the two flags.
 */
#include "online/PlayFabLogin.h"

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "online/PlayFabPlayerData.h"
#include "online/SceneController.h"

namespace mezlib::Services {

using namespace engine;

void PlayFabLogin::Awake() {
    IsLoadComplete_ = false;
    HasError_ = false;
    LastError_.reset();
    LoginWithAndroid();
}

void PlayFabLogin::LoginWithAndroid() {
    UsedID_ = Platform::get().deviceUniqueIdentifier();
    // The answer may come after this component has gone, so the callbacks hold a Ref and test it
    // instead of using a bare this.
    Ref<PlayFabLogin> self(this);
    GameBackend::get().loginWithDevice(
        UsedID_, Platform::get().deviceModel(), true,
        [self](const std::string& id) {
            if (self) self->OnLoginSuccess(id);
        },
        [self](const BackendError& e) {
            if (self) self->OnLoginFailure(e);
        });
}

void PlayFabLogin::OnLoginSuccess(const std::string& playFabId) {
    Debug::Log("PlayFabLogin success!! PlayerID = " + playFabId);
    // IsLoadComplete_ stays false here, because the player record is not filled until the profile
    // arrives.
    LoadPlayerProfile(playFabId);
}

void PlayFabLogin::OnLoginFailure(const BackendError& error) {
    Debug::LogError("PlayFabLogin failed!");
    Debug::LogError(error.report());
    LastError_ = error;
    HasError_ = true;
    if (GameController* gc = sceneController()) gc->setRankingMistake();
}

void PlayFabLogin::LoadPlayerProfile(const std::string& playFabId) {
    Ref<PlayFabLogin> self(this);
    GameBackend::get().getPlayerProfile(
        playFabId,
        [self](const BackendProfile& profile) {
            Debug::Log("GetPlayerProfile success!!");
            // The player is known from now on, even if the scene that asked has gone.
            PlayFabPlayerData::Instance().SetData(profile);
            if (!self) return;
            // Raised after SetData, so whoever sees the flag finds the id and name already in the
            // record.
            self->IsLoadComplete_ = true;
            if (GameController* gc = sceneController()) gc->setRanking();
        },
        [self](const BackendError& e) {
            if (!self) return;
            Debug::LogError("GetPlayerProfile failed!");
            Debug::LogError(e.report());
            self->LastError_ = e;
            self->HasError_ = true;
            // Without this the end screen would promise a ranking that never comes.
            if (GameController* gc = sceneController()) gc->setRankingMistake();
        });
}

}  // namespace mezlib::Services
