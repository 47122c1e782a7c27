// The ranking store behind its protocol, on SQLite and on PostgreSQL alike: each request's
// answers and errors, the rules that keep every player to their own data, last-value statistics,
// the order of ties, places and pages read from the board's counts, an old database brought up
// to date, and writers of two stores on one board at once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>
#include <random>
#include <set>
#include <thread>

#include "PostgresServer.h"
#include "backend/Protocol.h"
#include "backend/RankingStore.h"

using namespace ranking;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

enum class Kind { Sqlite, Postgres };

// One PostgreSQL server for the whole run; every test keeps its tables in a schema of its own.
PostgresServer& postgres() {
    static PostgresServer server;
    return server;
}

class StoreTest : public ::testing::TestWithParam<Kind> {
protected:
    fs::path dir = fs::temp_directory_path() / ("gyrelune-store-" + std::to_string(std::random_device{}()));
    std::string schema;
    std::unique_ptr<RankingStore> store;

    bool sqlite() const { return GetParam() == Kind::Sqlite; }

    void SetUp() override {
        fs::create_directories(dir);
        if (!sqlite()) {
            if (!postgres().ok()) GTEST_SKIP() << "PostgreSQL cannot start here: " << postgres().why();
            schema = "t" + std::to_string(std::random_device{}());
            pqxx::connection c(postgres().uri());
            pqxx::nontransaction(c).exec("CREATE SCHEMA " + schema);
        }
        reopen();
    }
    void TearDown() override {
        store.reset();
        if (!schema.empty()) {
            pqxx::connection c(postgres().uri());
            pqxx::nontransaction(c).exec("DROP SCHEMA " + schema + " CASCADE");
        }
        fs::remove_all(dir);
    }
    // Another store on the same board, as another process would have.
    std::unique_ptr<RankingStore> open() {
        if (sqlite()) {
            auto s = std::make_unique<SqliteRankingStore>((dir / "ranking.db").string());
            EXPECT_TRUE(s->ok()) << s->openError();
            return s->ok() ? std::move(s) : nullptr;
        }
        auto s = std::make_unique<PostgresRankingStore>(postgres().uri(schema));
        EXPECT_TRUE(s->ok()) << s->openError();
        return s->ok() ? std::move(s) : nullptr;
    }
    void reopen() {
        store.reset();
        store = open();
        ASSERT_TRUE(store);
    }

    protocol::Reply call(const std::string& path, const json& body, const std::string& ticket = "") {
        return protocol::handle(*store, path, ticket, body.dump());
    }
    // A logged-in player: id and ticket.
    Session login(const std::string& device) {
        auto r = protocol::readLogin(
            call("/login/device", {{"device_id", device}, {"device_model", "Desk"}, {"create", true}}).body);
        EXPECT_TRUE(r.ok()) << r.error.report();
        return r.value;
    }
    void setScore(const Session& s, const std::string& board, int v) {
        auto r = protocol::readDone(
            call("/statistics", {{"statistics", {{{"name", board}, {"value", v}}}}}, s.ticket).body);
        ASSERT_TRUE(r.ok()) << r.error.report();
    }
    std::string setName(const Session& s, const std::string& name, ErrorCode* code = nullptr) {
        auto r = protocol::readDisplayName(
            protocol::handle(*store, "/display-name", s.ticket, protocol::displayNameRequest(name).body)
                .body);
        if (code) *code = r.error.code;
        return r.value;
    }
    std::vector<Entry> board(const std::string& name, int start = 0, int count = 10) {
        auto r = protocol::readEntries(
            call("/leaderboard", {{"statistic", name}, {"start_position", start}, {"max_results", count}},
                 login("reader").ticket)
                .body);
        EXPECT_TRUE(r.ok()) << r.error.report();
        return r.value;
    }
    std::vector<std::pair<std::string, int>> ids(const std::vector<Entry>& es) {
        std::vector<std::pair<std::string, int>> out;
        for (auto& e : es) out.emplace_back(e.playerId, e.value);
        return out;
    }
};

TEST_P(StoreTest, LoginKeepsOnePlayerPerDeviceAndHandsOutFreshTickets) {
    Session a1 = login("device-a"), a2 = login("device-a"), b = login("device-b");
    EXPECT_TRUE(a1.newlyCreated);
    EXPECT_FALSE(a2.newlyCreated);
    EXPECT_EQ(a1.playerId, a2.playerId);
    EXPECT_NE(a1.playerId, b.playerId);
    EXPECT_NE(a1.ticket, a2.ticket);
    EXPECT_EQ(a1.playerId.size(), 16u);
    // Both tickets of the same player work.
    EXPECT_TRUE(protocol::readProfile(call("/profile", {{"player_id", a1.playerId}}, a1.ticket).body).ok());
    EXPECT_TRUE(protocol::readProfile(call("/profile", {{"player_id", a1.playerId}}, a2.ticket).body).ok());

    auto unknown = protocol::readLogin(
        call("/login/device", {{"device_id", "new"}, {"device_model", "x"}, {"create", false}}).body);
    EXPECT_EQ(unknown.error.code, ErrorCode::AccountNotFound);
    auto empty = protocol::readLogin(
        call("/login/device", {{"device_id", ""}, {"device_model", "x"}, {"create", true}}).body);
    EXPECT_EQ(empty.error.code, ErrorCode::InvalidParams);
}

