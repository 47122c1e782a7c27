// A one-line message over every screen, for something the player should be told once (the save
// file was repaired, a save could not be written). It floats above every canvas, lives across
// scene loads, takes no pointer events, and fades out after a few seconds of real time (a paused
// game does not hold it). A new message replaces the one shown.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class ScreenNotice : public ComponentT<ScreenNotice> {
public:
    static constexpr float kShownSeconds = 4.0f;  // at full strength
    static constexpr float kFadeSeconds = 0.8f;   // then fading out
    static constexpr int kSortingOrder = 32000;   // above every canvas of the game

    static void show(const std::string& text);
    // The notice on screen now, or null when none shows.
    static ScreenNotice* current();

    const std::string& text() const;
    // 1 while shown, falling to 0 as it fades.
    float strength() const { return strength_; }

    void Update() override;

    Image* panel = nullptr;
    Text* label = nullptr;

private:
    void apply();
    float age_ = 0;
    float strength_ = 1;
};

}  // namespace engine::ui
