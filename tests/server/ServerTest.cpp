// The ranking service over HTTP, with its board in an SQLite file and in PostgreSQL: the
// protocol's answers through the server, its own refusals in the protocol's form, two service
// processes on one board, and no committed score lost when the server is killed mid-writes.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>
#include <random>
#include <thread>
#include <vector>

#include "PostgresServer.h"
#include "ServerProcess.h"
#include "backend/Protocol.h"

using namespace ranking;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

enum class Kind { Sqlite, Postgres };

PostgresServer& postgres() {
    static PostgresServer server;
    return server;
}

class ServerTest : public ::testing::TestWithParam<Kind> {
protected:
    fs::path dir = fs::temp_directory_path() / ("gyrelune-server-" + std::to_string(std::random_device{}()));
    std::string schema;
    // What the service's --db names: the file, or the PostgreSQL database and the test's schema.
    std::string db() const { return schema.empty() ? (dir / "ranking.db").string() : postgres().uri(schema); }
    void SetUp() override {
        fs::create_directories(dir);
        if (GetParam() == Kind::Postgres) {
            if (!postgres().ok()) GTEST_SKIP() << "PostgreSQL cannot start here: " << postgres().why();
            schema = "t" + std::to_string(std::random_device{}());
            pqxx::connection c(postgres().uri());
            pqxx::nontransaction(c).exec("CREATE SCHEMA " + schema);
        }
    }
    void TearDown() override {
        if (!schema.empty()) {
            pqxx::connection c(postgres().uri());
            pqxx::nontransaction(c).exec("DROP SCHEMA " + schema + " CASCADE");
        }
        fs::remove_all(dir);
    }

    static httplib::Result post(httplib::Client& c, const protocol::Request& r,
                                const std::string& ticket = "") {
        httplib::Headers h;
        if (!ticket.empty()) h.emplace("Authorization", protocol::authorizationHeader(ticket));
        return c.Post(r.path.c_str(), h, r.body, "application/json");
    }
    static Session login(httplib::Client& c, const std::string& device) {
        auto res = post(c, protocol::loginRequest(device, "Desk", true));
        EXPECT_TRUE(res);
        auto s = protocol::readLogin(res ? res->body : "");
        EXPECT_TRUE(s.ok()) << s.error.report();
        return s.value;
    }
};

TEST_P(ServerTest, ServesTheProtocolAndAnswersRefusalsInItsForm) {
    ServerProcess server(db());
    ASSERT_GT(server.port(), 0);
    httplib::Client c("127.0.0.1", server.port());
    c.set_connection_timeout(5);
    c.set_read_timeout(5);
    Session a = login(c, "a");
    auto res = post(c, protocol::statisticsRequest({{"SONG", 17}}), a.ticket);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    res = post(c, protocol::leaderboardRequest("SONG", 0, 10), a.ticket);
    ASSERT_TRUE(res);
    auto entries = protocol::readEntries(res->body);
    ASSERT_TRUE(entries.ok());
    ASSERT_EQ(entries.value.size(), 1u);
    EXPECT_EQ(entries.value[0].value, 17);

    // What the HTTP layer refuses by itself still reads as a protocol error.
    const std::string big(kMaxBodyBytes + 100, ' ');
    res = c.Post("/statistics", big, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 413);
    EXPECT_EQ(protocol::readDone(res->body).error.code, ErrorCode::RequestTooLarge);
    res = c.Get("/leaderboard");
    ASSERT_TRUE(res);
    EXPECT_EQ(protocol::readDone(res->body).error.code, ErrorCode::InvalidRequest);
    res = post(c, protocol::statisticsRequest({{"SONG", 99}}), "forged");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 401);
    res = post(c, protocol::leaderboardRequest("SONG", 0, 10), a.ticket);
    EXPECT_EQ(protocol::readEntries(res->body).value[0].value, 17);

    // A second service process on the same board knows the ticket and serves what the first wrote.
    ServerProcess second(db());
    ASSERT_GT(second.port(), 0);
    httplib::Client c2("127.0.0.1", second.port());
    c2.set_read_timeout(5);
    res = post(c2, protocol::statisticsRequest({{"SONG", 18}}), a.ticket);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    res = post(c, protocol::aroundPlayerRequest("SONG", 1), a.ticket);
    ASSERT_TRUE(res);
    EXPECT_EQ(protocol::readEntries(res->body).value.at(0).value, 18);
}

TEST_P(ServerTest, AKilledServerLosesNoAnsweredScore) {
    constexpr int kWriters = 4;
    std::vector<Session> players;
    std::vector<std::atomic<int>> acked(kWriters), sent(kWriters);
    {
        ServerProcess server(db());
        ASSERT_GT(server.port(), 0);
        {
            httplib::Client c("127.0.0.1", server.port());
            for (int i = 0; i < kWriters; ++i) players.push_back(login(c, "writer" + std::to_string(i)));
        }
        std::atomic<bool> stop{false};
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w) {
            acked[w] = 0;
            sent[w] = 0;
            writers.emplace_back([&, w] {
                httplib::Client c("127.0.0.1", server.port());
                c.set_connection_timeout(2);
                c.set_read_timeout(2);
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                // Rising values, so the stored one tells how far the writes got.
                for (int v = 1; v <= 100000 && !stop && std::chrono::steady_clock::now() < until; ++v) {
                    sent[w] = v;
                    auto res = post(c, protocol::statisticsRequest({{"SONG", v}}), players[w].ticket);
                    if (!res) break;  // the server is gone
                    if (res->status == 200) acked[w] = v;
                }
            });
        }
        // Let the writes run, then kill the server in the middle of them.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (acked[kWriters - 1] < 200 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        server.stop(SIGKILL);
        stop = true;
        for (auto& t : writers) t.join();
    }
    ServerProcess again(db());
    ASSERT_GT(again.port(), 0);
    httplib::Client c("127.0.0.1", again.port());
    auto res = post(c, protocol::leaderboardRequest("SONG", 0, kWriters), login(c, "reader").ticket);
    ASSERT_TRUE(res);
    auto entries = protocol::readEntries(res->body);
    ASSERT_TRUE(entries.ok());
    ASSERT_EQ(entries.value.size(), static_cast<size_t>(kWriters));
    for (const auto& e : entries.value) {
        int w = 0;
        while (w < kWriters && players[w].playerId != e.playerId) ++w;
        ASSERT_LT(w, kWriters);
        EXPECT_GT(acked[w], 0);
        EXPECT_GE(e.value, acked[w]) << "an answered score was lost";
        EXPECT_LE(e.value, sent[w]);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerTest, ::testing::Values(Kind::Sqlite, Kind::Postgres),
                         [](const ::testing::TestParamInfo<Kind>& i) {
                             return i.param == Kind::Sqlite ? "SQLite" : "PostgreSQL";
                         });

}  // namespace
