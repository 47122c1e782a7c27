// The user-name scene's controller: the name shown on the title and on the rankings, registered
// by the player or made up when the player skips.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/InputField.h"

class NameController : public engine::ComponentT<NameController> {
public:
    engine::Ref<engine::ui::InputField> input;    // the typed name
    engine::Ref<engine::GameObject> MistakeText;  // shown when a name is refused

    void Start() override;  // shows the saved name, if any
    // Saves the typed name and goes on to the title, or shows MistakeText and stays.
    void RegisterName();
    // Makes a name up when none is saved, then goes on to the title.
    void Skip();

    // True when the whole string is ASCII letters and digits.
    static bool check_name(const std::string& input);
    static std::string CreateRandomName();      // "Player" + 6 random characters
    static std::string GenerateRandomString();  // 6 characters of A-Z and 0-9
};
