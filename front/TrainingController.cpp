/*
 * Fills the setup controls from the save, plays a click at the chosen tempo and writes the choices
 * back before the game scene loads. Awake provides the sound loader that playClick later finds by
 * tag. Slot counts travel as text: Start builds the entries with full-width digits and
 * selectedCount parses the selected one back, so the entry format and the parser must change
 * together. An empty slot is -1 in the save.
 */
#include "TrainingController.h"

#include <charconv>

#include "SELoader.h"
#include "SaveKeys.h"
#include "TrainingTempo.h"
#include "Widgets.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Selectable.h"

using namespace engine;

namespace {

constexpr const char* kBeatSuffix = "拍子";

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, or the loop would not end.
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Three bytes reach up to U+FFFF, enough for the full-width forms: U+FF12 becomes EF BC
        // 92.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The first vertex count of a slot's list: slot 0 has no empty entry.
int firstCount(int slot) {
    // Count minus this value is the dropdown index. Count 7 is entry 5 in slot 0 and entry 6 in
    // the others, where the empty entry takes index 0.
    return slot == 0 ? 2 : 1;
}

}  // namespace

std::string TrainingController::ConvertToFullWidth(const std::string& halfWidthStr) {
    std::string out;
    // Each byte is shifted on its own, hence the ASCII input: '1' is 49, and 49 + 65248 is 65297,
    // or U+FF11.
    for (unsigned char c : halfWidthStr) appendUtf8(out, static_cast<char16_t>(c + ConvertionConstant));
    return out;
}

int TrainingController::ConvertFullWidthToHalfWidthNumbersToInt(const std::string& input) {
    // U+FF10 to U+FF19 are EF BC 90 to EF BC 99 in UTF-8.
    std::string half;
    for (size_t i = 0; i < input.size(); ++i) {
        const auto b = [&](size_t k) { return static_cast<unsigned char>(input[k]); };
        if (i + 2 < input.size() && b(i) == 0xEF && b(i + 1) == 0xBC && b(i + 2) >= 0x90 &&
            b(i + 2) <= 0x99) {
            half += static_cast<char>('0' + (b(i + 2) - 0x90));
            // Together with the loop's own step this passes all three bytes of the digit.
            i += 2;
        } else {
            half += input[i];
        }
    }
    int v = 0;
    const char* end = half.data() + half.size();
    const auto [ptr, ec] = std::from_chars(half.data(), end, v);
    // The whole text must be one number that fits an int: "12" gives 12, while "12a", an empty
    // text or the caption of an empty slot gives -1.
    return ec == std::errc() && ptr == end && !half.empty() ? v : -1;
}

void TrainingController::Awake() {
    // An existing loader is kept, so entering the scene again does not add a second one.
    if (!FindWithTag(SELoader::kTag))
        if (GameObject* tpl = Resources::Load(SELoader::kTemplateName))
            World::get().instantiate(*tpl, Vec3{0, 0, 0}, Quat{});
}

void TrainingController::Start() {
    widgets::setActive(ChangeSceneCircleOb, true);
    Time::setTimeScale(1);

    // Tempo entries "1" to "240"; the saved tempo is an index into the editor's tempo list.
    for (int t = 1; t <= 240; ++t) widgets::addOption(BPM, std::to_string(t));
    widgets::setDropdownValue(BPM, TrainingTempo::savedTempo() - 1);
    widgets::refreshCaption(BPM);

    for (int s = 0; s < kSlots; ++s) {
        if (s > 0) widgets::addOption(set[s], "なし");
        for (int n = 2; n <= 31; ++n)
            widgets::addOption(set[s], ConvertToFullWidth(std::to_string(n)) + kBeatSuffix);
        widgets::setDropdownValue(set[s], 0);
        widgets::refreshCaption(set[s]);
    }
    if (SaveKeys::load(SaveKeys::LangNum) != 0) {
        for (int s = 0; s < kSlots; ++s) {
            for (int i = 0; i < widgets::optionCount(set[s]); ++i) {
                std::string e = widgets::option(set[s], i);
                // Only the caption changes; the order of entries stays, and selectedCount reads
                // entries with or without the suffix.
                replaceAll(e, kBeatSuffix, "");
                replaceAll(e, "なし", "none");
                widgets::setOption(set[s], i, e);
            }
            widgets::refreshCaption(set[s]);
        }
    }
    for (int s = 0; s < kSlots; ++s) {
        int c = SaveKeys::load(SaveKeys::SetBeat, s);
        // -1 marks an empty slot and must skip the range check. For slot 0, which has no empty
        // entry, it selects the first count, 2.
        if (c != -1) c = SaveKeys::inRange(SaveKeys::SetBeat.name(s), c, SaveKeys::SetBeatRange);
        widgets::setDropdownValue(set[s], c == -1 ? 0 : c - firstCount(s));
        widgets::refreshCaption(set[s]);
        widgets::setToggle(backbeatOb[s], SaveKeys::load(SaveKeys::SetBackBeat, s));
    }
    if (Camera* cam = Camera::main())
        cam->orthographicSize = SaveKeys::loadInRange(SaveKeys::CameraSize, SaveKeys::CameraSizeRange);
}

void TrainingController::Update() {
    game_time += Time::deltaTime();
    // A click marks a measure, so the default of 20 per minute gives one every 3 seconds.
    const float interval = 60 / nowBPM;
    if (game_time > interval) {
        game_time -= interval;
        playClick();
    }
}

void TrainingController::playClick() {
    if (GameObject* se = FindWithTag(SELoader::kTag))
        if (SELoader* loader = se->GetComponent<SELoader>()) loader->play_beat(0, -1, -1);
}

void TrainingController::change_nowBPM() {
    // Restarting the timer puts the next click a full interval after the one played below.
    game_time = 0;
    // Entry 119 is tempo 120, which makes 30 measures per minute.
    nowBPM = static_cast<float>(widgets::dropdownValue(BPM) + 1) * 0.25f;
    playClick();
}

int TrainingController::selectedCount(int slot) const {
    std::string e = widgets::option(set[slot], widgets::dropdownValue(set[slot]));
    replaceAll(e, kBeatSuffix, "");
    return ConvertFullWidthToHalfWidthNumbersToInt(e);
}

void TrainingController::reset_all() {
    widgets::setDropdownValue(BPM, kTempoDefault - 1);
    for (int s = 0; s < kSlots; ++s) {
        widgets::setDropdownValue(set[s], 0);
        widgets::setToggle(backbeatOb[s], false);
        // Read after the dropdown is set: slot 0 is saved as 2, the others as -1. The tempo is not
        // saved here; go_game does that.
        SaveKeys::save(SaveKeys::SetBeat, s, selectedCount(s));
        SaveKeys::save(SaveKeys::SetBackBeat, s, false);
    }
}

void TrainingController::go_game() {
    SaveKeys::save(SaveKeys::isTraining, true);
    for (int s = 0; s < kSlots; ++s) {
        SaveKeys::save(SaveKeys::SetBeat, s, selectedCount(s));
        SaveKeys::save(SaveKeys::SetBackBeat, s, widgets::toggleIsOn(backbeatOb[s]));
    }
    // The tempo goes into the save file as the editor keeps it: the index of the tempo in the
    // editor's list, so that the game scene's editor opens on the same tempo.
    TrainingTempo::save(widgets::dropdownValue(BPM) + 1);
    SceneManager::LoadScene("Game");
}

void TrainingController::title() {
    SceneManager::LoadScene("newTitle");
}
