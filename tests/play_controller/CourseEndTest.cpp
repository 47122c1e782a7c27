// The end of the course: the accuracy result of an accuracy-ranked song and the clear screen of a
// clearable one.
#include "ControllerFixture.h"
#include "HandOffs.h"

using namespace engine;

namespace {
constexpr const char* kChallenge = "RUBEEMZ9CW";  // song 11: accuracy-ranked and clearable, one stage

// Counts the ShowAds calls, so a test can require exactly one advert per end screen: a second call
// would show as 2, which a plain flag would hide.
class CountingAdvert : public ComponentT<CountingAdvert, AdvertLink> {
public:
    int shown = 0;
    void ShowAds() override { ++shown; }
};

// Keeps the scores in sending order and drops the board number, since these tests check only the
// total and how often it was sent.
class RecordingScoreboard : public ComponentT<RecordingScoreboard, WebScoreboardLink> {
public:
    std::vector<float> sent;
    void SendScore(int, float score) override { sent.push_back(score); }
};
}  // namespace

// Adds a shortcut to the end of song 11. The judgement counters are written straight into the
// controller, so a test picks its accuracy without pressing anything. Whatever a test wants in the
// save file has to be written before endChallenge, because that call opens the scene.
class CourseEndTest : public GameSceneTest {
protected:
    // Song 11 with the given judgements, ended after its only stage.
    GameController& endChallenge(int good, int miss) {
        openSong(11);
        GameController& g = gc();
        g.good_count = good;
        g.miss_count = miss;
        g.GoNextStage();  // the stage after the last fixed one
        return g;
    }
};