TEST_P(StoreTest, ProfileHasNoNameUntilOneIsSet) {
    Session a = login("a");
    auto p = protocol::readProfile(call("/profile", {{"player_id", a.playerId}}, a.ticket).body);
    ASSERT_TRUE(p.ok());
    EXPECT_FALSE(p.value.displayName.has_value());
    EXPECT_EQ(setName(a, "Alice"), "Alice");
    p = protocol::readProfile(call("/profile", {{"player_id", a.playerId}}, a.ticket).body);
    EXPECT_EQ(p.value.displayName, "Alice");
}

TEST_P(StoreTest, EveryRequestButTheLoginNeedsTheTicketOfThePlayerItConcerns) {
    Session a = login("a"), b = login("b");
    setScore(a, "SONG", 10);
    const std::pair<const char*, json> requests[] = {
        {"/profile", {{"player_id", a.playerId}}},
        {"/display-name", {{"display_name", "Mallory"}}},
        {"/statistics", {{"statistics", {{{"name", "SONG"}, {"value", 99}}}}}},
        {"/leaderboard", {{"statistic", "SONG"}, {"start_position", 0}, {"max_results", 10}}},
        {"/leaderboard/around-player", {{"statistic", "SONG"}, {"max_results", 1}}},
    };
    for (const auto& [path, body] : requests) {
        for (const std::string& ticket : {std::string(), std::string("forged"), a.ticket + "0"}) {
            auto r = call(path, body, ticket);
            EXPECT_EQ(r.status, 401) << path << " with ticket \"" << ticket << "\"";
            EXPECT_EQ(protocol::readDone(r.body).error.code, ErrorCode::NotAuthenticated) << path;
        }
    }
    // B's ticket reads only B's profile, and what B writes is B's.
    auto other = call("/profile", {{"player_id", a.playerId}}, b.ticket);
    EXPECT_EQ(other.status, 403);
    EXPECT_EQ(protocol::readProfile(other.body).error.code, ErrorCode::NotAuthorized);
    setScore(b, "SONG", 5);
    EXPECT_EQ(ids(board("SONG")),
              (std::vector<std::pair<std::string, int>>{{a.playerId, 10}, {b.playerId, 5}}));
}

TEST_P(StoreTest, DisplayNamesAreUniqueShortAndPrintable) {
    Session a = login("a"), b = login("b");
    ASSERT_EQ(setName(a, "Alice"), "Alice");
    EXPECT_EQ(setName(a, "Alice"), "Alice") << "keeping one's own name is no clash";

    struct Case {
        std::string name;
        ErrorCode code;
    };
    const Case refused[] = {
        {"Alice", ErrorCode::NameNotAvailable},
        {"ab", ErrorCode::InvalidDisplayName},
        {std::string(26, 'x'), ErrorCode::InvalidDisplayName},
        {"bad\nname", ErrorCode::InvalidDisplayName},
        {"tab\tname", ErrorCode::InvalidDisplayName},
        {"del\x7fname", ErrorCode::InvalidDisplayName},
        {"c1\xc2\x85name", ErrorCode::InvalidDisplayName},  // U+0085, a C1 control
    };
    for (const auto& c : refused) {
        ErrorCode code{};
        setName(b, c.name, &code);
        EXPECT_EQ(code, c.code) << "name \"" << c.name << "\"";
    }
    // Bytes that are not UTF-8 cannot even be JSON.
    for (const std::string raw : {"\xff\xfe\xfd", "\xc0\xafxyz", "ab\xe3\x81"}) {
        auto r = protocol::handle(*store, "/display-name", b.ticket, "{\"display_name\":\"" + raw + "\"}");
        EXPECT_EQ(protocol::readDisplayName(r.body).error.code, ErrorCode::InvalidRequest);
    }
    EXPECT_NE(displayNameProblem("\xc0\xafxyz"), "");
    EXPECT_NE(displayNameProblem("abc\xe3\x81"), "");
    auto p = protocol::readProfile(call("/profile", {{"player_id", b.playerId}}, b.ticket).body);
    EXPECT_FALSE(p.value.displayName.has_value()) << "a refused name changes nothing";

    // 25 characters are allowed, counted as characters, not bytes.
    std::string kana;
    for (int i = 0; i < 25; ++i) kana += "あ";
    EXPECT_EQ(setName(b, kana), kana);
    EXPECT_EQ(setName(b, "未登録"), "未登録");

    // Names a reader cannot tell from a taken one share its key, and the key is what is unique.
    for (const std::string twin : {"ALICE", "alice", "Ａｌｉｃｅ", "Alice "}) {
        ErrorCode code{};
        const std::string answered = setName(b, twin, &code);
        if (displayNameKey(normaliseDisplayName(twin)) == displayNameKey(normaliseDisplayName("Alice")))
            EXPECT_EQ(code, ErrorCode::NameNotAvailable) << twin;
        else
            EXPECT_EQ(answered, normaliseDisplayName(twin)) << "the name is kept in its normal form";
    }
}

