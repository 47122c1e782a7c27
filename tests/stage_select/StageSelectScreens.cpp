// Pictures of stage select drawn by the SDL renderer into screens/ (a real window: run under
// xvfb-run): the carousel with its cards in both languages, a card with progress, the
// accuracy-ranked song, and the decide effect at its height.
#include "StageSelectFixture.h"
#include "platform/sdl/SdlBackend.h"
#include "support/Screens.h"

using namespace engine;

class StageSelectScreens : public StageSelectTest {
protected:
    std::unique_ptr<platform::SdlBackend> backend;

    void SetUp() override {
        StageSelectTest::SetUp();
        std::string problem;
        backend = harness::openWindow(problem);
        if (!backend) GTEST_SKIP() << problem;
        h->setScreenSize(backend->pixelSize());
    }
    void TearDown() override {
        backend.reset();
        StageSelectTest::TearDown();
    }
    void restartAt(int lang) {
        h.reset();
        h = std::make_unique<harness::Harness>();
        h->setScreenSize(backend->pixelSize());
        SaveKeys::save(SaveKeys::LangNum, lang);
    }
    void shot(const std::string& name) { harness::shot(*backend, name); }
};

TEST_F(StageSelectScreens, CarouselInBothLanguages) {
    for (int lang : {0, 1}) {
        restartAt(lang);
        SaveKeys::save(SaveKeys::High_Total_BeatCnt, "FVWDBTN8NK", 37);
        openStageSelect();
        h->advance(0.5);
        shot(lang == 0 ? "select_main_ja" : "select_main_en");
        ASSERT_TRUE(h->click("right_button"));
        h->advance(0.3);
        shot(lang == 0 ? "select_turning_ja" : "select_turning_en");
        h->advance(0.5);
        shot(lang == 0 ? "select_rest_ja" : "select_rest_en");
    }
}

TEST_F(StageSelectScreens, AccuracySongAndTheDecide) {
    restartAt(1);
    SaveKeys::save(SaveKeys::select_num_saved, 4);
    SaveKeys::save(SaveKeys::Accuracy, "RUBEEMZ9CW", 9876);
    openStageSelect();
    h->advance(0.5);
    shot("select_accuracy_en");
    ASSERT_TRUE(h->click("はじめから"));
    h->advance(0.6);
    shot("select_decide_bloom_en");
    h->advance(0.6);
    shot("select_decide_black_en");
}
