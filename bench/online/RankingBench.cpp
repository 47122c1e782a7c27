// The ranking: the service on loopback under 32 players at once (score updates and board pages
// per second, and the 99th-percentile latency), the embedded store's board pages, own place and
// score write with 100,000 players on the board, and what a full sync at each commit costs. The
// service under larger crowds and on PostgreSQL is online_load's (OnlineLoad.cpp).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

#include "ServerProcess.h"
#include "backend/Protocol.h"
#include "backend/RankingStore.h"

using namespace ranking;
namespace fs = std::filesystem;

namespace {

fs::path scratch(const std::string& what) {
    fs::path p =
        fs::temp_directory_path() / ("gyrelune-bench-" + what + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(p);
    return p;
}

// ---- the service ----------------------------------------------------------------------------

constexpr int kClients = 32;
// A song's board, which the service takes writes for.
constexpr const char* kBoard = "FVWDBTN8NK";
// Every client runs from this machine's one address, faster than any player: the limits on one
// address and one player are lifted.
const std::vector<std::string> kUnlimited = {
    "--per-address",         "100000",     "--logins-per-minute", "1000000000",
    "--accounts-per-minute", "1000000000", "--writes-per-minute", "1000000000"};

// One server for the whole run, with one logged-in player per client thread.
struct Service {
    fs::path dir = scratch("server");
    std::unique_ptr<ServerProcess> server =
        std::make_unique<ServerProcess>((dir / "ranking.db").string(), kUnlimited);
    std::vector<std::string> tickets;
    Service() {
        httplib::Client c("127.0.0.1", server->port());
        for (int i = 0; i < kClients; ++i) {
            auto r = protocol::loginRequest("bench-" + std::to_string(i), "Bench", true);
            auto res = c.Post(r.path.c_str(), r.body, "application/json");
            tickets.push_back(res ? protocol::readLogin(res->body).value.ticket : "");
            auto s = protocol::statisticsRequest({{kBoard, i}});
            c.Post(s.path.c_str(), {{"Authorization", protocol::authorizationHeader(tickets.back())}}, s.body,
                   "application/json");
        }
    }
    ~Service() {
        server.reset();
        fs::remove_all(dir);
    }
};

Service& service() {
    static Service s;
    return s;
}

double p99(std::vector<double>& us) {
    if (us.empty()) return 0;
    std::sort(us.begin(), us.end());
    return us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

// Each iteration is one request of one client; the counters add up the clients.
template <class MakeRequest>
void runClients(benchmark::State& state, MakeRequest make) {
    Service& s = service();
    if (s.server->port() <= 0) {
        state.SkipWithError("the ranking service did not start");
        return;
    }
    const std::string& ticket = s.tickets[state.thread_index() % kClients];
    httplib::Client c("127.0.0.1", s.server->port());
    c.set_keep_alive(true);
    c.set_tcp_nodelay(true);
    const httplib::Headers auth{{"Authorization", protocol::authorizationHeader(ticket)}};
    std::vector<double> latencies;
    int64_t value = state.thread_index(), failures = 0;
    // Connect before the clock starts: 32 connections at once wait on the listen queue, which is
    // no part of serving a request.
    {
        const protocol::Request warm = make(value);
        for (int tries = 0; tries < 5 && !c.Post(warm.path.c_str(), auth, warm.body, "application/json");
             ++tries) {
        }
    }
    for (auto _ : state) {
        const protocol::Request r = make(value++);
        const auto t0 = std::chrono::steady_clock::now();
        auto res = c.Post(r.path.c_str(), auth, r.body, "application/json");
        latencies.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        if (!res || res->status != 200) ++failures;
    }
    state.counters["per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["p99_us"] = benchmark::Counter(p99(latencies), benchmark::Counter::kAvgThreads);
    state.counters["failed"] = benchmark::Counter(static_cast<double>(failures));
}

void BM_ServiceScoreUpdates(benchmark::State& state) {
    runClients(state, [](int64_t v) {
        return protocol::statisticsRequest({{kBoard, static_cast<int>(v % 100000)}});
    });
}
BENCHMARK(BM_ServiceScoreUpdates)->Threads(kClients)->UseRealTime();

void BM_ServiceBoardPages(benchmark::State& state) {
    runClients(state, [](int64_t) { return protocol::leaderboardRequest(kBoard, 0, 10); });
}
BENCHMARK(BM_ServiceBoardPages)->Threads(kClients)->UseRealTime();

// ---- the embedded store at 100,000 players ------------------------------------------------

constexpr int kPlayers = 100000;

struct BigBoard {
    fs::path dir = scratch("store");
    std::unique_ptr<SqliteRankingStore> store =
        std::make_unique<SqliteRankingStore>((dir / "ranking.db").string());
    std::string ticket, last;  // a logged-in player's ticket; the id of a player in the middle
    BigBoard() {
        // The players go in as one transaction beside the store (a hundred thousand logins one
        // by one would take a minute); the store then serves them as any others.
        sqlite3* db = nullptr;
        sqlite3_open((dir / "ranking.db").string().c_str(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *player = nullptr, *stat = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO players(id, device, device_model, display_name, created) VALUES (?1, "
                           "?2, 'Bench', ?3, 0)",
                           -1, &player, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO statistics VALUES (?1, 'BIG', ?2, ?3, ?2, ?3)", -1, &stat,
                           nullptr);
        std::mt19937 rng(7);
        for (int i = 0; i < kPlayers; ++i) {
            const std::string id = "P" + std::to_string(i), device = sha256Hex("player-" + std::to_string(i));
            const std::string name = "player " + std::to_string(i);
            sqlite3_bind_text(player, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(player, 2, device.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(player, 3, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(player);
            sqlite3_reset(player);
            sqlite3_bind_text(stat, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(stat, 2, static_cast<int>(rng() % 5000));
            sqlite3_bind_int(stat, 3, i);
            sqlite3_step(stat);
            sqlite3_reset(stat);
        }
        // The board's counts, made from its statistics as the store makes them for an older file.
        sqlite3_exec(db,
                     "INSERT INTO board_players SELECT name, COUNT(*) FROM statistics GROUP BY name;"
                     "INSERT INTO board_bands SELECT name, value >> 8, COUNT(*) FROM statistics GROUP BY name, "
                     "value >> 8;"
                     "INSERT INTO board_values SELECT name, value, COUNT(*) FROM statistics GROUP BY name, value;"
                     "UPDATE counters SET value = 100000 WHERE name = 'reached'; COMMIT",
                     nullptr, nullptr, nullptr);
        sqlite3_finalize(player);
        sqlite3_finalize(stat);
        sqlite3_close(db);
        ticket = store->loginWithDevice("player-0", "Bench", false).value.ticket;
        last = "P" + std::to_string(kPlayers / 2);
    }
    ~BigBoard() {
        store.reset();
        fs::remove_all(dir);
    }
};

BigBoard& bigBoard() {
    static BigBoard b;
    return b;
}

// The ranking view's request: the top ten, through the whole protocol (ticket, JSON).
void BM_EmbeddedBoardPage100k(benchmark::State& state) {
    BigBoard& b = bigBoard();
    const auto r = protocol::leaderboardRequest("BIG", 0, 10);
    for (auto _ : state) benchmark::DoNotOptimize(protocol::handle(*b.store, r.path, b.ticket, r.body));
}
BENCHMARK(BM_EmbeddedBoardPage100k)->Unit(benchmark::kMillisecond);

// The player-rank request for a player somewhere on the board.
void BM_EmbeddedOwnPlace100k(benchmark::State& state) {
    BigBoard& b = bigBoard();
    for (auto _ : state) benchmark::DoNotOptimize(b.store->aroundPlayer(b.last, "BIG", 1));
}
BENCHMARK(BM_EmbeddedOwnPlace100k)->Unit(benchmark::kMillisecond);

// A page from the middle of the board.
void BM_EmbeddedDeepPage100k(benchmark::State& state) {
    BigBoard& b = bigBoard();
    for (auto _ : state) benchmark::DoNotOptimize(b.store->leaderboard("BIG", kPlayers / 2, 10));
}
BENCHMARK(BM_EmbeddedDeepPage100k)->Unit(benchmark::kMillisecond);

// One score written by one player alone, as the game's embedded board does it: a transaction
// and its full sync.
void BM_EmbeddedScoreWrite100k(benchmark::State& state) {
    BigBoard& b = bigBoard();
    int v = 0;
    for (auto _ : state) benchmark::DoNotOptimize(b.store->setStatistics(b.last, {{"BIG", v++ % 5000}}));
}
BENCHMARK(BM_EmbeddedScoreWrite100k)->Unit(benchmark::kMillisecond);

// What the full sync costs: one small write-ahead-logged commit after another, with SQLite's
// synchronous=NORMAL (safe against a killed process, not a power cut) and FULL (safe against both,
// what the store uses), on the same disk.
void BM_CommitSync(benchmark::State& state) {
    const fs::path dir = scratch("sync");
    sqlite3* db = nullptr;
    sqlite3_open((dir / "sync.db").string().c_str(), &db);
    sqlite3_exec(db, state.range(0) ? "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                                    : "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE t (k INTEGER PRIMARY KEY, v INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_stmt* up = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?1 % 1000, ?1) ON CONFLICT(k) DO UPDATE SET v = ?1", -1, &up,
                       nullptr);
    long long i = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(up, 1, i++);
        sqlite3_step(up);
        sqlite3_reset(up);
    }
    sqlite3_finalize(up);
    sqlite3_close(db);
    fs::remove_all(dir);
    state.SetLabel(state.range(0) ? "synchronous=FULL" : "synchronous=NORMAL");
}
BENCHMARK(BM_CommitSync)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
