// What a client of the ranking service may write, and how often: the service's boards held to
// the game's catalogue, the values each board takes, and the rates of logins, new accounts and
// writes, through the protocol as the service serves it.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <random>

#include "SongCatalogue.h"
#include "backend/Limits.h"
#include "backend/Protocol.h"
#include "backend/RankingStore.h"

using namespace ranking;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

std::vector<std::pair<std::string, int>> ids(const std::vector<Entry>& es) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& e : es) out.emplace_back(e.playerId, e.value);
    return out;
}

TEST(ServiceBoards, AreTheCataloguesSongsWithTheirTemposAndRanking) {
    SongCatalogue catalogue;
    catalogue.buildCatalogue(false);
    ASSERT_EQ(catalogue.SongList.size(), std::size(kSongBoards));
    for (size_t i = 0; i < catalogue.SongList.size(); ++i) {
        const SongDate& song = *catalogue.SongList[i];
        SCOPED_TRACE(song.ID);
        EXPECT_EQ(kSongBoards[i].id, song.ID);
        EXPECT_EQ(kSongBoards[i].tempo, song.BPM);
        EXPECT_EQ(kSongBoards[i].accuracy, song.is精度ランキング);
    }
    // The fastest song counts a measure every two seconds: a year of it.
    EXPECT_EQ(measureBound(120), 15778801);
}

class ServiceLimitsTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("gyrelune-limits-" + std::to_string(std::random_device{}()));
    std::unique_ptr<SqliteRankingStore> store;

    void SetUp() override {
        fs::create_directories(dir);
        store = std::make_unique<SqliteRankingStore>((dir / "ranking.db").string());
        ASSERT_TRUE(store->ok()) << store->openError();
    }
    void TearDown() override {
        store.reset();
        fs::remove_all(dir);
    }

    protocol::Reply call(ServiceLimits& limits, const protocol::Request& r, const std::string& ticket = "",
                         const std::string& address = "192.0.2.1") {
        return protocol::handle(*store, limits, address, r.path, ticket, r.body);
    }
    Result<Session> login(ServiceLimits& limits, const std::string& device, bool create = true,
                          const std::string& address = "192.0.2.1") {
        return protocol::readLogin(
            call(limits, protocol::loginRequest(device, "Desk", create), "", address).body);
    }
    std::vector<Entry> board(const std::string& name) {
        const Session reader =
            protocol::readLogin(protocol::handle(*store, "/login/device", "",
                                                 protocol::loginRequest("reader", "Desk", true).body)
                                    .body)
                .value;
        return protocol::readEntries(protocol::handle(*store, "/leaderboard", reader.ticket,
                                                      protocol::leaderboardRequest(name, 0, 10).body)
                                         .body)
            .value;
    }
};

TEST_F(ServiceLimitsTest, WritesGoOnlyToTheGamesBoardsWithValuesTheGameCanReach) {
    ServiceLimits limits(RateLimits{1000, 1000, 1000});
    const Session s = login(limits, "player").value;
    const int bound120 = measureBound(120), bound60 = measureBound(60);
    struct Case {
        const char* board;
        int value;
        bool taken;
    };
    const Case cases[] = {
        {"RUBEEMZ9CW", -1, true},        {"RUBEEMZ9CW", 0, true},
        {"RUBEEMZ9CW", 10000, true},     {"RUBEEMZ9CW", 10001, false},
        {"RUBEEMZ9CW", -2, false},       {"RUBEEMZ9CW", INT_MAX, false},
        {"7YCF9LGYYR", bound120, true},  {"7YCF9LGYYR", bound120 + 1, false},
        {"CG3HMQAVHL", bound60, true},   {"CG3HMQAVHL", bound60 + 1, false},
        {"FVWDBTN8NK", -1, true},        {"FVWDBTN8NK", 0, true},
        {"FVWDBTN8NK", INT_MIN, false},  {"FVWDBTN8NK", INT_MAX, false},
        {"fvwdbtn8nk", 5, false},        {"SONG", 5, false},
        {"FVWDBTN8NK ", 5, false},       {"SampleBoardA", INT_MAX, true},
        {"SampleBoardB", INT_MIN, true}, {"SampleRankingView", 3000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.board) + " " + std::to_string(c.value));
        const auto before = board(c.board);
        const auto reply = call(limits, protocol::statisticsRequest({{c.board, c.value}}), s.ticket);
        if (c.taken) {
            EXPECT_EQ(reply.status, 200) << reply.body;
            ASSERT_EQ(board(c.board).size(), 1u);
            EXPECT_EQ(board(c.board)[0].value, c.value);
        } else {
            EXPECT_EQ(reply.status, 400);
            EXPECT_EQ(protocol::readDone(reply.body).error.code, ErrorCode::InvalidParams);
            EXPECT_EQ(ids(board(c.board)), ids(before)) << "a refused write changes nothing";
        }
    }
    // All or nothing: one value out of range refuses the good one beside it.
    call(limits, protocol::statisticsRequest({{"HMEBZ2M6WA", 40}}), s.ticket);
    EXPECT_EQ(call(limits, protocol::statisticsRequest({{"HMEBZ2M6WA", 41}, {"RUBEEMZ9CW", 20000}}), s.ticket)
                  .status,
              400);
    EXPECT_EQ(board("HMEBZ2M6WA")[0].value, 40);
}

