// The ranking store behind its protocol, on SQLite and on PostgreSQL alike: each request's
// answers and errors, the rules that keep every player to their own data, last-value statistics,
// the order of ties, places and pages read from the board's counts, old databases brought up to
// date, and writers of two stores on one board at once.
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

// The parameter of the fixture: it picks the store that open() builds, and with it whether a test
// lives in a file or in a schema.
enum class Kind { Sqlite, Postgres };

// One PostgreSQL server for the whole run; every test keeps its tables in a schema of its own.
PostgresServer& postgres() {
    // A function's static is built at the first call, so the server starts only when a PostgreSQL
    // test asks for it. A run of SQLite tests alone never gets here. The object is destroyed when
    // the program exits.
    static PostgresServer server;
    return server;
}

// GoogleTest builds a new fixture for each test and each parameter, so directory, schema and store
// are never shared between tests. Most helpers go through protocol::handle and the protocol's
// readers, which puts encoding, checks and storage under test together.
class StoreTest : public ::testing::TestWithParam<Kind> {
protected:
    // The random number keeps runs at the same time out of each other's files. The directory is
    // made for PostgreSQL tests too, where it stays empty.
    fs::path dir = fs::temp_directory_path() / ("gyrelune-store-" + std::to_string(std::random_device{}()));
    // Stays empty for SQLite and when the test is skipped; TearDown takes a filled name to mean
    // that there is a schema to drop.
    std::string schema;
    std::unique_ptr<RankingStore> store;

    bool sqlite() const { return GetParam() == Kind::Sqlite; }

    // GTEST_SKIP returns from here before the schema gets its name. The test body is then not run,
    // but TearDown still is, and it finds nothing to drop.
    void SetUp() override {
        fs::create_directories(dir);
        if (!sqlite()) {
            if (!postgres().ok()) GTEST_SKIP() << "PostgreSQL cannot start here: " << postgres().why();
            schema = "t" + std::to_string(std::random_device{}());
            // This connection names no schema, since the one for the test does not exist yet. A
            // nontransaction puts the statement into effect at once, with no commit to call.
            pqxx::connection c(postgres().uri());
            pqxx::nontransaction(c).exec("CREATE SCHEMA " + schema);
        }
        reopen();
    }
    // The store goes first, so that its connections and open files are gone before the schema is
    // dropped and the directory removed.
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
        // Every call names the same file or the same schema, so all stores opened within one test
        // share one board. A store that fails to open is reported with its reason and comes back
        // as null, which callers have to check.
        if (sqlite()) {
            auto s = std::make_unique<SqliteRankingStore>((dir / "ranking.db").string());
            EXPECT_TRUE(s->ok()) << s->openError();
            return s->ok() ? std::move(s) : nullptr;
        }
        auto s = std::make_unique<PostgresRankingStore>(postgres().uri(schema));
        EXPECT_TRUE(s->ok()) << s->openError();
        return s->ok() ? std::move(s) : nullptr;
    }
    // The old store is destroyed before the new one is opened, so what the new one knows can only
    // come from the database. When this fails inside SetUp, the test body does not run.
    void reopen() {
        store.reset();
        store = open();
        ASSERT_TRUE(store);
    }

    // Runs the request in this process, with no network between. dump() throws on strings that are
    // not UTF-8, so tests that send broken bytes or broken JSON call protocol::handle themselves.
    protocol::Reply call(const std::string& path, const json& body, const std::string& ticket = "") {
        return protocol::handle(*store, path, ticket, body.dump());
    }
    // A logged-in player: id and ticket.
    Session login(const std::string& device) {
        // Because create is true, the first login of a device makes its player and later ones find
        // the same player again, each time with another ticket. Tests can therefore call this
        // repeatedly with one device name.
        auto r = protocol::readLogin(
            call("/login/device", {{"device_id", device}, {"device_model", "Desk"}, {"create", true}}).body);
        EXPECT_TRUE(r.ok()) << r.error.report();
        return r.value;
    }
    // The innermost braces form one object of name and value, and the pair around them makes it a
    // list of one update. The body names no player: the ticket alone says whose value is written.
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
    // Reading a board needs a ticket, so a player of its own logs in for it. That player never
    // writes a value and so never shows up among the entries.
    std::vector<Entry> board(const std::string& name, int start = 0, int count = 10) {
        auto r = protocol::readEntries(
            call("/leaderboard", {{"statistic", name}, {"start_position", start}, {"max_results", count}},
                 login("reader").ticket)
                .body);
        EXPECT_TRUE(r.ok()) << r.error.report();
        return r.value;
    }
    // Reads the whole board in pages of 100 and checks that every page from any start, and every
    // player's own place, agrees with it and with the last values written (`last`).
    static void expectBoardAgrees(RankingStore& s, const std::string& name,
                                  const std::map<std::string, int>& last) {
        // Collects the board page by page until one comes back short. A board of exactly 100
        // entries takes a second, empty page to end the loop.
        std::vector<Entry> all;
        for (int start = 0;; start += kMaxResults) {
            auto page = s.leaderboard(name, start, kMaxResults);
            ASSERT_TRUE(page.ok()) << page.error.report();
            all.insert(all.end(), page.value.begin(), page.value.end());
            if (page.value.size() < static_cast<size_t>(kMaxResults)) break;
        }
        // Equal sizes together with equal maps rule out duplicates: if one player were listed
        // twice, another would have to be missing from seen.
        ASSERT_EQ(all.size(), last.size());
        std::map<std::string, int> seen;
        for (size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i].position, static_cast<int>(i));
            // Ties are allowed, so a value may equal the one before it but never exceed it.
            if (i > 0) {
                EXPECT_LE(all[i].value, all[i - 1].value) << "at " << i;
            }
            seen[all[i].playerId] = all[i].value;
        }
        EXPECT_EQ(seen, last);
        // Values are left out of the comparison because the full list has just been checked
        // against them. Sizes are compared first, so the loop cannot run past the shorter list.
        const auto same = [](const std::vector<Entry>& got, const std::vector<Entry>& want) {
            if (got.size() != want.size()) return false;
            for (size_t i = 0; i < got.size(); ++i)
                if (got[i].playerId != want[i].playerId || got[i].position != want[i].position) return false;
            return true;
        };
        const int n = static_cast<int>(all.size());
        // Going up to n itself also asks for the page just past the end, which must be empty. Near
        // the end pages get shorter: with 90 entries, the page from 87 holds 3 of the 7 asked for.
        for (int start = 0; start <= n; ++start) {
            auto page = s.leaderboard(name, start, 7);
            ASSERT_TRUE(page.ok());
            const std::vector<Entry> want(all.begin() + start, all.begin() + std::min(n, start + 7));
            EXPECT_TRUE(same(page.value, want)) << "the page from " << start;
        }
        for (int i = 0; i < n; ++i) {
            for (int count : {1, 5}) {
                auto around = s.aroundPlayer(all[i].playerId, name, count);
                ASSERT_TRUE(around.ok());
                // The window puts (count - 1) / 2 entries before the player and is cut at both
                // ends of the board. With count 5 and 90 entries, the player at 50 gets 48 to 52,
                // the one at 1 gets 0 to 4, and the one at 89 gets only 87 to 89: the window is
                // not moved back to fill up. With count 1 it is the player alone.
                const int from = std::max(0, i - (count - 1) / 2);
                const std::vector<Entry> want(all.begin() + from, all.begin() + std::min(n, from + count));
                EXPECT_TRUE(same(around.value, want)) << "around the player at " << i << ", " << count;
            }
        }
    }

    // Keeps the order and drops places and names, so a test can state a whole board as a list of
    // player and value.
    std::vector<std::pair<std::string, int>> ids(const std::vector<Entry>& es) {
        std::vector<std::pair<std::string, int>> out;
        for (auto& e : es) out.emplace_back(e.playerId, e.value);
        return out;
    }
};

