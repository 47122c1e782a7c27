// Pictures of the game scene drawn by the SDL renderer into screens/ under the build directory
// (a real window: run under xvfb-run): the palette colours after the practice measures, a
// five-shape stage in its columns, the game-over, accuracy and clear screens in both languages,
// the training editor and offset calibration.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "support/Autoplay.h"
#include "support/Screens.h"
#include "ControllerFixture.h"
#include "platform/sdl/SdlBackend.h"

using namespace engine;

// Adds a real window to the scene fixture. The backend is made once per test in SetUp and outlives
// restart(), which replaces only the harness; a test that restarts must therefore pass the screen
// size to the new harness itself.
class GameScreens : public GameSceneTest {
protected:
    std::unique_ptr<platform::SdlBackend> backend;

    void SetUp() override {
        GameSceneTest::SetUp();
        const std::string problem = platform::displayProblem();
        // Without a usable display the test is skipped here, before a window is made. TearDown
        // still runs then, with backend empty, and resetting an empty pointer does nothing.
        if (!problem.empty()) GTEST_SKIP() << problem;
        platform::WindowOptions opts;
        opts.vsync = false;
        backend = std::make_unique<platform::SdlBackend>(opts);
        ASSERT_TRUE(backend->ok()) << backend->error();
        // The harness gets the window's real pixel size, so the scene is laid out for the same
        // area that the pictures are taken from.
        h->setScreenSize(backend->pixelSize());
    }
    void TearDown() override {
        // The window goes before the harness, the reverse of the order in which SetUp made them.
        backend.reset();
        GameSceneTest::TearDown();
    }

    // Stage 0 means a start from the beginning; a higher number is saved as the song's resume
    // point and openSong is told to use it. The saves come first because openSong opens the scene.
    void openAt(int song, int stage, int lang) {
        SaveKeys::save(SaveKeys::LangNum, lang);
        SaveKeys::save(SaveKeys::SavedStage, std::string(kIds[song]), stage);
        openSong(song, stage == 0);
    }

    void shot(const std::string& name) { harness::shot(*backend, name); }

    // Indexed by song number, so the order matters: openAt(11, …) must save under the same id that
    // the other tests use for song 11. A swapped entry would store the resume point for another
    // song.
    static constexpr const char* kIds[] = {"CG3HMQAVHL", "FVWDBTN8NK", "ZVT2DMT9MW", "7YCF9LGYYR",
                                           "EQM7SGD4WR", "2Z9PGKG76S", "HMEBZ2M6WA", "PK8B7LZCKN",
                                           "58X8MC2F6G", "PGDNRDNRDY", "5RC54DEW3Y", "RUBEEMZ9CW"};
};

TEST_F(GameScreens, FirstStageAfterThePracticeMeasures) {
    openAt(1, 0, 0);
    harness::Autoplay play(*h);
    // 60 / BPM is the length of a measure in seconds, so the picture is taken once 30% of a
    // measure has passed after practice. At BPM 20 that would be 0.9 s of 3 s. Autoplay does the
    // pressing meanwhile; the run gives up at its limit of 20.
    play.runUntil([&] { return !gc().is_訓練中 && gc().game_time > 0.3f * 60 / gc().BPM; }, 20, 1.0f / 60);
    EXPECT_EQ(shapes()[0]->col, gc().ColorList[2]);
    shot("game_stage0_active_ja");
}

TEST_F(GameScreens, FiveShapesInTheirColumns) {
    openAt(1, 41, 1);
    harness::Autoplay play(*h);
    // Waits for 60% of the measure, later than in the first-stage picture, with Autoplay pressing
    // for all five shapes.
    play.runUntil([&] { return !gc().is_訓練中 && gc().game_time > 0.6f * 60 / gc().BPM; }, 20, 1.0f / 60);
    shot("game_five_shapes_en");
}

TEST_F(GameScreens, GameOverInBothLanguages) {
    for (int lang : {0, 1}) {
        restart();
        // restart() made a new harness that does not know the window size yet; the backend itself
        // is still the one from SetUp.
        h->setScreenSize(backend->pixelSize());
        SaveKeys::save(SaveKeys::High_Total_BeatCnt, "FVWDBTN8NK", 140);
        openAt(1, 20, lang);
        // No Autoplay here: nothing is pressed, so the misses pile up until the game-over panel
        // opens.
        ASSERT_TRUE(h->runUntil([&] { return gc().GameOverOb->activeSelf(); }, 300));
        h->frames(30);
        shot(lang == 0 ? "game_over_ja" : "game_over_en");
    }
}

