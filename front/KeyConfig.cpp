/*
 * Runs the key-config screen: Start copies the saved settings into members and widgets, and the
 * button handlers then change them. Sort order and language are saved as soon as they change,
 * while captured keys stay in `key` until save_key finds all five different and writes them. A
 * capture spans several frames: push割当ボタン arms it, and the step run by Update ends it, working on
 * this object's own members by reference.
 */
#include "KeyConfig.h"

#include "SaveKeys.h"
#include "SortOrderText.h"
#include "Widgets.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/ui/Dropdown.h"

using namespace engine;

void KeyConfig::Start() {
    Time::setTimeScale(1);
    isMobile = SaveKeys::load(SaveKeys::isMobile);
    key = KeyCapture::load();
    for (size_t i = 0; i < key.size(); ++i)
        widgets::setTextOn(KeyText[i].get(), LimitText(keyCodeName(key[i])));
    is大きい方から = SaveKeys::load(SaveKeys::is大きい順);
    set_is大きい順Text();
    widgets::setDropdownValue(Lang_dropdown, SaveKeys::load(SaveKeys::LangNum));
    // Mobile mode plays by touch: the key rows go, and with them the button that saves them.
    if (isMobile)
        for (auto& t : KeyText)
            if (Transform* button = t ? t->transform().parent() : nullptr)
                if (Transform* row = button->parent()) row->gameObject()->SetActive(false);
    widgets::setActive(saveButton.get(), !isMobile);
    widgets::setActive(touchNote.get(), isMobile);
    if (Camera* cam = Camera::main())
        cam->orthographicSize = SaveKeys::loadInRange(SaveKeys::CameraSize, SaveKeys::CameraSizeRange);
}

void KeyConfig::Update() {
    KeyCapture::step(World::get().input(), {is_待機中, 待機num, key, KeyText, 割当Ob});
}

void KeyConfig::push割当ボタン(int num) {
    is_待機中 = true;
    // Pressing another slot's button while one is waiting moves the capture to that slot; the
    // first slot keeps its key.
    待機num = num;
    widgets::setActive(割当Ob, true);
}

void KeyConfig::showOnly(GameObject* message) {
    for (GameObject* m : {Text保存.get(), Text失敗.get(), SaveDeleteText.get()})
        widgets::setActive(m, m == message);
}

void KeyConfig::save_key() {
    if (!KeyCapture::allDifferent(key)) {
        showOnly(Text失敗.get());
        // With a duplicate the edited keys stay in `key` and on the screen, and the saved ones are
        // left alone.
        return;
    }
    showOnly(Text保存.get());
    KeyCapture::save(key);
}

void KeyConfig::push左右() {
    is大きい方から = !is大きい方から;
    set_is大きい順Text();
    SaveKeys::save(SaveKeys::is大きい順, is大きい方から);
}

void KeyConfig::set_is大きい順Text() {
    // Other languages leave the text as it is.
    const int lang = SaveKeys::load(SaveKeys::LangNum);
    if (lang == 0 || lang == 1) showSortOrder(左からOb.get(), is大きい方から, lang == 1);
}

void KeyConfig::delete_save() {
    showOnly(SaveDeleteText.get());
    SaveKeys::remove(SaveKeys::SavedStageLegacy);
}

void KeyConfig::change_Language() {
    SaveKeys::save(SaveKeys::LangNum, widgets::dropdownValue(Lang_dropdown));
}

void KeyConfig::GoOffset() {
    // All three flags are written before the load, so that a mode left on by an earlier choice
    // does not stay set beside isOffset.
    SaveKeys::save(SaveKeys::isQorvan, false);
    SaveKeys::save(SaveKeys::isTraining, false);
    SaveKeys::save(SaveKeys::isOffset, true);
    SceneManager::LoadScene("Game");
}

void KeyConfig::GoAdvancedSetting() {
    SceneManager::LoadScene("AdvancedSetting");
}

void KeyConfig::back_to_title() {
    SceneManager::LoadScene("newTitle");
}