TEST_P(StoreTest, LoginKeepsOnePlayerPerDeviceAndHandsOutFreshTickets) {
    // Declarators are evaluated from left to right, so a1 is certainly the login that creates the
    // player and a2 the one that finds it.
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

    // Without create, an unknown device is an error of its own and not a silent new account. An
    // empty device id is refused even when create is true.
    auto unknown = protocol::readLogin(
        call("/login/device", {{"device_id", "new"}, {"device_model", "x"}, {"create", false}}).body);
    EXPECT_EQ(unknown.error.code, ErrorCode::AccountNotFound);
    auto empty = protocol::readLogin(
        call("/login/device", {{"device_id", ""}, {"device_model", "x"}, {"create", true}}).body);
    EXPECT_EQ(empty.error.code, ErrorCode::InvalidParams);
}

// No name is an empty optional, which is not the same as an empty string, so a client can tell a
// player who never chose one.
TEST_P(StoreTest, ProfileHasNoNameUntilOneIsSet) {
    Session a = login("a");
    auto p = protocol::readProfile(call("/profile", {{"player_id", a.playerId}}, a.ticket).body);
    ASSERT_TRUE(p.ok());
    EXPECT_FALSE(p.value.displayName.has_value());
    EXPECT_EQ(setName(a, "Alice"), "Alice");
    p = protocol::readProfile(call("/profile", {{"player_id", a.playerId}}, a.ticket).body);
    EXPECT_EQ(p.value.displayName, "Alice");
}

