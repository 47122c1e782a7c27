// The leaderboard panel of the end screens: a scroll list of rows with the top players of the
// song's board, the player's own score and an input field with the player's display name. The
// game controller drives it through RankingViewLink (score, own rank, name update).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "HandOffs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "online/PlayFabRanking.h"
#include "online/PlayFabViewBase.h"
#include "online/RankingViewData.h"

namespace mezlib::Services::UI {

class RankingView : public engine::ComponentT<RankingView, PlayFabViewBaseOf<RankingViewLink>> {
public:
    bool loadOnAwake = true;
    bool rankingViewOnly = false;
    // rankingName: inherited from RankingViewLink (the song's ID)
    int rankingDataSize = 10;
    std::string formatScore = "{0}";
    engine::Ref<engine::GameObject> prefabRankingData;
    std::vector<std::function<void()>> eventOnRankingLoad;
    std::vector<std::function<void()>> eventOnClose;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::InputField> txtInputDisplayName;
    engine::Ref<engine::ui::Text> txtScore;
    engine::Ref<engine::GameObject> goOtherRanking;
    std::optional<std::vector<engine::Ref<RankingViewData>>> rankingDataList;
    // A short line for what went wrong where the player can see it (the board did not load);
    // empty while all is well.
    engine::Ref<engine::ui::Text> txtStatus;
    // The notice that the saved user name cannot be the player's name on the board (another player
    // has it, or the service refuses it), with its message text. Once shown it stays, through
    // every reload of the board, until the player goes to change the name or closes it.
    engine::Ref<engine::GameObject> goNameNotice;
    engine::Ref<engine::ui::Text> txtNameNotice;
    // The height of the row list while the notice is shown beneath it (0: the list keeps its
    // height); the rows then scroll, so none of them hides under the notice.
    float rowsHeightWithNotice = 0;

    void LoadRanking();
    void SetData(const std::vector<PlayFabRanking::RankingData>& rankingDatas);
    void UpdateScore(int score) override;
    void GetPlayerRank() override;
    void OnNameUpdate() override;
    void set_new_record();
    bool IsRankInWithHighScore() const;
    void OnClose();
    // The notice's buttons: to the user-name scene, or away with the notice.
    void ChangeName();
    void CloseNameNotice();

protected:
    void OnInitialize() override;
    void OnChangeLoad() override;

private:
    void CreateRankingData();
    void showStatus(const char* ja, const char* en);
    void showNameNotice(const char* ja, const char* en);
    // From the -1 of the player-count probe until the real score follows it, a small object of
    // the scene owes the board the player's score (restoreScore): should the scene end first (a
    // retry within two seconds, the game closing), it sends the score as it goes. The view may
    // never have woken by then, so the duty cannot rest on the view's own end.
    engine::Ref<engine::GameObject> probeGuard_;
    float rowsHeight_ = 0;  // the list's own height, while the notice shortens it
};

}  // namespace mezlib::Services::UI
