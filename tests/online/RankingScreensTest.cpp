// Pictures of the ranking view on the game-over screen of an endless song and on the accuracy
// result, in both languages, with other players on the board (a real window: run under
// xvfb-run). They are written to screens/ under the build directory.
#include <gtest/gtest.h>

#include <memory>

#include "OnlineFixture.h"
#include "platform/sdl/SdlBackend.h"
#include "support/Screens.h"

using namespace engine;

namespace {

// Each test takes one picture per language. prepare() starts a fresh world and fills its save and
// board, the test plays to the game over, and waitForBoard() holds the shot until the ranking has
// arrived. One window serves both languages, while the harness is replaced between them.
class RankingScreens : public OnlineTest {
protected:
    std::unique_ptr<platform::SdlBackend> backend;

    void SetUp() override {
        OnlineTest::SetUp();
        std::string problem;
        backend = harness::openWindow(problem);
        // Without a window the test is skipped with the reason; TearDown still runs.
        if (!backend) GTEST_SKIP() << problem;
    }
    void TearDown() override {
        backend.reset();
        OnlineTest::TearDown();
    }

    void prepare(int lang, const std::string& song, std::initializer_list<int> others) {
        // The second language must not find the first one's players and save, so this comes before
        // every write below. The new harness also needs the window's size again.
        restart();
        h->setScreenSize(backend->pixelSize());
        SaveKeys::save(SaveKeys::LangNum, lang);
        SaveKeys::save(SaveKeys::UserName, std::string(lang == 0 ? "ポリリズム好き" : "PolyFan"));
        const char* names[] = {"Qorvan",   "三拍子の人", "Drummelt", "5against4",
                               "ねこ好き", "Mezzo",      "hemiola"};
        int i = 0;
        for (int v : others) {
            // The number makes each score a player of its own: a device that logs in again is the
            // same player.
            addPlayer("other-" + std::to_string(i), names[i % 7], song, v);
            ++i;
        }
    }
    void waitForBoard() {
        // The rows and the rank line come from separate answers, so one can be there without the
        // other.
        ASSERT_TRUE(h->runUntil([&] { return boardShown() && rankLine() != ""; }, 8));
        h->frames(20);
    }
};

TEST_F(RankingScreens, GameOverOfAnEndlessSongInBothLanguages) {
    for (int lang : {0, 1}) {
        prepare(lang, kEndless, {412, 260, 188, 97, 41, 12, 3});
        SaveKeys::save(SaveKeys::SavedStage, std::string(kEndless), 20);
        openSong(1, false);
        ASSERT_TRUE(h->runUntil([&] { return gc().GameOverOb->activeSelf(); }, 300));
        waitForBoard();
        harness::shot(*backend, lang == 0 ? "ranking_game_over_ja" : "ranking_game_over_en");
    }
}

TEST_F(RankingScreens, AccuracyResultInBothLanguages) {
    for (int lang : {0, 1}) {
        prepare(lang, kAccuracy, {9980, 9712, 9150, 8033});
        openSong(11);
        harness::Autoplay player(*h);
        // Without a miss the accuracy is 10000, above the best rival's 9980, so the player stands
        // first of five.
        ASSERT_TRUE(player.runUntil([&] { return gc().GameOverOb->activeSelf(); }, 24 * 3 + 5, 1.0f / 120));
        waitForBoard();
        harness::shot(*backend, lang == 0 ? "ranking_accuracy_ja" : "ranking_accuracy_en");
    }
}

TEST_F(RankingScreens, TakenNameNoticeInBothLanguages) {
    for (int lang : {0, 1}) {
        prepare(lang, kEndless, {412, 260, 188, 97, 41, 12, 3});
        // The English names differ only in case, which still counts as taken.
        addPlayer("taker", lang == 0 ? "ポリリズム好き" : "polyfan", kEndless, 150);
        openSong(1);
        ASSERT_TRUE(h->runUntil([&] { return gc().GameOverOb->activeSelf(); }, 300));
        waitForBoard();
        h->advance(3);
        ASSERT_TRUE(view()->goNameNotice->activeInHierarchy());
        harness::shot(*backend, lang == 0 ? "ranking_name_taken_ja" : "ranking_name_taken_en");
    }
}

}  // namespace
