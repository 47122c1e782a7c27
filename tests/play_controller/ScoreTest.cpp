// Scoring: counts, HP and the gauge, the game-over screen in both layouts, retry and home, and
// the caption of the in-game menu.
#include "ControllerFixture.h"
#include "HandOffs.h"
#include "engine/Tween.h"

using namespace engine;
using engine::ui::Image;

namespace {

// Takes the place of the scene's leaderboard link and keeps the scores in call order, so a test
// can check both the last value sent and how many sends there were.
class RecordingScoreboard : public ComponentT<RecordingScoreboard, WebScoreboardLink> {
public:
    std::vector<float> sent;
    // The first argument is dropped, so these tests check what was sent but not the number that
    // came with it.
    void SendScore(int, float score) override { sent.push_back(score); }
};

// Counts calls rather than setting a flag, because a second advert in the same run has to show up
// as 2.
class CountingAdvert : public ComponentT<CountingAdvert, AdvertLink> {
public:
    int shown = 0;
    void ShowAds() override { ++shown; }
};

// The gauge runs against HP: it is 0 at HP 100, 0.1 at HP 90 and 1 at HP 0. In accuracy play the
// same image shows the share of misses instead.
float gauge(GameController& g) { return g.ゲージOb->GetComponent<Image>()->fillAmount; }

}  // namespace

// Judgements are fed straight into the controller, without key presses or waiting for vertices, so
// a test decides exactly which one ends the run.
class ScoreTest : public GameSceneTest {
protected:
    // Song `song` past its practice measures, ready to take judgements.
    GameController& playing(int song) {
        // The flag is cleared after opening because openSong leaves it set, and judgements change
        // neither counts nor HP while it is set. The returned reference belongs to the scene just
        // opened; after a restart or reload it must be fetched again through gc().
        openSong(song);
        gc().is_訓練中 = false;
        return gc();
    }
    // One judgement is two calls, the count first and then the score: 100 for a good one, 0 for a
    // miss. A test that makes only one of them has not reproduced a full judgement.
    void good(GameController& g) {
        g.set_good();
        g.plus_score(100);
    }
    void miss(GameController& g) {
        g.set_miss();
        g.plus_score(0);
    }
};

TEST_F(ScoreTest, GoodAtNinetyNinePointEightFillsHpToExactlyHundred) {
    GameController& g = playing(1);
    // Only 0.2 is left to the top, so the gain of one good judgement must end on 100 and not above
    // it. The check below is an exact comparison, not one with float tolerance.
    g.HP = 99.8f;
    good(g);
    EXPECT_EQ(g.HP, 100.0f);
    EXPECT_FLOAT_EQ(gauge(g), 0);
    EXPECT_EQ(g.good_count, 1);
}

TEST_F(ScoreTest, MissesLowerHpAndTheGaugeShowsTheLoss) {
    GameController& g = playing(1);
    miss(g);
    miss(g);
    // A miss costs 5 HP: 100 - 5 - 5 = 90, and the gauge shows (100 - 90) / 100 = 0.1.
    EXPECT_FLOAT_EQ(g.HP, 90);
    EXPECT_FLOAT_EQ(gauge(g), 0.1f);
    EXPECT_EQ(g.miss_count, 2);
    // With a correction of 1 the next miss costs 5 + 1, which takes HP from 90 to 84.
    g.damage_補正 = 1.0f;
    miss(g);
    EXPECT_FLOAT_EQ(g.HP, 84) << "the extra damage of random stages adds to every miss";
}

