// The key-config scene's controller: the five play keys, the sort order of the shapes, the
// language, the deletion of the old single resume point, and the ways to offset calibration, the
// advanced settings and the title. Messages are shown and hidden, one at a time.
#pragma once

#include <array>
#include <string>

#include "KeyCapture.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

namespace engine::ui {
class Dropdown;
}

class KeyConfig : public engine::ComponentT<KeyConfig> {
public:
    engine::Ref<engine::GameObject> 割当Ob;  // prompt shown while a key is being captured
    // Names of the play keys of slots 0 to 4; each sits two levels below its key row.
    std::array<engine::Ref<engine::GameObject>, 5> KeyText;
    engine::Ref<engine::GameObject> Text保存;
    engine::Ref<engine::GameObject> Text失敗;
    engine::Ref<engine::GameObject> 左からOb;  // sort-order button; its first child carries the text
    engine::Ref<engine::GameObject> SaveDeleteText;
    engine::Ref<engine::ui::Dropdown> Lang_dropdown;  // 0 Japanese, 1 English
    // The play-keys panel in mobile mode: the save button goes with the key rows, and a note
    // in their place tells that touch play has no keys and where keys are chosen.
    engine::Ref<engine::GameObject> saveButton;
    engine::Ref<engine::GameObject> touchNote;

    bool is_待機中 = false;
    int 待機num = -1;
    KeyCapture::Keys key{};
    bool is大きい方から = false;
    bool isMobile = false;

    void Start() override;
    void Update() override;

    void push割当ボタン(int num);
    void save_key();
    void push左右();
    void set_is大きい順Text();
    void delete_save();
    void change_Language();
    void GoOffset();
    void GoAdvancedSetting();
    void back_to_title();
    static std::string LimitText(const std::string& input) { return KeyCapture::LimitText(input); }

private:
    void showOnly(engine::GameObject* message);
};
