// The stage builder: the training shapes, the calibration shapes, the next fixed stage, a random
// stage or the end of the course; and the song's resume point.
#include <optional>
#include <string>

#include "GameController.h"
#include "SELoader.h"
#include "SaveKeys.h"
#include "Widgets.h"
#include "engine/World.h"

using namespace engine;

namespace {
// The objects of one stage that the next build clears away.
constexpr const char* kClearedTags[] = {"Line", "hero", "Key", "effect"};
}  // namespace

void GameController::GoNextStage() {
    if (GameObject* se = FindWithTag("SE"))
        if (SELoader* loader = se->GetComponent<SELoader>()) loader->Destroy_old_one();

    const SongDate& song = *ThisSongDate;
    const int fixedStages = static_cast<int>(song.rhythm.size());
    bool normalEnd = false;

    if (isTraining) {
        destroy_everything();
        if (SaveKeys::exists(SaveKeys::SetBeat, 0)) {
            stage_Size = 0;
            for (int i = 0; i < SaveKeys::kSlots; ++i)
                if (SaveKeys::load(SaveKeys::SetBeat, i) != -1) ++stage_Size;
            int m = 0;
            for (int k = 0; k < SaveKeys::kSlots; ++k) {
                int count = SaveKeys::load(SaveKeys::SetBeat, k);
                if (count != -1)
                    count = SaveKeys::inRange(SaveKeys::SetBeat.name(k), count, SaveKeys::SetBeatRange);
                const bool backbeat = SaveKeys::load(SaveKeys::SetBackBeat, k);
                const std::optional<std::vector<bool>> rests = SaveKeys::load(SaveKeys::SetRest, k);
                int drumCode = SaveKeys::load(SaveKeys::SetDrum, k);
                if (drumCode != SaveKeys::kSetDrumUseSlotDefaults)
                    drumCode = SaveKeys::inRange(SaveKeys::SetDrum.name(k), drumCode, SaveKeys::SetDrumRange);
                // -1 is "no drum"; a drum dropdown index v is drum number v + 1.
                const int drum = drumCode == -1 ? -1 : drumCode + 1;
                if (count == -1) continue;
                const c_shape shape = rests ? c_shape(count, backbeat, *rests) : c_shape(count, backbeat);
                MakeNewShape(count, m, &shape, k + 1, drum);
                ++m;
            }
        } else {
            SaveKeys::save(SaveKeys::SetBeat, 0, 2);
            stage_Size = 1;
            const c_shape shape(2, false);
            MakeNewShape(2, 0, &shape, 1, -1);
        }
        widgets::setText(説明text, "");
        calc_LCM();
    } else if (isOffset) {
        destroy_everything();
        stage_Size = 4;  // four columns, of which the two shapes take the first two
        widgets::setText(説明text, "");
        MakeNewShape(2, 0, nullptr, -1, -1);
        MakeNewShape(8, 1, nullptr, -1, -1);
    } else if (StageCnt < fixedStages) {
        destroy_everything();
        Save_stage();
        reset_現在のポリリズム();
        const RhythmsData& stage = song.rhythm[StageCnt];
        const int previousSize = stage_Size;
        stage_Size = static_cast<int>(stage.shape.size());
        if (stage_Size != previousSize)
            for (GameObject* o : FindGameObjectsWithTag("ox")) Destroy(o);
        widgets::setText(説明text, lang_num == 1 ? stage.説明_eng : stage.説明);

        const int n = stage_Size;
        std::vector<int> order(n);
        if (SaveKeys::load(SaveKeys::isランダム配置)) {
            order = CreateRandomArray(0, n - 1, n);
        } else {
            for (int i = 0; i < n; ++i) order[i] = is左から大きい順 ? n - 1 - i : i;
        }
        for (int i = 0; i < n && i < 5; ++i) {
            const int j = order[i];
            set_s_現在のポリリズム(i, j);
            現在のポリリズムOb[i] = MakeNewShape(stage.shape[j].Count, i, &stage.shape[j], -1, -1);
        }
        normalEnd = true;
    } else {
        if (song.is精度ランキング) {
            showAccuracyResult();
            normalEnd = true;
        } else if (song.isクリア) {
            showClearScreen();
            normalEnd = true;
        } else {
            // Without a rule the run has already ended on the game-over screen: no stage bonus.
            normalEnd = buildRandomStage();
        }
    }

    // The label, then the shape order: both are in place before the new shapes' first frame,
    // which comes later in this same frame, so the first vertex of a stage already sounds with
    // its shape number and alternative sound.
    if (normalEnd) {
        restore();
        widgets::setText(現在のポリリズムTMP, 現在のポリリズム());
    }
    SetShapeOrder();
    ++StageCnt;
}

void GameController::Save_stage() {
    const SongDate& song = *ThisSongDate;
    const int s = StageCnt;
    if (s > song.セーブMAX && SaveKeys::load(SaveKeys::SavedStage, song.ID) < s - song.セーブMAX)
        SaveKeys::save(SaveKeys::SavedStage, song.ID, s - song.セーブMAX);
}

void GameController::Save_stage_for_random() {
    const SongDate& song = *ThisSongDate;
    const int s = StageCnt;
    if (s <= static_cast<int>(song.rhythm.size()) + song.セーブMAX &&
        SaveKeys::load(SaveKeys::SavedStage, song.ID) < s - song.セーブMAX)
        SaveKeys::save(SaveKeys::SavedStage, song.ID, s - song.セーブMAX);
}

void GameController::destroy_everything() {
    for (const char* tag : kClearedTags)
        for (GameObject* o : FindGameObjectsWithTag(tag)) DestroyImmediate(o);
}

void GameController::reset_現在のポリリズム() {
    for (int i = 0; i < 5; ++i) {
        s_現在のポリリズム[i] = "";
        現在のポリリズムBeat[i] = 0;
        現在のポリリズムbackbeat[i] = false;
        現在のポリリズムrestlist[i].reset();
    }
}

void GameController::set_s_現在のポリリズム(int p, int shape) {
    const c_shape& s = ThisSongDate->rhythm[StageCnt].shape[shape];
    現在のポリリズムBeat[p] = s.Count;
    現在のポリリズムbackbeat[p] = s.backbeat;
    現在のポリリズムrestlist[p] = s.rest;  // the stage's own list, not a copy
    std::string label = std::to_string(s.Count);
    if (s.backbeat) label += "b";
    if (s.rest.restCount() > 0) label += "r";
    s_現在のポリリズム[p] = label;
}

void GameController::set_s_現在のポリリズム_with_answer() {
    for (int i = 0; i < 5; ++i) {
        std::string label = std::to_string(現在のポリリズムBeat[i]);
        if (現在のポリリズムbackbeat[i]) label += "b";
        if (現在のポリリズムrestlist[i] && 現在のポリリズムrestlist[i]->restCount() > 0) label += "r";
        s_現在のポリリズム[i] = label;
    }
}
