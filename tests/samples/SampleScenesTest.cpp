// The sample ranking screen and the quick-start login, driven as a player would, against the
// embedded ranking store of the harness (and, for the quick start, a ranking service too).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "SaveKeys.h"
#include "ServerProcess.h"
#include "backend/RankingStore.h"
#include "engine/Http.h"
#include "engine/ServiceSettings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "online/PlayFabLogin.h"
#include "online/RankingView.h"
#include "online/SampleRanking.h"
#include "platform/backend/RankingBackend.h"
#include "platform/http/CurlHttp.h"
#include "support/Harness.h"

using namespace engine;
using mezlib::Services::SampleRanking;
namespace fs = std::filesystem;

namespace {

// These tests open the sample scenes in a harness, type and click by node path, and check the
// result three ways: texts on screen, log lines, and the ranking database opened separately. The
// device identity links the two sides, since the game and the helper me() both log in with it and
// reach the same player. The quick-start tests also swap the backend, through the environment and
// reloaded settings, and must undo that because both outlive a single test.
constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";
constexpr const char* kSong = "FVWDBTN8NK";  // an endless song's board

class SampleScenes : public ::testing::Test {
protected:
    // Held by pointer so that a test can destroy the harness early; LogsInThroughTheRankingService
    // has to do so before its HTTP client and server go away.
    std::unique_ptr<harness::Harness> h = std::make_unique<harness::Harness>();

    void SetUp() override {
        // This install's device identity, known to the test.
        std::ofstream(h->dataDir() / "device-id") << kDevice << "\n";
    }

    // Each call opens the database file afresh, so a test sees what the running game has written
    // and can add rows beside it.
    ranking::SqliteRankingStore store() {
        return ranking::SqliteRankingStore((h->dataDir() / "ranking.db").string());
    }
    // The last argument allows creation, so this also works before any scene has logged in. The
    // game then logs in to the player made here.
    std::string me() {
        auto s = store().loginWithDevice(kDevice, "Test", true);
        return s.value.playerId;
    }
    // This player's value on a board, or -1 when the board has none.
    int myValue(const std::string& board) {
        const std::string id = me();
        for (const auto& e : store().leaderboard(board, 0, 100).value)
            if (e.playerId == id) return e.value;
        // A stored score of -1 would look the same as no entry, so the tests store other values.
        return -1;
    }
    // A failed ASSERT in here ends only this helper; the calling test still goes on.
    void addPlayer(const std::string& device, const std::string& name, const std::string& board, int value) {
        auto st = store();
        auto s = st.loginWithDevice(device, "Other", true);
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE(st.setDisplayName(s.value.playerId, name).ok());
        ASSERT_TRUE(st.setStatistics(s.value.playerId, {{board, value}}).ok());
    }
    // Counts lines equal to the whole text, so a longer line that merely contains it does not add
    // to the result.
    int logCount(const std::string& text) {
        int n = 0;
        for (const auto& l : h->log())
            if (l.text == text) ++n;
        return n;
    }
    SampleRanking* sample() { return h->world().findObjectOfType<SampleRanking>(true); }

