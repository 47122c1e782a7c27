// The logged-in player: one record for the whole process, made on first use and kept until the
// game closes, so a second run of the game scene starts with the player already known.
#pragma once

#include <optional>
#include <string>

#include "engine/GameBackend.h"

namespace mezlib::Services {

class PlayFabPlayerData {
public:
    static constexpr const char* cEmptyDisplayName = "<no name>";

    static PlayFabPlayerData& Instance();
    static bool IsValid();         // the record exists
    static bool IsAlreadyLogin();  // the record exists and holds a player id
    // Drops the record, so that the next start of the game scene logs in anew as on a fresh
    // start of the game (a test harness starts one game run per test in the same process).
    static void Clear();

    const std::optional<std::string>& PlayerID() const { return PlayerID_; }
    const std::optional<std::string>& DisplayName() const { return DisplayName_; }

    void SetData(const engine::BackendProfile& profile);
    // The name a display-name update answered with.
    void UpdateDisplayName(const std::string& result);
    std::string ToString() const;

private:
    PlayFabPlayerData() = default;
    std::optional<std::string> PlayerID_;
    std::optional<std::string> DisplayName_;
};

}  // namespace mezlib::Services
