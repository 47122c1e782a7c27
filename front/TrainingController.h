// The training setup scene's controller: a tempo and, for each of the five training slots, a
// vertex count (or none) and the offbeat flag; a measure click at the chosen tempo; and the
// start of the game scene in training mode, whose editor reads the slots and the tempo back.
#pragma once

#include <array>
#include <string>

#include "engine/GameObject.h"

namespace engine::ui {
class Dropdown;
class Toggle;
}  // namespace engine::ui

class TrainingController : public engine::ComponentT<TrainingController> {
public:
    static constexpr int kSlots = 5;
    static constexpr int kTempoDefault = 80;

    std::array<engine::Ref<engine::ui::Dropdown>, kSlots> set;  // vertex counts of slots 0 to 4
    engine::Ref<engine::ui::Dropdown> BPM;                      // entries "1" to "240": tempo - 1
    engine::Ref<engine::GameObject> SEOb;
    std::array<engine::Ref<engine::ui::Toggle>, kSlots> backbeatOb;
    engine::Ref<engine::GameObject> ChangeSceneCircleOb;
    float nowBPM = 20;  // measures per minute (tempo / 4)
    float game_time = 0;
    static constexpr int ConvertionConstant = 65248;  // from an ASCII character to its full-width form

    void Awake() override;
    void Start() override;
    void Update() override;

    void change_nowBPM();
    void reset_all();
    void go_game();
    void title();

    // Every character c of the (ASCII) input becomes c + 0xFEE0: "12" reads "１２".
    static std::string ConvertToFullWidth(const std::string& halfWidthStr);
    // Full-width digits back to ASCII, then the decimal value; -1 when it is no number.
    static int ConvertFullWidthToHalfWidthNumbersToInt(const std::string& input);

private:
    // The vertex count of a slot's selected entry, -1 for an empty slot.
    int selectedCount(int slot) const;
    void playClick();
};
