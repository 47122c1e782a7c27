// The older title scene: the device mode at wake, the settings caption, the measure click every
// 1.5 s, the volume and sort order read back after a restart, and its four routes, among them
// challenge mode.
#include "CreateShape.h"
#include "GameController.h"
#include "SettingsFixture.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "support/Autoplay.h"

using namespace engine;

namespace {

// Overrides just the mobile query, so a test can take the phone branch on a desktop build.
struct Phone : Platform {
    bool isMobilePlatform() const override { return true; }
};

}  // namespace

class OldTitleTest : public SettingsTest {
protected:
    // The installed platform is static state that would outlast the test, so it is taken out
    // before the base class drops the harness.
    void TearDown() override {
        Platform::install(nullptr);
        SettingsTest::TearDown();
    }
};

TEST_F(OldTitleTest, DeviceModeFollowsTheChoiceOverThePlatform) {
    Phone phone;
    struct Case {
        bool onPhone;
        int deviceNum;  // -1: absent
        bool mobile, notice;
    };
    // With no saved choice the platform decides: desktop gives false, phone gives true. A saved 1
    // turns mobile mode off even on a phone, and a saved 0 turns it on at the desktop, the one
    // case here that also shows the notice. The last case installs no phone, so the local object
    // is out of use before it goes out of scope.
    for (Case c : {Case{false, -1, false, false}, Case{true, -1, true, false}, Case{true, 1, false, false},
                   Case{false, 0, true, true}}) {
        // Without this a Device_num left by an earlier case would stand in for the absent choice
        // that -1 means.
        SaveStore::get().deleteFile();
        Platform::install(c.onPhone ? &phone : nullptr);
        if (c.deviceNum >= 0) SaveKeys::save(SaveKeys::Device_num, c.deviceNum);
        // Stored as true first, so the check after opening sees a change and not merely an unset
        // flag.
        SaveKeys::save(SaveKeys::isQorvan, true);
        reopen("OldTitle");
        EXPECT_EQ(SaveKeys::load(SaveKeys::isMobile), c.mobile) << c.onPhone << " " << c.deviceNum;
        EXPECT_EQ(shown("モバイル版text"), c.notice) << c.onPhone << " " << c.deviceNum;
        EXPECT_FALSE(SaveKeys::load(SaveKeys::isQorvan)) << "opening clears the challenge flag";
    }
}

TEST_F(OldTitleTest, SettingsCaptionInMobileModeByLanguage) {
    struct Case {
        int deviceNum, lang;
        const char* caption;
    };
    // Device 0 means mobile mode, where the caption carries "/Language" in both languages; device
    // 1 gives the plain caption. Both keys are rewritten for each case, so the save needs no
    // clearing in between.
    for (Case c : {Case{0, 1, "Setting/Language"}, Case{0, 0, "設定/Language"}, Case{1, 0, "設定"},
                   Case{1, 1, "Settings"}}) {
        SaveKeys::save(SaveKeys::Device_num, c.deviceNum);
        SaveKeys::save(SaveKeys::LangNum, c.lang);
        reopen("OldTitle");
        EXPECT_EQ(textOf("KeyConfigButton"), c.caption);
    }
}

TEST_F(OldTitleTest, MeasureClickEveryOneAndAHalfSeconds) {
    // Short frames, because a click can only start on a frame and the tolerance below is 0.03 s.
    h->setDt(0.01f);
    open("OldTitle");
    const double opened = h->elapsed();
    // Clicks are due at 1.5, 3.0, 4.5 and 6.0 s, so 6.05 s takes in the fourth and stops well
    // before the fifth at 7.5 s. The scene is silent at opening: the first click comes a whole
    // interval later.
    h->advance(6.05);
    const auto at = measureClicks();
    ASSERT_EQ(at.size(), 4u);
    EXPECT_NEAR(at[0] - opened, 1.5, 0.03);
    EXPECT_NEAR(at[3] - at[0], 4.5, 0.03);
}

