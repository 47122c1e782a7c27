// A small play field for the shape's tests: a passive game controller whose clocks the test
// drives, the song database it made, the scene's sound loader, a world-space canvas for marks and
// labels, and helpers to make shapes from the game's template. The harness records the sounds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CreateShape.h"
#include "GameController.h"
#include "SELoader.h"
#include "SoundOneShot.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "platform/audio/HeadlessAudio.h"
#include "scenes/ShapeTemplates.h"
#include "support/Harness.h"

// Reads the shape's private judgement state.
class CreateShapeProbe {
public:
    static float ずれ(const CreateShape& s) { return s.fずれ; }
    static int nearest(const CreateShape& s) { return s.now_position_i; }
    static bool prehalf(const CreateShape& s) { return s.is_pre_half; }
    static bool hit(const CreateShape& s) { return s.is今回Perfectを取れたか取得; }
    static engine::Color inactive(const CreateShape& s) { return s.disable_col; }
    static float alpha(const CreateShape& s) { return s.alpha; }
    static engine::GameObject* hero(const CreateShape& s) { return s.HeroOb.get(); }
    static bool firstSilenced(const CreateShape& s) { return s.is最初の1回は音を鳴らさない; }
};

class ShapeFixture : public ::testing::Test {
protected:
    harness::Harness h;
    platform::audio::HeadlessAudio& audio = h.audio();
    GameController* gc = nullptr;
    SELoader* se = nullptr;
    std::shared_ptr<SongDate> song = std::make_shared<SongDate>();

    void SetUp() override {
        engine::World& w = engine::World::get();
        if (!w.hasTemplate(ShapeTemplates::kShape)) registerShapeTemplates();
        engine::GameObject* cam = w.create("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->transform().setPosition({0, 0, -10});

        // The controller wakes (and makes the song database) but never runs: the test owns its
        // clocks and flags.
        engine::GameObject* gcOb = w.create("GameController");
        gcOb->setTag(GameController::kTag);
        gc = gcOb->AddComponent<GameController>();
        gc->enabled = false;
        gc->ThisSongDate = song;
        gc->BPM = 60;
        gc->is_訓練中 = false;
        gc->isQorvan = true;  // judgements only counted: no game over in the middle of a test
        gc->stage_Size = 1;
        gc->ox = engine::Resources::Load(ShapeTemplates::kOx);
        gc->KeyPrefab = engine::Resources::Load(ShapeTemplates::kKeyLabel);
        gc->HeroPrefab = engine::Resources::Load(ShapeTemplates::kHero);
        gc->RestPrefab = engine::Resources::Load(ShapeTemplates::kRest);
        engine::GameObject* canvas = w.create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>()->renderMode = engine::ui::RenderMode::WorldSpace;
        gc->Canvas = canvas;

        engine::GameObject* seOb = w.instantiate(*engine::Resources::Load(ShapeTemplates::kSELoader));
        se = seOb->GetComponent<SELoader>();
        gc->SEOb = seOb;
    }

    // A game shape as the shape factory makes it (before its first frame).
    CreateShape* makeShape(int count, engine::Vec3 pos = {0, 0, 0}, float radius = 2.5f) {
        engine::GameObject* ob = engine::World::get().instantiate(*engine::Resources::Load(ShapeTemplates::kShape),
                                                                  engine::Vec3{0, 0, 0}, engine::Quat::identity());
        auto* cs = ob->GetComponent<CreateShape>();
        cs->Count = count;
        cs->col = engine::Color{1, 0.72f, 0.72f, 1};
        cs->HeroPrefab = gc->HeroPrefab;
        cs->restOb = gc->RestPrefab;
        cs->radius = radius;
        ob->transform().setPosition(pos);
        return cs;
    }

    float measure() const { return 60.0f / gc->BPM; }

    // One frame: the controller's measure clock first (it updates before the shapes), then the
    // world with the shapes.
    void frame(float dt) {
        gc->game_time += dt * engine::Time::timeScale();
        if (gc->game_time > measure()) gc->game_time -= measure();
        h.frame(dt);
    }
    // Frames of dt until the measure clock reaches `t` (within this measure or the next); the
    // last frame is shorter and lands on `t` exactly.
    void runTo(float t, float dt = 1.0f / 120) {
        for (int guard = 0; guard < 1000000; ++guard) {
            float left = t - gc->game_time;
            if (left < 0) left += measure();
            if (left <= dt) {
                gc->game_time = t;
                h.frame(left);
                return;
            }
            frame(dt);
        }
    }

    // A press of the shape's key in a frame at measure clock `t` exactly (a frame of no time).
    void pressAt(CreateShape* cs, float t) {
        gc->game_time = t;
        h.pressKey(cs->key);
        h.frame(0);
    }
    // The text of the newest judgement mark ("" when there is none).
    std::string lastMark() const {
        auto all = marks();
        return all.empty() ? "" : all.back();
    }
    int judgements() const { return gc->good_count + gc->miss_count; }

    std::vector<std::string> marks() const {
        std::vector<std::string> out;
        for (auto* o : engine::FindGameObjectsWithTag("ox"))
            if (auto* t = o->GetComponent<engine::ui::Text>()) out.push_back(t->text);
        return out;
    }
    size_t voiceCount() const { return engine::FindGameObjectsWithTag(SoundOneShot::kTag).size(); }
    std::vector<platform::audio::AudioEvent> starts() const { return audio.starts(); }
};
