// The controller's per-frame step: the measure clock and the sound clock, counting measures with
// the end of the practice measures and of the stage, the measure text and high score, the measure
// click, the training metronome, the credit line and the stealth circle.
#include <cmath>
#include <string>

#include "CreateShape.h"
#include "GameController.h"
#include "SELoader.h"
#include "SaveKeys.h"
#include "Widgets.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/World.h"

using namespace engine;

namespace {
double soundLeadNow() {
    return engine::soundLead();
}
}  // namespace

void GameController::Update() {
    if (Camera* cam = Camera::main(); cam && cam->orthographicSize != Camera_size) cam->orthographicSize = Camera_size;

    const float dt = Time::deltaTime();
    // The lead follows the picture's lag in steps too small to hear; the sound clock takes each.
    const float lead = static_cast<float>(soundLeadNow());
    game_time += dt;
    game_time_offset_音 += dt + (lead - soundLead);
    soundLead = lead;

    // Each clock gives back at most one measure per frame and keeps the remainder, so a long
    // frame is caught up over the next frames and nothing drifts.
    float L = 60 / BPM;
    bool measureWrapped = false;
    if (game_time > L) {
        game_time -= L;
        measureWrapped = true;
        update_new_stage();
    }
    L = 60 / BPM;  // a new stage may have changed nothing, but the tempo is read afresh
    // The clicks start where the sound clock crossed their points within this frame.
    if (game_time_offset_音 > L) {
        // The sound clock enters the next stage ahead of the measure clock: the stage is built now,
        // so that its own shapes sound its first downbeat beside the measure click.
        if (!measureWrapped && stageEndsWithNextMeasure() && courseGoesOn()) {
            GoNextStage();
            stageBuiltAhead_ = true;
        }
        game_time_offset_音 -= L;
        LCM_count = 0;
        if (GameObject* se = SEOb.get())
            if (SELoader* loader = se->GetComponent<SELoader>())
                loader->play_beat(0, -1, -1, game_time_offset_音, SELoader::SoundStart::Led);
    }

    if (widgets::dropdownValue(metronome_beat_dropdown) != 0 && BeatLCM <= 32 && BeatLCM > 0) {
        const float e = L / static_cast<float>(BeatLCM);
        const int k = LCM_count;
        if (game_time_offset_音 >= e * static_cast<float>(k)) {
            if (game_time_offset_音 < e * static_cast<float>(k + 1)) {
                if (GameObject* se = SEOb.get())
                    if (SELoader* loader = se->GetComponent<SELoader>())
                        loader->補助play(widgets::dropdownValue(metronome_sound_dropdown),
                                         game_time_offset_音 - e * static_cast<float>(k), SELoader::SoundStart::Led);
                LCM_count = k + 1;
            } else {
                // The frame came a whole click late or more: drop every click up to the one due now.
                int m = static_cast<int>(std::floor(game_time_offset_音 / e));
                while (e * static_cast<float>(m + 1) <= game_time_offset_音) ++m;
                while (m > 0 && e * static_cast<float>(m) > game_time_offset_音) --m;
                LCM_count = m + 1;
            }
        }
    }

    if (is休符中) set_休符();
    if (起動したばっかりcount > 0) --起動したばっかりcount;
}

