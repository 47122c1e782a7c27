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

// The reference window, 1920x1080: the card of each kind of song in both languages, the two
// translucent grey thumbnails of the stealth songs among them.
TEST(StageSelectScreensFullHD, EveryKindOfCard) {
    struct Card {
        int selectNum;  // the stage type at the top
        int scrolls;    // difficulty steps down from the default selection
        const char* name;
    };
    const Card cards[] = {{0, 0, "main"},    {1, 0, "rest"},           {2, 0, "offbeat"},
                          {3, 0, "stealth"}, {3, 1, "stealth_unreal"}, {4, 0, "challenge"}};
    for (int lang : {0, 1})
        for (const Card& c : cards) {
            harness::Harness h;
            std::string problem;
            auto backend = harness::openWindow(problem, 1920, 1080);
            if (!backend) GTEST_SKIP() << problem;
            h.setScreenSize(backend->pixelSize());
            SaveKeys::save(SaveKeys::LangNum, lang);
            SaveKeys::save(SaveKeys::select_num_saved, c.selectNum);
            h.open("newTitle");
            h.frame();
            ASSERT_TRUE(h.click("PlayButton"));
            h.advance(1.2);
            for (int i = 0; i < c.scrolls; ++i) {
                ASSERT_TRUE(h.click("stage_lower"));
                h.advance(0.4);
            }
            h.advance(0.5);
            harness::shot(*backend, std::string("select_1080_") + c.name + (lang ? "_en" : "_ja"));
        }
}
