// The top row of the play screen on any window shape: the measure count on the left, the HP
// gauge at the top centre and the menu button on the right. On a window too narrow for the three
// side by side (a portrait one), the gauge takes a row of its own under them, as wide as the
// window leaves room for, and the stage caption moves down under it.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

class HudLayout : public engine::ComponentT<HudLayout> {
public:
    // The wide layout, in reference pixels of the play screen's canvas.
    static constexpr engine::Vec2 kGaugePosition{150, -32};  // the gauge's top centre from the top centre
    static constexpr float kGaugeWidth = 560;
    static constexpr float kGaugeHeight = 24;
    static constexpr float kCaptionY = -70;
    static constexpr float kCaptionWidth = 1500;
    // The menu button's room at the top right: its margin from the edge and its width.
    static constexpr float kMenuMargin = 44;
    static constexpr float kMenuWidth = 170;

    engine::Ref<engine::GameObject> gauge;    // the gauge's root: bars "GaugeBack", "ゲージOb", "GaugeFrame"
    engine::Ref<engine::GameObject> caption;  // the stage caption

    void Start() override { place(); }
    void Update() override { place(); }
    bool narrow() const { return narrow_; }

private:
    void place();
    float placedFor_ = -1;  // the canvas width the layout was made for
    bool narrow_ = false;
};
