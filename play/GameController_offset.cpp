// Offset calibration: the sound-offset and judgement-offset sliders and their texts.
#include <string>

#include "GameController.h"
#include "SaveKeys.h"
#include "Widgets.h"

using namespace engine;

void GameController::SetMusicOffset() {
    Offset_music = widgets::sliderValue(Offset_music_slider) * 10;
    SaveKeys::save(SaveKeys::Offset_music, Offset_music);
    set_MusicOffset_text();
    // The measure starts again with the sound clock ahead by exactly the new offset (and the lead).
    startMeasureClocks();
}

void GameController::Set判定Offset() {
    Offset_判定 = widgets::sliderValue(Offset_判定_slider) * 10;
    SaveKeys::save(SaveKeys::Offset_判定, Offset_判定);
    set_判定Offset_text();
}

void GameController::set_MusicOffset_text() {
    if (Offset_music == 0) {
        widgets::setText(Offset_music_TMP, "+0ms");
        return;
    }
    const int n = static_cast<int>(Offset_music);
    widgets::setText(Offset_music_TMP, (Offset_music > 0 ? "+" : "") + std::to_string(n) + "ms");
}

void GameController::set_判定Offset_text() {
    if (Offset_判定 == 0) {
        widgets::setText(Offset_判定_TMP, "+0ms");
        return;
    }
    widgets::setText(Offset_判定_TMP, std::to_string(static_cast<int>(Offset_判定)) + "ms");
}
