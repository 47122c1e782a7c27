// online_load: the ranking service under a crowd, over HTTP on loopback, with its board in SQLite
// or in PostgreSQL (several service processes on one database). The board is filled with the
// players asked for, then each scenario runs at each number of clients at once, every client on
// its own connection, and the latencies of all requests are told as percentiles. The timed
// scenarios drive all connections from a few threads waiting on epoll, so that the driver does not
// take from the service the processor time a thread per client would; the hand-off, which mostly
// sleeps, runs a thread per player:
//
//   top10      the ranking view's board: ranks 1 to 10
//   deep       a page of 10 from a random place on the board
//   own        the player's own place (the around-player request)
//   write      a new score
//   handoff    every client is a player ending a run at once: login and profile, then the
//              game's hand-off (send -1; two seconds later ask the rank and send the best; two
//              seconds later send the name, ask the rank and load the board twice); told is the
//              time the hand-off's answers take beyond its built-in delays
//
//   online_load [--store sqlite|postgres] [--processes N] [--players N] [--clients 32,256]
//               [--requests N] [--delay-ms MS] [--server-arg ARG]... [--check]
//
// --server-arg passes further settings to every service process; the limits on one address and
// one player are lifted already, as every client comes from this machine.
// --check makes the exit status tell whether the targets held: p99 at most 20 ms for reads and
// own place, 50 ms for writes, 300 ms beyond the delays for the hand-off, no errors.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sqlite3.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <pqxx/pqxx>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PostgresServer.h"
#include "ServerProcess.h"
#include "backend/Protocol.h"
#include "backend/RankingStore.h"

using namespace ranking;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A song's board, which the service takes writes for.
const char* kBoard = "FVWDBTN8NK";
// Every client runs from this machine's one address, and faster than any player: the service's
// limits on one address and one player are lifted (its limits in all stay).
const std::vector<std::string> kUnlimited = {
    "--per-address",         "100000",     "--logins-per-minute", "1000000000",
    "--accounts-per-minute", "1000000000", "--writes-per-minute", "1000000000"};

struct Options {
    std::string store = "sqlite";
    int processes = 1, players = 100000, requests = 200, delayMs = 2000;
    std::vector<int> clients{32, 256};
    std::vector<std::string> serverArgs = kUnlimited;
    bool check = false;
};

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// ---- filling the board -------------------------------------------------------------------

// Players P0.. with names, at values spread over 0..4999 (about 20 players at each), in one
// statement per table beside the store; the counts are made from the statistics as the store
// makes them for an older database.
std::string fillSqlite(const std::string& path, int players) {
    {
        SqliteRankingStore made(path);  // the tables
        if (!made.ok()) return made.openError();
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return "cannot open " + path;
    const std::string n = std::to_string(players - 1);
    const std::string series =
        "WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < " + n + ") ";
    const std::string sql =
        "BEGIN;" + series +
        "INSERT INTO players(id, device, device_model, display_name, name_key, created) "
        "SELECT 'P' || i, 'bench-device-' || i, 'Bench', 'player ' || i, 'player ' || i, 0 FROM s;" +
        series + "INSERT INTO statistics SELECT 'P' || i, '" + kBoard +
        "', (i * 7919) % 5000, i + 1, (i * 7919) % 5000, i + 1 FROM s;"
        "INSERT INTO board_players SELECT name, COUNT(*) FROM statistics GROUP BY name;"
        "INSERT INTO board_bands SELECT name, value >> 8, COUNT(*) FROM statistics GROUP BY name, value >> 8;"
        "INSERT INTO board_values SELECT name, value, COUNT(*) FROM statistics GROUP BY name, value;"
        "UPDATE counters SET value = " +
        std::to_string(players) + " WHERE name = 'reached'; COMMIT;";
    char* err = nullptr;
    std::string error;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) error = err ? err : "fill failed";
    sqlite3_free(err);
    sqlite3_close(db);
    return error;
}

