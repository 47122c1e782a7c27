// The controller's per-frame step: both clocks, one wrap per frame, measure counting, the end
// of the practice measures and of the stage, the measure text and high score, the measure click
// and the metronome.
#include <memory>

#include "ControllerFixture.h"
#include "HandOffs.h"
#include "SELoader.h"
#include "engine/SoundBank.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

// Stands in for the web scoreboard client and remembers what it was sent.
class RecordingScoreboard : public ComponentT<RecordingScoreboard, WebScoreboardLink> {
public:
    std::vector<std::pair<int, float>> sent;
    void SendScore(int board, float score) override { sent.emplace_back(board, score); }
};

int measureClicks(const harness::Harness& h) {
    int n = 0;
    const std::string click = SoundBank::get().beat[0].name();
    for (const auto& e : h.soundStarts())
        if (e.clip == click) ++n;
    return n;
}

}  // namespace

TEST_F(GameSceneTest, ClockWrapsOnceAtBpm20AndKeepsTheRemainder) {
    SaveKeys::save(SaveKeys::isOffset, true);  // BPM 20: a measure of 3 s
    openSong(1);
    GameController& g = gc();
    g.game_time = 2.99f;
    g.game_time_offset_音 = 2.99f;
    const int before = g.BeatCnt;
    h->frame(0.02f);
    EXPECT_NEAR(g.game_time, 0.01f, 1e-5);
    EXPECT_NEAR(g.game_time_offset_音, 0.01f, 1e-5);
    EXPECT_EQ(g.BeatCnt, before + 1);
}

TEST_F(GameSceneTest, SevenSecondFrameCountsOneMeasureNowAndOneInTheNextFrame) {
    SaveKeys::save(SaveKeys::isOffset, true);
    openSong(1);
    GameController& g = gc();
    g.game_time = 0;
    g.game_time_offset_音 = 0;
    const int before = g.BeatCnt;
    h->frame(7.0f);
    EXPECT_EQ(g.BeatCnt, before + 1);
    EXPECT_NEAR(g.game_time, 4.0f, 1e-5);
    h->frame(0.001f);
    EXPECT_EQ(g.BeatCnt, before + 2);
    EXPECT_NEAR(g.game_time, 1.001f, 1e-4);
}

TEST_F(GameSceneTest, WhenBothClocksWrapTheStageIsBuiltBeforeTheMeasureClick) {
    openSong(1);
    GameController& g = gc();
    // Let the shapes of the first stage start, then put both clocks just before the wrap that
    // ends the stage.
    h->frame();
    const float L = 60 / g.BPM;
    g.BeatCnt = g.ThisSongDate->小節数 - 1;
    g.game_time = L - 0.001f;
    g.game_time_offset_音 = L - 0.001f;

    // The click is made on the loader's own source; its start is recorded with the frame. The
    // stage count seen by the click tells the order: the click of the old stage would see 1.
    SELoader* loader = g.SEOb->GetComponent<SELoader>();
    ASSERT_NE(loader, nullptr);
    struct Probe : AudioOutput {
        AudioOutput* inner;
        GameController* gc;
        std::string click;
        int stageAtClick = -1;
        void play(VoiceId v, const AudioClip& c, int s, float vol, double t) override {
            if (c.name() == click && stageAtClick < 0) stageAtClick = gc->StageCnt;
            inner->play(v, c, s, vol, t);
        }
        void stop(VoiceId v) override { inner->stop(v); }
        void setVolume(VoiceId v, float vol) override { inner->setVolume(v, vol); }
        bool isPlaying(VoiceId v) const override { return inner->isPlaying(v); }
    } probe;
    probe.inner = audioOutput();
    probe.gc = &g;
    probe.click = loader->beat[0].name();
    setAudioOutput(&probe);
    h->frame(0.01f);
    setAudioOutput(probe.inner);
    EXPECT_EQ(g.StageCnt, 2) << "the next stage was built";
    EXPECT_EQ(probe.stageAtClick, 2) << "the measure click came after the build";
}

TEST_F(GameSceneTest, PositiveSoundOffsetClicksBeforeTheMeasureClockWraps) {
    SaveKeys::save(SaveKeys::Offset_music, 50.0f);
    openSong(1);
    GameController& g = gc();
    const float L = 60 / g.BPM;
    h->advance(L - 0.04f - h->elapsed(), 0.005f);  // 40 ms before the measure clock wraps
    const int beatsBefore = g.BeatCnt;
    EXPECT_EQ(measureClicks(*h), 1) << "the click came 50 ms before the wrap";
    EXPECT_EQ(g.BeatCnt, beatsBefore);
    EXPECT_LT(g.game_time, L);
}

TEST_F(GameSceneTest, PracticeEndsAfterTwoMeasuresAndTheStageAfterSix) {
    openSong(1);
    GameController& g = gc();
    EXPECT_TRUE(g.is_訓練中);
    measures(2);
    EXPECT_FALSE(g.is_訓練中);
    EXPECT_TRUE(g.PPV->activeSelf());
    EXPECT_EQ(g.StageCnt, 1);
    measures(4);
    EXPECT_TRUE(g.is_訓練中);
    EXPECT_FALSE(g.PPV->activeSelf());
    EXPECT_EQ(g.StageCnt, 2);
    EXPECT_EQ(g.BeatCnt, 0);
    EXPECT_EQ(g.Total_BeatCnt, 7);
    EXPECT_EQ(textOf(g.小節text), "7小節");
    h->frame();
    EXPECT_EQ(counts(), (std::vector<int>{3}));
}

