/*
 * Keeps one text in step with the login: a placeholder at first, then the player's id set into
 * formatViewId. Loading needs no request, so OnChangeLoad goes straight on to Idle.
 */
#include "online/PlayFabIdView.h"

namespace mezlib::Services::UI {

std::string formatOne(const std::string& format, const std::string& value) {
    std::string out = format;
    // The search resumes behind the inserted value, so a value that itself holds {0} is not
    // expanded again and the loop ends.
    for (size_t pos = out.find("{0}"); pos != std::string::npos; pos = out.find("{0}", pos + value.size()))
        out.replace(pos, 3, value);
    return out;
}

void PlayFabIdView::OnInitialize() {
    if (auto* t = txtPlayFabId.get()) t->text = "Now Loading...";
}

void PlayFabIdView::OnChangeLoad() {
    if (auto* t = txtPlayFabId.get())
        t->text = formatOne(formatViewId, PlayFabPlayerData::Instance().PlayerID().value_or(""));
    ChangeState(State::Idle);
}

}  // namespace mezlib::Services::UI