TEST_F(ScoreTest, HpExactlyZeroEndsTheRun) {
    GameController& g = playing(1);
    // Exactly the cost of one miss, so HP lands on 0 and not below. This pins the border: 0
    // already ends the run.
    g.HP = 5;
    miss(g);
    EXPECT_FLOAT_EQ(g.HP, 0);
    EXPECT_TRUE(g.GameOverOb->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(gauge(g), 1);
}

TEST_F(ScoreTest, PracticeMeasuresCountNothing) {
    openSong(1);
    GameController& g = gc();
    // Without this check the zero counts below could come from something other than the practice
    // measures.
    ASSERT_TRUE(g.is_訓練中);
    miss(g);
    good(g);
    EXPECT_EQ(g.miss_count, 0);
    EXPECT_EQ(g.good_count, 0);
    EXPECT_FLOAT_EQ(g.HP, 100);
    EXPECT_FLOAT_EQ(gauge(g), 0);
}

TEST_F(ScoreTest, TrainingCountsAndShowsEveryJudgementAndKeepsHp) {
    // The mode is read when the scene starts, so it has to be saved before openScene.
    SaveKeys::save(SaveKeys::isTraining, true);
    openScene();
    GameController& g = gc();
    EXPECT_EQ(textOf(g.GoodTMP), "Good 0");
    good(g);
    miss(g);
    miss(g);
    EXPECT_EQ(textOf(g.GoodTMP), "Good 1");
    EXPECT_EQ(textOf(g.MissTMP), "Miss 2");
    // Two misses would have brought HP down to 90 in a normal run.
    EXPECT_FLOAT_EQ(g.HP, 100);
}

TEST_F(ScoreTest, AccuracyPlayShowsTheShareOfMissesAndNeverEndsOnHp) {
    // Accuracy play is reached in two ways: by song 11 itself, or by the isQorvan option on song
    // 1, which otherwise runs on HP.
    for (bool challenge : {false, true}) {
        restart();
        if (challenge) SaveKeys::save(SaveKeys::isQorvan, true);
        GameController& g = playing(challenge ? 1 : 11);
        for (int i = 0; i < 3; ++i) good(g);
        miss(g);
        // Three good and one miss give 1 / 4 = 0.25.
        EXPECT_FLOAT_EQ(gauge(g), 0.25f);
        // At 5 HP a miss, 40 of them would use up 200 HP, twice what a normal run has. HP must not
        // move, and neither of the two game-over layouts may open.
        for (int i = 0; i < 40; ++i) miss(g);
        EXPECT_FLOAT_EQ(g.HP, 100);
        EXPECT_FALSE(g.GameOverOb->activeSelf());
        EXPECT_FALSE(g.GameOverOb_c->activeSelf());
    }
}

TEST_F(ScoreTest, GameOverOfAnEndlessSong) {
    // Saved under the song's ID before the scene opens, so that the run starts with a best of 30
    // to compare against.
    SaveKeys::save(SaveKeys::High_Total_BeatCnt, "FVWDBTN8NK", 30);
    GameController& g = playing(1);
    auto* board = standInOfType<RecordingScoreboard, WebScoreboardLink>();
    // 12 stays below the stored 30, so the score line has no record mark and the best is left as
    // it was.
    g.Total_BeatCnt = 12;
    for (int i = 0; i < 10; ++i) good(g);
    // HP is set after the good judgements, since those raise it; the single miss then takes it to
    // exactly 0.
    g.HP = 5;
    miss(g);
    EXPECT_TRUE(g.GameOverOb->activeSelf());
    EXPECT_FALSE(g.GameOverOb_c->activeSelf());
    EXPECT_FALSE(g.MenuButton->activeSelf());
    EXPECT_FALSE(g.PPV->activeSelf());
    EXPECT_TRUE(g.GameOverPPV->activeSelf());
    EXPECT_TRUE(g.PlayfabOb->activeSelf()) << "endless songs start the leaderboard login";
    EXPECT_EQ(textOn(g.GameOverTitle.get()), g.ThisSongDate->タイトル);
    EXPECT_EQ(textOn(g.GameOverScore.get()), "今回のスコア　12小節") << "below the best: no mark";
    EXPECT_EQ(textOn(g.GameOverHighScore.get()), "ハイスコア　30小節");
    EXPECT_EQ(textOn(g.GameOverPoly.get()), "最後のポリリズム　2");
    EXPECT_EQ(g.High_Total_BeatCnt, 30);
    ASSERT_FALSE(board->sent.empty());
    // The board gets the best result, 30, and not the 12 measures of this run.
    EXPECT_FLOAT_EQ(board->sent.back(), 30);
    EXPECT_FALSE(g.BarriorOb->activeSelf()) << "PC mode shows no input blocker";
}

TEST_F(ScoreTest, TwoMissesInTheKillingFrameEndTheRunOnce) {
    GameController& g = playing(1);
    auto* board = standInOfType<RecordingScoreboard, WebScoreboardLink>();
    GameObject* adOb = World::get().create("AdOb");
    auto* advert = adOb->AddComponent<CountingAdvert>();
    g.AdOb = adOb;
    // The first miss already takes HP below 0 and ends the run. The second arrives after that and
    // must not open the advert or send the score again, though it is still counted.
    g.HP = 1;
    // Two shapes pass their first vertex unpressed in the same frame.
    miss(g);
    miss(g);
    EXPECT_TRUE(g.GameOverOb->activeSelf());
    EXPECT_EQ(advert->shown, 1);
    EXPECT_EQ(board->sent.size(), 1u);
    EXPECT_EQ(g.miss_count, 2) << "both misses still count";
}

TEST_F(ScoreTest, GameOverAtTheStoredBestShowsTheRecordMarkInEnglish) {
    SaveKeys::save(SaveKeys::LangNum, 1);
    // The stored best equals the result of this run. A tie counts as a record, so 12 against 12
    // must show the mark.
    SaveKeys::save(SaveKeys::High_Total_BeatCnt, "FVWDBTN8NK", 12);
    GameController& g = playing(1);
    g.Total_BeatCnt = 12;
    g.HP = 1;
    miss(g);
    EXPECT_EQ(textOn(g.GameOverTitle.get()), g.ThisSongDate->タイトル_eng);
    // The whole string is compared, including the wide spaces and the rich-text tags, so a change
    // of spacing in the label fails here.
    EXPECT_EQ(textOn(g.GameOverScore.get()), "Score:　12 measures　<size=6><color=#FF94FA>NEW RECORD</color></size>");
    EXPECT_EQ(textOn(g.GameOverHighScore.get()), "Highscore:　12measures");
    EXPECT_EQ(textOn(g.GameOverPoly.get()), "The Last Polyrhythm:　2");
}

TEST_F(ScoreTest, GameOverOfAClearableSongUsesItsOwnLayoutAndNoLogin) {
    GameController& g = playing(0);
    auto* board = standInOfType<RecordingScoreboard, WebScoreboardLink>();
    // No best is stored for this song, so 40 is a record: it is saved under the song's ID, marked
    // on the screen and sent to the board, even though the login object stays inactive.
    g.Total_BeatCnt = 40;
    for (int i = 0; i < 10; ++i) good(g);
    miss(g);
    miss(g);
    // Lowered only after two misses, so the third one ends the run and the accuracy line reads 10
    // good and 3 bad.
    g.HP = 1;
    miss(g);
    EXPECT_TRUE(g.GameOverOb_c->activeSelf());
    EXPECT_FALSE(g.GameOverOb->activeSelf());
    EXPECT_FALSE(g.PlayfabOb->activeSelf());
    EXPECT_EQ(SaveKeys::load(SaveKeys::High_Total_BeatCnt, "CG3HMQAVHL"), 40);
    EXPECT_EQ(textOn(g.GameOverScore_c.get()), "今回のスコア　40小節　<size=6><color=#FF94FA>記録更新!!</color></size>");
    EXPECT_EQ(textOn(g.GameOver精度_c.get()), "Good: 10 　 Bad: 3");
    ASSERT_FALSE(board->sent.empty());
    EXPECT_FLOAT_EQ(board->sent.back(), 40);
}

TEST_F(ScoreTest, MobileGameOverBlocksInputForOneSecondOfRealTime) {
    SaveKeys::save(SaveKeys::isMobile, true);
    GameController& g = playing(1);
    g.HP = 1;
    miss(g);
    EXPECT_TRUE(g.BarriorOb->activeSelf());
    // Game over has set the time scale to 0, so a blocker that waited on game time would never go
    // away. It is still up at 0.9 s and gone at 0.9 + 0.2 = 1.1 s, while the game itself stays
    // stopped.
    h->advance(0.9);
    EXPECT_TRUE(g.BarriorOb->activeSelf());
    h->advance(0.2);
    EXPECT_FALSE(g.BarriorOb->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}

TEST_F(ScoreTest, SongFourEndsAtItsFirstMissAfterThePracticeMeasures) {
    // Opened without playing(), because here the practice measures have to run out by themselves.
    // No key is pressed, so the first vertex that counts is missed.
    openSong(4);
    GameController& g = gc();
    ASSERT_TRUE(h->runUntil([&] { return g.GameOverOb->activeSelf(); }, 30));
    EXPECT_EQ(g.miss_count, 1);
    EXPECT_EQ(g.BeatCnt, 2) << "the first vertex after the two practice measures";
    // A single miss takes more than the full 100 HP in this song, where it costs 5 in song 1.
    EXPECT_LT(g.HP, 0);
}

TEST_F(ScoreTest, RetryReloadsTheSceneAndHomeLoadsTheTitle) {
    GameController& g = playing(1);
    g.HP = 1;
    miss(g);
    g.retry();
    // The reload takes effect in the next frame. From then on g refers to the old scene, which is
    // why the checks below go through gc() again.
    h->frame();
    EXPECT_FALSE(gc().GameOverOb->activeSelf());
    // Game over stopped time; the new run would stand still if the scale were not set back to 1.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(gc().HP, 100);
    GameController& again = gc();
    again.HP = 1;
    miss(again);
    again.home();
    h->frame();
    EXPECT_EQ(h->world().activeScene(), "newTitle");
}

TEST_F(ScoreTest, PlayingTitleInBothLanguages) {
    openSong(1);
    EXPECT_EQ(gc().PlayingTitle(), "♪プレイ中: <color=#c6fdff>" + gc().ThisSongDate->タイトル + "</color>");
    gc().lang_num = 1;
    EXPECT_EQ(gc().PlayingTitle(), "♪Playing: <color=#c6fdff>" + gc().ThisSongDate->タイトル_eng + "</color>");
    // The language is read at the call, so no reload is needed between the cases. A number other
    // than 0 or 1 has no text and gives an empty title.
    gc().lang_num = 2;
    EXPECT_EQ(gc().PlayingTitle(), "");
}