std::string fillPostgres(const std::string& uri, int players) {
    PostgresRankingStore made(uri);
    if (!made.ok()) return made.openError();
    try {
        pqxx::connection c(uri);
        pqxx::work w(c);
        const std::string series = " FROM generate_series(0, " + std::to_string(players - 1) + ") AS i";
        w.exec(
            "INSERT INTO players(id, device, device_model, display_name, name_key, created) "
            "SELECT 'P' || i, 'bench-device-' || i, 'Bench', 'player ' || i, 'player ' || i, 0" +
            series);
        w.exec("INSERT INTO statistics SELECT 'P' || i, '" + std::string(kBoard) +
               "', (i * 7919) % 5000, i + 1, (i * 7919) % 5000, i + 1" + series);
        w.exec("INSERT INTO board_players SELECT name, COUNT(*) FROM statistics GROUP BY name");
        w.exec(
            "INSERT INTO board_band_parts SELECT name, value >> 8, band_part(player), COUNT(*) FROM statistics "
            "GROUP BY 1, 2, 3");
        w.exec("INSERT INTO board_values SELECT name, value, COUNT(*) FROM statistics GROUP BY name, value");
        w.exec("SELECT setval('reached', " + std::to_string(players) + ")");
        w.commit();
        pqxx::nontransaction(c).exec("VACUUM ANALYZE");
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// ---- clients -----------------------------------------------------------------------------

struct Client {
    std::unique_ptr<httplib::Client> http;
    std::string ticket, playerId;
    std::mt19937 rng;

    Client(int port, int seed) : http(std::make_unique<httplib::Client>("127.0.0.1", port)), rng(seed) {
        http->set_keep_alive(true);
        http->set_tcp_nodelay(true);
        http->set_connection_timeout(10);
        http->set_read_timeout(20);
    }
    // One request; false when it failed or was refused.
    bool send(const protocol::Request& r, std::string* body = nullptr) {
        httplib::Headers h;
        if (!ticket.empty()) h.emplace("Authorization", protocol::authorizationHeader(ticket));
        auto res = http->Post(r.path.c_str(), h, r.body, "application/json");
        if (body && res) *body = res->body;
        return res && res->status == 200;
    }
    bool login(const std::string& device) {
        std::string body;
        if (!send(protocol::loginRequest(device, "Bench", true), &body)) return false;
        auto s = protocol::readLogin(body);
        ticket = s.value.ticket, playerId = s.value.playerId;
        return s.ok();
    }
};

struct Figures {
    std::vector<double> ms;
    long errors = 0;
    double seconds = 0;
};

double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// Runs `each` on every client's thread at once, after all have connected.
template <class F>
Figures together(std::vector<Client>& clients, F each) {
    std::vector<Figures> per(clients.size());
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (size_t i = 0; i < clients.size(); ++i)
        threads.emplace_back([&, i] {
            ++ready;
            while (!go) std::this_thread::yield();
            each(clients[i], per[i]);
        });
    while (ready < static_cast<int>(clients.size()))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto t0 = Clock::now();
    go = true;
    for (auto& t : threads) t.join();
    Figures all;
    all.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    for (auto& f : per) {
        all.ms.insert(all.ms.end(), f.ms.begin(), f.ms.end());
        all.errors += f.errors;
    }
    return all;
}

// ---- the timed scenarios: many connections, few threads ----------------------------------

// Threads that drive the timed scenarios' connections.
constexpr int kDriverThreads = 16;
// However the service behaves, a scenario ends within this.
constexpr auto kScenarioLimit = std::chrono::seconds(120);

// One client's own keep-alive connection for the timed requests: a request is written whole, and
// its answer read as it comes until its headers and Content-Length bytes of body are in.
struct Wire {
    Client* client = nullptr;
    int fd = -1;
    int left = 0;  // requests still to send, this one included
    std::string out, in;
    size_t sent = 0;
    Clock::time_point t0;
    bool busy = false;
};

int connectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string wireRequest(const protocol::Request& r, const std::string& ticket) {
    std::string s = "POST " + r.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!ticket.empty()) s += "Authorization: " + protocol::authorizationHeader(ticket) + "\r\n";
    s += "Content-Type: application/json\r\nContent-Length: " + std::to_string(r.body.size()) + "\r\n\r\n";
    return s + r.body;
}

// How much of `in` the first whole answer takes and its status; 0 while it is not all in.
size_t answerLength(const std::string& in, int& status) {
    const size_t head = in.find("\r\n\r\n");
    if (head == std::string::npos) return 0;
    status = in.size() > 12 ? std::atoi(in.c_str() + 9) : 0;
    size_t length = 0;
    for (size_t at = in.find("\r\n"); at < head; at = in.find("\r\n", at + 2)) {
        static const char name[] = "content-length:";
        if (head - at < sizeof name) break;
        if (strncasecmp(in.c_str() + at + 2, name, sizeof name - 1) == 0) {
            length = std::strtoul(in.c_str() + at + 2 + sizeof name - 1, nullptr, 10);
            break;
        }
    }
    return head + 4 + length <= in.size() ? head + 4 + length : 0;
}

// Sends `perClient` requests made by `make` on every client's connection (client i to the service
// at ports[i % ports.size()]), each as soon as the one before it is answered, all connections at
// once from kDriverThreads threads.
Figures driven(std::vector<Client>& clients, const std::vector<int>& ports, int perClient,
               const std::function<protocol::Request(Client&)>& make) {
    const int threads = std::min<int>(kDriverThreads, static_cast<int>(clients.size()));
    std::vector<std::vector<Wire>> wires(threads);
    Figures all;
    for (size_t i = 0; i < clients.size(); ++i) {
        Wire w;
        w.client = &clients[i];
        w.fd = connectTo(ports[i % ports.size()]);
        w.left = perClient;
        if (w.fd < 0) {
            all.errors += perClient;
            continue;
        }
        wires[i % threads].push_back(std::move(w));
    }
    std::vector<Figures> per(threads);
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
        running.emplace_back([&, t] {
            Figures& f = per[t];
            const int ep = epoll_create1(0);
            for (Wire& w : wires[t]) {
                epoll_event e{};
                e.events = EPOLLIN;
                e.data.ptr = &w;
                epoll_ctl(ep, EPOLL_CTL_ADD, w.fd, &e);
            }
            const auto start = [&](Wire& w) {
                w.out = wireRequest(make(*w.client), w.client->ticket);
                w.sent = 0;
                w.busy = true;
                w.t0 = Clock::now();
                while (w.sent < w.out.size()) {
                    const ssize_t n = send(w.fd, w.out.data() + w.sent, w.out.size() - w.sent, MSG_NOSIGNAL);
                    if (n <= 0) return false;  // a request is far smaller than a socket's buffer
                    w.sent += static_cast<size_t>(n);
                }
                return true;
            };
            // A connection that fails loses the requests it still had.
            int open = static_cast<int>(wires[t].size());
            const auto lose = [&](Wire& w) {
                f.errors += w.left;
                w.left = 0;
                w.busy = false;
                epoll_ctl(ep, EPOLL_CTL_DEL, w.fd, nullptr);
                --open;
            };
            ++ready;
            while (!go) std::this_thread::yield();
            const auto until = Clock::now() + kScenarioLimit;
            for (Wire& w : wires[t])
                if (!start(w)) lose(w);
            epoll_event events[64];
            char buffer[16384];
            while (open > 0 && Clock::now() < until) {
                const int n = epoll_wait(ep, events, 64, 100);
                for (int i = 0; i < n; ++i) {
                    Wire& w = *static_cast<Wire*>(events[i].data.ptr);
                    if (!w.busy) continue;
                    const ssize_t got = recv(w.fd, buffer, sizeof buffer, 0);
                    if (got <= 0) {
                        if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
                        lose(w);
                        continue;
                    }
                    w.in.append(buffer, static_cast<size_t>(got));
                    int status = 0;
                    const size_t whole = answerLength(w.in, status);
                    if (whole == 0) continue;
                    f.ms.push_back(ms(Clock::now() - w.t0));
                    if (status != 200) ++f.errors;
                    w.in.erase(0, whole);
                    if (--w.left == 0) {
                        w.busy = false;
                        epoll_ctl(ep, EPOLL_CTL_DEL, w.fd, nullptr);
                        --open;
                    } else if (!start(w)) {
                        lose(w);
                    }
                }
            }
            for (Wire& w : wires[t])
                if (w.left > 0) f.errors += w.left;  // not answered in time
            close(ep);
        });
    while (ready < threads) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto t0 = Clock::now();
    go = true;
    for (auto& t : running) t.join();
    all.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    for (auto& f : per) {
        all.ms.insert(all.ms.end(), f.ms.begin(), f.ms.end());
        all.errors += f.errors;
    }
    for (auto& list : wires)
        for (Wire& w : list) close(w.fd);
    return all;
}

struct Row {
    std::string scenario;
    int clients;
    Figures f;
    double limit;
};

void print(Row& r) {
    const size_t n = r.f.ms.size();
    const double p50 = percentile(r.f.ms, 0.50), p99 = percentile(r.f.ms, 0.99),
                 worst = n ? r.f.ms.back() : 0;
    std::printf("%-8s %7d %9zu %7ld %9.0f %9.2f %9.2f %9.2f  %s\n", r.scenario.c_str(), r.clients, n,
                r.f.errors, r.f.seconds > 0 ? static_cast<double>(n) / r.f.seconds : 0, p50, p99, worst,
                r.f.errors == 0 && p99 <= r.limit ? "ok" : "MISSED");
    std::fflush(stdout);
}

std::string loadavg() {
    std::ifstream in("/proc/loadavg");
    std::string s;
    std::getline(in, s);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--store" && more) {
            o.store = argv[++i];
        } else if (a == "--processes" && more) {
            o.processes = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--players" && more) {
            o.players = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--requests" && more) {
            o.requests = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--delay-ms" && more) {
            o.delayMs = std::max(0, std::atoi(argv[++i]));
        } else if (a == "--server-arg" && more) {
            std::stringstream ss(argv[++i]);  // "--threads 320" is two arguments
            for (std::string part; ss >> part;) o.serverArgs.push_back(part);
        } else if (a == "--clients" && more) {
            o.clients.clear();
            std::stringstream ss(argv[++i]);
            for (std::string part; std::getline(ss, part, ',');)
                o.clients.push_back(std::max(1, std::atoi(part.c_str())));
        } else if (a == "--check") {
            o.check = true;
        } else {
            std::fprintf(stderr, "online_load: bad argument \"%s\" (see the head of OnlineLoad.cpp)\n",
                         a.c_str());
            return 2;
        }
    }
    if (o.store != "sqlite" && o.store != "postgres") {
        std::fprintf(stderr, "online_load: --store is sqlite or postgres\n");
        return 2;
    }

    const fs::path dir =
        fs::temp_directory_path() / ("gyrelune-load-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    std::unique_ptr<PostgresServer> pg;
    std::string db;
    if (o.store == "postgres") {
        pg = std::make_unique<PostgresServer>();
        if (!pg->ok()) {
            std::printf("online_load: skipped, PostgreSQL cannot start here: %s\n", pg->why().c_str());
            fs::remove_all(dir);
            return 0;
        }
        db = pg->uri();
    } else {
        db = (dir / "ranking.db").string();
    }
    const auto fillStart = Clock::now();
    const std::string fillError =
        o.store == "postgres" ? fillPostgres(db, o.players) : fillSqlite(db, o.players);
    if (!fillError.empty()) {
        std::fprintf(stderr, "online_load: cannot fill the board: %s\n", fillError.c_str());
        fs::remove_all(dir);
        return 1;
    }
    std::vector<std::unique_ptr<ServerProcess>> servers;
    for (int p = 0; p < o.processes; ++p) {
        servers.push_back(std::make_unique<ServerProcess>(db, o.serverArgs));
        if (servers.back()->port() <= 0) {
            std::fprintf(stderr, "online_load: the ranking service did not start\n");
            fs::remove_all(dir);
            return 1;
        }
    }
    std::printf("store %s, %d service process(es), %d players on the board (filled in %.1f s), loadavg %s\n",
                o.store.c_str(), o.processes, o.players,
                std::chrono::duration<double>(Clock::now() - fillStart).count(), loadavg().c_str());
    std::printf("%-8s %7s %9s %7s %9s %9s %9s %9s\n", "scenario", "clients", "requests", "errors", "per_s",
                "p50_ms", "p99_ms", "max_ms");

    bool held = true;
    int seed = 1;
    for (int n : o.clients) {
        // Every client a player of its own with a score somewhere on the board, on the service
        // processes in turn.
        std::vector<Client> clients;
        for (int i = 0; i < n; ++i) clients.emplace_back(servers[i % servers.size()]->port(), seed++);
        // They log in one after another: the timed requests then go over connections made
        // already, and what they measure is the service, not a queue of new connections.
        long setupErrors = 0;
        for (size_t i = 0; i < clients.size(); ++i) {
            Client& c = clients[i];
            if (!c.login("load-" + std::to_string(n) + "-" + std::to_string(i)) ||
                !c.send(protocol::statisticsRequest({{kBoard, static_cast<int>(c.rng() % 5000)}})))
                ++setupErrors;
        }
        if (setupErrors) std::fprintf(stderr, "online_load: %ld clients could not log in\n", setupErrors);
        const int perClient = o.requests;
        std::vector<int> ports;
        for (const auto& s : servers) ports.push_back(s->port());
        const auto timed = [&](const char* name, double limit, std::function<protocol::Request(Client&)> make) {
            Row r{name, n, driven(clients, ports, perClient, make), limit};
            print(r);
            held = held && r.f.errors == 0 && percentile(r.f.ms, 0.99) <= limit;
        };
        timed("top10", 20, [](Client&) { return protocol::leaderboardRequest(kBoard, 0, 10); });
        timed("deep", 20, [&](Client& c) {
            return protocol::leaderboardRequest(kBoard, static_cast<int>(c.rng() % o.players), 10);
        });
        timed("own", 20, [](Client&) { return protocol::aroundPlayerRequest(kBoard, 1); });
        timed("write", 50, [](Client& c) {
            return protocol::statisticsRequest({{kBoard, static_cast<int>(c.rng() % 5000)}});
        });

        // The hand-off of players who all end a run at the same moment: each a new install.
        std::vector<Client> enders;
        for (int i = 0; i < n; ++i) enders.emplace_back(servers[i % servers.size()]->port(), seed++);
        std::vector<double> loginMs(n);
        Row handoff{"handoff", n,
                    together(enders,
                             [&](Client& c, Figures& f) {
                                 const int me = static_cast<int>(&c - enders.data());
                                 const auto t0 = Clock::now();
                                 bool ok = c.login("end-" + std::to_string(n) + "-" + std::to_string(me)) &&
                                           c.send(protocol::profileRequest(c.playerId));
                                 loginMs[me] = ms(Clock::now() - t0);
                                 const auto start = Clock::now();
                                 const auto step = [&](int at, std::initializer_list<protocol::Request> rs) {
                                     std::this_thread::sleep_until(start + std::chrono::milliseconds(at));
                                     for (const auto& r : rs) ok = c.send(r) && ok;
                                 };
                                 const int best = static_cast<int>(c.rng() % 5000);
                                 step(0, {protocol::statisticsRequest({{kBoard, -1}})});
                                 step(o.delayMs, {protocol::aroundPlayerRequest(kBoard, 1),
                                                  protocol::statisticsRequest({{kBoard, best}})});
                                 step(2 * o.delayMs,
                                      {protocol::displayNameRequest("ender " + std::to_string(n) + "-" +
                                                                    std::to_string(me)),
                                       protocol::aroundPlayerRequest(kBoard, 1),
                                       protocol::leaderboardRequest(kBoard, 0, 10),
                                       protocol::leaderboardRequest(kBoard, 0, 10)});
                                 f.ms.push_back(ms(Clock::now() - start) - 2.0 * o.delayMs);
                                 if (!ok) ++f.errors;
                             }),
                    300};
        print(handoff);
        const double login50 = percentile(loginMs, 0.5), login99 = percentile(loginMs, 0.99);
        std::printf("%-8s %7d %9d %7s %9s %9.2f %9.2f %9.2f\n", "login", n, n, "-", "-", login50, login99,
                    loginMs.back());
        held = held && handoff.f.errors == 0 && percentile(handoff.f.ms, 0.99) <= 300;
    }
    std::printf("loadavg after: %s\n", loadavg().c_str());
    servers.clear();
    pg.reset();
    fs::remove_all(dir);
    return o.check && !held ? 1 : 0;
}
