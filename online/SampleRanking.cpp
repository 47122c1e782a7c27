/*
 * Polls the login component on each Update while in the Login state. Once the profile is loaded,
 * afterLogin fills the screen a single time and Idle ends the polling. After a login error the
 * state stays at Login and the header goes on showing the failure. Name edits run separately,
 * through OnEdit and then OnNameEditSend.
 */
#include "online/SampleRanking.h"

#include "SaveKeys.h"
#include "engine/Log.h"
#include "online/PlayFabPlayer.h"
#include "online/PlayFabPlayerData.h"

namespace mezlib::Services {

using namespace engine;

void SampleRanking::Awake() {
    state = State::Login;
    if (GameObject* edit = goNameEdit.get()) edit->SetActive(false);
}

void SampleRanking::Update() {
    if (state != State::Login) return;
    const PlayFabLogin* login = playFabLogin.get();
    if (!login) return;
    // The error is tested first, because after a failure IsLoadComplete() stays false and the wait
    // would go on silently.
    if (login->HasError()) {
        // The login has given up (it never retries): say so instead of waiting on screen.
        if (ui::Text* header = txtHeaderID.get())
            header->text = SaveKeys::load(SaveKeys::LangNum) == 1 ? "Could not log in" : "読み込み失敗";
        return;
    }
    if (!login->IsLoadComplete()) return;
    afterLogin();
    state = State::Idle;
}

// Relies on Update having checked playFabLogin and IsLoadComplete(): the login is used here
// without a test, and the record is expected to be filled.
void SampleRanking::afterLogin() {
    const PlayFabPlayerData& record = PlayFabPlayerData::Instance();
    if (ui::Text* header = txtHeaderID.get())
        header->text = record.PlayerID().value_or("") + "\n(" + playFabLogin->UsedID() + ")";
    if (ui::Text* name = txtDisplayName.get()) {
        // Player names are free text, so markup in them is shown as typed.
        name->richText = false;
        name->text = record.DisplayName().value_or("");
    }
    for (auto& board : rankings)
        if (board) board->LoadRanking();
    // A fixed test score; once it is stored, the ranking view reloads itself.
    if (UI::RankingView* view = rankingView.get()) view->UpdateScore(3000);
}

void SampleRanking::OnEdit() {
    if (GameObject* edit = goNameEdit.get()) edit->SetActive(true);
    if (ui::InputField* field = txtInputDisplayName.get())
        field->setText(txtDisplayName ? txtDisplayName->text : std::string());
}

void SampleRanking::OnNameEditSend() {
    const std::string name = txtInputDisplayName ? txtInputDisplayName->text() : std::string();
    if (name.empty()) {
        Debug::LogError("1文字以上入力してください");
        if (ui::Text* t = txtMessage.get())
            t->text = SaveKeys::load(SaveKeys::LangNum) == 1 ? "Type at least one character."
                                                             : "1文字以上入力してください";
        return;
    }
    // Removes the refusal left by an earlier empty attempt.
    if (ui::Text* t = txtMessage.get()) t->text.clear();
    Ref<SampleRanking> self(this);
    PlayFabPlayer::UpdateName(name, [self](const std::string& stored) {
        if (!self) return;
        // Shows the name the backend stored, which need not be the one typed.
        if (ui::Text* t = self->txtDisplayName.get()) t->text = stored;
    });
    // The edit closes at once, without waiting for the answer; until that arrives the old name
    // stays on screen.
    if (GameObject* edit = goNameEdit.get()) edit->SetActive(false);
}

}  // namespace mezlib::Services
