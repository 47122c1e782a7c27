#include "LanguageController.h"

#include "data/SaveKeys.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/World.h"
#include "engine/ui/ScreenNotice.h"

using engine::Camera;

void LanguageController::Start() {
    engine::Time::setTimeScale(1);
    if (engine::Platform::get().isMobilePlatform()) engine::Platform::get().setTargetFrameRate(60);

    // Every camera from here on fits itself to the window: size 5 on a window of the target
    // aspect or wider, more on a narrower one, also after the window is resized. The size saved
    // for the later scenes is therefore the one at the target aspect.
    Camera::setTargetAspect(targetAspect);
    Camera* cam = Camera::main();
    if (cam) cam->orthographicSize = 5;
    saveCameraSize(cam ? cam->orthographicSize : 5.0f);

    if (SaveKeys::exists(SaveKeys::LangNum)) {
        if (auto* c = choices.get()) c->SetActive(false);
        engine::SceneManager::LoadScene(SaveKeys::exists(SaveKeys::UserName) ? "newTitle" : "UserName");
    }
    // The boot flags are written on every start-up, whichever way the scene goes on.
    SaveKeys::save(SaveKeys::isスタート直後, true);
    SaveKeys::save(SaveKeys::isNow練習直後, false);
}

// The first write of a run also checks that the save file can be written at all. A damaged file
// is set aside (kept beside the new one) and its valid entries carried on; a file or folder that
// cannot be written is left exactly as it is, and the player is told that nothing will be kept.
bool LanguageController::saveCameraSize(float size) {
    if (SaveKeys::save(SaveKeys::CameraSize, size)) return true;
    auto& store = engine::SaveStore::get();
    if (store.repair() == engine::SaveStore::RepairResult::Repaired &&
        SaveKeys::save(SaveKeys::CameraSize, size))
        return true;
    engine::Debug::LogWarning("the save file cannot be written: " + store.filePath());
    // Before a language is chosen the player is told in both.
    const std::string ja = "セーブできません。設定や記録は保存されません";
    const std::string en = "The game cannot save: settings and progress will not be kept.";
    if (!SaveKeys::exists(SaveKeys::LangNum))
        engine::ui::ScreenNotice::show(ja + "\n" + en);
    else
        engine::ui::ScreenNotice::show(SaveKeys::load(SaveKeys::LangNum) == 1 ? en : ja);
    return false;
}

void LanguageController::set_Japanese() {
    SaveKeys::save(SaveKeys::LangNum, 0);
    engine::SceneManager::LoadScene("UserName");
}

void LanguageController::set_English() {
    SaveKeys::save(SaveKeys::LangNum, 1);
    engine::SceneManager::LoadScene("UserName");
}
