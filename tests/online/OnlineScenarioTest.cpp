// The ranking at the end screens, with the embedded backend: login, the three leaderboard steps,
// the rank lines, the board, and what happens when something fails or the player retries.
#include "OnlineFixture.h"
#include "engine/GameBackend.h"
#include "online/PlayFabIdView.h"

using namespace engine;
using namespace mezlib::Services;
using namespace mezlib::Services::UI;

// The other players must be in the file before the run ends, because the rank, the player count
// and the rows are all worked out from what the board holds then.
TEST_F(OnlineTest, EndlessGameOverShowsRankTopShareAndTheBoardWithThePlayer) {
    SaveKeys::save(SaveKeys::UserName, std::string("Tester"));
    addPlayer("other-1", "Rival<b>", kEndless, 1000);
    // A score of 0 still ranks above the -1 that is written for the player as a probe. The probe
    // therefore comes last, and its rank, 3, equals the number of players.
    addPlayer("other-2", "Newcomer", kEndless, 0);
    endlessGameOver();
    const int measures = gc().High_Total_BeatCnt;
    // The player has to land strictly between 1000 and 0 for the second place expected below, so a
    // run of no measures would make the test meaningless.
    ASSERT_GT(measures, 0);
    EXPECT_EQ(loadingLine(), "ランキング読み込み中…");
    // The board and the rank line come from separate answers, so the wait covers both.
    ASSERT_TRUE(h->runUntil([&] { return boardShown() && rankLine() != ""; }, 8));
    h->advance(0.5);

    EXPECT_EQ(gc().TotalPlayerCount, 3) << "the -1 probe counted the players";
    EXPECT_EQ(rankLine(), "あなたは現在…2位");
    // Rank 2 of 3 players: 2 / 3 = 66.67%.
    EXPECT_EQ(topLine(), "上位66.67%のプレイヤーです。");
    EXPECT_FALSE(gc().ランキング読み込み中->activeSelf());
    EXPECT_EQ(rows(),
              (std::vector<std::vector<std::string>>{{"1", "Rival<b>", "1000 小節"},
                                                     {"2", "Tester", std::to_string(measures) + " 小節"},
                                                     {"3", "Newcomer", "0 小節"}}));
    // Names are drawn as typed, never as markup.
    for (auto& r : *view()->rankingDataList) EXPECT_FALSE(r->txtDisplayName->richText);
    EXPECT_EQ(view()->txtInputDisplayName->text(), "Tester");
    EXPECT_TRUE(view()->IsRankInWithHighScore()) << "the player's row shows the score just sent";
    EXPECT_EQ(PlayFabPlayerData::Instance().DisplayName(), "Tester");
    EXPECT_TRUE(h->logged("PlayFabLogin success!! PlayerID = "));
    EXPECT_TRUE(h->logged("GetPlayerProfile success!!"));
    EXPECT_TRUE(h->logged("PlayFabPlayer.SetName() success!"));
    // The best stays on the board after the probe.
    auto stored = storedBoard(kEndless);
    // The board is sorted from the highest value down, so the player sits at index 1, between 1000
    // and 0. Finding the measures there shows that the probe's -1 was overwritten.
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1].value, measures);
}

TEST_F(OnlineTest, AccuracyResultRanksTheBestAccuracyInEnglish) {
    SaveKeys::save(SaveKeys::LangNum, 1);
    SaveKeys::save(SaveKeys::UserName, std::string("Ace"));
    // Accuracy is stored in hundredths of a percent, so 9500 appears in the row as 95.00%.
    addPlayer("other", "Steady", kAccuracy, 9500);
    openSong(11);
    harness::Autoplay player(*h);
    ASSERT_TRUE(player.runUntil([&] { return gc().GameOverOb->activeSelf(); }, 24 * 3 + 5, 1.0f / 120));
    // A flawless run is a precondition: 10000 beats the 9500 above, which gives rank 1 and, with
    // two players, 1 / 2 = 50.00%.
    ASSERT_EQ(gc().now_accuracy, 10000);
    ASSERT_TRUE(h->runUntil([&] { return boardShown() && rankLine() != ""; }, 8));
    EXPECT_EQ(rankLine(), "Your Rank: 1");
    EXPECT_EQ(topLine(), "You are a top 50.00% player.");
    EXPECT_EQ(rows(),
              (std::vector<std::vector<std::string>>{{"1", "Ace", "100.00%"}, {"2", "Steady", "95.00%"}}));
    // The view's own score field carries the raw number, unlike the row, where the same value
    // reads 100.00%.
    EXPECT_EQ(view()->txtScore->text, "10000");
}

