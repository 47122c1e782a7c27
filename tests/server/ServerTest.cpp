// The ranking service over HTTP: the protocol's answers through the server, its own refusals in
// the protocol's form, clients that are slow, idle or flooding against the limits, the stop on
// SIGTERM, and, with the board in an SQLite file and in PostgreSQL, two service processes on one
// board, no committed score lost when the server is killed mid-writes, and a failing store told
// to the service's error output but not to its clients.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <pqxx/pqxx>
#include <random>
#include <sqlite3.h>
#include <sstream>
#include <thread>
#include <vector>

#include "PostgresServer.h"
#include "RawHttp.h"
#include "ServerProcess.h"
#include "backend/Protocol.h"

using namespace ranking;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using rawhttp::Clock;

namespace {

constexpr const char* kSong = "FVWDBTN8NK";

enum class Kind { Sqlite, Postgres };

// One PostgreSQL server for the whole run; every test keeps its tables in a schema of its own.
PostgresServer& postgres() {
    static PostgresServer server;
    return server;
}

class ServerTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("gyrelune-server-" + std::to_string(std::random_device{}()));
    std::string schema;
    // What the service's --db names: the file, or the PostgreSQL database and the test's schema.
    std::string db() const { return schema.empty() ? (dir / "ranking.db").string() : postgres().uri(schema); }
    virtual Kind kind() const { return Kind::Sqlite; }
    void SetUp() override {
        fs::create_directories(dir);
        if (kind() == Kind::Postgres) {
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

    static Session login(int port, const std::string& device, const std::string& from = "127.0.0.1") {
        auto s = protocol::readLogin(
            rawhttp::post(port, protocol::loginRequest(device, "Desk", true), "", from).body);
        EXPECT_TRUE(s.ok()) << s.error.report();
        return s.value;
    }
    static std::vector<Entry> board(int port, const std::string& ticket) {
        auto e = protocol::readEntries(
            rawhttp::post(port, protocol::leaderboardRequest(kSong, 0, 10), ticket).body);
        EXPECT_TRUE(e.ok()) << e.error.report();
        return e.value;
    }
};

// The tests that concern the board run on either store.
class ServerStoreTest : public ServerTest, public ::testing::WithParamInterface<Kind> {
protected:
    Kind kind() const override { return GetParam(); }
};

// The server's resident memory, from /proc.
long residentKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// A connection whose server has closed it: readable with nothing left to read.
bool isClosed(int fd) {
    char c;
    const ssize_t n = recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

TEST_P(ServerStoreTest, ServesTheProtocolAndAnswersRefusalsInItsForm) {
    ServerProcess server(db());
    const int port = server.port();
    ASSERT_GT(port, 0);
    Session a = login(port, "a");
    EXPECT_EQ(rawhttp::post(port, protocol::statisticsRequest({{kSong, 17}}), a.ticket).status, 200);
    auto entries = board(port, a.ticket);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].value, 17);

    // What the HTTP layer refuses by itself still reads as a protocol error.
    const std::string big(kMaxBodyBytes + 100, ' ');
    auto res = rawhttp::exchange(port, rawhttp::head("/statistics", big.size(), a.ticket) + big);
    EXPECT_EQ(res.status, 413);
    EXPECT_EQ(protocol::readDone(res.body).error.code, ErrorCode::RequestTooLarge);
    res = rawhttp::exchange(port, "GET /leaderboard HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(res.status, 405);
    EXPECT_EQ(protocol::readDone(res.body).error.code, ErrorCode::InvalidRequest);
    res = rawhttp::post(port, protocol::statisticsRequest({{kSong, 99}}), "forged");
    EXPECT_EQ(res.status, 401);
    EXPECT_EQ(board(port, a.ticket)[0].value, 17);

    // A second service process on the same board knows the ticket and serves what the first wrote.
    ServerProcess second(db());
    ASSERT_GT(second.port(), 0);
    EXPECT_EQ(rawhttp::post(second.port(), protocol::statisticsRequest({{kSong, 18}}), a.ticket).status, 200);
    auto around =
        protocol::readEntries(rawhttp::post(port, protocol::aroundPlayerRequest(kSong, 1), a.ticket).body);
    ASSERT_TRUE(around.ok()) << around.error.report();
    ASSERT_EQ(around.value.size(), 1u);
    EXPECT_EQ(around.value[0].value, 18);
}

TEST_F(ServerTest, BadPathsAndBytesGetAJsonErrorAndChangeNothing) {
    ServerProcess server(db());
    const int port = server.port();
    ASSERT_GT(port, 0);
    Session a = login(port, "a");
    ASSERT_EQ(rawhttp::post(port, protocol::statisticsRequest({{kSong, 17}}), a.ticket).status, 200);

    const std::string newPlayer = protocol::loginRequest("new-device", "Desk", true).body;
    const std::string write = protocol::statisticsRequest({{kSong, 99}}).body;
    const auto withBody = [&](const std::string& target, const std::string& body) {
        return rawhttp::head(target, body.size(), a.ticket) + body;
    };
    std::string manyHeaders = "POST /statistics HTTP/1.1\r\nHost: x\r\n";
    for (int i = 0; i < 100; ++i) manyHeaders += "X-" + std::to_string(i) + ": 1\r\n";
    manyHeaders += "Authorization: " + protocol::authorizationHeader(a.ticket) +
                   "\r\nContent-Length: " + std::to_string(write.size()) + "\r\nConnection: close\r\n\r\n" +
                   write;
    struct Case {
        const char* what;
        std::string bytes;
        int status;
        ErrorCode code;
    };
    const Case cases[] = {
        {"an escaped byte that is no UTF-8", withBody("/%FF", "{}"), 400, ErrorCode::InvalidRequest},
        {"raw bytes that are no UTF-8", withBody("/\xFF\xFE", "{}"), 400, ErrorCode::InvalidRequest},
        {"an escaped NUL after a real path", withBody("/login/device%00", newPlayer), 400,
         ErrorCode::InvalidRequest},
        {"a raw NUL after a real path", withBody(std::string("/login/device\0x", 15), newPlayer), 400,
         ErrorCode::InvalidRequest},
        {"an escaped real path", withBody("/statistic%73", write), 400, ErrorCode::InvalidRequest},
        {"a body that is no UTF-8",
         withBody("/statistics", "{\"statistics\":[{\"name\":\"\xFF\",\"value\":99}]}"), 400,
         ErrorCode::InvalidRequest},
        {"a raw NUL in the body", withBody("/statistics", std::string("{\"statistics\"\0:[]}", 18)), 400,
         ErrorCode::InvalidRequest},
        {"more headers than any client sends", manyHeaders, 431, ErrorCode::RequestTooLarge},
        {"an escaped NUL in a name", withBody("/display-name", "{\"display_name\":\"ab\\u0000c\"}"), 400,
         ErrorCode::InvalidDisplayName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const rawhttp::Reply r = rawhttp::exchange(port, c.bytes);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(protocol::readDone(r.body).error.code, c.code) << r.body;
        EXPECT_NE(r.headers.find("Content-Type: application/json"), std::string::npos);
        // Nothing of the server's insides: the head holds only these lines.
        size_t lines = 0;
        for (size_t at = r.headers.find("\r\n"); at != std::string::npos;
             at = r.headers.find("\r\n", at + 2)) {
            const std::string line = r.headers.substr(at + 2, r.headers.find(':', at) - at - 2);
            EXPECT_TRUE(line == "Date" || line == "Connection" || line == "Content-Type" ||
                        line == "Content-Length")
                << line;
            ++lines;
        }
        EXPECT_LE(lines, 4u);
    }
    EXPECT_EQ(board(port, a.ticket)[0].value, 17);
    EXPECT_EQ(
        protocol::readLogin(rawhttp::post(port, protocol::loginRequest("new-device", "Desk", false)).body)
            .error.code,
        ErrorCode::AccountNotFound);
}

// Clients that take a connection and hold it: one header line at a time, one body byte at a
// time, or nothing at all. Each address may hold only its share of connections, and each of those
// only until its request's deadline (or, saying nothing, its idle time); meanwhile a player is
// served at once.
TEST_F(ServerTest, SlowAndIdleClientsBeyondTheLimitsDoNotHoldAPlayerUp) {
    constexpr int kPerAddress = 4, kOpened = 6, kDeadline = 2;
    ServerProcess server(db(), {"--per-address", std::to_string(kPerAddress), "--request-timeout",
                                std::to_string(kDeadline), "--idle-timeout", "1", "--threads", "4"});
    const int port = server.port();
    ASSERT_GT(port, 0);
    struct Kind {
        const char* what;
        std::string opening;  // sent when the connection opens
        std::string drip;     // sent again every 250 ms
    };
    const Kind kinds[] = {
        {"slow headers", "POST /statistics HTTP/1.1\r\nHost: x\r\n", "X-Slow: 1\r\n"},
        {"a slow body", rawhttp::head("/statistics", 1000), "{"},
        {"idle", "", ""},
    };
    struct Held {
        int fd;
        const Kind* kind;
        int address;
    };
    std::vector<Held> held;
    const auto opened = Clock::now();
    int address = 2;
    for (const Kind& k : kinds)
        for (int a = 0; a < 3; ++a, ++address)
            for (int i = 0; i < kOpened; ++i) {
                const int fd = rawhttp::connectFrom(port, "127.0.0." + std::to_string(address));
                ASSERT_GE(fd, 0);
                rawhttp::sendAll(fd, k.opening);
                held.push_back({fd, &k, address});
            }
    std::atomic<bool> done{false};
    std::thread dripper([&] {
        while (!done && Clock::now() < opened + 10s) {
            for (const Held& h : held)
                if (!h.kind->drip.empty()) rawhttp::sendAll(h.fd, h.kind->drip);
            std::this_thread::sleep_for(250ms);
        }
    });

    // The connections past an address's share are closed at once.
    std::this_thread::sleep_for(300ms);
    std::map<int, int> closedEarly;
    for (const Held& h : held) closedEarly[h.address] += isClosed(h.fd);
    for (auto [a, n] : closedEarly) EXPECT_EQ(n, kOpened - kPerAddress) << "127.0.0." << a;

    // A player is served at once while the rest are still held.
    for (int i = 0; i < 3; ++i) {
        const auto start = Clock::now();
        Session s = login(port, "player" + std::to_string(i));
        EXPECT_EQ(rawhttp::post(port, protocol::statisticsRequest({{kSong, 10 + i}}), s.ticket).status, 200);
        EXPECT_LT(Clock::now() - start, 1s) << "held up by clients that send nothing useful";
    }

    // And every held connection is let go by its deadline.
    for (const Held& h : held) {
        SCOPED_TRACE(h.kind->what);
        EXPECT_TRUE(rawhttp::closedWithin(
            h.fd, std::chrono::duration_cast<std::chrono::milliseconds>(
                      opened + std::chrono::seconds(kDeadline) + 1500ms - Clock::now())));
    }
    done = true;
    dripper.join();
    for (const Held& h : held) close(h.fd);
}

// At the limit of connections in all, a new one waits in the backlog rather than being turned
// away, and is served as soon as a place is free (here when the idle ones are let go).
TEST_F(ServerTest, AConnectionPastTheLimitInAllWaitsForAPlaceAndIsServed) {
    ServerProcess server(db(), {"--max-connections", "3", "--idle-timeout", "1", "--threads", "2"});
    const int port = server.port();
    ASSERT_GT(port, 0);
    std::vector<int> idle;
    for (int i = 0; i < 3; ++i) idle.push_back(rawhttp::connectFrom(port, "127.0.0." + std::to_string(2 + i)));
    std::this_thread::sleep_for(200ms);  // all three taken
    const auto start = Clock::now();
    const auto request = protocol::loginRequest("late", "Desk", true);
    const auto reply = rawhttp::exchange(port, rawhttp::head(request.path, request.body.size()) + request.body,
                                         "127.0.0.9", 5s);
    EXPECT_EQ(reply.status, 200);
    EXPECT_GT(Clock::now() - start, 500ms) << "served while the limit was taken";
    EXPECT_LT(Clock::now() - start, 3s);
    for (int fd : idle) close(fd);
}

// Headers without end, as one line that never ends or as ever more short lines: each
// connection is refused once it has filled its small fixed memory, and the service's memory
// stays where it was.
TEST_F(ServerTest, AHeaderFloodStaysWithinTheConnectionsMemory) {
    ServerProcess server(db());
    const int port = server.port();
    ASSERT_GT(port, 0);
    login(port, "warm-up");
    const long before = residentKiB(server.pid());
    ASSERT_GT(before, 0);

    struct Kind {
        const char* what;
        std::string piece;
    };
    const Kind kinds[] = {{"one endless header", std::string(4096, 'a')},
                          {"endless headers", "X-Flood: " + std::string(100, 'a') + "\r\n"}};
    std::atomic<long> peak{before};
    std::atomic<bool> done{false};
    std::thread watch([&] {
        while (!done) {
            peak = std::max(peak.load(), residentKiB(server.pid()));
            std::this_thread::sleep_for(20ms);
        }
    });
    std::vector<std::thread> flooders;
    std::atomic<int> cut{0};
    constexpr int kPerKind = 4;
    for (const Kind& k : kinds)
        for (int i = 0; i < kPerKind; ++i)
            flooders.emplace_back([&, i] {
                const int fd = rawhttp::connectFrom(port, "127.0.0." + std::to_string(2 + i));
                if (fd < 0) return;
                rawhttp::sendAll(fd, "POST /statistics HTTP/1.1\r\nHost: x\r\nX-Long: ");
                // At most 64 MiB or 3 seconds each, far beyond what the server keeps.
                const auto until = Clock::now() + 3s;
                for (size_t sent = 0; sent < (64u << 20) && Clock::now() < until; sent += k.piece.size())
                    if (!rawhttp::sendAll(fd, k.piece)) {
                        ++cut;
                        break;
                    }
                close(fd);
            });
    for (auto& t : flooders) t.join();
    done = true;
    watch.join();
    EXPECT_EQ(cut, 2 * kPerKind) << "every flooding connection is closed by the server";
    EXPECT_LT(peak - before, 16 * 1024) << "KiB grown during the flood";
    EXPECT_EQ(
        protocol::readLogin(rawhttp::post(port, protocol::loginRequest("after", "Desk", true)).body).ok(),
        true);
}

// SIGTERM stops the service within two seconds, with clients that hold their connections or
// flood it with headers, and it exits cleanly.
TEST_F(ServerTest, SigtermEndsTheServiceWithinTwoSecondsWhateverItsClientsDo) {
    struct Kind {
        const char* what;
        std::string opening, drip;
    };
    const Kind kinds[] = {
        {"slow and idle clients", "POST /statistics HTTP/1.1\r\nHost: x\r\n", "X-Slow: 1\r\n"},
        {"header floods", "POST /statistics HTTP/1.1\r\nHost: x\r\n",
         "X-Flood: " + std::string(1000, 'a') + "\r\n"},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        ServerProcess server(db());
        const int port = server.port();
        ASSERT_GT(port, 0);
        std::atomic<bool> done{false};
        std::vector<std::thread> clients;
        for (int i = 0; i < 16; ++i)
            clients.emplace_back([&, i] {
                // A client cut off comes straight back, until the test ends (8 seconds at most).
                const auto until = Clock::now() + 8s;
                while (!done && Clock::now() < until) {
                    const int fd = rawhttp::connectFrom(port, "127.0.0." + std::to_string(2 + i % 8));
                    if (fd < 0) break;  // nothing listens any more
                    rawhttp::sendAll(fd, k.opening);
                    while (!done && Clock::now() < until) {
                        if (i % 4 != 0 && !rawhttp::sendAll(fd, k.drip)) break;  // one in four stays idle
                        if (i % 4 == 0 || k.drip.size() < 100) std::this_thread::sleep_for(200ms);
                    }
                    close(fd);
                }
            });
        std::this_thread::sleep_for(500ms);
        const auto start = Clock::now();
        const int status = server.stop(SIGTERM);
        const auto took = Clock::now() - start;
        done = true;
        for (auto& t : clients) t.join();
        EXPECT_LT(took, 2s);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

// The rates set on the command line hold per address for logins and per player for writes.
TEST_F(ServerTest, RatesSetOnTheCommandLineHold) {
    ServerProcess server(db(), {"--logins-per-minute", "3", "--writes-per-minute", "2"});
    const int port = server.port();
    ASSERT_GT(port, 0);
    Session s;
    for (int i = 0; i < 3; ++i) s = login(port, "d" + std::to_string(i), "127.0.0.2");
    auto refused = rawhttp::post(port, protocol::loginRequest("d9", "Desk", true), "", "127.0.0.2");
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(protocol::readLogin(refused.body).error.code, ErrorCode::TooManyRequests);
    EXPECT_TRUE(protocol::readLogin(
                    rawhttp::post(port, protocol::loginRequest("d9", "Desk", true), "", "127.0.0.3").body)
                    .ok())
        << "another address has logins of its own";

    EXPECT_EQ(rawhttp::post(port, protocol::statisticsRequest({{kSong, 1}}), s.ticket).status, 200);
    EXPECT_EQ(rawhttp::post(port, protocol::statisticsRequest({{kSong, 2}}), s.ticket).status, 200);
    refused = rawhttp::post(port, protocol::statisticsRequest({{kSong, 3}}), s.ticket);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(protocol::readDone(refused.body).error.code, ErrorCode::TooManyRequests);
    EXPECT_EQ(board(port, s.ticket)[0].value, 2);
}

// A write that waits on the database does so apart from the thread that read it: with one
// thread to serve every connection, a player's board still comes at once while another player's
// score waits for a write lock held outside the service, and the score is written when it is free.
TEST_F(ServerTest, AWriteWaitingForTheDatabaseHoldsUpNoRead) {
    ServerProcess server(db(), {"--threads", "1"});
    const int port = server.port();
    ASSERT_GT(port, 0);
    const Session a = login(port, "a"), b = login(port, "b");
    ASSERT_EQ(rawhttp::post(port, protocol::statisticsRequest({{kSong, 5}}), a.ticket).status, 200);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "ranking.db").string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto write = protocol::statisticsRequest({{kSong, 9}});
    const int waiting = rawhttp::connectFrom(port);
    ASSERT_TRUE(rawhttp::sendAll(waiting, rawhttp::head(write.path, write.body.size(), b.ticket) + write.body));
    std::this_thread::sleep_for(200ms);  // the write is in and waits for the lock

    const auto t0 = Clock::now();
    const auto entries = board(port, a.ticket);
    EXPECT_LT(Clock::now() - t0, 500ms) << "the board waited for the write";
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].value, 5);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(rawhttp::readReply(waiting, 5s).status, 200);
    close(waiting);
    EXPECT_EQ(board(port, a.ticket).size(), 2u);
}

TEST_P(ServerStoreTest, AKilledServerLosesNoAnsweredScore) {
    constexpr int kWriters = 4;
    const std::vector<std::string> fast = {"--writes-per-minute", "1000000000"};
    std::vector<Session> players;
    std::vector<std::atomic<int>> acked(kWriters), sent(kWriters);
    {
        ServerProcess server(db(), fast);
        const int port = server.port();
        ASSERT_GT(port, 0);
        for (int i = 0; i < kWriters; ++i) players.push_back(login(port, "writer" + std::to_string(i)));
        std::atomic<bool> stop{false};
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w) {
            acked[w] = 0;
            sent[w] = 0;
            writers.emplace_back([&, w] {
                const auto until = Clock::now() + 10s;
                // Rising values, so the stored one tells how far the writes got.
                for (int v = 1; v <= 100000 && !stop && Clock::now() < until; ++v) {
                    sent[w] = v;
                    auto res =
                        rawhttp::post(port, protocol::statisticsRequest({{kSong, v}}), players[w].ticket);
                    if (res.status == 0) break;  // the server is gone
                    if (res.status == 200) acked[w] = v;
                }
            });
        }
        // Let the writes run, then kill the server in the middle of them.
        const auto until = Clock::now() + 5s;
        while (acked[kWriters - 1] < 200 && Clock::now() < until) std::this_thread::sleep_for(5ms);
        server.stop(SIGKILL);
        stop = true;
        for (auto& t : writers) t.join();
    }
    ServerProcess again(db(), fast);
    ASSERT_GT(again.port(), 0);
    auto entries =
        protocol::readEntries(rawhttp::post(again.port(), protocol::leaderboardRequest(kSong, 0, kWriters),
                                            login(again.port(), "reader").ticket)
                                  .body);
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

// A board table taken away under the running service: every request that needs it fails. The
// client reads only that the store failed; what the database said is in the error output.
TEST_P(ServerStoreTest, AFailingStoreIsToldToTheErrorOutputAndNotToTheClient) {
    const std::string log = (dir / "errors.log").string();
    ServerProcess server(db(), {}, log);
    const int port = server.port();
    ASSERT_GT(port, 0);
    const Session s = login(port, "broken");
    ASSERT_EQ(rawhttp::post(port, protocol::statisticsRequest({{kSong, 10}}), s.ticket).status, 200);
    if (kind() == Kind::Sqlite) {
        sqlite3* d = nullptr;
        ASSERT_EQ(sqlite3_open(db().c_str(), &d), SQLITE_OK);
        sqlite3_busy_timeout(d, 5000);
        EXPECT_EQ(sqlite3_exec(d, "DROP TABLE board_values", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(d);
    } else {
        pqxx::connection c(db());
        pqxx::nontransaction(c).exec("DROP TABLE board_values");
    }
    const std::string fixed =
        protocol::errorBody(ErrorCode::InternalError, "the ranking store failed; nothing was changed");
    for (const auto& req : {protocol::statisticsRequest({{kSong, 20}}), protocol::leaderboardRequest(kSong, 0, 10),
                            protocol::aroundPlayerRequest(kSong, 5)}) {
        const auto res = rawhttp::post(port, req, s.ticket);
        EXPECT_EQ(res.status, 500) << req.path;
        EXPECT_EQ(res.body, fixed) << req.path;
    }
    server.stop(SIGTERM);
    std::ifstream in(log);
    std::stringstream said;
    said << in.rdbuf();
    EXPECT_NE(said.str().find("board_values"), std::string::npos) << "the error output: " << said.str();
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerStoreTest, ::testing::Values(Kind::Sqlite, Kind::Postgres),
                         [](const ::testing::TestParamInfo<Kind>& i) {
                             return i.param == Kind::Sqlite ? "SQLite" : "PostgreSQL";
                         });

}  // namespace
