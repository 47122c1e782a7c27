// The language scene's controller. It runs on every start-up: it fixes the frame rate and the
// camera fit for every later scene, checks that the save file can be written, writes the boot
// flags and then passes on (a returning player) or waits for a language button (the first run).
// A save file that cannot be written stops nothing: the game goes on and the player is told.
#pragma once

#include "engine/GameObject.h"

class LanguageController : public engine::ComponentT<LanguageController> {
public:
    engine::Ref<engine::GameObject> TestText;  // a scene object nothing uses
    // The narrowest width-to-height ratio at which the camera keeps its size.
    float targetAspect = 16.0f / 9.0f;
    // The language buttons and texts, hidden when the scene passes on at once.
    engine::Ref<engine::GameObject> choices;

    void Start() override;  // the start-up steps
    void set_Japanese();
    void set_English();

private:
    bool saveCameraSize(float size);
};