TEST_F(OnlineTest, FailedLoginShowsTheLoadingFailureAndNoBoard) {
    h->useBackend(nullptr);  // nothing answers but with errors
    endlessGameOver();
    ASSERT_TRUE(h->runUntil([&] { return loadingLine() == "読み込み失敗"; }, 2));
    // Five more seconds pass after the failure is shown, so a hand-off that merely came late would
    // be caught by the checks below.
    h->advance(5);
    EXPECT_TRUE(login()->HasError());
    EXPECT_FALSE(login()->IsLoadComplete());
    EXPECT_EQ(login()->LastError()->name, "ConnectionError");
    EXPECT_FALSE(view()->gameObject()->activeSelf()) << "the hand-off never starts";
    EXPECT_EQ(rankLine(), "");
    EXPECT_TRUE(h->logged("PlayFabLogin failed!"));
}

TEST_F(OnlineTest, FailedProfileOrBoardLoadsAreShownNotLeftLoading) {
    {
        SCOPED_TRACE("profile");
        // Only requests whose path is exactly "/profile" get an error. Everything else goes on to
        // the embedded store, so the login itself is answered and the failure comes one step
        // later.
        h->useBackend(std::make_unique<platform::RankingBackend>(std::make_unique<FailingPaths>(
            platform::embeddedTransport(h->dataDir().string()), std::vector<std::string>{"/profile"})));
        endlessGameOver();
        ASSERT_TRUE(h->runUntil([&] { return loadingLine() == "読み込み失敗"; }, 2));
        EXPECT_TRUE(h->logged("GetPlayerProfile failed!"));
        EXPECT_TRUE(login()->HasError());
    }
    // The first half ends with a login error, while the second needs a login that works. The name
    // and the backend are set again after the restart, before the song opens.
    restart();
    {
        SCOPED_TRACE("board");
        SaveKeys::save(SaveKeys::UserName, std::string("Tester"));
        h->useBackend(std::make_unique<platform::RankingBackend>(std::make_unique<FailingPaths>(
            platform::embeddedTransport(h->dataDir().string()), std::vector<std::string>{"/leaderboard"})));
        endlessGameOver();
        // The view becomes active only after the login has come through, so reaching this point
        // shows that just the board request is failing.
        ASSERT_TRUE(h->runUntil([&] { return view()->gameObject()->activeSelf(); }, 8));
        h->advance(1);
        EXPECT_EQ(view()->state, State::Load) << "a failed board load stays in Load";
        EXPECT_EQ(view()->txtStatus->text, "ランキングを読み込めませんでした");
        EXPECT_TRUE(rows().empty());
        // The rank does not depend on "/leaderboard", the one path that fails here. The player is
        // alone on the board and so ranks first.
        EXPECT_EQ(rankLine(), "あなたは現在…1位") << "the player's own rank still arrives";
    }
}

// An install that has not played yet, whose user name another player took first (here in
// another case): the notice stays through every board answer, the player's row shows the user
// name, and the notice leads to the user-name scene.
TEST_F(OnlineTest, ATakenNameStaysToldAfterTheBoardLoadsAndLeadsToTheNameScene) {
    SaveKeys::save(SaveKeys::UserName, std::string("Rival"));
    addPlayer("other", "RIVAL", kEndless, 5);
    endlessGameOver();
    ASSERT_TRUE(h->runUntil([&] { return boardShown() && rankLine() != ""; }, 8));
    h->advance(3);  // every answer of the hand-off is in, the board loaded again after the name

    GameObject* notice = view()->goNameNotice.get();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->activeInHierarchy());
    EXPECT_EQ(view()->txtNameNotice->text,
              "この名前は他のプレイヤーが使っています。\nランキング用に別の名前を選んでください。");
    EXPECT_TRUE(h->logged("重複する名前が存在しそうです"));
    EXPECT_TRUE(h->logged("NameNotAvailable"));
    EXPECT_NE(PlayFabPlayerData::Instance().DisplayName(), "Rival");
    const int measures = gc().High_Total_BeatCnt;
    EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{"1", "Rival", std::to_string(measures) + " 小節"},
                                                            {"2", "RIVAL", "5 小節"}}))
        << "the player's own row carries the user name, never <no name>";
    EXPECT_EQ(view()->txtInputDisplayName->text(), "Rival");

    ASSERT_TRUE(h->click("ChangeNameButton"));
    h->frames(2);
    EXPECT_EQ(SceneManager::activeScene(), "UserName");
    EXPECT_EQ(h->text("NameInput"), "Rival");
}

TEST_F(OnlineTest, ANameTheServiceRefusesIsToldInEnglishAndTheNoticeCloses) {
    SaveKeys::save(SaveKeys::LangNum, 1);
    SaveKeys::save(SaveKeys::UserName, std::string("\u202e" "Rival"));  // an edited save
    endlessGameOver();
    ASSERT_TRUE(h->runUntil([&] { return boardShown() && rankLine() != ""; }, 8));
    h->advance(3);
    ASSERT_TRUE(view()->goNameNotice->activeInHierarchy());
    EXPECT_EQ(view()->txtNameNotice->text, "This name can't be used in the ranking.\nChoose another one.");
    ASSERT_TRUE(h->click("CloseNameNoticeButton"));
    EXPECT_FALSE(view()->goNameNotice->activeSelf());
    EXPECT_EQ(SceneManager::activeScene(), "Game");
}

