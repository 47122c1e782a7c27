/*
 * Builds a fixed set of ranking rows when the view wakes, then fills them from the leaderboard
 * once the player is logged in. An accepted score puts the state machine back to Login, and the
 * next update passes through Load, which refreshes the name field and can fetch the board again.
 * Answers arrive later through callbacks, so each one holds a Ref to the view and checks it before
 * touching anything. The name notice and the rows share the panel's height, and the height to
 * restore is kept while the notice is open.
 */
#include "online/RankingView.h"

#include <algorithm>
#include <cstdlib>

#include "SaveKeys.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "online/PlayFabIdView.h"
#include "online/PlayFabPlayer.h"

namespace mezlib::Services::UI {

using namespace engine;

void RankingView::OnInitialize() {
    rankingDataList.reset();
    if (rankingViewOnly) {
        if (GameObject* other = goOtherRanking.get()) other->SetActive(false);
    }
    // Rows are made once, here, so rankingDataSize and the prefab must be set before the view
    // wakes; SetData only fills or clears what exists.
    CreateRankingData();
}

void RankingView::CreateRankingData() {
    std::vector<Ref<RankingViewData>> rows;
    rows.reserve(static_cast<size_t>(std::max(0, rankingDataSize)));
    ui::ScrollRect* scroll = scrollRect.get();
    GameObject* prefab = prefabRankingData.get();
    Transform* content = scroll && scroll->content ? &scroll->content->gameObject()->transform() : nullptr;
    // The rows stack from the top of the content, each its own height below the one before, and
    // the content grows to hold them all.
    float y = 0;
    // With three rows 60 high, the positions are 0, -60 and -120 and y ends at 180. Without a
    // prefab or content the loop is skipped and the list stays empty.
    for (int i = 0; prefab && content && i < rankingDataSize; ++i) {
        GameObject* row = Instantiate(*prefab, content);
        row->SetActive(true);
        if (auto* rt = row->GetComponent<ui::RectTransform>()) {
            rt->setAnchoredPosition({0, -y});
            y += rt->rect().h;
        }
        // A row lacking the component is stored as a null reference, which SetData and the rank
        // check skip.
        rows.emplace_back(row->GetComponent<RankingViewData>());
    }
    // Content that is already taller than the rows keeps its height.
    if (content)
        if (auto* crt = content->gameObject()->GetComponent<ui::RectTransform>())
            crt->sizeDelta = {crt->sizeDelta.x, std::max(crt->sizeDelta.y, y)};
    rankingDataList = std::move(rows);
    if (scroll) scroll->setVerticalNormalizedPosition(1);
}

namespace {

// The name to show for the player: the one the service keeps, or, while it keeps none (the
// player's name has not reached it yet, or was taken first by another), the saved user name.
std::string ownName(const std::optional<std::string>& atService) {
    if (atService && *atService != PlayFabPlayerData::cEmptyDisplayName) return *atService;
    if (SaveKeys::exists(SaveKeys::UserName)) return std::string(SaveKeys::loadExisting(SaveKeys::UserName));
    return atService.value_or("");
}

}  // namespace

// Runs on every entry into Load, so text typed in the name field is replaced each time. If
// loadOnAwake is false, nothing is fetched here and the state stays at Load until a ranking load
// succeeds.
void RankingView::OnChangeLoad() {
    if (ui::InputField* field = txtInputDisplayName.get())
        field->setText(ownName(PlayFabPlayerData::Instance().DisplayName()));
    if (loadOnAwake) LoadRanking();
}

void RankingView::showStatus(const char* ja, const char* en) {
    if (ui::Text* t = txtStatus.get()) t->text = SaveKeys::load(SaveKeys::LangNum) == 1 ? en : ja;
}

void RankingView::showNameNotice(const char* ja, const char* en) {
    if (ui::Text* t = txtNameNotice.get()) t->text = SaveKeys::load(SaveKeys::LangNum) == 1 ? en : ja;
    GameObject* notice = goNameNotice.get();
    // An open notice gets its new text but stops here; going on would save the already reduced
    // height as the one to restore.
    if (!notice || notice->activeSelf()) return;
    notice->SetActive(true);
    ui::ScrollRect* scroll = scrollRect.get();
    auto* rt = scroll ? scroll->gameObject()->GetComponent<ui::RectTransform>() : nullptr;
    if (rt && rowsHeightWithNotice > 0) {
        rowsHeight_ = rt->sizeDelta.y;
        rt->sizeDelta = {rt->sizeDelta.x, rowsHeightWithNotice};
    }
}

void RankingView::ChangeName() { SceneManager::LoadScene("UserName"); }

void RankingView::CloseNameNotice() {
    GameObject* notice = goNameNotice.get();
    if (!notice || !notice->activeSelf()) return;
    notice->SetActive(false);
    ui::ScrollRect* scroll = scrollRect.get();
    auto* rt = scroll ? scroll->gameObject()->GetComponent<ui::RectTransform>() : nullptr;
    // Zero means no height was saved, so the rows keep their present size.
    if (rt && rowsHeight_ > 0) rt->sizeDelta = {rt->sizeDelta.x, rowsHeight_};
    rowsHeight_ = 0;
}

void RankingView::LoadRanking() {
    Ref<RankingView> self(this);
    PlayFabRanking::GetRankingData(
        rankingName,
        [self](const std::vector<PlayFabRanking::RankingData>& list) {
            if (!self) return;
            self->showStatus("", "");
            // Rows are filled before the listeners run, so a listener may call
            // IsRankInWithHighScore and see the new board.
            self->SetData(list);
            for (auto& f : self->eventOnRankingLoad)
                if (f) f();
            self->ChangeState(State::Idle);
        },
        1, rankingDataSize,
        [self](const BackendError&) {
            // The board stays as it was; the player is told rather than left with a list that
            // never fills.
            if (self)
                self->showStatus("ランキングを読み込めませんでした", "The ranking could not be loaded.");
        });
}

void RankingView::SetData(const std::vector<PlayFabRanking::RankingData>& rankingDatas) {
    if (rankingDataList) {
        // With 10 rows and 7 entries, rows 0 to 6 are filled and 7 to 9 cleared; entries beyond
        // the last row are dropped.
        for (size_t i = 0; i < rankingDataList->size(); ++i) {
            RankingViewData* row = (*rankingDataList)[i].get();
            if (!row) continue;
            if (i < rankingDatas.size()) {
                PlayFabRanking::RankingData entry = rankingDatas[i];
                const auto& me = PlayFabPlayerData::Instance().PlayerID();
                // Only the copy is changed: the player's own row can show the saved name while the
                // service has none.
                if (me && *me == entry.playFabId) entry.displayName = ownName(entry.displayName);
                row->Initialize(entry);
            } else {
                row->Clear();
            }
        }
    }
    if (ui::ScrollRect* scroll = scrollRect.get()) scroll->setVerticalNormalizedPosition(1);
}

namespace {

// Sends the stored score when its object is destroyed while still armed. It carries its own copy
// of board name and score, so it does not need the view to be alive.
class ProbeGuard : public ComponentT<ProbeGuard> {
public:
    std::string rankingName;
    int score = -1;
    bool armed = true;
    void OnDestroy() override {
        if (armed) PlayFabRanking::SendPlayScore(rankingName, score);
        armed = false;
    }
};

}  // namespace

void RankingView::UpdateScore(int score) {
    if (ui::Text* t = txtScore.get()) t->text = formatOne(formatScore, std::to_string(score));
    if (GameObject* old = probeGuard_.get()) {
        // Disarm before destroying, or the old guard would send its score after the new one. With
        // restoreScore 5000, UpdateScore(-1) sets a guard holding 5000; a following
        // UpdateScore(7200) disarms it and sends just 7200.
        if (auto* g = old->GetComponent<ProbeGuard>()) g->armed = false;
        Destroy(old);
        probeGuard_ = nullptr;
    }
    if (score == -1 && restoreScore >= 0) {
        GameObject* guard = World::get().create("RankingProbeGuard");
        auto* g = guard->AddComponent<ProbeGuard>();
        g->rankingName = rankingName;
        g->score = restoreScore;
        probeGuard_ = guard;
    }
    Ref<RankingView> self(this);
    PlayFabRanking::SendPlayScore(rankingName, score, [self] {
        // Going back to Login rather than straight to LoadRanking makes the next update re-enter
        // Load, so the name field is refreshed too.
        if (self) self->ChangeState(State::Login);
    });
}

void RankingView::GetPlayerRank() {
    PlayFabRanking::GetPlayerRank(rankingName);
}

void RankingView::OnNameUpdate() {
    ui::InputField* field = txtInputDisplayName.get();
    const std::string saved = std::string(SaveKeys::load(SaveKeys::UserName));
    // The saved name overwrites whatever was typed, and the text is then read back from the field,
    // so the name sent is the one on display.
    if (field) field->setText(saved);
    const std::string name = field ? field->text() : saved;
    Debug::Log("txtInputDisplayName.text" + name);
    if (name.empty()) {
        Debug::LogError("1文字以上入力してください");
        return;
    }
    Ref<RankingView> self(this);
    PlayFabPlayer::UpdateName(
        name,
        [self](const std::string& stored) {
            if (!self) return;
            // The service's answer is shown, not the name that was sent.
            if (ui::InputField* f = self->txtInputDisplayName.get()) f->setText(stored);
            self->LoadRanking();
        },
        [self](const BackendError& e) {
            if (e.code == 1058) {
                Debug::LogError("重複する名前が存在しそうです");
                if (self)
                    self->showNameNotice(
                        "この名前は他のプレイヤーが使っています。\nランキング用に別の名前を選んでください。",
                        "Another player already has this name.\nChoose another one for the ranking.");
            } else if (e.code == 1059) {
                // A saved name the user-name scene would not have taken (an old or edited save).
                if (self)
                    self->showNameNotice("この名前はランキングでは使えません。\n別の名前を選んでください。",
                                         "This name can't be used in the ranking.\nChoose another one.");
            }
        });
}

// Reloads the board without sending a name or score and without passing through the Login state.
void RankingView::set_new_record() {
    if (ui::InputField* f = txtInputDisplayName.get())
        f->setText(std::string(SaveKeys::load(SaveKeys::UserName)));
    LoadRanking();
}

bool RankingView::IsRankInWithHighScore() const {
    if (!rankingDataList) return false;
    for (const auto& r : *rankingDataList) {
        const RankingViewData* row = r.get();
        if (!row || !row->IsMyRankingData()) continue;
        const ui::Text* t = txtScore.get();
        // The first row belonging to the player decides. atoi reads leading digits only, so
        // formatScore has to put the number first: "7200 pts" gives 7200, but "Score 7200" gives
        // 0.
        return t && row->GetScore() == std::atoi(t->text.c_str());
    }
    return false;
}

void RankingView::OnClose() {
    // Listeners run while the object is still active.
    for (auto& f : eventOnClose)
        if (f) f();
    if (GameObject* o = gameObject()) o->SetActive(false);
}

}  // namespace mezlib::Services::UI
