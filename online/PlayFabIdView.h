// Shows the logged-in player's id once the player is known.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "online/PlayFabViewBase.h"

namespace mezlib::Services::UI {

class PlayFabIdView : public engine::ComponentT<PlayFabIdView, PlayFabViewBase> {
public:
    std::string formatViewId = "{0}";
    engine::Ref<engine::ui::Text> txtPlayFabId;

protected:
    void OnInitialize() override;
    void OnChangeLoad() override;
};

// "{0}" in `format` replaced by `value` (every occurrence).
std::string formatOne(const std::string& format, const std::string& value);

}  // namespace mezlib::Services::UI