TEST_F(OnlineTest, ASecondRunIsAlreadyLoggedInAndItsViewLoadsInItsFirstFrame) {
    SaveKeys::save(SaveKeys::UserName, std::string("Tester"));
    endlessGameOver();
    ASSERT_TRUE(h->runUntil([&] { return boardShown(); }, 8));
    // A copy of the id, to be compared after the scene has been replaced and the second run has
    // finished.
    const std::string id = *PlayFabPlayerData::Instance().PlayerID();

    gc().retry();
    h->frame();
    ASSERT_TRUE(PlayFabPlayerData::IsAlreadyLogin()) << "the record outlives the scene";
    EXPECT_FALSE(view()->gameObject()->activeSelf());
    ASSERT_TRUE(h->runUntil([&] { return gc().GameOverOb->activeSelf(); }, 600, 1.0f / 30));
    // The view wakes at step 3 and goes from Login to Load in its very first frame.
    ASSERT_TRUE(h->runUntil([&] { return view()->gameObject()->activeSelf(); }, 8));
    // The view has been activated but has not had its own update yet. The login record is already
    // there, so one frame is enough to leave Login.
    EXPECT_EQ(view()->state, State::Login);
    h->frame();
    EXPECT_EQ(view()->state, State::Load);
    ASSERT_TRUE(h->runUntil([&] { return boardShown(); }, 2));
    EXPECT_EQ(*PlayFabPlayerData::Instance().PlayerID(), id) << "the same device is the same player";
    // One entry after two runs: the second run did not create another player.
    EXPECT_EQ(storedBoard(kEndless).size(), 1u);
}

TEST_F(OnlineTest, ARetryWithinTwoSecondsKeepsTheBestOnTheBoard) {
    endlessGameOver();
    // Read before the retry, because gc() belongs to the new scene afterwards.
    const int best = gc().High_Total_BeatCnt;
    // The login has answered and step 1 has written -1.
    ASSERT_TRUE(h->runUntil([&] { return login()->IsLoadComplete(); }, 2));
    h->frame();
    // The precondition of the test: the retry has to come while the probe's -1 stands in place of
    // the best. Three frames after it, the best must be back.
    ASSERT_EQ(storedBoard(kEndless).at(0).value, -1);
    gc().retry();
    h->frames(3);
    auto stored = storedBoard(kEndless);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].value, best);
}

TEST_F(OnlineTest, ARankAnswerForAnEarlierRunNeverReachesTheNextOne) {
    endlessGameOver();
    ASSERT_TRUE(h->runUntil([&] { return login()->IsLoadComplete(); }, 2));
    h->frame();
    // The old run asks for its rank (the -1 probe's count is on its way) and the scene is
    // replaced before the answer is delivered.
    view()->GetPlayerRank();
    World::get().loadScene("Game");
    // Forces the replacement now. Left to a later frame, the answer could still find the old
    // scene.
    World::get().flushSceneLoad();
    h->frames(3);
    // The log line proves that the answer did arrive, so the untouched values below are not due to
    // a missing answer. Had it been applied, the count would be 1.
    EXPECT_TRUE(h->logged("Player Rank: 1, Score: -1"));
    EXPECT_EQ(gc().TotalPlayerCount, 0);
    EXPECT_EQ(rankLine(), "");
    EXPECT_GT(storedBoard(kEndless).at(0).value, -1) << "and the probe's -1 did not stay";
}

TEST_F(OnlineTest, AViewWaitsForTheLoginAndTheIdViewShowsThePlayer) {
    endlessGameOver();
    // An id view woken while the login is still on its way.
    GameObject* o = World::get().create("IdView");
    o->SetActive(false);  // filled in first, as a scene would, then woken
    auto* text = o->AddComponent<ui::Text>();
    auto* idView = o->AddComponent<PlayFabIdView>();
    // {0} is replaced by the player id once the view has loaded. Both fields are set before
    // activation because the loading text is written as soon as the object wakes.
    idView->formatViewId = "ID: {0}";
    idView->txtPlayFabId = text;
    o->SetActive(true);
    EXPECT_EQ(text->text, "Now Loading...");
    h->frame();
    // One frame must not be enough for the login to finish, otherwise the waiting state checked
    // next would never be seen.
    ASSERT_FALSE(PlayFabPlayerData::IsAlreadyLogin());
    EXPECT_EQ(idView->state, State::Login);
    EXPECT_EQ(text->text, "Now Loading...");
    // The profile arrives before the frame's updates: the view loads and idles in that frame.
    ASSERT_TRUE(h->runUntil([&] { return PlayFabPlayerData::IsAlreadyLogin(); }, 2));
    EXPECT_EQ(idView->state, State::Idle);
    EXPECT_EQ(text->text, "ID: " + *PlayFabPlayerData::Instance().PlayerID());
    // Idle is where the view stays: further frames do not send it back to loading.
    h->frames(3);
    EXPECT_EQ(idView->state, State::Idle);
}