TEST_F(CourseEndTest, AccuracyIsTruncatedHundredthsOfAPercent) {
    struct Case {
        int good, miss, accuracy;
        const char* shown;
    };
    // The expected value is good / (good + miss) in hundredths of a percent with the rest cut off.
    // 2 of 3 is 66.666…%, so 6666 where rounding would give 6667; 1 of 7 is 14.285…%, so 1428 and
    // not 1429. 10 of 10 checks the upper end, 10000.
    const Case cases[] = {
        {2, 1, 6666, "66.66"}, {1, 6, 1428, "14.28"}, {239, 1, 9958, "99.58"}, {10, 0, 10000, "100.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accuracy);
        // Each case needs an empty save file: with 6666 still stored, the second case's 1428 would
        // be no record and its text would lack the record mark. The restart also destroys the
        // previous world, so g has to be fetched anew in each pass.
        restart();
        GameController& g = endChallenge(c.good, c.miss);
        EXPECT_EQ(g.now_accuracy, c.accuracy);
        EXPECT_EQ(SaveKeys::load(SaveKeys::Accuracy, kChallenge), c.accuracy);
        EXPECT_EQ(textOn(g.GameOverScore.get()),
                  std::string("今回の成功率　") + c.shown + "パーセント　<size=6><color=#FF94FA>記録更新!!</color></size>");
        // The high score line already shows this run's value, so the new best is taken over before
        // the texts are written.
        EXPECT_EQ(textOn(g.GameOverHighScore.get()), std::string("ハイスコア　") + c.shown + "パーセント");
        EXPECT_EQ(textOn(g.GameOverPoly.get()),
                  "Good: " + std::to_string(c.good) + "　  Bad: " + std::to_string(c.miss));
    }
}

TEST_F(CourseEndTest, AccuracyResultShowsAndRecordsItsRun) {
    GameController& g = endChallenge(3, 1);
    EXPECT_TRUE(g.GameOverOb->activeSelf());
    EXPECT_FALSE(g.GameClearOb->activeSelf()) << "accuracy-ranked wins over clearable";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(g.GameOverPPV->activeSelf());
    EXPECT_EQ(textOn(g.GameOverTitle.get()), g.ThisSongDate->タイトル);
    EXPECT_EQ(textOn(g.GameOver精度.get()), "");
    EXPECT_TRUE(SaveKeys::load(SaveKeys::isクリア, kChallenge));
    EXPECT_FALSE(g.MenuButton->activeSelf());
    EXPECT_TRUE(g.PlayfabOb->activeSelf()) << "the accuracy result starts the leaderboard login";
    // Still the best from before this run: 3 of 4 gives 7500, but the field is not raised along
    // with the record.
    EXPECT_FLOAT_EQ(g.High_accuracy, 0);
}

// With no judgement the divisor good + miss is 0; the result must be a plain 0.00. Zero does not
// count as a new best even when nothing is stored, so the Accuracy key is not created, while the
// clear flag is still set.
TEST_F(CourseEndTest, NoJudgementIsZeroAndNoRecord) {
    GameController& g = endChallenge(0, 0);
    EXPECT_EQ(g.now_accuracy, 0);
    EXPECT_EQ(textOn(g.GameOverScore.get()), "今回の成功率　0.00パーセント");
    EXPECT_FALSE(SaveKeys::exists(SaveKeys::Accuracy, kChallenge));
    EXPECT_TRUE(SaveKeys::load(SaveKeys::isクリア, kChallenge)) << "every course end clears the song";
}

// A record needs a strictly larger value: 2 of 3 gives 6666 again, so the score line carries no
// mark and the high score line repeats the stored value.
TEST_F(CourseEndTest, EqualToTheStoredBestIsNoRecordInEnglish) {
    SaveKeys::save(SaveKeys::LangNum, 1);
    SaveKeys::save(SaveKeys::Accuracy, kChallenge, 6666);
    GameController& g = endChallenge(2, 1);
    EXPECT_EQ(textOn(g.GameOverScore.get()), "Accuracy: 66.66 percent");
    EXPECT_EQ(textOn(g.GameOverHighScore.get()), "High Score: 66.66 percent");
    EXPECT_EQ(textOn(g.GameOverTitle.get()), g.ThisSongDate->タイトル_eng);
    EXPECT_FLOAT_EQ(g.High_accuracy, 6666);
}

TEST_F(CourseEndTest, NewBestInEnglishCarriesTheMark) {
    SaveKeys::save(SaveKeys::LangNum, 1);
    // 5000 is below the 6666 of this run, so the mark appears and the high score line must show
    // the new value instead of the stored one.
    SaveKeys::save(SaveKeys::Accuracy, kChallenge, 5000);
    GameController& g = endChallenge(2, 1);
    EXPECT_EQ(textOn(g.GameOverScore.get()), "Accuracy: 66.66 percent　<size=6><color=#FF94FA>NEW RECORD</color></size>");
    EXPECT_EQ(textOn(g.GameOverHighScore.get()), "High Score: 66.66 percent");
}

TEST_F(CourseEndTest, ClearScreenOfAClearableSong) {
    SaveKeys::save(SaveKeys::SavedStage, "CG3HMQAVHL", 26);
    SaveKeys::save(SaveKeys::High_Total_BeatCnt, "CG3HMQAVHL", 500);
    openSong(0, false);
    GameController& g = gc();
    g.good_count = 7;
    g.miss_count = 2;
    g.Total_BeatCnt = 163;
    // Puts the stage count at the number of fixed stages, so the next GoNextStage finds none left
    // and ends the course without playing the remaining measures.
    g.StageCnt = static_cast<int>(g.ThisSongDate->rhythm.size());
    g.GoNextStage();
    EXPECT_TRUE(g.GameClearOb->activeSelf());
    EXPECT_FALSE(g.GameOverOb->activeSelf());
    EXPECT_EQ(textOn(g.GameClear精度.get()), "Good: 7　  Bad: 2");
    EXPECT_EQ(textOn(g.GameClearTitle.get()), g.ThisSongDate->タイトル);
    EXPECT_EQ(SaveKeys::load(SaveKeys::High_Total_BeatCnt, "CG3HMQAVHL"), 500) << "the larger value stays";
    EXPECT_FALSE(g.PlayfabOb->activeSelf()) << "the clear screen starts no login";
}

TEST_F(CourseEndTest, ClearScreenStoresTheRunsMeasuresBeforeSendingTheTotal) {
    SaveKeys::save(SaveKeys::High_Total_BeatCnt, "FVWDBTN8NK", 30);
    openSong(0);
    GameController& g = gc();
    // Has to follow openSong, which builds the scene, and precede GoNextStage, which sends. The
    // real link is removed, so the total can reach only this recorder.
    auto* board = standInOfType<RecordingScoreboard, WebScoreboardLink>();
    g.Total_BeatCnt = 163;
    g.StageCnt = static_cast<int>(g.ThisSongDate->rhythm.size());
    g.GoNextStage();
    EXPECT_EQ(SaveKeys::load(SaveKeys::High_Total_BeatCnt, "CG3HMQAVHL"), 163);
    ASSERT_EQ(board->sent.size(), 1u);
    // The order shows in the sum: if the total were added up before the run's 163 was stored, only
    // the 30 of the other song would be sent.
    EXPECT_FLOAT_EQ(board->sent[0], 163 + 30) << "the total includes the clear's own best";
}

// The three end screens: accuracy result, clear screen and game over.
enum class EndScreen { Accuracy, Clear, GameOver };

TEST_F(CourseEndTest, EveryEndScreenShowsTheAdvertAndKeepsTheGlowOffInWhiteMode) {
    for (EndScreen screen : {EndScreen::Accuracy, EndScreen::Clear, EndScreen::GameOver}) {
        for (bool white : {false, true}) {
            // The trace number holds both loop values: tens for the screen, units for white mode,
            // so 21 means game over in white mode.
            SCOPED_TRACE(static_cast<int>(screen) * 10 + white);
            restart();
            openSong(screen == EndScreen::Accuracy ? 11 : screen == EndScreen::Clear ? 0 : 1);
            GameController& g = gc();
            // The song data sits behind a shared pointer. Changing a private copy keeps the
            // white-mode flag away from other holders of the same object.
            g.ThisSongDate = std::make_shared<SongDate>(*g.ThisSongDate);
            g.ThisSongDate->isWhiteMode = white;
            GameObject* adOb = World::get().create("Advert");
            auto* advert = adOb->AddComponent<CountingAdvert>();
            g.AdOb = adOb;
            if (screen == EndScreen::GameOver) {
                // Game over is reached through a miss instead of GoNextStage: practice is switched
                // off, one HP is left, and the miss followed by plus_score(0) has to bring up the
                // panel.
                g.is_訓練中 = false;
                g.HP = 1;
                g.set_miss();
                g.plus_score(0);
            } else {
                g.StageCnt = static_cast<int>(g.ThisSongDate->rhythm.size());
                g.GoNextStage();
            }
            // The accuracy result and the game over of song 1 share GameOverOb; the clear screen
            // alone has its own panel.
            GameObject* panel = screen == EndScreen::Clear ? g.GameClearOb.get() : g.GameOverOb.get();
            EXPECT_TRUE(panel->activeSelf());
            EXPECT_EQ(advert->shown, 1);
            EXPECT_EQ(g.GameOverPPV->activeSelf(), !white);
            EXPECT_FLOAT_EQ(Time::timeScale(), 0);
        }
    }
}

TEST_F(CourseEndTest, WhiteModeKeepsTheEndScreenGlowOff) {
    openSong(11);
    GameController& g = gc();
    g.ThisSongDate = std::make_shared<SongDate>(*g.ThisSongDate);
    g.ThisSongDate->isWhiteMode = true;
    // One call is enough without touching StageCnt, because song 11 has a single stage. No
    // judgements are set either: the result panel opens at 0 of 0 as well.
    g.GoNextStage();
    EXPECT_TRUE(g.GameOverOb->activeSelf());
    EXPECT_FALSE(g.GameOverPPV->activeSelf());
}