    void openSample() {
        h->open("SampleRanking");
        // The object may not exist in the first frames, so the null check comes before the state
        // is read. The wait gives up after 5 and fails.
        ASSERT_TRUE(
            h->runUntil([&] { return sample() && sample()->state == SampleRanking::State::Idle; }, 5));
        h->frames(10);
    }
};

TEST_F(SampleScenes, AfterLoginShowsThePlayerAndListsEveryBoardOnce) {
    addPlayer("other-device-1", "Aster", "SampleBoardA", 900);
    addPlayer("other-device-2", "Brio", "SampleBoardA", 1200);
    h->open("SampleRanking");
    // Read before any further frame runs, while the login is still pending.
    EXPECT_EQ(h->text("HeaderID"), "ログイン中…");
    ASSERT_TRUE(h->runUntil([&] { return sample()->state == SampleRanking::State::Idle; }, 5));
    // The login stays complete frame after frame; the step must not run again.
    h->frames(120);

    EXPECT_EQ(h->text("HeaderID"), me() + "\n(" + kDevice + ")");
    EXPECT_EQ(h->text("DisplayName"), "<no name>");
    // Aster was added first but has 900 against 1200, so the list is ordered by score and not by
    // entry.
    EXPECT_EQ(h->text("BoardA/List/Viewport/Content/RankingText"), "1位 Brio 1200\n2位 Aster 900\n");
    EXPECT_EQ(h->text("BoardB/List/Viewport/Content/RankingText"), "");
    // Both boards once; the view once as the login completes and once after the test score.
    EXPECT_EQ(logCount("PlayFabRanking.GetRankingData() success!"), 2 + 2);
    EXPECT_EQ(logCount("PlayFabRanking.SendPlayScore() success!"), 1);
    EXPECT_EQ(h->text("MyScore"), "テストスコア 3000");
    // The test score went to the view's own board, and the view shows it.
    EXPECT_EQ(myValue("SampleRankingView"), 3000);
    auto* view = h->world().findObjectOfType<mezlib::Services::UI::RankingView>(true);
    ASSERT_TRUE(view && view->rankingDataList && !view->rankingDataList->empty());
    EXPECT_EQ((*view->rankingDataList)[0]->txtScore->text, "3000 小節");
    // Only this player has a score on the view's board, so the second row exists but stays blank.
    EXPECT_EQ((*view->rankingDataList)[1]->txtScore->text, "");
    // The rows stand one under the other, each a row's height below the one before.
    for (size_t i = 0; i < view->rankingDataList->size(); ++i) {
        auto* rt = (*view->rankingDataList)[i]->gameObject()->GetComponent<ui::RectTransform>();
        ASSERT_NE(rt, nullptr);
        // Row 0 sits at 0, row 1 one height below and row 2 two heights below; the sign is
        // negative because y grows upwards.
        EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -rt->sizeDelta.y * static_cast<float>(i));
    }
}

