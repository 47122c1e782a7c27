// Whole runs: an autoplay that presses every sounding vertex on time, and a run without presses.
#include "support/Autoplay.h"
#include "ControllerFixture.h"

using namespace engine;

TEST_F(GameSceneTest, AutoplayClearsSongZeroAfterItsTwentySevenStages) {
    openSong(0);
    GameController& g = gc();
    harness::Autoplay player(*h);
    // The limit is 27 * 6 * 4 + 10 = 658 seconds, there only to end a run that never clears.
    ASSERT_TRUE(player.runUntil([&] { return g.GameClearOb->activeSelf(); }, 27 * 6 * 4 + 10, 1.0f / 60));
    EXPECT_EQ(g.miss_count, 0);
    EXPECT_GT(g.good_count, 0);
    EXPECT_FLOAT_EQ(g.HP, 100);
    // One past the last of the 27 stages.
    EXPECT_EQ(g.StageCnt, 28);
    EXPECT_EQ(SaveKeys::load(SaveKeys::High_Total_BeatCnt, "CG3HMQAVHL"), 163);
    EXPECT_TRUE(SaveKeys::load(SaveKeys::isクリア, "CG3HMQAVHL"));
    EXPECT_EQ(textOn(g.GameClear精度.get()), "Good: " + std::to_string(g.good_count) + "　  Bad: 0");
}

TEST_F(GameSceneTest, AutoplayOfTheChallengeSongReachesFullAccuracy) {
    openSong(11);
    GameController& g = gc();
    harness::Autoplay player(*h);
    ASSERT_TRUE(player.runUntil([&] { return g.GameOverOb->activeSelf(); }, 24 * 3 + 5, 1.0f / 120));
    // Only the 22 measures after the practice count: 22 * 20 = 440 good presses. With no miss that
    // is 100%, stored as 10000.
    EXPECT_EQ(g.miss_count, 0);
    // 22 measures after the practice of 2 + 3 + 4 + 5 + 6 = 20 vertices each.
    EXPECT_EQ(g.good_count, 22 * 20);
    EXPECT_EQ(g.now_accuracy, 10000);
    // This song ends on the game-over screen even when played without a miss, and its record is
    // saved as accuracy, not as measures.
    EXPECT_EQ(SaveKeys::load(SaveKeys::Accuracy, "RUBEEMZ9CW"), 10000);
    EXPECT_EQ(textOn(g.GameOverScore.get()), "今回の成功率　100.00パーセント　<size=6><color=#FF94FA>記録更新!!</color></size>");
}

TEST_F(GameSceneTest, RunWithoutPressesReachesTheGameOverOfSongOne) {
    openSong(1);
    GameController& g = gc();
    ASSERT_TRUE(h->runUntil([&] { return g.GameOverOb->activeSelf(); }, 600, 1.0f / 60));
    // Nothing is pressed, so each judged vertex can only be a miss, and the run ends by itself.
    EXPECT_EQ(g.good_count, 0);
    EXPECT_GT(g.miss_count, 0);
    // Copied at the moment of the game over, to be compared again after more time has passed.
    const int reached = g.Total_BeatCnt;
    EXPECT_EQ(textOn(g.GameOverScore.get()),
              "今回のスコア　" + std::to_string(reached) + "小節　<size=6><color=#FF94FA>記録更新!!</color></size>");
    // The score is announced as a new record, so the saved best and the controller's best must
    // both equal it.
    EXPECT_EQ(SaveKeys::load(SaveKeys::High_Total_BeatCnt, "FVWDBTN8NK"), reached);
    EXPECT_EQ(g.High_Total_BeatCnt, reached);
    EXPECT_TRUE(g.PlayfabOb->activeSelf());
    // The game stands still behind the screen.
    h->advance(5);
    EXPECT_EQ(g.Total_BeatCnt, reached);
}
