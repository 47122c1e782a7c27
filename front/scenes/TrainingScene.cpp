// The scene "Training": the five training slots (vertex count and offbeat) on the left, the
// tempo with its measure click on the right, and the start into the game scene's training mode.
#include <cmath>
#include <string>

#include "FrontLook.h"
#include "SettingsScenes.h"
#include "TrainingController.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Graphic.h"

using namespace engine;
using namespace engine::ui;
using namespace scenekit;
using namespace front;

namespace {

// The ring that opens the scene: a thin circle round the whole screen, switched on at start.
GameObject* changeSceneCircle() {
    // Building the object under no parent keeps the ring in world space, apart from the canvas
    // that buildScene fills.
    GameObject* o = World::get().create("ChangeSceneCircleOb");
    o->transform().setPosition({0, 0, 6});
    auto* line = o->AddComponent<LineRenderer>();
    constexpr int kPoints = 120;
    // The points lie 3 degrees apart, from 0 to 357. The end point at 360 degrees is left out
    // because it would repeat the first, and `loop` below draws the last segment.
    for (int i = 0; i < kPoints; ++i) {
        const float a = static_cast<float>(i) / kPoints * 6.2831855f;
        line->positions.push_back({5.6f * std::cos(a), 5.6f * std::sin(a), 0});
    }
    line->loop = true;
    line->setWidth(0.04f);
    line->setColors({0.55f, 0.88f, 1.0f, 0.35f}, {0.55f, 0.88f, 1.0f, 0.35f});
    line->glow = 0.6f;
    line->sortingOrder = -5;
    o->SetActive(false);
    return o;
}

// Creates the controller before the panels, because each control made afterwards is either stored
// in one of its fields or calls back into it.
void buildScene() {
    GameObject* canvas = dressScene(3, {0.06f, 0.11f, 0.13f, 1}, {0.01f, 0.025f, 0.03f, 1},
                                    {{3, {-7.8f, 3.9f, 5}, 0.7f, 0}, {5, {7.8f, 3.9f, 5}, 0.75f, 0}});
    heading(canvas, "トレーニング", "Training", "図形とテンポを選んで練習を始めます",
            "Choose the shapes and the tempo, then start practising");

    GameObject* controllerOb = World::get().create("TrainingController");
    TrainingController& tr = *controllerOb->AddComponent<TrainingController>();
    // The callbacks outlive this function, so they capture this Ref by value instead of the local
    // reference `tr`, and test it before each call.
    Ref<TrainingController> t(&tr);
    tr.ChangeSceneCircleOb = changeSceneCircle();

    GameObject* slots =
        section(canvas, "SlotsPanel", {-300, -20}, {1080, 700}, "図形（左から）", "Shapes, left to right");
    for (int s = 0; s < TrainingController::kSlots; ++s) {
        const std::string n = std::to_string(s + 1);
        // Rows are 80 high and step down by 104, which leaves a gap of 24: the first sits at -100,
        // the second at -204 and the fifth at -516. Another slot or a taller row has to fit above
        // the note at the bottom of the 700-high panel.
        GameObject* row =
            node(slots, "SlotRow" + n, {0.5f, 1}, {0.5f, 1}, {0, -100.0f - 104.0f * s}, {960, 80});
        label(row, "SlotLabel", {0, 0.5f}, {0, 0.5f}, {0, 0}, {200, 70}, n + "つめ", "Shape " + n, 32, kInk,
              TextAnchor::MiddleLeft);
        // Control names count from 0 while the row name and label count from 1, so SlotRow1 holds
        // SetDropdown0 and BackbeatToggle0. The same `s` indexes `set` and `backbeatOb`, which
        // keeps a slot's shape and its offbeat paired.
        GameObject* beat =
            dropdown(row, "SetDropdown" + std::to_string(s), {0, 0.5f}, {0, 0.5f}, {220, 0}, {360, 72}, 32);
        tr.set[s] = dropdownRef(beat);
        GameObject* off = toggle(row, "BackbeatToggle" + std::to_string(s), {0, 0.5f}, {0, 0.5f}, {640, 0},
                                 {300, 66}, "裏拍", "Offbeat", 30);
        tr.backbeatOb[s] = toggleRef(off);
    }
    label(slots, "SlotsNote", {0.5f, 0}, {0.5f, 0}, {0, 30}, {960, 44}, "1つめ以外は「なし」で空けられます",
          "Every shape but the first can be left as none", 24, kInkDim, TextAnchor::MiddleCenter);

    GameObject* tempo = section(canvas, "TempoPanel", {600, -20}, {600, 700}, "テンポ", "Tempo");
    GameObject* bpm = dropdown(tempo, "BPM", {0.5f, 1}, {0.5f, 1}, {0, -100}, {360, 72}, 32);
    tr.BPM = dropdownRef(bpm);
    // Tempo is the one choice here that reports a change at once; the slot dropdowns and toggles
    // are just handed to the controller as references.
    bindDropdown(bpm, [t] {
        if (t) t->change_nowBPM();
    });
    // The figure in the text assumes four beats to a measure: at tempo 80 a beat lasts 60 / 80 =
    // 0.75 s, and four of them 3 s. It is fixed text, so it has to be edited by hand if the
    // measure changes.
    label(tempo, "TempoNote", {0.5f, 1}, {0.5f, 1}, {0, -190}, {520, 90},
          "1小節ごとにクリックが鳴ります\n（テンポ80で3秒ごと）",
          "A click sounds on every measure\n(every 3 s at tempo 80)", 24, kInkDim, TextAnchor::MiddleCenter);
    GameObject* reset =
        button(tempo, "ResetButton", {0.5f, 0}, {0.5f, 0}, {0, 244}, {480, 76}, "リセット", "Reset", 30);
    onClick(reset, [t] {
        if (t) t->reset_all();
    });
    GameObject* start = button(tempo, "StartButton", {0.5f, 0}, {0.5f, 0}, {0, 130}, {480, 92},
                               "この設定で始める", "Start training", 34);
    onClick(start, [t] {
        if (t) t->go_game();
    });
    GameObject* back =
        button(canvas, "TitleButton", {0, 0}, {0, 0}, {60, 36}, {300, 76}, "← タイトルへ", "← Title", 30);
    onClick(back, [t] {
        if (t) t->title();
    });
}

}  // namespace

// Hands over the builder without calling it, so registration itself creates no objects.
void registerTrainingScene() {
    World::get().registerScene("Training", buildScene);
}
