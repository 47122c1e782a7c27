/*
 * Lets the player keep, enter or skip a name, then moves on to the title. Start fills the field
 * from the save, RegisterName saves only what passes the length and character checks, and Skip
 * saves a random name only when none exists. The saved user name is the state these methods share.
 */
#include "NameController.h"

#include <chrono>
#include <random>
#include <regex>

#include "data/SaveKeys.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/ui/RichText.h"

void NameController::Start() {
    engine::Time::setTimeScale(1);
    if (auto* cam = engine::Camera::main())
        cam->orthographicSize = SaveKeys::loadInRange(SaveKeys::CameraSize, SaveKeys::CameraSizeRange);
    if (auto* f = input.get(); f && SaveKeys::exists(SaveKeys::UserName))
        f->setTextWithoutNotify(SaveKeys::loadExisting(SaveKeys::UserName));
}

bool NameController::check_name(const std::string& name) {
    static const std::regex kName("^[a-zA-Z0-9]+$");
    return std::regex_match(name, kName);
}

void NameController::RegisterName() {
    const std::string name = input ? input->text() : std::string();
    // The length counts decoded characters, not bytes: "ab" is refused, "abc" passes.
    if (engine::ui::decodeUtf8(name).size() < 3 || !check_name(name)) {
        if (auto* m = MistakeText.get()) m->SetActive(true);
        return;
    }
    SaveKeys::save(SaveKeys::UserName, name);
    engine::SceneManager::LoadScene("newTitle");
}

void NameController::Skip() {
    if (!SaveKeys::exists(SaveKeys::UserName)) SaveKeys::save(SaveKeys::UserName, CreateRandomName());
    engine::SceneManager::LoadScene("newTitle");
}

std::string NameController::CreateRandomName() {
    return "Player" + GenerateRandomString();
}

std::string NameController::GenerateRandomString() {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::mt19937 rng(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Both bounds are inclusive: 0 to 35 covers the 36 characters and stops before the array's
    // closing null.
    std::uniform_int_distribution<int> pick(0, 35);
    std::string s;
    for (int i = 0; i < 6; ++i) s += kChars[pick(rng)];
    return s;
}