// Two different refusals are kept apart: 401 when the ticket belongs to nobody, 403 when it is
// valid but the request concerns another player.
TEST_P(StoreTest, EveryRequestButTheLoginNeedsTheTicketOfThePlayerItConcerns) {
    Session a = login("a"), b = login("b");
    setScore(a, "SONG", 10);
    // Only the profile request names a player. The other bodies carry no id, so the ticket is all
    // that ties them to one.
    const std::pair<const char*, json> requests[] = {
        {"/profile", {{"player_id", a.playerId}}},
        {"/display-name", {{"display_name", "Mallory"}}},
        {"/statistics", {{"statistics", {{{"name", "SONG"}, {"value", 99}}}}}},
        {"/leaderboard", {{"statistic", "SONG"}, {"start_position", 0}, {"max_results", 10}}},
        {"/leaderboard/around-player", {{"statistic", "SONG"}, {"max_results", 1}}},
    };
    for (const auto& [path, body] : requests) {
        // No ticket, one never handed out, and a real one with a character added. The last shows
        // that a matching beginning is not enough.
        for (const std::string& ticket : {std::string(), std::string("forged"), a.ticket + "0"}) {
            auto r = call(path, body, ticket);
            EXPECT_EQ(r.status, 401) << path << " with ticket \"" << ticket << "\"";
            // readDone serves for every path here because an error has the same form in all
            // answers.
            EXPECT_EQ(protocol::readDone(r.body).error.code, ErrorCode::NotAuthenticated) << path;
        }
    }
    // B's ticket reads only B's profile, and what B writes is B's.
    auto other = call("/profile", {{"player_id", a.playerId}}, b.ticket);
    EXPECT_EQ(other.status, 403);
    EXPECT_EQ(protocol::readProfile(other.body).error.code, ErrorCode::NotAuthorized);
    setScore(b, "SONG", 5);
    // A still has 10, so none of the refused writes of 99 got through, and B's 5 went to B's own
    // entry.
    EXPECT_EQ(ids(board("SONG")),
              (std::vector<std::pair<std::string, int>>{{a.playerId, 10}, {b.playerId, 5}}));
}

// Two sorts of refusal are told apart: a name that somebody else holds, and a name that nobody
// could have. Both must leave the player's profile as it was.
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
        // Set anew for each name, so a code from the row before cannot pass for this one's.
        ErrorCode code{};
        setName(b, c.name, &code);
        EXPECT_EQ(code, c.code) << "name \"" << c.name << "\"";
    }
    // Bytes that are not UTF-8 cannot even be JSON.
    for (const std::string raw : {"\xff\xfe\xfd", "\xc0\xafxyz", "ab\xe3\x81"}) {
        // The body is put together by hand because json::dump would throw on these bytes before
        // anything was sent.
        auto r = protocol::handle(*store, "/display-name", b.ticket, "{\"display_name\":\"" + raw + "\"}");
        EXPECT_EQ(protocol::readDisplayName(r.body).error.code, ErrorCode::InvalidRequest);
    }
    // The name check is called directly as well, since the JSON parser stops such bytes before
    // they can reach it through a request.
    EXPECT_NE(displayNameProblem("\xc0\xafxyz"), "");
    EXPECT_NE(displayNameProblem("abc\xe3\x81"), "");
    auto p = protocol::readProfile(call("/profile", {{"player_id", b.playerId}}, b.ticket).body);
    EXPECT_FALSE(p.value.displayName.has_value()) << "a refused name changes nothing";

    // 25 characters are allowed, counted as characters, not bytes.
    std::string kana;
    // Each kana takes three bytes in UTF-8, so this name has 25 characters and 75 bytes. A limit
    // that counted bytes would refuse it.
    for (int i = 0; i < 25; ++i) kana += "あ";
    EXPECT_EQ(setName(b, kana), kana);
    EXPECT_EQ(setName(b, "未登録"), "未登録");

    // Names a reader cannot tell from a taken one share its key, and the key is what is unique.
    for (const std::string twin : {"ALICE", "alice", "Ａｌｉｃｅ", "Alice "}) {
        ErrorCode code{};
        const std::string answered = setName(b, twin, &code);
        // What to expect is worked out from the keys themselves: equal keys must lead to a
        // refusal, different keys to an accepted name in normal form. The test thus holds the
        // store to the key function, whichever look-alikes that function folds.
        if (displayNameKey(normaliseDisplayName(twin)) == displayNameKey(normaliseDisplayName("Alice")))
            EXPECT_EQ(code, ErrorCode::NameNotAvailable) << twin;
        else
            EXPECT_EQ(answered, normaliseDisplayName(twin)) << "the name is kept in its normal form";
    }
}

