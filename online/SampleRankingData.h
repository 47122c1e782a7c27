// One board of the sample ranking screen: the board's list of the top hundred, and a typed score
// to send to it.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"

namespace mezlib::Services::UI {
class RankingView;
}

namespace mezlib::Services {

class SampleRankingData : public engine::ComponentT<SampleRankingData> {
public:
    std::string rankingName;  // the board's statistic name
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::InputField> txtScore;  // the typed score
    engine::Ref<engine::ui::Text> txtRanking;      // receives the list
    engine::Ref<UI::RankingView> rankingView;      // held for the scene; nothing reads it
    // Where a refused score is explained to the player (may be absent).
    engine::Ref<engine::ui::Text> txtMessage;

    // Asks for ranks 1 to 100 of the board and lists them.
    void LoadRanking();
    // Sends the typed score and lists the board again once the send has gone through. A score
    // that is not a whole number is refused: nothing is sent.
    void OnSend();

private:
    void showMessage(const char* ja, const char* en);
};

}  // namespace mezlib::Services