TEST_F(GameSceneTest, ChallengeModeNeverEndsItsStageAndStoresNoHighScore) {
    SaveKeys::save(SaveKeys::isQorvan, true);
    openSong(11);
    measures(30);
    EXPECT_EQ(gc().StageCnt, 1);
    EXPECT_EQ(gc().BeatCnt, 30);
    EXPECT_FALSE(SaveKeys::exists(SaveKeys::High_Total_BeatCnt, "RUBEEMZ9CW"));
}

TEST_F(GameSceneTest, NewMeasureHighScoreIsStoredBeforeTheTotalIsSent) {
    SaveKeys::save(SaveKeys::High_Total_BeatCnt, "FVWDBTN8NK", 10);
    SaveKeys::save(SaveKeys::High_Total_BeatCnt, "CG3HMQAVHL", 7);
    SaveKeys::save(SaveKeys::High_Total_BeatCnt, "RUBEEMZ9CW", 24);  // accuracy-ranked: left out
    SaveKeys::save(SaveKeys::SavedStage, "FVWDBTN8NK", 1);            // starts at measure 7
    openSong(1, false);
    auto* board = standInOfType<RecordingScoreboard, WebScoreboardLink>();
    measures(3);  // measures 8, 9, 10: nothing new
    EXPECT_TRUE(board->sent.empty());
    measures(1);  // measure 11
    EXPECT_EQ(SaveKeys::load(SaveKeys::High_Total_BeatCnt, "FVWDBTN8NK"), 11);
    ASSERT_EQ(board->sent.size(), 1u);
    EXPECT_EQ(board->sent[0].first, 2);
    EXPECT_FLOAT_EQ(board->sent[0].second, 11 + 7);
}

TEST_F(GameSceneTest, AccuracyRankedMeasureTextStopsAtItsMeasureCount) {
    openSong(11);
    GameController& g = gc();
    measures(23);
    EXPECT_EQ(textOf(g.小節text), "24小節／24小節");
    measures(1);  // into measure 25: the end of the only stage
    EXPECT_EQ(textOf(g.小節text), "24小節／24小節");
}

TEST_F(GameSceneTest, StealthPracticeEndShowsTheCircleAndTheStageEndHidesIt) {
    openSong(9);
    noDamage();
    GameController& g = gc();
    EXPECT_FALSE(g.BlackCircle->activeSelf());
    h->frame();
    // A mark and a ripple left over from the practice measures.
    GameObject* mark = World::get().create("mark");
    mark->setTag("ox");
    GameObject* ripple = World::get().create("ripple");
    ripple->setTag("effect");
    measures(2);
    h->frame();
    EXPECT_TRUE(g.BlackCircle->activeSelf());
    EXPECT_TRUE(g.check_ステルス());
    EXPECT_EQ(textOf(g.BlackCircleTMP), "4");
    EXPECT_TRUE(FindGameObjectsWithTag("ox").empty());
    EXPECT_TRUE(FindGameObjectsWithTag("effect").empty());
    EXPECT_FALSE(g.PPV->activeSelf()) << "a white-mode song keeps the play glow off";
    measures(4);
    EXPECT_FALSE(g.BlackCircle->activeSelf());
    EXPECT_EQ(textOf(g.BlackCircleTMP), "");
}

TEST_F(GameSceneTest, CreditLineShowsFromPracticeEndToStageEnd) {
    SaveKeys::save(SaveKeys::SavedStage, "PGDNRDNRDY", 34);
    openSong(9, false);
    noDamage();
    GameController& g = gc();
    EXPECT_FALSE(g.CreditOb->activeSelf());
    measures(2);
    EXPECT_TRUE(g.CreditOb->activeSelf());
    EXPECT_EQ(textOn(g.CreditOb->transform().child(0)->gameObject()), "デベロッパー");
    EXPECT_EQ(textOn(g.CreditOb->transform().child(1)->gameObject()), "Korvessa");
    measures(4);
    EXPECT_FALSE(g.CreditOb->activeSelf());
    measures(2);  // stage 35 has a credit line of its own
    EXPECT_EQ(textOn(g.CreditOb->transform().child(0)->gameObject()), "サウンドデザイン");
}

TEST_F(GameSceneTest, TimeScaleZeroStopsMeasuresAndClicks) {
    openSong(1);
    GameController& g = gc();
    Time::setTimeScale(0);
    const int clicks = measureClicks(*h);
    const int beats = g.BeatCnt;
    h->advance(20, 0.25f);
    EXPECT_EQ(g.BeatCnt, beats);
    EXPECT_EQ(measureClicks(*h), clicks);
}

TEST(LeastCommonMultiple, GcdAndLcm) {
    EXPECT_EQ(GameController::GCD(12, 0), 12);
    EXPECT_EQ(GameController::GCD(12, 18), 6);
    EXPECT_EQ(GameController::LCM(4, 6), 12);
    EXPECT_EQ(GameController::LCM(5, 7), 35);
    EXPECT_EQ(GameController::GCD(0, 0), 0);
    EXPECT_EQ(GameController::LCM(0, 5), 0);
    EXPECT_EQ(GameController::LCM(0, 0), 0) << "no division by zero";
}
