/*
 * Runs a plain title: Awake settles device mode, camera size and sort caption from the save,
 * Update sounds a regular click, and the button methods store a setting or load a scene. The
 * chosen play mode reaches the next scene through saved flags, so handOver has to run before
 * LoadScene.
 */
#include "TitleController.h"

#include "SELoader.h"
#include "SaveKeys.h"
#include "SortOrderText.h"
#include "Widgets.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {
void handOver(bool challenge, bool training) {
    // All three flags are written on every start, so none keeps its value from an earlier mode.
    SaveKeys::save(SaveKeys::isQorvan, challenge);
    SaveKeys::save(SaveKeys::isTraining, training);
    SaveKeys::save(SaveKeys::isOffset, false);
}
}  // namespace

void TitleController::Awake() {
    if (auto* s = volume_slider ? volume_slider->GetComponent<ui::Slider>() : nullptr)
        s->setValue(SaveKeys::load(SaveKeys::SESize));
    SaveKeys::save(SaveKeys::isQorvan, false);

    // The device mode: the explicit choice of a device dropdown wins over the platform.
    const bool platformMobile = Platform::get().isMobilePlatform();
    SaveKeys::save(SaveKeys::isMobile, platformMobile);
    bool mobile = platformMobile;
    if (SaveKeys::exists(SaveKeys::Device_num)) {
        // Entry 0 of the device choice means mobile; every other value means PC.
        mobile = SaveKeys::loadExisting(SaveKeys::Device_num) == 0;
        SaveKeys::save(SaveKeys::isMobile, mobile);
    }
    // The notice appears only when mobile mode was chosen on a platform that is not mobile.
    widgets::setActive(モバイル版text, mobile && !platformMobile);
    Time::setTimeScale(1);
    if (mobile) {
        // The callback runs later, so it holds a Ref and tests it in case the component is gone by
        // then.
        Ref<TitleController> self(this);
        Tweens::delayedCall(0.0001f, [self] {
            if (self)
                widgets::setText(self->ConfigText, SaveKeys::load(SaveKeys::LangNum) != 0 ? "Setting/Language"
                                                                                          : "設定/Language");
        });
    }
    if (Camera* cam = Camera::main())
        cam->orthographicSize = SaveKeys::loadInRange(SaveKeys::CameraSize, SaveKeys::CameraSizeRange);

    // The sort order as saved, so that the button shows and flips the stored choice.
    is大きい方から = SaveKeys::load(SaveKeys::is大きい順);
    set_is大きい順Text();
}

void TitleController::Update() {
    game_time += Time::deltaTime();
    if (game_time > kClickInterval) {
        // Subtracting the interval instead of resetting to 0 keeps the overshoot, so the clicks do
        // not drift: 1.52 leaves 0.02 for the next one.
        game_time -= kClickInterval;
        if (SELoader* se = SEOb ? SEOb->GetComponent<SELoader>() : nullptr) se->play_beat(0, -1, -1);
    }
}

void TitleController::gamestart() {
    handOver(false, false);
    SceneManager::LoadScene("Game");
}

void TitleController::Qorvan() {
    handOver(true, false);
    SceneManager::LoadScene("Game");
}

void TitleController::Training() {
    handOver(false, true);
    SceneManager::LoadScene("Training");
}

void TitleController::KeyConfig() {
    SceneManager::LoadScene("KeyConfig");
}

void TitleController::set_volume() {
    auto* s = volume_slider ? volume_slider->GetComponent<ui::Slider>() : nullptr;
    if (!s) return;
    SaveKeys::save(SaveKeys::SESize, s->value());
    // The saved value serves later scenes; this applies it to the sound source already in use.
    if (AudioSource* src = SEOb ? SEOb->GetComponent<AudioSource>() : nullptr) src->setVolume(s->value());
}

void TitleController::push左右() {
    // Flip first, then show and save, so that caption and save both carry the new order.
    is大きい方から = !is大きい方から;
    set_is大きい順Text();
    SaveKeys::save(SaveKeys::is大きい順, is大きい方から);
}

// The same Japanese text in every language.
void TitleController::set_is大きい順Text() {
    showSortOrder(左からOb.get(), is大きい方から, false);
}
