// Pictures of judged stages: marks, ripples, key labels, rest markers, tap columns and the stealth
// circle, drawn by the SDL renderer into screens/ under the build directory (a real window:
// these run under xvfb-run, or with SDL's offscreen video driver).
#include <SDL.h>
#include <SDL_image.h>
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
        if (!backend->ok()) GTEST_SKIP() << backend->error();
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

    // Writes the picture and checks it is not one flat colour.
    void shot(const std::string& name) {
        std::filesystem::create_directories("screens");
        const std::string path = "screens/" + name + ".png";
        ASSERT_TRUE(backend->saveScreenshot(path));
        SDL_Surface* s = IMG_Load(path.c_str());
        ASSERT_NE(s, nullptr);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        ASSERT_NE(rgba, nullptr);
        const auto* px = static_cast<const uint32_t*>(rgba->pixels);
        const int n = rgba->w * rgba->h;
        int differing = 0;
        for (int i = 0; i < n; ++i) differing += px[i] != px[0];
        SDL_FreeSurface(rgba);
        EXPECT_GT(differing, n / 100) << path;
        std::cout << "wrote " << std::filesystem::absolute(path) << "\n";
    }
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