TEST_F(ServiceLimitsTest, LoginsAndNewAccountsAreLimitedPerAddress) {
    ServiceLimits limits(RateLimits{/*logins*/ 5, /*accounts*/ 2, /*writes*/ 60});
    ASSERT_TRUE(login(limits, "a").ok());
    ASSERT_TRUE(login(limits, "b").ok());
    // The address has made its accounts: a new one is refused and not made, an old player still
    // logs in, and another address makes its own.
    auto third = login(limits, "c");
    EXPECT_EQ(third.error.code, ErrorCode::TooManyRequests);
    EXPECT_TRUE(login(limits, "a").ok());
    EXPECT_TRUE(login(limits, "c", true, "192.0.2.2").ok());
    EXPECT_FALSE(login(limits, "c", true, "192.0.2.2").value.newlyCreated) << "c was made once, there";
    // Four logins from the first address so far, refused or not: the fifth passes, the sixth is
    // one too many.
    EXPECT_TRUE(login(limits, "b").ok());
    const auto reply = call(limits, protocol::loginRequest("a", "Desk", true));
    EXPECT_EQ(reply.status, 429);
    EXPECT_EQ(protocol::readLogin(reply.body).error.code, ErrorCode::TooManyRequests);
}

TEST_F(ServiceLimitsTest, WritesAreLimitedPerPlayerAndTheGamesOwnRunsStayWithinTheDefaults) {
    {
        ServiceLimits limits(RateLimits{60, 10, 3});
        const Session a = login(limits, "a").value, b = login(limits, "b").value;
        EXPECT_EQ(call(limits, protocol::displayNameRequest("Alice"), a.ticket).status, 200);
        EXPECT_EQ(call(limits, protocol::statisticsRequest({{"FVWDBTN8NK", 5}}), a.ticket).status, 200);
        EXPECT_EQ(call(limits, protocol::statisticsRequest({{"FVWDBTN8NK", 6}}), a.ticket).status, 200);
        const auto refused = call(limits, protocol::statisticsRequest({{"FVWDBTN8NK", 7}}), a.ticket);
        EXPECT_EQ(refused.status, 429);
        EXPECT_EQ(protocol::readDone(refused.body).error.code, ErrorCode::TooManyRequests);
        EXPECT_EQ(call(limits, protocol::displayNameRequest("Alicia"), a.ticket).status, 429);
        EXPECT_EQ(board("FVWDBTN8NK")[0].value, 6);
        EXPECT_EQ(call(limits, protocol::statisticsRequest({{"FVWDBTN8NK", 9}}), b.ticket).status, 200)
            << "another player writes on";
        // Reads are not writes.
        EXPECT_EQ(call(limits, protocol::leaderboardRequest("FVWDBTN8NK", 0, 10), a.ticket).status, 200);
    }
    // A player who ends ten runs within a minute: a login and the whole hand-off each time (the
    // probe, the best, the name), and the probe's restore when the end screen is left.
    ServiceLimits limits{RateLimits{}};
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE(run);
        auto s = login(limits, "quick-player");
        ASSERT_TRUE(s.ok()) << s.error.report();
        const std::string& t = s.value.ticket;
        EXPECT_EQ(call(limits, protocol::statisticsRequest({{"FVWDBTN8NK", -1}}), t).status, 200);
        EXPECT_EQ(call(limits, protocol::aroundPlayerRequest("FVWDBTN8NK", 1), t).status, 200);
        EXPECT_EQ(call(limits, protocol::statisticsRequest({{"FVWDBTN8NK", 30 + run}}), t).status, 200);
        EXPECT_EQ(call(limits, protocol::displayNameRequest("QuickPlayer"), t).status, 200);
        EXPECT_EQ(call(limits, protocol::aroundPlayerRequest("FVWDBTN8NK", 1), t).status, 200);
        EXPECT_EQ(call(limits, protocol::statisticsRequest({{"FVWDBTN8NK", 30 + run}}), t).status, 200);
    }
}

TEST(RateLimiter, FillsAtItsRateUpToAMinutesWorth) {
    RateLimiter r(60);
    const auto t0 = RateLimiter::Clock::now();
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(r.take("k", t0));
    EXPECT_FALSE(r.take("k", t0));
    EXPECT_TRUE(r.take("other", t0)) << "each key has its own bucket";
    EXPECT_FALSE(r.take("k", t0 + 500ms));
    EXPECT_TRUE(r.take("k", t0 + 1s));
    EXPECT_FALSE(r.take("k", t0 + 1s));
    r.refund("k", t0 + 1s);
    EXPECT_TRUE(r.take("k", t0 + 1s));
    // A long pause fills the bucket, never past its capacity.
    int taken = 0;
    while (r.take("k", t0 + 1h)) ++taken;
    EXPECT_EQ(taken, 60);
}

}  // namespace
