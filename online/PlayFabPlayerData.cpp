/*
 * Keeps the process-wide player record behind a function-local pointer that starts out null. The
 * checks read that pointer without creating anything, so asking about login leaves no empty record
 * behind, while the accessor builds the record on demand.
 */
#include "online/PlayFabPlayerData.h"

#include <memory>

namespace mezlib::Services {

namespace {
std::unique_ptr<PlayFabPlayerData>& instance() {
    static std::unique_ptr<PlayFabPlayerData> p;
    return p;
}
}  // namespace

PlayFabPlayerData& PlayFabPlayerData::Instance() {
    if (!instance()) instance().reset(new PlayFabPlayerData());
    return *instance();
}

bool PlayFabPlayerData::IsValid() {
    return instance() != nullptr;
}

bool PlayFabPlayerData::IsAlreadyLogin() {
    return IsValid() && instance()->PlayerID_.has_value();
}

// References handed out by Instance() die with the record, so fetch it again after this.
void PlayFabPlayerData::Clear() {
    instance().reset();
}

void PlayFabPlayerData::SetData(const engine::BackendProfile& profile) {
    PlayerID_ = profile.playerId;
    // A missing name becomes the placeholder, which name displays must compare against.
    DisplayName_ = profile.displayName ? *profile.displayName : std::string(cEmptyDisplayName);
}

void PlayFabPlayerData::UpdateDisplayName(const std::string& result) {
    DisplayName_ = result;
}

std::string PlayFabPlayerData::ToString() const {
    return "PlayerID=" + PlayerID_.value_or("") + ", DisplayName=" + DisplayName_.value_or("");
}

}  // namespace mezlib::Services
