/*
 * Wraps the backend's leaderboard calls and translates between its positions, which count from 0,
 * and the game's ranks, which count from 1. Sending a score and fetching a page report through the
 * caller's callbacks, which may be empty. The player's own rank takes another path: it goes
 * straight into the game controller that was present when the request was made.
 */
#include "online/PlayFabRanking.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "online/PlayFabPlayerData.h"
#include "online/SceneController.h"

namespace mezlib::Services {

using namespace engine;

void PlayFabRanking::SendPlayScore(const std::string& rankingName, int score, std::function<void()> onSuccess,
                                   Failed onFailed) {
    GameBackend::get().updateStatistics(
        {{rankingName, score}},
        [onSuccess] {
            Debug::Log("PlayFabRanking.SendPlayScore() success!");
            if (onSuccess) onSuccess();
        },
        [onFailed](const BackendError& e) {
            Debug::Log(e.name);
            if (onFailed) onFailed(e);
        });
}

void PlayFabRanking::GetRankingData(const std::string& rankingName,
                                    std::function<void(const std::vector<RankingData>&)> afterGetAction,
                                    int startRank, int rankingSize, Failed onFailed) {
    // The default startRank of 1 asks for position 0, and the entry at position 0 comes back as
    // rank 1.
    GameBackend::get().getLeaderboard(
        rankingName, startRank - 1, rankingSize,
        [afterGetAction](const std::vector<BackendEntry>& entries) {
            Debug::Log("PlayFabRanking.GetRankingData() success!");
            std::vector<RankingData> list;
            list.reserve(entries.size());
            // Entries keep the order of the answer, and one without a display name gets the same
            // placeholder as the player record.
            for (const auto& e : entries)
                list.emplace_back(e.position + 1,
                                  e.displayName.value_or(PlayFabPlayerData::cEmptyDisplayName), e.playerId,
                                  e.value);
            if (afterGetAction) afterGetAction(list);
        },
        [onFailed](const BackendError& e) {
            Debug::Log(e.name);
            if (onFailed) onFailed(e);
        });
}

void PlayFabRanking::GetPlayerRank(const std::string& rankingName) {
    // The answer belongs to the run that asked: after a retry it must not reach the new run's
    // controller, so the asking controller is kept and the answer dropped when it has gone.
    Ref<GameController> asker(sceneController());
    GameBackend::get().getLeaderboardAroundPlayer(
        rankingName, 1,
        [asker](const std::vector<BackendEntry>& entries) {
            // With no entry there is no position to report, so the controller keeps the values it
            // had.
            if (entries.empty()) {
                Debug::Log("No leaderboard entries found for the player.");
                return;
            }
            const BackendEntry& e = entries[0];
            Debug::Log("Player Rank: " + std::to_string(e.position + 1) +
                       ", Score: " + std::to_string(e.value));
            GameController* gc = asker.get();
            if (!gc) return;
            // A value of -1 marks the player-count probe sent through RankingView::UpdateScore.
            // The probe's rank is taken as the number of players: position 41 sets
            // TotalPlayerCount to 42. With a real score the same position is reported as the
            // player's current rank, 42.
            if (e.value == -1)
                gc->TotalPlayerCount = e.position + 1;
            else
                gc->set_あなたは現在(e.position + 1);
        },
        [](const BackendError& e) { Debug::LogError("Error updating player statistics: " + e.report()); });
}

}  // namespace mezlib::Services