void GameController::update_new_stage() {
    ++BeatCnt;
    ++Total_BeatCnt;
    const SongDate& song = *ThisSongDate;

    // The measure high score of normal play, stored after every measure.
    if (!isQorvan && !isTraining && !isOffset) {
        int best = SaveKeys::loadInRange(SaveKeys::High_Total_BeatCnt, song.ID, SaveKeys::HighScoreRange);
        const bool isNew = Total_BeatCnt > best;
        if (isNew) best = Total_BeatCnt;
        SaveKeys::save(SaveKeys::High_Total_BeatCnt, song.ID, best);
        if (isNew) scored_all_highscore();
    }

    const std::string total = std::to_string(Total_BeatCnt);
    const std::string shown = std::to_string(std::min(Total_BeatCnt, song.小節数));
    const std::string 小節数 = std::to_string(song.小節数);
    if (lang_num == 0)
        widgets::setText(小節text, song.is精度ランキング ? shown + "小節／" + 小節数 + "小節" : total + "小節");
    else if (lang_num == 1)
        widgets::setText(小節text, song.is精度ランキング ? shown + " measures / " + 小節数 + " measures"
                                                          : total + " measures");

    // End of the practice measures.
    if (BeatCnt == song.練習 && !isTraining) {
        is_訓練中 = false;
        if (!song.isWhiteMode) widgets::setActive(PPV, true);
        for (GameObject* line : FindGameObjectsWithTag("Line"))
            if (CreateShape* cs = line->GetComponent<CreateShape>()) cs->set_color();
        if (song.isステルス) {
            for (GameObject* o : FindGameObjectsWithTag("ox")) Destroy(o);
            for (GameObject* o : FindGameObjectsWithTag("effect")) Destroy(o);
            widgets::setActive(BlackCircle, true);
            widgets::setText(BlackCircleTMP, 現在のポリリズム());
        }
        const int i = StageCnt - 1;
        if (i >= 0 && i < static_cast<int>(song.rhythm.size())) {
            const RhythmsData& stage = song.rhythm[i];
            GameObject* credit = CreditOb.get();
            GameObject* role = credit && credit->transform().childCount() > 0 ? credit->transform().child(0)->gameObject() : nullptr;
            GameObject* name = credit && credit->transform().childCount() > 1 ? credit->transform().child(1)->gameObject() : nullptr;
            if (!stage.staff_roll.empty()) {
                widgets::setActive(CreditOb, true);
                widgets::setTextOn(role, lang_num == 1 ? stage.staff_roll_eng : stage.staff_roll);
                widgets::setTextOn(name, lang_num == 1 ? stage.staff_name_eng : stage.staff_name);
            } else {
                widgets::setActive(CreditOb, false);
                widgets::setTextOn(role, "");
                widgets::setTextOn(name, "");
            }
        }
    }

    // End of the stage, in normal play only.
    if (BeatCnt == song.小節数 && !isTraining && !isQorvan && !isOffset) {
        BeatCnt = 0;
        is_訓練中 = true;
        widgets::setActive(PPV, false);
        if (!stageBuiltAhead_) GoNextStage();
        stageBuiltAhead_ = false;
        if (song.isステルス) {
            for (GameObject* o : FindGameObjectsWithTag("ox")) Destroy(o);
            for (GameObject* o : FindGameObjectsWithTag("effect")) Destroy(o);
        }
        widgets::setActive(BlackCircle, false);
        widgets::setText(BlackCircleTMP, "");
        widgets::setActive(CreditOb, false);
    }
}

void GameController::startMeasureClocks() {
    soundLead = static_cast<float>(soundLeadNow());
    game_time = -soundLead;
    game_time_offset_音 = Offset_music / 1000;
    stageBuiltAhead_ = false;
}

bool GameController::stageEndsWithNextMeasure() const {
    return ThisSongDate && !isTraining && !isQorvan && !isOffset && BeatCnt + 1 == ThisSongDate->小節数;
}

bool GameController::courseGoesOn() const {
    const SongDate& song = *ThisSongDate;
    return StageCnt < static_cast<int>(song.rhythm.size()) || !(song.is精度ランキング || song.isクリア);
}

void GameController::calc_LCM() {
    const int v = widgets::dropdownValue(metronome_beat_dropdown);
    if (v == 1) {
        int n = 1;
        for (GameObject* line : FindGameObjectsWithTag("Line")) {
            CreateShape* cs = line->GetComponent<CreateShape>();
            if (!cs) continue;
            // An offbeat shape sounds half-way between its regular beats: twice the divisions.
            const int c = cs->isBackbeat ? cs->Count * 2 : cs->Count;
            if (c <= 0) continue;
            n = (c / GCD(c, n)) * n;
        }
        BeatLCM = n;
    } else {
        BeatLCM = v;
    }
    LCM_count = 0;
}

int GameController::GCD(int a, int b) {
    while (b != 0) {
        const int t = a % b;
        a = b;
        b = t;
    }
    return a;
}

int GameController::LCM(int a, int b) {
    // Divide first so the product stays small. Both zero: GCD is 0 and the multiple is 0 rather
    // than a division by zero.
    const int g = GCD(a, b);
    return g == 0 ? 0 : (a / g) * b;
}

bool GameController::check_ステルス() const {
    return ThisSongDate && ThisSongDate->isステルス && BlackCircle && BlackCircle->activeInHierarchy() && !isTraining;
}
