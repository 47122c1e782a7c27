// The older title scene's controller: a plain title without stage select. It starts normal play,
// the challenge mode and the training setup, opens the key config, sets the sound volume and the
// sort order, and sounds a measure click every 1.5 seconds.
#pragma once

#include "engine/GameObject.h"

namespace engine::ui {
class Text;
}

class TitleController : public engine::ComponentT<TitleController> {
public:
    static constexpr float kClickInterval = 1.5f;

    engine::Ref<engine::GameObject> volume_slider;  // carries the slider
    engine::Ref<engine::GameObject> SEOb;           // the scene's sound loader
    engine::Ref<engine::GameObject> KeyConfigOb;
    engine::Ref<engine::GameObject> SetOb;
    engine::Ref<engine::GameObject> LeftOb;
    engine::Ref<engine::GameObject> 左からOb;        // sort-order button; its first child carries the text
    engine::Ref<engine::GameObject> モバイル版text;  // notice for mobile mode on a desktop
    engine::Ref<engine::ui::Text> ConfigText;        // caption of the settings button
    float game_time = 0;
    bool is大きい方から = false;

    void Awake() override;
    void Update() override;

    void gamestart();
    void Qorvan();
    void Training();
    void KeyConfig();
    void set_volume();
    void push左右();
    void set_is大きい順Text();
};