TEST_P(StoreTest, StatisticsKeepTheLastValueWritten) {
    Session a = login("a"), b = login("b"), c = login("c");
    setScore(a, "SONG", 50);
    setScore(a, "SONG", 30);  // lower, and still what the board shows
    setScore(b, "SONG", 40);
    setScore(c, "SONG", 20);
    setScore(a, "OTHER", 7);
    EXPECT_EQ(ids(board("SONG")), (std::vector<std::pair<std::string, int>>{
                                      {b.playerId, 40}, {a.playerId, 30}, {c.playerId, 20}}));

    // The player-count probe: -1 is the lowest value, so the player's place + 1 is the count.
    setScore(a, "SONG", -1);
    auto around = protocol::readEntries(
        call("/leaderboard/around-player", {{"statistic", "SONG"}, {"max_results", 1}}, a.ticket).body);
    ASSERT_TRUE(around.ok());
    ASSERT_EQ(around.value.size(), 1u);
    EXPECT_EQ(around.value[0].position, 2);
    EXPECT_EQ(around.value[0].value, -1);
    setScore(a, "SONG", 50);
    around = protocol::readEntries(
        call("/leaderboard/around-player", {{"statistic", "SONG"}, {"max_results", 1}}, a.ticket).body);
    EXPECT_EQ(around.value[0].position, 0);

    // A player with no value on a board has no entry around them.
    around = protocol::readEntries(
        call("/leaderboard/around-player", {{"statistic", "OTHER"}, {"max_results", 1}}, b.ticket).body);
    ASSERT_TRUE(around.ok());
    EXPECT_TRUE(around.value.empty());
}

TEST_P(StoreTest, TiesGoToWhoReachedTheScoreFirstEvenAfterTheProbe) {
    Session a = login("a"), b = login("b"), c = login("c");
    setScore(b, "SONG", 40);
    setScore(a, "SONG", 40);
    setScore(c, "SONG", 40);
    EXPECT_EQ(ids(board("SONG"))[0].first, b.playerId);
    // B's -1 probe and the best written again keep B's place among the 40s; writing the same value
    // again changes nothing either.
    setScore(b, "SONG", -1);
    EXPECT_EQ(ids(board("SONG")).back().first, b.playerId);
    setScore(b, "SONG", 40);
    setScore(a, "SONG", 40);
    EXPECT_EQ(ids(board("SONG")), (std::vector<std::pair<std::string, int>>{
                                      {b.playerId, 40}, {a.playerId, 40}, {c.playerId, 40}}));
    // Reaching a value anew (after a different one) is reaching it later.
    setScore(a, "SONG", 39);
    setScore(a, "SONG", 40);
    EXPECT_EQ(ids(board("SONG"))[1].first, a.playerId) << "40 is A's best, reached before C";
}

TEST_P(StoreTest, BoardPagesAndTheirLimits) {
    std::vector<Session> players;
    for (int i = 0; i < 14; ++i) {
        players.push_back(login("p" + std::to_string(i)));
        setScore(players.back(), "SONG", 100 - i);
    }
    auto first = board("SONG");
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first[0].position, 0);
    EXPECT_EQ(first[9].position, 9);
    auto rest = board("SONG", 10, 10);
    ASSERT_EQ(rest.size(), 4u);
    EXPECT_EQ(rest[0].position, 10);
    EXPECT_EQ(rest[0].value, 90);
    EXPECT_TRUE(board("NOBODY").empty());

    const std::string t = players[0].ticket;
    for (const json& bad : {json{{"statistic", "SONG"}, {"start_position", -1}, {"max_results", 10}},
                            json{{"statistic", "SONG"}, {"start_position", 0}, {"max_results", 0}},
                            json{{"statistic", "SONG"}, {"start_position", 0}, {"max_results", 101}},
                            json{{"statistic", ""}, {"start_position", 0}, {"max_results", 10}},
                            json{{"statistic", "A B"}, {"start_position", 0}, {"max_results", 10}}})
        EXPECT_EQ(protocol::readEntries(call("/leaderboard", bad, t).body).error.code,
                  ErrorCode::InvalidParams)
            << bad;
}