// Through the protocol as a client sends it: once a player has a name, its look-alikes are taken,
// and the first name is kept as it is shown.
TEST_P(StoreTest, ALookAlikeOfATakenNameIsRefusedAsTaken) {
    Session alice = login("alice"), other = login("other");
    // The blanks around the name are gone in the answer, and it is the trimmed name that the
    // look-alikes below run into.
    ASSERT_EQ(setName(alice, " Alice\u3000"), "Alice");
    // The second twin needs two foldings at once, a Cyrillic letter and a change of case.
    for (const std::string twin : {"\u0410lice", "\u0410LICE", "Al\u200bice", "\uff21\uff4c\uff49\uff43\uff45"}) {
        ErrorCode code{};
        setName(other, twin, &code);
        EXPECT_EQ(code, ErrorCode::NameNotAvailable) << twin;
    }
    auto p = protocol::readProfile(call("/profile", {{"player_id", other.playerId}}, other.ticket).body);
    EXPECT_FALSE(p.value.displayName.has_value()) << "a refused name changes nothing";
    // One different letter is enough for a name of one's own: the key folds look-alikes, not
    // merely similar names.
    EXPECT_EQ(setName(other, "Alicia"), "Alicia");
}

// The board follows the last write even when it is lower. A's 30 after 50 puts A between B's 40
// and C's 20.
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
    // B with 40 and C with 20 stand above the probe, so A is at place 2 and the board has 2 + 1 =
    // 3 players.
    EXPECT_EQ(around.value[0].position, 2);
    EXPECT_EQ(around.value[0].value, -1);
    // Writing the real value again ends the probe, and with 50 A is back in front of B's 40.
    setScore(a, "SONG", 50);
    around = protocol::readEntries(
        call("/leaderboard/around-player", {{"statistic", "SONG"}, {"max_results", 1}}, a.ticket).body);
    EXPECT_EQ(around.value[0].position, 0);

    // A player with no value on a board has no entry around them.
    around = protocol::readEntries(
        call("/leaderboard/around-player", {{"statistic", "OTHER"}, {"max_results", 1}}, b.ticket).body);
    // Having no value is a normal answer with an empty list, not an error.
    ASSERT_TRUE(around.ok());
    EXPECT_TRUE(around.value.empty());
}

// The order among equals comes from when each player first reached the value, so the order of the
// three writes, B then A then C, is what the rest of the test relies on.
TEST_P(StoreTest, TiesGoToWhoReachedTheScoreFirstEvenAfterTheProbe) {
    Session a = login("a"), b = login("b"), c = login("c");
    setScore(b, "SONG", 40);
    setScore(a, "SONG", 40);
    setScore(c, "SONG", 40);
    EXPECT_EQ(ids(board("SONG"))[0].first, b.playerId);
    // B's -1 probe and the best written again keep B's place among the 40s; writing the same value
    // again changes nothing either.
    setScore(b, "SONG", -1);
    // While the probe stands, B really is last. The earlier place is not held on the board but
    // found again when the 40 returns.
    EXPECT_EQ(ids(board("SONG")).back().first, b.playerId);
    setScore(b, "SONG", 40);
    setScore(a, "SONG", 40);
    EXPECT_EQ(ids(board("SONG")), (std::vector<std::pair<std::string, int>>{
                                      {b.playerId, 40}, {a.playerId, 40}, {c.playerId, 40}}));
    // Reaching a value anew (after a different one) is reaching it later.
    setScore(a, "SONG", 39);
    // Going down to 39 did not lower A's best. Coming back to 40 therefore counts from the first
    // time A reached it, which was before C, and the order stays B, A, C.
    setScore(a, "SONG", 40);
    EXPECT_EQ(ids(board("SONG"))[1].first, a.playerId) << "40 is A's best, reached before C";
}

TEST_P(StoreTest, BoardPagesAndTheirLimits) {
    std::vector<Session> players;
    // The values run from 100 down to 87, so the player at place p has 100 - p, and place 10 must
    // show 90.
    for (int i = 0; i < 14; ++i) {
        players.push_back(login("p" + std::to_string(i)));
        setScore(players.back(), "SONG", 100 - i);
    }
    auto first = board("SONG");
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first[0].position, 0);
    EXPECT_EQ(first[9].position, 9);
    // Only 4 of the 14 entries are left from place 10 on. Positions count from the top of the
    // board, not from the top of the page.
    auto rest = board("SONG", 10, 10);
    ASSERT_EQ(rest.size(), 4u);
    EXPECT_EQ(rest[0].position, 10);
    EXPECT_EQ(rest[0].value, 90);
    // A board that nobody has written to reads as empty instead of failing.
    EXPECT_TRUE(board("NOBODY").empty());

    // The ticket has to be a valid one, or each request below would be refused for its ticket and
    // its parameters would never be looked at.
    const std::string t = players[0].ticket;
    // One limit is broken at a time: a start below 0, a page size outside 1 to 100, and a board
    // name that is empty or has a blank in it.
    for (const json& bad : {json{{"statistic", "SONG"}, {"start_position", -1}, {"max_results", 10}},
                            json{{"statistic", "SONG"}, {"start_position", 0}, {"max_results", 0}},
                            json{{"statistic", "SONG"}, {"start_position", 0}, {"max_results", 101}},
                            json{{"statistic", ""}, {"start_position", 0}, {"max_results", 10}},
                            json{{"statistic", "A B"}, {"start_position", 0}, {"max_results", 10}}})
        EXPECT_EQ(protocol::readEntries(call("/leaderboard", bad, t).body).error.code,
                  ErrorCode::InvalidParams)
            << bad;
}

