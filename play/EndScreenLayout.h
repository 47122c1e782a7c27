// The end screens' panels on any window shape. They stand between the stage caption at the top
// of the play screen and the polyrhythm label at its foot, so that neither runs into a panel
// border; on a window too short for them there they are drawn smaller. On a portrait window the ranking
// stands under the game-over panel instead of beside it, so that both are drawn larger than side by side.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

class EndScreenLayout : public engine::ComponentT<EndScreenLayout> {
public:
    // The reference rectangle of the end screens' canvas, side by side and stacked.
    static constexpr engine::Vec2 kWideReference{1920, 1080};
    static constexpr engine::Vec2 kStackedReference{1240, 1980};
    static constexpr float kGap = 20;     // between the game-over panel and the ranking
    static constexpr float kMargin = 16;  // below the caption and above the label

    engine::Ref<engine::GameObject> caption;  // the stage caption of the play screen
    engine::Ref<engine::GameObject> label;    // the polyrhythm label at its foot
    // The panels; the ranking ("RankingView", beside the game-over panel) when it is installed.
    engine::Ref<engine::GameObject> gameOver, ranking, gameOverClearable, clear;

    void Start() override;
    void Update() override { place(); }
    bool stacked() const { return stacked_; }

private:
    void place();
    bool stacked_ = false;
};
