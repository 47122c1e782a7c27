// One row of the ranking view: rank, display name and score of one board entry.
#pragma once

#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "online/PlayFabRanking.h"

namespace mezlib::Services::UI {

class RankingViewData : public engine::ComponentT<RankingViewData> {
public:
    engine::Ref<engine::ui::Text> txtRank, txtDisplayName, txtScore;
    std::string FormatRank = "{0}", FormatDisplayName = "{0}", FormatScore = "{0}";
    PlayFabRanking::RankingData rankingData;

    void Initialize(const PlayFabRanking::RankingData& data);
    void Clear();
    // The row is the player's (the logged-in player's when no id is given).
    bool IsMyRankingData(const std::optional<std::string>& playFabId = std::nullopt) const;
    int GetScore() const { return rankingData.score; }
};

}  // namespace mezlib::Services::UI
