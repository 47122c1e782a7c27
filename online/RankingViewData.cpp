/*
 * Turns one board entry into the three texts of a row and keeps a copy of the entry, from which
 * the row later answers whose it is and what it scored. The unit of the score is not part of the
 * entry: it follows from the current song and the saved language.
 */
#include "online/RankingViewData.h"

#include <cstdio>

#include "SaveKeys.h"
#include "engine/World.h"
#include "online/PlayFabIdView.h"
#include "online/SceneController.h"

namespace mezlib::Services::UI {

using namespace engine;

namespace {
void put(const Ref<ui::Text>& t, const std::string& s) {
    if (ui::Text* x = t.get()) x->text = s;
}
}  // namespace

void RankingViewData::Initialize(const PlayFabRanking::RankingData& data) {
    put(txtRank, formatOne(FormatRank, std::to_string(data.rank)));
    // Names are the players' own text: drawn as they are, never read as markup.
    if (ui::Text* name = txtDisplayName.get()) {
        name->richText = false;
        name->text = formatOne(FormatDisplayName, data.displayName);
    }
    const int lang = SaveKeys::load(SaveKeys::LangNum);
    GameController* gc = mezlib::Services::sceneController();
    // On such a song the score is a percentage in hundredths, so 9876 is shown as 98.76%. Without
    // a controller or song the score is shown as measures.
    if (gc && gc->ThisSongDate && gc->ThisSongDate->is精度ランキング) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f%%",
                      static_cast<double>(static_cast<float>(data.score) / 100.0f));
        put(txtScore, buf);
    } else if (lang == 1) {
        put(txtScore, formatOne(FormatScore, std::to_string(data.score)) + " measures");
    } else if (lang == 0) {
        put(txtScore, formatOne(FormatScore, std::to_string(data.score)) + " 小節");
    }
    rankingData = data;
}

void RankingViewData::Clear() {
    put(txtRank, "");
    put(txtDisplayName, "");
    put(txtScore, "");
}

// An id passed in takes precedence over the logged-in player's. If neither is known, the answer is
// false.
bool RankingViewData::IsMyRankingData(const std::optional<std::string>& playFabId) const {
    const std::optional<std::string> id = playFabId ? playFabId : PlayFabPlayerData::Instance().PlayerID();
    return id && *id == rankingData.playFabId;
}

}  // namespace mezlib::Services::UI