// The player starts with a score and a name so that a bad request which was partly carried out
// would show at the end.
TEST_P(StoreTest, MalformedRequestsGetAJsonErrorAndChangeNothing) {
    Session a = login("a");
    setScore(a, "SONG", 10);
    ASSERT_EQ(setName(a, "Alice"), "Alice");
    struct Case {
        const char* path;
        std::string body;
        ErrorCode code;
    };
    // InvalidRequest stands for a body that is no JSON object or a path that does not exist,
    // InvalidParams for an object with the wrong contents. 4294967296 is 2 to the power of 32 and
    // would turn into 0 if it were cut to 32 bits instead of being refused. In the oversized name
    // the x's alone fill the limit, and the JSON around them goes beyond it.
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
        // Any error status will do here; the exact meaning is checked by the code in the body.
        EXPECT_GE(reply.status, 400) << c.path << " " << c.body.substr(0, 80);
        // With exceptions turned off, an answer that is not JSON becomes a discarded value, which
        // is no object, so the next line reports it instead of the test breaking off.
        const json j = json::parse(reply.body, nullptr, false);
        ASSERT_TRUE(j.is_object() && j.contains("error")) << reply.body;
        // The error goes out both as a number and as a name, and the two have to belong together.
        EXPECT_EQ(j["error"]["code"], static_cast<int>(c.code)) << c.path << " " << c.body.substr(0, 80);
        EXPECT_EQ(j["error"]["name"], errorName(c.code));
    }
    EXPECT_EQ(ids(board("SONG")), (std::vector<std::pair<std::string, int>>{{a.playerId, 10}}));
    auto p = protocol::readProfile(call("/profile", {{"player_id", a.playerId}}, a.ticket).body);
    EXPECT_EQ(p.value.displayName, "Alice");
}

TEST_P(StoreTest, TextFromRequestsNeverReachesTheSql) {
    // Device, display name and board name each carry a quote that would end an SQL string. If one
    // of them were run as SQL, the calls after it would fail or find no player.
    Session a = login("a'); DROP TABLE players; --");
    // This name has exactly 25 characters, the most that is allowed. One more and it would be
    // refused for its length, which would prove nothing about SQL.
    ASSERT_EQ(setName(a, "x');DROP TABLE players;--"), "x');DROP TABLE players;--");
    setScore(a, "S'--", 5);
    setScore(a, "SONG", 5);
    // Each board has its one entry, so the quote in the other board's name neither mixes the two
    // nor hides one.
    EXPECT_EQ(board("SONG").size(), 1u);
    EXPECT_EQ(board("S'--").size(), 1u);
    EXPECT_EQ(board("SONG")[0].displayName, "x');DROP TABLE players;--");
}

TEST_P(StoreTest, EverythingAnsweredIsThereAfterReopening) {
    Session a = login("a");
    ASSERT_EQ(setName(a, "Alice"), "Alice");
    setScore(a, "SONG", 12);
    // From here on every answer comes from a newly opened store, with nothing left in memory from
    // the first.
    reopen();
    auto entries = board("SONG");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].displayName, "Alice");
    EXPECT_EQ(entries[0].value, 12);
    // Tickets survive too, and the device still finds its player.
    EXPECT_TRUE(protocol::readProfile(call("/profile", {{"player_id", a.playerId}}, a.ticket).body).ok());
    // login() would create a player if the device were unknown, so it is the equal id that shows
    // the device was found.
    EXPECT_EQ(login("a").playerId, a.playerId);
    if (!sqlite()) return;
    // Only digests of tickets and device identities are kept.
    std::ifstream raw(dir / "ranking.db", std::ios::binary);
    std::ifstream wal(dir / "ranking.db-wal", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(raw)), {});
    bytes.append((std::istreambuf_iterator<char>(wal)), {});
    EXPECT_EQ(bytes.find(a.ticket), std::string::npos);
}

