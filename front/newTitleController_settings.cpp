// The title's settings panels: each widget writes its setting to the save file at once, except
// the play keys, which only the save button writes after checking that the five differ.
#include "KeyCapture.h"
#include "LanguageChange.h"
#include "data/DataBase.h"
#include "data/SaveKeys.h"
#include "engine/Audio.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "newTitleController.h"
#include "play/SELoader.h"

using namespace engine;
using namespace engine::ui;

namespace {

Text* textOf(const Ref<GameObject>& o) {
    return o ? o->GetComponent<Text>() : nullptr;
}

// Fades a message in, holds it three seconds and fades it out again. A new message stops the
// one still showing, so two never fight over a text's colour.
void flashMessage(Text* t, Color c, const GameObject* link) {
    Tweens::kill(newTitleController::kKeyMessageTweenId);
    if (!t) return;
    Color opaque = c, clear = c;
    opaque.a = 1;
    clear.a = 0;
    auto get = [t] { return t->color; };
    auto set = [t](Color v) { t->color = v; };
    TweenRef seq = Tweens::sequence();
    seq->append(Tweens::to(get, set, opaque, 0.5f, t));
    seq->appendInterval(3);
    seq->append(Tweens::to(get, set, clear, 0.5f, t));
    seq->setLink(link).setId(newTitleController::kKeyMessageTweenId);
}

}  // namespace

void newTitleController::change_Language() {
    if (Lang_dropdown) SaveKeys::save(SaveKeys::LangNum, Lang_dropdown->value());
    change_all_language();
}

void newTitleController::change_all_language() {
    // What is shown switches its text and, where it is shown in one language only, its
    // visibility. What is hidden now (the key prompt, the delete dialog, the notices, the
    // stage-select controls) takes the new text too, so it shows in the new language when it is
    // shown again; an object that has never been shown reads the language when it first wakes.
    for (LanguageChange* lc : World::get().findObjectsOfType<LanguageChange>(true)) {
        if (lc->gameObject()->activeInHierarchy())
            lc->change_it();
        else if (lc->awoken())
            lc->change_text();
    }
}

void newTitleController::set_is拍子表示() {
    if (拍子表示Toggle) SaveKeys::save(SaveKeys::is拍子表示, 拍子表示Toggle->isOn());
}

void newTitleController::set_判定難Toggle() {
    if (判定難Toggle) SaveKeys::save(SaveKeys::is判定難, 判定難Toggle->isOn());
}

void newTitleController::set_順番Toggle() {
    if (順番Toggle) SaveKeys::save(SaveKeys::isランダム配置, 順番Toggle->isOn());
}

void newTitleController::push左右() {
    if (左から表示Toggle) SaveKeys::save(SaveKeys::is大きい順, 左から表示Toggle->isOn());
}

void newTitleController::set_ドラム() {
    if (!ドラムToggle) return;
    const bool on = ドラムToggle->isOn();
    SaveKeys::save(SaveKeys::isDrum, on);
    if (GameObject* se = FindWithTag(SELoader::kTag))
        if (auto* loader = se->GetComponent<SELoader>()) loader->isDrum = on;
}

void newTitleController::set_volume() {
    GameObject* o = volume_slider.get();
    auto* slider = o ? o->GetComponent<Slider>() : nullptr;
    if (!slider) return;
    const float v = slider->value();
    SaveKeys::save(SaveKeys::SESize, v);
    if (GameObject* se = FindWithTag(SELoader::kTag)) {
        if (auto* src = se->GetComponent<AudioSource>()) src->setVolume(v);
        if (auto* loader = se->GetComponent<SELoader>()) loader->change_volume();
    }
    for (const char* tag : {"Line", "OneShot"})
        for (GameObject* g : FindGameObjectsWithTag(tag))
            if (auto* src = g->GetComponent<AudioSource>()) src->setVolume(v);
}

void newTitleController::set_device() {
    if (!device) return;
    const int d = device->value();
    SaveKeys::save(SaveKeys::Device_num, d == 0 ? 0 : 1);
    SaveKeys::save(SaveKeys::isMobile, d == 0);
    check_mobile();
    followDeviceMode();
}

void newTitleController::GoUserNameInput() {
    SceneManager::LoadScene("UserName");
}

void newTitleController::GoOffset() {
    SaveKeys::save(SaveKeys::isQorvan, false);
    SaveKeys::save(SaveKeys::isTraining, false);
    SaveKeys::save(SaveKeys::isOffset, true);
    SceneManager::LoadScene("Game");
}

void newTitleController::open_save_UI() {
    if (save_UI) save_UI->SetActive(true);
}

void newTitleController::disable_save_UI() {
    if (save_UI) save_UI->SetActive(false);
}

void newTitleController::delete_save() {
    // Resume points, measure high scores and best accuracies go; clear marks, settings, keys,
    // the user name and the training slots stay.
    if (GameObject* dbObject = FindWithTag(DataBase::kTag))
        if (auto* db = dbObject->GetComponent<DataBase>())
            for (const auto& song : db->SongList) {
                if (!song) continue;
                SaveKeys::remove(SaveKeys::SavedStage, song->ID);
                SaveKeys::remove(SaveKeys::High_Total_BeatCnt, song->ID);
                SaveKeys::remove(SaveKeys::Accuracy, song->ID);
            }
    if (save_text) save_text->SetActive(true);
    if (save_UI) save_UI->SetActive(false);
}

void newTitleController::push割当ボタン(int num) {
    is_待機中 = true;
    待機num = num;
    if (割当Ob) 割当Ob->SetActive(true);
}

void newTitleController::save_key() {
    Text* saved = textOf(Text保存);
    Text* failed = textOf(Text失敗);
    if (!KeyCapture::allDifferent(key)) {
        if (saved) saved->color = {0, 0, 1, 0};
        flashMessage(failed, {1, 0, 0, 1}, gameObject());
        return;
    }
    if (failed) failed->color = {1, 0, 0, 0};
    flashMessage(saved, {0, 0, 1, 1}, gameObject());
    KeyCapture::save(key);
}
