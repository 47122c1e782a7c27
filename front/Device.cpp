#include "Device.h"

#include "data/SaveKeys.h"
#include "engine/World.h"

void Device::Start() {
    if (!SaveKeys::exists(SaveKeys::isMobile)) return;
    if (auto* c = choices.get()) c->SetActive(false);
    engine::SceneManager::LoadScene("Language");
}

void Device::GoMobile() {
    SaveKeys::save(SaveKeys::isMobile, true);
    engine::SceneManager::LoadScene("Language");
}

void Device::GoPC() {
    SaveKeys::save(SaveKeys::isMobile, false);
    engine::SceneManager::LoadScene("Language");
}