TEST_P(StoreTest, MalformedRequestsGetAJsonErrorAndChangeNothing) {
    Session a = login("a");
    setScore(a, "SONG", 10);
    ASSERT_EQ(setName(a, "Alice"), "Alice");
    struct Case {
        const char* path;
        std::string body;
        ErrorCode code;
    };
    const Case cases[] = {
        {"/statistics", "not json", ErrorCode::InvalidRequest},
        {"/statistics", "[1,2]", ErrorCode::InvalidRequest},
        {"/statistics", R"({"statistics":[{"name":"SONG","value":99}])",
         ErrorCode::InvalidRequest},  // cut short
        {"/statistics", R"({"statistics":{"name":"SONG","value":99}})", ErrorCode::InvalidParams},
        {"/statistics", R"({"statistics":[{"name":"SONG","value":"99"}]})", ErrorCode::InvalidParams},
        {"/statistics", R"({"statistics":[{"name":"SONG","value":99.5}]})", ErrorCode::InvalidParams},
        {"/statistics", R"({"statistics":[{"name":"SONG","value":4294967296}]})", ErrorCode::InvalidParams},
        // All or nothing: the good first update is not kept when the second is refused.
        {"/statistics", R"({"statistics":[{"name":"SONG","value":99},{"name":"","value":1}]})",
         ErrorCode::InvalidParams},
        {"/statistics", R"({"statistics":[]})", ErrorCode::InvalidParams},
        {"/display-name", R"({"display_name":42})", ErrorCode::InvalidParams},
        {"/display-name", R"({})", ErrorCode::InvalidParams},
        {"/display-name", "{\"display_name\":\"" + std::string(kMaxBodyBytes, 'x') + "\"}",
         ErrorCode::RequestTooLarge},
        {"/admin", "{}", ErrorCode::InvalidRequest},
    };
    for (const auto& c : cases) {
        const auto reply = protocol::handle(*store, c.path, a.ticket, c.body);
        EXPECT_GE(reply.status, 400) << c.path << " " << c.body.substr(0, 80);
        const json j = json::parse(reply.body, nullptr, false);
        ASSERT_TRUE(j.is_object() && j.contains("error")) << reply.body;
        EXPECT_EQ(j["error"]["code"], static_cast<int>(c.code)) << c.path << " " << c.body.substr(0, 80);
        EXPECT_EQ(j["error"]["name"], errorName(c.code));
    }
    EXPECT_EQ(ids(board("SONG")), (std::vector<std::pair<std::string, int>>{{a.playerId, 10}}));
    auto p = protocol::readProfile(call("/profile", {{"player_id", a.playerId}}, a.ticket).body);
    EXPECT_EQ(p.value.displayName, "Alice");
}

TEST_P(StoreTest, TextFromRequestsNeverReachesTheSql) {
    Session a = login("a'); DROP TABLE players; --");
    ASSERT_EQ(setName(a, "x');DROP TABLE players;--"), "x');DROP TABLE players;--");
    setScore(a, "S'--", 5);
    setScore(a, "SONG", 5);
    EXPECT_EQ(board("SONG").size(), 1u);
    EXPECT_EQ(board("S'--").size(), 1u);
    EXPECT_EQ(board("SONG")[0].displayName, "x');DROP TABLE players;--");
}

TEST_P(StoreTest, EverythingAnsweredIsThereAfterReopening) {
    Session a = login("a");
    ASSERT_EQ(setName(a, "Alice"), "Alice");
    setScore(a, "SONG", 12);
    reopen();
    auto entries = board("SONG");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].displayName, "Alice");
    EXPECT_EQ(entries[0].value, 12);
    // Tickets survive too, and the device still finds its player.
    EXPECT_TRUE(protocol::readProfile(call("/profile", {{"player_id", a.playerId}}, a.ticket).body).ok());
    EXPECT_EQ(login("a").playerId, a.playerId);
    if (!sqlite()) return;
    // Only digests of tickets and device identities are kept.
    std::ifstream raw(dir / "ranking.db", std::ios::binary);
    std::ifstream wal(dir / "ranking.db-wal", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(raw)), {});
    bytes.append((std::istreambuf_iterator<char>(wal)), {});
    EXPECT_EQ(bytes.find(a.ticket), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values(Kind::Sqlite, Kind::Postgres),
                         [](const ::testing::TestParamInfo<Kind>& i) {
                             return i.param == Kind::Sqlite ? "SQLite" : "PostgreSQL";
                         });

}  // namespace