// Places and pages come from the counts kept per value and per band of 256 values: values on
// both sides of band edges, below zero, many ties and players moving between bands, to the probe
// and back, must all read as the board they count.
TEST_P(StoreTest, PlacesAndPagesAgreeWithTheBoardAcrossBandsTiesAndRewrites) {
    // A band is the value shifted right by 8: 255 falls in band 0, 256 and 511 in band 1, 512 in
    // band 2, -1 in band -1 and -300 in band -2. Values listed twice are drawn more often and so
    // make longer ties.
    const int values[] = {-300, -1, -1, 0, 1, 255, 256, 256, 257, 511, 512, 1000, 5000, 9999, 10000, 10000};
    // The fixed seed gives the same values in every run, so a failure can be repeated.
    std::mt19937 rng(11);
    std::map<std::string, int> last;
    std::vector<std::string> players;
    for (int i = 0; i < 90; ++i)
        players.push_back(store->loginWithDevice("p" + std::to_string(i), "", true).value.playerId);
    for (int round = 0; round < 3; ++round) {
        // Round 0 writes all 90 players. Round 1 rewrites those with odd numbers and round 2 the
        // even ones from 2 on, so old and new values are mixed on the board each time it is
        // checked.
        for (size_t i = round == 0 ? 0 : round; i < players.size(); i += round == 0 ? 1 : 2) {
            const int v = values[rng() % std::size(values)];
            // last is updated only after the store has accepted the write, so it is always what
            // the board should show.
            ASSERT_TRUE(store->setStatistics(players[i], {{"SONG", v}}).ok());
            last[players[i]] = v;
        }
        SCOPED_TRACE("round " + std::to_string(round));
        expectBoardAgrees(*store, "SONG", last);
    }
    // Two updates of one board in one request count once, as its last.
    ASSERT_TRUE(store->setStatistics(players[0], {{"SONG", 700}, {"SONG", 3}}).ok());
    last[players[0]] = 3;
    expectBoardAgrees(*store, "SONG", last);
    // A start far behind the last entry gives an empty page.
    EXPECT_TRUE(store->leaderboard("SONG", 1000000, 10).value.empty());
}

// Writers of two stores on one board at once, as two service processes: one name goes to one
// of the players who ask for it together, and the board's counts stay those of its values.
TEST_P(StoreTest, WritersOfTwoStoresAtOnceKeepOneBoardRight) {
    // For SQLite this is a second store on the same file, for PostgreSQL one on the same schema,
    // so the two can agree only through the database.
    std::unique_ptr<RankingStore> other = open();
    ASSERT_TRUE(other);
    constexpr int kWriters = 12, kWrites = 25;
    std::vector<std::string> players;
    for (int i = 0; i < kWriters; ++i)
        players.push_back(store->loginWithDevice("w" + std::to_string(i), "", true).value.playerId);
    // The vector gets its full size before the threads start. Each writer touches its own element
    // only, and the elements are read after the joins, so no lock is needed.
    std::vector<int> lastValue(kWriters);
    // The threads count failures here instead of asserting, and the main thread checks the totals
    // once all of them have ended.
    std::atomic<int> named{0}, taken{0}, failed{0};
    std::atomic<bool> writing{true};
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w)
        threads.emplace_back([&, w] {
            // Odd writers use the second store and even ones the first, six threads each, so
            // writers meet both within one store and across the two.
            RankingStore& s = w % 2 ? *other : *store;
            // All twelve ask for the same name. One must get it and eleven must be told that it is
            // taken; any other error, such as a busy database, counts as a failure.
            const auto n = s.setDisplayName(players[w], "Crowd");
            (n.ok() ? named : n.error.code == ErrorCode::NameNotAvailable ? taken : failed)++;
            std::mt19937 rng(w);
            for (int i = 0; i < kWrites; ++i) {
                // The range is -1 to 1198, that is the probe value and bands -1 to 4, so writers
                // keep moving between bands that others are changing. The value is noted before
                // the write, which is sound because a single failed write already fails the test.
                lastValue[w] = static_cast<int>(rng() % 1200) - 1;
                if (!s.setStatistics(players[w], {{"SONG", lastValue[w]}}).ok()) failed++;
            }
        });
    // Readers meanwhile see whole boards: positions in a row, values falling.
    std::thread reader([&] {
        while (writing) {
            auto page = other->leaderboard("SONG", 0, kMaxResults);
            if (!page.ok()) failed++;
            for (size_t i = 1; i < page.value.size(); ++i)
                if (page.value[i].position != page.value[i - 1].position + 1 ||
                    page.value[i].value > page.value[i - 1].value)
                    failed++;
        }
    });
    // The writers are joined first, and only then is the reader told to stop: it therefore reads
    // during all the writing. Joining the reader before clearing the flag would wait forever.
    for (auto& t : threads) t.join();
    writing = false;
    reader.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(named, 1);
    EXPECT_EQ(taken, kWriters - 1);
    std::map<std::string, int> last;
    for (int w = 0; w < kWriters; ++w) last[players[w]] = lastValue[w];
    // Both stores are checked, since each must also see what the other one wrote.
    expectBoardAgrees(*store, "SONG", last);
    expectBoardAgrees(*other, "SONG", last);
}