TEST_F(GameScreens, GameOverOfAClearableSong) {
    openAt(0, 12, 0);
    // A clearable song has a game-over panel of its own, GameOverOb_c, so waiting for GameOverOb
    // would be wrong here.
    ASSERT_TRUE(h->runUntil([&] { return gc().GameOverOb_c->activeSelf(); }, 600));
    h->frames(30);
    shot("game_over_clearable_ja");
}

TEST_F(GameScreens, ClearScreenInBothLanguages) {
    for (int lang : {0, 1}) {
        restart();
        h->setScreenSize(backend->pixelSize());
        // Resumes late in the song, so Autoplay has only the last stages to play before the clear
        // screen.
        openAt(0, 25, lang);
        harness::Autoplay play(*h);
        ASSERT_TRUE(play.runUntil([&] { return gc().GameClearOb->activeSelf(); }, 60, 1.0f / 60));
        h->frames(30);
        shot(lang == 0 ? "game_clear_ja" : "game_clear_en");
    }
}

TEST_F(GameScreens, AccuracyResultInBothLanguages) {
    for (int lang : {0, 1}) {
        restart();
        h->setScreenSize(backend->pixelSize());
        openAt(11, 0, lang);
        harness::Autoplay play(*h);
        // The accuracy result opens in GameOverOb. Song 11 has one stage, so Autoplay plays it
        // from the start to its end.
        ASSERT_TRUE(play.runUntil([&] { return gc().GameOverOb->activeSelf(); }, 80, 1.0f / 60));
        h->frames(30);
        shot(lang == 0 ? "game_accuracy_ja" : "game_accuracy_en");
    }
}

TEST_F(GameScreens, TrainingEditor) {
    SaveKeys::save(SaveKeys::isTraining, true);
    // Slots 0, 1 and 3 are filled and slot 2 is left unset, so the picture also covers a gap
    // between the beats. Slot 1 has its back beat on.
    SaveKeys::save(SaveKeys::SetBeat, 0, 3);
    SaveKeys::save(SaveKeys::SetBeat, 1, 4);
    SaveKeys::save(SaveKeys::SetBackBeat, 1, true);
    SaveKeys::save(SaveKeys::SetBeat, 3, 5);
    openScene();
    h->frames(40);
    shot("game_training_ja");
    // The editor canvas is switched on directly, without a click, so both pictures come from the
    // same scene and settings.
    gc().TrainingSettingCanvas->SetActive(true);
    h->frames(5);
    shot("game_training_editor_ja");
}

TEST_F(GameScreens, OffsetCalibration) {
    SaveKeys::save(SaveKeys::LangNum, 1);
    SaveKeys::save(SaveKeys::isOffset, true);
    SaveKeys::save(SaveKeys::Offset_music, 30.0f);
    openSong(1);
    // Calibration runs at BPM 20, a measure of 3 s, so 2.2 s stops inside the first measure,
    // before the clock wraps.
    h->advance(2.2);
    shot("game_offset_en");
}

TEST_F(GameScreens, StealthSongWithItsCircle) {
    openAt(9, 14, 0);
    harness::Autoplay play(*h);
    // The circle appears only when the practice measures end, so the wait has to go past them.
    play.runUntil([&] { return !gc().is_訓練中 && gc().game_time > 0.4f * 60 / gc().BPM; }, 20, 1.0f / 60);
    shot("game_stealth_ja");
}

TEST_F(GameScreens, TwoLineCaptionOverOneShape) {
    openAt(0, 0, 1);  // "Press the key\nwhen the dot reaches the corner."
    h->advance(1.0);
    shot("game_caption_two_lines_en");
}

TEST_F(GameScreens, OpenMenuInBothLanguages) {
    for (int lang : {0, 1}) {
        restart();
        h->setScreenSize(backend->pixelSize());
        openAt(1, 11, lang);  // 3:4, the right shape under the panel's corner
        h->advance(1.0);
        ASSERT_TRUE(h->click("MenuButtonBody"));
        // The first picture is taken 0.1 s after the click, while the menu is opening; 0.3 s later
        // its canvas must be active for the second one.
        h->advance(0.1);
        shot(lang == 0 ? "game_menu_opening_ja" : "game_menu_opening_en");
        h->advance(0.3);
        ASSERT_TRUE(gc().MenuCanvas->activeSelf());
        shot(lang == 0 ? "game_menu_open_ja" : "game_menu_open_en");
    }
}

TEST_F(GameScreens, OpenMenuInAWhiteModeSong) {
    openAt(9, 14, 0);
    h->advance(7.0);  // past the practice measures: the shapes have turned transparent
    ASSERT_TRUE(h->click("MenuButtonBody"));
    h->advance(0.3);
    shot("game_menu_open_white_ja");
}