TEST_F(SampleScenes, TypedScoresAreSentOnlyWhenTheyAreWholeNumbers) {
    // The player's real score on a song must survive whatever is done here.
    ASSERT_TRUE(store().setStatistics(me(), {{kSong, 42}}).ok());
    openSample();
    struct Case {
        const char* typed;
        bool sent;
        int stored;
    };
    // The cases run in order on one board, and `stored` is the value left after each. The first
    // four expect -1, no entry yet; the last, refused, still finds the -7 sent just before it. "
    // 250 " shows that surrounding spaces are accepted, and "99999999999" does not fit a 32-bit
    // int.
    const Case cases[] = {
        {"12a", false, -1},   {"", false, -1},  {"1.5", false, -1}, {"99999999999", false, -1},
        {" 250 ", true, 250}, {"-7", true, -7}, {"12a", false, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        // Without this the counts below would include sends and refusals from earlier cases.
        Debug::clearCaptured();
        ASSERT_TRUE(h->type("BoardA/ScoreInput", c.typed, false));
        ASSERT_TRUE(h->click("BoardA/SendButton"));
        h->frames(10);
        // A new score replaces the old one even when it is lower: after 250, sending -7 leaves -7.
        EXPECT_EQ(myValue("SampleBoardA"), c.stored);
        if (c.sent) {
            // One press of the button, one send (the field losing its focus sends nothing).
            EXPECT_EQ(logCount("PlayFabRanking.SendPlayScore() success!"), 1);
            EXPECT_EQ(h->text("BoardA/Message"), "");
            EXPECT_NE(h->text("BoardA/List/Viewport/Content/RankingText")
                          .find("1位 <no name> " + std::to_string(c.stored) + "\n"),
                      std::string::npos);
        } else {
            EXPECT_EQ(h->text("BoardA/Message"), "スコアは整数で入力してください");
            // A refusal logs one of two reasons. Adding both counts accepts either, but a press
            // handled twice would give 2 and fail.
            EXPECT_EQ(logCount(std::string("the score \"") + c.typed + "\" is not a whole number") +
                          logCount(std::string("the score \"") + c.typed + "\" is out of range"),
                      1);
            EXPECT_FALSE(h->logged("PlayFabRanking.SendPlayScore() success!"));
        }
    }
    // All typing was on board A, so board B must have no entry and the song score saved at the
    // start must still be 42.
    EXPECT_EQ(myValue("SampleBoardB"), -1);
    EXPECT_EQ(myValue(kSong), 42);
}

TEST_F(SampleScenes, RefusalIsToldInEnglishToo) {
    // The language is saved before the scene opens, so the texts are built in English from the
    // start.
    SaveKeys::save(SaveKeys::LangNum, 1);
    openSample();
    EXPECT_EQ(h->text("MyScore"), "Test score 3000");
    ASSERT_TRUE(h->type("BoardB/ScoreInput", "12a"));
    ASSERT_TRUE(h->click("BoardB/SendButton"));
    h->frames(5);
    EXPECT_EQ(h->text("BoardB/Message"), "Type the score as a whole number.");
    EXPECT_EQ(myValue("SampleBoardB"), -1);
}

TEST_F(SampleScenes, NameEditRefusesAnEmptyNameAndSendsAnother) {
    openSample();
    // findPath gives null for a hidden node, so the same call tests both that the edit is closed
    // and that it is open.
    EXPECT_EQ(h->findPath("NameEdit"), nullptr);  // hidden until asked for
    ASSERT_TRUE(h->click("EditButton"));
    ASSERT_NE(h->findPath("NameEdit"), nullptr);
    EXPECT_EQ(h->findPath("NameInput")->GetComponent<ui::InputField>()->text(), "<no name>");

    ASSERT_TRUE(h->type("NameInput", "", false));
    ASSERT_TRUE(h->click("NameSendButton"));
    h->frames(5);
    EXPECT_TRUE(h->logged("1文字以上入力してください"));
    EXPECT_EQ(h->text("NameMessage"), "1文字以上入力してください");
    // After a refusal the edit stays open, so the player can correct the name.
    EXPECT_NE(h->findPath("NameEdit"), nullptr);
    EXPECT_FALSE(h->logged("PlayFabPlayer.SetName() success!"));

    ASSERT_TRUE(h->type("NameInput", "Mirelle", false));
    ASSERT_TRUE(h->click("NameSendButton"));
    EXPECT_EQ(h->findPath("NameEdit"), nullptr);  // closed at once, before the answer
    h->frames(5);
    EXPECT_EQ(h->text("DisplayName"), "Mirelle");
    EXPECT_EQ(h->text("NameMessage"), "");
    // Read from the database, which shows that the name was stored and not merely put on the
    // screen.
    EXPECT_EQ(store().profile(me(), me()).value.displayName.value_or(""), "Mirelle");
}

TEST_F(SampleScenes, FailedLoginIsToldAndNothingIsAsked) {
    // With no backend the login cannot succeed, so the scene must stay in its Login state and
    // never go on to the ranking calls.
    h->useBackend(nullptr);
    h->open("SampleRanking");
    h->frames(30);
    EXPECT_EQ(sample()->state, SampleRanking::State::Login);
    EXPECT_EQ(h->text("HeaderID"), "読み込み失敗");
    EXPECT_EQ(h->text("BoardA/List/Viewport/Content/RankingText"), "");
    EXPECT_FALSE(h->logged("PlayFabRanking"));
}

// ---- the quick start ------------------------------------------------------------------------

class QuickStart : public SampleScenes {
protected:
    // Environment variables belong to the whole process and would reach later tests. The reload
    // comes last so that the settings drop the removed values too.
    void TearDown() override {
        unsetenv("GYRELUNE_BACKEND_TITLE");
        unsetenv("GYRELUNE_BACKEND_URL");
        ServiceSettings::reload();
    }
    // The backend client the settings ask for, made after they are set.
    void useTitle(const char* title) {
        // Null removes the variable while "" sets it to an empty text; the test below needs both,
        // as two ways of having no title.
        if (title)
            setenv("GYRELUNE_BACKEND_TITLE", title, 1);
        else
            unsetenv("GYRELUNE_BACKEND_TITLE");
        // The settings have to be read again before the backend is made, or it would still work
        // with the previous title.
        ServiceSettings::reload();
        h->useBackend(
            std::make_unique<platform::RankingBackend>(platform::embeddedTransport(h->dataDir().string())));
    }
};

TEST_F(QuickStart, FillsAnEmptyTitleAndKeepsAFilledOne) {
    struct Case {
        const char* setting;
        const char* used;
    };
    for (const Case c :
         {Case{nullptr, "GyreluneSample"}, Case{"", "GyreluneSample"}, Case{"Lurvane", "Lurvane"}}) {
        // The first case has a null setting, which cannot be used as trace text.
        SCOPED_TRACE(c.setting ? c.setting : "(unset)");
        useTitle(c.setting);
        Debug::clearCaptured();
        h->open("QuickStart");
        h->frames(5);
        // The title is checked on the backend and on the screen, because the scene has to fill it
        // in for both.
        EXPECT_EQ(h->backend()->title(), c.used);
        EXPECT_EQ(h->text("Title"), c.used);
        EXPECT_EQ(logCount("Congratulations, you made your first successful API call!"), 1);
    }
    EXPECT_EQ(h->text("LoginId"), "WelcomeAboardSample");
}

TEST_F(QuickStart, CustomIdPlayerIsNotTheDevicePlayer) {
    h->open("QuickStart");
    h->frames(5);
    ASSERT_TRUE(h->logged("Congratulations, you made your first successful API call!"));
    auto st = store();
    // Creation is off here, so this succeeds only if the scene has already made the player under
    // that custom id.
    auto custom = st.loginWithCustomId("WelcomeAboardSample", false);
    ASSERT_TRUE(custom.ok()) << custom.error.report();
    EXPECT_FALSE(custom.value.newlyCreated);
    // The same text as a device identity is another player, and a custom id that was never used
    // is not created unless asked.
    EXPECT_NE(st.loginWithDevice("WelcomeAboardSample", "Test", true).value.playerId, custom.value.playerId);
    EXPECT_NE(st.loginWithCustomId(kDevice, true).value.playerId, me());
    EXPECT_EQ(st.loginWithCustomId("never-used", false).error.code, ranking::ErrorCode::AccountNotFound);
    // An empty id is refused even though creation is allowed.
    EXPECT_EQ(st.loginWithCustomId("", true).error.code, ranking::ErrorCode::InvalidParams);
}

TEST_F(QuickStart, FailureIsLoggedWithTheBackendsReport) {
    h->useBackend(nullptr);
    h->open("QuickStart");
    h->frames(5);
    const auto log = h->log();
    // Gives the index of the first line with exactly this text, or -1, so the lines after it can
    // be checked by position.
    auto at = [&](const std::string& text) {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].text == text) return static_cast<int>(i);
        return -1;
    };
    const int warn = at("Something went wrong with your first API call.  :(");
    ASSERT_GE(warn, 0);
    EXPECT_EQ(log[warn].level, LogLevel::Warning);
    // Guards the reads of the two following lines. The cast is sound because the check above has
    // ruled out -1.
    ASSERT_LT(static_cast<size_t>(warn + 2), log.size());
    EXPECT_EQ(log[warn + 1].text, "Here's some debug information:");
    EXPECT_EQ(log[warn + 1].level, LogLevel::Error);
    EXPECT_EQ(log[warn + 2].text, "ConnectionError (2): no game backend");
    EXPECT_FALSE(h->logged("Congratulations, you made your first successful API call!"));
}

