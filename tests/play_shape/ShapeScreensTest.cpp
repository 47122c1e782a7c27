// Pictures of judged stages: marks, ripples, key labels, rest markers, tap columns and the stealth
// circle, drawn by the SDL renderer into screens/ under the build directory (a real window:
// these run under xvfb-run, or with SDL's offscreen video driver).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "CreateShape.h"
#include "GameController.h"
#include "data/SaveKeys.h"
#include "engine/World.h"
#include "platform/sdl/SdlBackend.h"
#include "support/Autoplay.h"
#include "support/Harness.h"
#include "support/Screens.h"

using namespace engine;

namespace {

class ShapeScreens : public ::testing::Test {
protected:
    harness::Harness h;
    std::unique_ptr<platform::SdlBackend> backend;

    void SetUp() override {
        const std::string problem = platform::displayProblem();
        if (!problem.empty()) GTEST_SKIP() << problem;
        platform::WindowOptions opts;
        opts.vsync = false;
        backend = std::make_unique<platform::SdlBackend>(opts);
        ASSERT_TRUE(backend->ok()) << backend->error();
        h.setScreenSize(backend->pixelSize());
    }
    void TearDown() override { backend.reset(); }

    GameController& gc() { return *FindWithTag(GameController::kTag)->GetComponent<GameController>(); }
    float measure() { return 60 / gc().BPM; }
    std::vector<CreateShape*> shapes() {
        std::vector<CreateShape*> out;
        for (GameObject* o : FindGameObjectsWithTag("Line")) out.push_back(o->GetComponent<CreateShape>());
        return out;
    }

    // Opens song `song` at its fixed stage `stage`.
    void openAt(int song, int stage, int lang = 0, bool mobile = false) {
        SaveKeys::save(SaveKeys::LangNum, lang);
        SaveKeys::save(SaveKeys::isMobile, mobile);
        SaveKeys::save(SaveKeys::SongDateNum, song);
        SaveKeys::save(SaveKeys::isはじめから, true);
        h.open("Game");
        SaveKeys::save(SaveKeys::SavedStage, gc().ThisSongDate->ID, stage);
        SaveKeys::save(SaveKeys::isはじめから, false);
        h.open("Game");
    }

    // Autoplays past the practice measures into the active part of the stage, to `into` of a
    // measure, with one wrong press of the first shape on the way (so an "X" shows too).
    void playIntoStage(harness::Autoplay& play, float into) {
        play.runUntil([&] { return !gc().is_訓練中; }, 4 * measure());
        play.runUntil([&] { return gc().game_time > into * measure() - 0.25f; }, 2 * measure());
        CreateShape* first = shapes().front();
        if (gc().isMobile)
            h.tapWorld({first->transform()->position().x, 0, 0});
        else
            h.pressKey(first->key);
        play.runUntil([&] { return gc().game_time > into * measure(); }, measure());
    }

    void shot(const std::string& name) { harness::shot(*backend, name); }
};

TEST_F(ShapeScreens, JudgedThreeShapeStageJapanese) {
    openAt(1, 20);  // "2:3:4"
    harness::Autoplay play(h);
    playIntoStage(play, 0.55f);
    shot("shape_judged_3_ja");
}

TEST_F(ShapeScreens, JudgedTwoShapeStageEnglish) {
    openAt(1, 4, 1);  // "2:4": "PRESS Z", "PRESS X"
    harness::Autoplay play(h);
    playIntoStage(play, 0.3f);
    shot("shape_judged_2_en");
}

TEST_F(ShapeScreens, RestMarkersOnTheirVertices) {
    openAt(6, 7);  // "2:8(3,5):8(0-7)"
    harness::Autoplay play(h);
    playIntoStage(play, 0.4f);
    shot("shape_rests");
}

TEST_F(ShapeScreens, MobileFiveShapesWithTapColumns) {
    openAt(1, 41, 0, true);  // "2:3:4:5:6"
    harness::Autoplay play(h);
    playIntoStage(play, 0.5f);
    shot("shape_mobile_5");
}

TEST_F(ShapeScreens, StealthCircleWithItsMarks) {
    openAt(9, 3);
    harness::Autoplay play(h);
    playIntoStage(play, 0.6f);
    shot("shape_stealth");
}

}  // namespace
