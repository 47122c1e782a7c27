// The leaderboard requests: each song has one board, named by the song's ID. Sends the player's
// value, fetches a page of the board, and asks for the player's own entry, whose answer goes to
// the game controller that was in the scene when it was asked.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/GameBackend.h"

namespace mezlib::Services {

class PlayFabRanking {
public:
    struct RankingData {
        int rank = 0;  // 1-based
        std::string displayName;
        std::string playFabId;
        int score = 0;
        RankingData() = default;
        RankingData(int rank, std::string displayName, int score)
            : rank(rank), displayName(std::move(displayName)), score(score) {}
        RankingData(int rank, std::string displayName, std::string playFabId, int score)
            : rank(rank),
              displayName(std::move(displayName)),
              playFabId(std::move(playFabId)),
              score(score) {}
    };

    using Failed = std::function<void(const engine::BackendError&)>;

    static void SendPlayScore(const std::string& rankingName, int score,
                              std::function<void()> onSuccess = nullptr, Failed onFailed = nullptr);
    static void GetRankingData(const std::string& rankingName,
                               std::function<void(const std::vector<RankingData>&)> afterGetAction,
                               int startRank = 1, int rankingSize = 10, Failed onFailed = nullptr);
    static void GetPlayerRank(const std::string& rankingName);
};

}  // namespace mezlib::Services
