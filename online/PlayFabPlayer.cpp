/*
 * Passes a name to the backend and routes the answer through the shared player record. The record
 * takes the stored name before onSuccess runs, so the caller can already read it there; on failure
 * the record keeps its old name. Both callbacks may be empty.
 */
#include "online/PlayFabPlayer.h"

#include "engine/Log.h"
#include "online/PlayFabPlayerData.h"

namespace mezlib::Services {

void PlayFabPlayer::UpdateName(const std::string& name, std::function<void(const std::string&)> onSuccess,
                               std::function<void(const engine::BackendError&)> onFailed) {
    engine::GameBackend::get().updateDisplayName(
        name,
        [onSuccess](const std::string& stored) {
            engine::Debug::Log("PlayFabPlayer.SetName() success!");
            PlayFabPlayerData::Instance().UpdateDisplayName(stored);
            if (onSuccess) onSuccess(stored);
        },
        [onFailed](const engine::BackendError& e) {
            engine::Debug::LogError(e.name);
            if (onFailed) onFailed(e);
        });
}

}  // namespace mezlib::Services
