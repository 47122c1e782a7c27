#include "Device.h"

#include "data/SaveKeys.h"
#include "engine/World.h"

void Device::Start() {
    if (!SaveKeys::exists(SaveKeys::isMobile)) return;
    if (auto* c = choices.get()) c->SetActive(false);
    engine::SceneManager::LoadScene("Language");
}

// The answer is also kept as the player's explicit device choice, which the title honours over
// the platform's own kind; without it a desktop would forget a choice of mobile mode.
void Device::GoMobile() {
    SaveKeys::save(SaveKeys::isMobile, true);
    SaveKeys::save(SaveKeys::Device_num, 0);
    engine::SceneManager::LoadScene("Language");
}

void Device::GoPC() {
    SaveKeys::save(SaveKeys::isMobile, false);
    SaveKeys::save(SaveKeys::Device_num, 1);
    engine::SceneManager::LoadScene("Language");
}
