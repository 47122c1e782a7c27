// The sample ranking screen: waits for the device login, then shows the player's id and name,
// lists its boards and sends a test score through a ranking view; the name can be edited.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "online/PlayFabLogin.h"
#include "online/RankingView.h"
#include "online/SampleRankingData.h"

namespace mezlib::Services {

class SampleRanking : public engine::ComponentT<SampleRanking> {
public:
    enum class State : int { None = 0, Login = 1, Idle = 2 };

    State state = State::None;
    engine::Ref<PlayFabLogin> playFabLogin;
    engine::Ref<engine::ui::Text> txtHeaderID;     // player id and device identity
    engine::Ref<engine::ui::Text> txtDisplayName;  // may be absent
    std::vector<engine::Ref<SampleRankingData>> rankings;
    engine::Ref<engine::GameObject> goNameEdit;
    engine::Ref<engine::ui::InputField> txtInputDisplayName;
    engine::Ref<UI::RankingView> rankingView;  // may be absent
    // Where a refused name is explained to the player (may be absent).
    engine::Ref<engine::ui::Text> txtMessage;

    void Awake() override;
    void Update() override;

    // Opens the name edit with the current name in it.
    void OnEdit();
    // Sends the edited name (an empty one is refused) and closes the edit.
    void OnNameEditSend();

private:
    void afterLogin();
};

}  // namespace mezlib::Services