TEST_F(OldTitleTest, SortOrderShowsAndFlipsTheStoredChoice) {
    // Starting from true catches a button that assumes ascending order: its first press would
    // write true again.
    SaveKeys::save(SaveKeys::is大きい順, true);
    reopen("OldTitle");
    EXPECT_EQ(textOf("左からOb"), "現在：拍子を左から大きい順に並べる");
    click("左からOb");
    EXPECT_FALSE(SaveKeys::load(SaveKeys::is大きい順)) << "the first press flips what was stored";
    reopen("OldTitle");
    EXPECT_EQ(textOf("左からOb"), "現在：拍子を左から小さい順に並べる");
}

TEST_F(OldTitleTest, VolumeIsSavedAndSetOnTheSoundLoader) {
    open("OldTitle");
    EXPECT_FLOAT_EQ(comp<ui::Slider>("volume_slider")->value(), 0.1f);
    slide("volume_slider", 0.6f);
    EXPECT_FLOAT_EQ(SaveKeys::load(SaveKeys::SESize), 0.6f);
    EXPECT_FLOAT_EQ(obj("SELoader")->GetComponent<AudioSource>()->volume(), 0.6f);
    reopen("OldTitle");
    EXPECT_FLOAT_EQ(comp<ui::Slider>("volume_slider")->value(), 0.6f);
}

TEST_F(OldTitleTest, RoutesWriteTheModeFlagsAndOpenTheirScenes) {
    struct Case {
        const char* button;
        const char* scene;
        bool qorvan, training;
    };
    for (Case c : {Case{"PlayButton", "Game", false, false}, Case{"QorvanButton", "Game", true, false},
                   Case{"TrainingButton", "Training", false, true},
                   Case{"KeyConfigButton", "KeyConfig", false, false}}) {
        // Set again for every case, since the routes into play clear it and the next case would
        // otherwise find it already false.
        SaveKeys::save(SaveKeys::isOffset, true);
        open("OldTitle");
        click(c.button);
        EXPECT_EQ(scene(), c.scene) << c.button;
        if (std::string(c.scene) == "KeyConfig") continue;
        EXPECT_EQ(SaveKeys::load(SaveKeys::isQorvan), c.qorvan) << c.button;
        EXPECT_EQ(SaveKeys::load(SaveKeys::isTraining), c.training) << c.button;
        EXPECT_FALSE(SaveKeys::load(SaveKeys::isOffset)) << c.button;
    }
}

TEST_F(OldTitleTest, ChallengeModeFromTheOlderTitleToTheTitleAgain) {
    // The challenge song, handed over by an earlier decide, played in challenge mode: the first
    // stage stays, misses are only counted, HP never moves, and the menu leads back.
    SaveKeys::save(SaveKeys::SongDateNum, 11);
    SaveKeys::save(SaveKeys::isはじめから, true);
    open("OldTitle");
    click("QorvanButton");
    ASSERT_EQ(scene(), "Game");
    GameController* gc = FindWithTag(GameController::kTag)->GetComponent<GameController>();
    ASSERT_TRUE(gc->isQorvan);
    const float hp = gc->HP;
    const int stage = gc->StageCnt;

    // Half the run pressed perfectly, half left alone.
    harness::Autoplay play(*h);
    // BPM here counts measures, not beats: at a BPM of 30 a measure lasts 60 / 30 = 2 s.
    const float measure = 60 / gc->BPM;
    // No miss may come from this half, so that those counted after the next advance belong to the
    // unpressed measures alone.
    play.advance(measure * (gc->ThisSongDate->練習 + 3));
    EXPECT_GT(gc->good_count, 0);
    EXPECT_EQ(gc->miss_count, 0);
    h->advance(measure * gc->ThisSongDate->小節数);
    EXPECT_GT(gc->miss_count, 0);
    EXPECT_EQ(gc->HP, hp);
    EXPECT_EQ(gc->StageCnt, stage) << "the stage never advances";
    // This also gives the stage check its weight: an unchanged stage would prove nothing if the
    // run had ended within the first stage's length.
    EXPECT_GT(gc->BeatCnt, gc->ThisSongDate->小節数) << "measures run on past the stage length";
    EXPECT_FALSE(gc->GameOverOb->activeSelf());
    EXPECT_FALSE(SaveKeys::exists(SaveKeys::High_Total_BeatCnt, gc->ThisSongDate->ID));

    click("MenuButtonBody");
    h->advance(0.5);  // the menu opens out of its button
    click("MenuHome");
    EXPECT_EQ(scene(), "newTitle");
}
