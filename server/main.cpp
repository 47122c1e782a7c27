// gyrelune-server: the ranking service. Players on several machines share one leaderboard by
// pointing their game at it (GYRELUNE_BACKEND_URL). It serves the ranking protocol over HTTP on
// the ranking store: one SQLite file, or a PostgreSQL database that several service processes
// share (--db postgresql://USER@HOST:PORT/DATABASE).
//
//   gyrelune-server [--db FILE|URI] [--host ADDRESS] [--port N] [--threads N]
//
// With --port 0 the system picks a free port; the line "listening on HOST:PORT" on stdout tells
// which. SIGINT and SIGTERM stop it after the requests in progress.
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "backend/Protocol.h"
#include "backend/RankingStore.h"

namespace {

httplib::Server* running = nullptr;

void stop(int) {
    if (running) running->stop();
}

void usage() {
    std::fprintf(stderr,
                 "usage: gyrelune-server [--db FILE|URI] [--host ADDRESS] [--port N] [--threads N]\n");
}

// The store --db names. What is said of a PostgreSQL URI leaves out its password.
std::unique_ptr<ranking::RankingStore> openStore(const std::string& db) {
    std::string error;
    auto store = ranking::openRankingStore(db, error);
    if (!store) {
        const bool uri = db.find("://") != std::string::npos;
        std::fprintf(stderr, "gyrelune-server: cannot open %s: %s\n", uri ? "the database" : db.c_str(),
                     error.c_str());
    }
    return store;
}

bool number(const std::string& s, int lo, int hi, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string db = "ranking.db", host = "127.0.0.1";
    int port = 8080, threads = 64;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--db" && hasValue) {
            db = argv[++i];
        } else if (a == "--host" && hasValue) {
            host = argv[++i];
        } else if (a == "--port" && hasValue && number(argv[i + 1], 0, 65535, port)) {
            ++i;
        } else if (a == "--threads" && hasValue && number(argv[i + 1], 1, 1024, threads)) {
            ++i;
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "gyrelune-server: bad argument \"%s\"\n", a.c_str());
            usage();
            return 2;
        }
    }

    const std::unique_ptr<ranking::RankingStore> opened = openStore(db);
    if (!opened) return 1;
    ranking::RankingStore& store = *opened;

    httplib::Server server;
    // Every connection keeps a worker while it is kept alive, so the pool is sized for many
    // players at once rather than for the cores.
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // One byte over the limit is enough to tell an oversized body; the protocol refuses it.
    server.set_payload_max_length(ranking::kMaxBodyBytes + 1);
    server.set_tcp_nodelay(true);  // answers leave at once, not after the peer's delayed ack
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);

    server.Post(R"(/.*)", [&store](const httplib::Request& req, httplib::Response& res) {
        const auto r = ranking::protocol::handle(
            store, req.path, ranking::protocol::ticketFromHeader(req.get_header_value("Authorization")),
            req.body);
        res.status = r.status;
        res.set_content(r.body, "application/json");
    });
    // Whatever the HTTP layer refuses itself (a body over the limit, another method, an unknown
    // path) still gets an answer in the protocol's form.
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        const bool tooLarge = res.status == 413;
        res.set_content(
            ranking::protocol::errorBody(
                tooLarge ? ranking::ErrorCode::RequestTooLarge : ranking::ErrorCode::InvalidRequest,
                tooLarge ? "the request body is too large" : "not a request of this service"),
            "application/json");
    });

    if (port == 0) {
        port = server.bind_to_any_port(host);
        if (port < 0) {
            std::fprintf(stderr, "gyrelune-server: cannot listen on %s\n", host.c_str());
            return 1;
        }
    } else if (!server.bind_to_port(host, port)) {
        std::fprintf(stderr, "gyrelune-server: cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    running = &server;
    std::signal(SIGINT, stop);
    std::signal(SIGTERM, stop);
    std::printf("listening on %s:%d\n", host.c_str(), port);
    std::fflush(stdout);
    server.listen_after_bind();
    running = nullptr;
    return 0;
}