TEST_F(QuickStart, LogsInThroughTheRankingService) {
    // The random suffix keeps runs at the same time out of each other's directory.
    const fs::path dir =
        fs::temp_directory_path() / ("gyrelune-quick-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    {
        // The inner block ends the server before the directory that holds its database is removed.
        ServerProcess server((dir / "ranking.db").string());
        ASSERT_GT(server.port(), 0);
        platform::CurlHttp http;
        // Only a pointer is installed, so `http` has to stay alive until the install is cleared
        // below.
        HttpClient::install(&http);
        setenv("GYRELUNE_BACKEND_URL", server.url().c_str(), 1);
        ServiceSettings::reload();
        h->useBackend(platform::makeGameBackend());
        h->open("QuickStart");
        // The answer comes over the network: ten seconds of real time at most.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!h->logged("Congratulations, you made your first successful API call!") &&
               std::chrono::steady_clock::now() < until)
            h->frame();
        EXPECT_TRUE(h->logged("Congratulations, you made your first successful API call!"));
        // The order matters: the harness and its backend go first, then the client is uninstalled,
        // and only then do `http` and the server leave scope.
        h.reset();
        HttpClient::install(nullptr);
        // This opens the server's own database, not the one in the harness data directory, so
        // finding the player proves that the login went through the service.
        ranking::SqliteRankingStore served((dir / "ranking.db").string());
        EXPECT_TRUE(served.loginWithCustomId("WelcomeAboardSample", false).ok());
    }
    fs::remove_all(dir);
}

}  // namespace