// A ranking.db of the game's earlier versions: names were unique by SQLite's ASCII case folding
// and boards had no counts.
TEST(SqliteStoreUpgrade, AnOlderDatabaseOpensWithItsPlayersTicketsNamesAndBoards) {
    const fs::path dir =
        fs::temp_directory_path() / ("gyrelune-upgrade-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const std::string path = (dir / "ranking.db").string();
    const std::string ticket = "old-ticket";
    {
        // The old database is made with plain SQLite calls in a block of its own, and the
        // connection is closed before a store opens the file.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // NOCASE folds ASCII letters only, so the old unique column could hold 'Alice' and its
        // fullwidth twin side by side. B is inserted first but created later, 20 against 10, so
        // insertion order cannot pass for age. On the board B reached 300 first, 1 against 2. C
        // shows the probe's -1 while the best of 40 is kept next to it. C's ticket is stored as
        // its digest and dated now, so that its age plays no part.
        const std::string sql = R"sql(
            PRAGMA journal_mode=WAL;
            CREATE TABLE players (id TEXT PRIMARY KEY, device TEXT UNIQUE NOT NULL, device_model TEXT NOT NULL,
                display_name TEXT UNIQUE COLLATE NOCASE, created INTEGER NOT NULL);
            CREATE TABLE tickets (digest TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES players(id),
                created INTEGER NOT NULL);
            CREATE INDEX tickets_by_age ON tickets(created);
            CREATE TABLE statistics (player TEXT NOT NULL REFERENCES players(id), name TEXT NOT NULL,
                value INTEGER NOT NULL, reached INTEGER NOT NULL, best INTEGER NOT NULL,
                best_reached INTEGER NOT NULL, PRIMARY KEY (player, name));
            CREATE INDEX board ON statistics(name, value DESC, reached, player);
            CREATE TABLE counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
            INSERT INTO counters VALUES ('reached', 4);
            -- B named themself after A; C came last with a name of their own.
            INSERT INTO players VALUES ('B0000000000000B', 'dev-b', 'Desk', 'Ａｌｉｃｅ', 20);
            INSERT INTO players VALUES ('A0000000000000A', 'dev-a', 'Desk', 'Alice', 10);
            INSERT INTO players VALUES ('C0000000000000C', 'dev-c', 'Desk', 'Carol', 30);
            INSERT INTO statistics VALUES ('A0000000000000A', 'SONG', 300, 2, 300, 2);
            INSERT INTO statistics VALUES ('B0000000000000B', 'SONG', 300, 1, 300, 1);
            INSERT INTO statistics VALUES ('C0000000000000C', 'SONG', -1, 3, 40, 3);
            INSERT INTO statistics VALUES ('C0000000000000C', 'OTHER', 7, 4, 7, 4);
        )sql" + std::string("INSERT INTO tickets VALUES ('") +
                                sha256Hex(ticket) + "', 'C0000000000000C', " +
                                std::to_string(board::nowSeconds()) + ");";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // Both passes expect the same answers, so opening a database that is already up to date must
    // not alter it again. The store is closed at the end of each pass.
    for (int opening = 0; opening < 2; ++opening) {  // brought up to date once, then opened as it is
        SqliteRankingStore s(path);
        ASSERT_TRUE(s.ok()) << s.openError();
        EXPECT_EQ(s.authenticate(ticket).value, "C0000000000000C");
        // create is false, so the check itself adds no player to the database.
        EXPECT_EQ(s.loginWithDevice("dev-a", "Desk", false).error.code, ErrorCode::AccountNotFound)
            << "a device is kept as its digest, not as it is";
        // What should become of B's name depends on whether the two spellings share a key, so the
        // test asks the key function and follows its answer in the checks on B.
        const bool twins = displayNameKey(normaliseDisplayName("Ａｌｉｃｅ")) ==
                           displayNameKey(normaliseDisplayName("Alice"));
        EXPECT_EQ(s.profile("A0000000000000A", "A0000000000000A").value.displayName, "Alice")
            << "A came first";
        // If the keys are equal, the later player loses the name and has none, as if it had never
        // been set. Otherwise B keeps it.
        EXPECT_EQ(s.profile("B0000000000000B", "B0000000000000B").value.displayName,
                  twins ? std::nullopt : std::optional<std::string>("Ａｌｉｃｅ"));
        EXPECT_EQ(s.profile("C0000000000000C", "C0000000000000C").value.displayName, "Carol");
        // The kept names hold their keys: nobody else gets them.
        EXPECT_EQ(s.setDisplayName("C0000000000000C", "Alice").error.code, ErrorCode::NameNotAvailable);
        if (opening == 0) {
            // Asked in the first pass only. Either way it leaves the data as it was, since a
            // refusal changes nothing and an accepted name is the one B already has, so the second
            // pass can expect the same.
            EXPECT_EQ(s.setDisplayName("B0000000000000B", "Ａｌｉｃｅ").error.code,
                      twins ? ErrorCode::NameNotAvailable : ErrorCode::None)
                << "B is told at their next send";
        }
        const auto page = s.leaderboard("SONG", 0, 10).value;
        ASSERT_EQ(page.size(), 3u);
        // Both have 300, and B comes first because the old times of reaching it were carried over.
        EXPECT_EQ(page[0].playerId, "B0000000000000B");
        EXPECT_EQ(page[1].playerId, "A0000000000000A");
        EXPECT_EQ(s.aroundPlayer("C0000000000000C", "SONG", 1).value.at(0).position, 2)
            << "the probe counts the board";
        EXPECT_EQ(s.aroundPlayer("C0000000000000C", "OTHER", 1).value.at(0).position, 0);
    }
    {
        // The counts made on opening must also hold for later writes. With 40, C moves up from
        // band -1 to band 0 but stays below both 300s at place 2. With 301, C enters their own
        // band 1, where only the counts per value can tell that C is first; A is then at place 2.
        SqliteRankingStore s(path);
        ASSERT_TRUE(s.setStatistics("C0000000000000C", {{"SONG", 40}}).ok());
        EXPECT_EQ(s.aroundPlayer("C0000000000000C", "SONG", 1).value.at(0).position, 2);
        ASSERT_TRUE(s.setStatistics("C0000000000000C", {{"SONG", 301}}).ok());
        EXPECT_EQ(s.aroundPlayer("C0000000000000C", "SONG", 1).value.at(0).position, 0);
        EXPECT_EQ(s.leaderboard("SONG", 2, 10).value.at(0).playerId, "A0000000000000A");
    }
    fs::remove_all(dir);
}

// A PostgreSQL board whose bands were counted in one row each: opened, its counts are made anew
// in parts from its statistics, and places and pages stay right through later writes.
class PostgresUpgradeTest : public StoreTest {};

// The fixture adds nothing to StoreTest. It is a type of its own so that this test can be run for
// PostgreSQL alone. The old state is made by filling a board in the present form and then turning
// its tables back.
TEST_P(PostgresUpgradeTest, BandsKeptInOneRowEachAreCountedAnewInParts) {
    // The bands are -1, 0, 0, 1, 1, 1, 2, 15 and 39, so some hold several values and there are
    // wide gaps between others.
    const int values[] = {-1, 0, 255, 256, 300, 511, 512, 4000, 10000};
    std::map<std::string, int> last;
    std::vector<std::string> players;
    for (int i = 0; i < 40; ++i) {
        players.push_back(store->loginWithDevice("u" + std::to_string(i), "", true).value.playerId);
        const int v = values[i % std::size(values)];
        ASSERT_TRUE(store->setStatistics(players.back(), {{"SONG", v}}).ok());
        last[players.back()] = v;
    }
    // Closed before its tables are changed, so that no store is at work on them meanwhile.
    store.reset();
    {
        // The address names the test's schema, so the table names below need no prefix.
        pqxx::connection c(postgres().uri(schema));
        pqxx::work w(c);
        // One row per board and band, counted from the statistics. Shifting a negative number
        // keeps its sign, so -1 goes to band -1 and not to band 0. Dropping the table of parts
        // leaves the counts in the single-row form only.
        w.exec(
            "CREATE TABLE board_bands (name TEXT NOT NULL, band BIGINT NOT NULL, players BIGINT NOT NULL, "
            "PRIMARY KEY (name, band));"
            "INSERT INTO board_bands SELECT name, value >> 8, COUNT(*) FROM statistics GROUP BY 1, 2;"
            "DROP TABLE board_band_parts;");
        // Without the commit, the transaction would be rolled back when it ends and the store
        // would find its own tables unchanged.
        w.commit();
    }
    // The counts are made anew while the store opens, so the board is checked before anything else
    // is written to it.
    reopen();
    expectBoardAgrees(*store, "SONG", last);
    for (size_t i = 0; i < players.size(); i += 3) {
        // Moving four places along nine different values always gives a new one. Player 0 goes
        // from -1 to 300, that is from band -1 to band 1, so counts made by the conversion have to
        // go down as well as up.
        const int v = values[(i + 4) % std::size(values)];
        ASSERT_TRUE(store->setStatistics(players[i], {{"SONG", v}}).ok());
        last[players[i]] = v;
    }
    expectBoardAgrees(*store, "SONG", last);
    pqxx::connection c(postgres().uri(schema));
    // to_regclass gives null for a table that does not exist, so this shows that the old table was
    // removed and not just left unused.
    EXPECT_TRUE(pqxx::nontransaction(c).exec("SELECT to_regclass('board_bands')")[0][0].is_null());
}

// The function names the parameter in the test's full name. GoogleTest accepts only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Stores, PostgresUpgradeTest, ::testing::Values(Kind::Postgres),
                         [](const ::testing::TestParamInfo<Kind>&) { return "PostgreSQL"; });

// Every StoreTest runs once per store, so a rule that holds on one database and not on the other
// shows up as a failure under that store's name.
INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values(Kind::Sqlite, Kind::Postgres),
                         [](const ::testing::TestParamInfo<Kind>& i) {
                             return i.param == Kind::Sqlite ? "SQLite" : "PostgreSQL";
                         });

}  // namespace
