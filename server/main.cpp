// gyrelune-server: the ranking service. Players on several machines share one leaderboard by
// pointing their game at it (GYRELUNE_BACKEND_URL). It serves the ranking protocol over HTTP on
// the ranking store: one SQLite file, or a PostgreSQL database that several service processes
// share (--db postgresql://USER@HOST:PORT/DATABASE).
//
//   gyrelune-server [--db FILE|URI] [--host ADDRESS] [--port N] [--threads N]
//                   [--max-connections N] [--per-address N] [--request-timeout S] [--idle-timeout S]
//                   [--logins-per-minute N] [--accounts-per-minute N] [--writes-per-minute N]
//
// With --port 0 the system picks a free port; the line "listening on HOST:PORT" on stdout tells
// which. SIGINT and SIGTERM stop it within two seconds, whatever its clients do.
//
// No client can hold the service: connections are limited in all and per address, a request
// must arrive whole within its deadline and a connection that says nothing is closed, headers
// and everything a connection keeps fit in a small fixed memory, and bodies are size-limited.
#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "backend/Limits.h"
#include "backend/Protocol.h"
#include "backend/RankingStore.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string db = "ranking.db", host = "127.0.0.1";
    int port = 8080, threads = 64;
    int maxConnections = 4096, perAddress = 32;
    int requestTimeout = 10, idleTimeout = 5;  // seconds
    ranking::RateLimits rates;
};

// Headers beyond these are refused: the game sends five.
constexpr size_t kMaxHeaders = 64;
// Everything one connection holds while its request arrives: request line, headers and read
// buffer. The body is kept apart and limited by kMaxBodyBytes.
constexpr size_t kConnectionMemory = 32 * 1024;
constexpr unsigned kListenBacklog = 4096;
// After SIGTERM, requests read whole get this long for their answers to go.
constexpr auto kStopGrace = std::chrono::milliseconds(1000);

void usage() {
    std::fprintf(stderr,
                 "usage: gyrelune-server [--db FILE|URI] [--host ADDRESS] [--port N] [--threads N]\n"
                 "                       [--max-connections N] [--per-address N]\n"
                 "                       [--request-timeout SECONDS] [--idle-timeout SECONDS]\n"
                 "                       [--logins-per-minute N] [--accounts-per-minute N]\n"
                 "                       [--writes-per-minute N]\n");
}

bool number(const std::string& s, int lo, int hi, int& out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || errno != 0 || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

// The ranking store the service keeps its board in: an SQLite file, or a PostgreSQL database
// when --db is a "postgresql://" URI. What is said of a URI leaves out its password.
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

// Connections whose request has run past its deadline are cut: the socket is shut down, and the
// server, seeing it end, closes it. The clock of a connection starts when it opens and again
// when each answer has gone, so a kept-alive connection has the deadline for every request.
class Deadlines {
public:
    explicit Deadlines(std::chrono::seconds limit) : limit_(limit), thread_([this] { run(); }) {}
    ~Deadlines() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void opened(MHD_Connection* c) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
        if (!info) return;
        std::lock_guard lock(mutex_);
        open_[c] = Open{info->connect_fd, Clock::now() + limit_, false};
    }
    void answered(MHD_Connection* c) {
        std::lock_guard lock(mutex_);
        if (auto it = open_.find(c); it != open_.end()) it->second.until = Clock::now() + limit_;
    }
    // Called before the server closes the socket, so a cut never reaches a reused descriptor.
    void closed(MHD_Connection* c) {
        std::lock_guard lock(mutex_);
        open_.erase(c);
    }

private:
    struct Open {
        int fd;
        Clock::time_point until;
        bool cut;
    };
    void run() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            wake_.wait_for(lock, std::chrono::milliseconds(100));
            const auto now = Clock::now();
            for (auto& [c, o] : open_) {
                if (o.cut || now < o.until) continue;
                shutdown(o.fd, SHUT_RDWR);
                o.cut = true;
            }
        }
    }

    const std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::unordered_map<MHD_Connection*, Open> open_;
    std::thread thread_;
};

// The threads that serve the writes. A write waits for its commit (in a group, with the SQLite
// store), so it is handed over here with its connection set aside: the pool thread that read it
// goes on with its other connections, and every write waiting at once can join one group. Each
// connection has at most one request here at a time, so the queue is bounded by the connection
// limit.
class Workers {
public:
    explicit Workers(int threads) {
        for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
    }
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    void post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    void run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

struct Service {
    ranking::RankingStore& store;
    ranking::ServiceLimits limits;
    Deadlines deadlines;
    Workers workers;
    std::atomic<int> open{0};           // connections given to the server and not yet closed
    std::atomic<int> answering{0};      // requests read whole whose answer has not gone yet
    std::atomic<bool> stopping{false};  // set on SIGTERM: new connections are closed at once
};

// Once the service is stopping, a new connection is closed as soon as it is taken. (The
// server's own quiesce call is not used: with a thread pool it aborts the process when a worker
// has stopped listening because it is at its share of the connection limit.)
MHD_Result onAccept(void* cls, const sockaddr*, socklen_t) {
    return static_cast<Service*>(cls)->stopping.load() ? MHD_NO : MHD_YES;
}

// What the server keeps of a connection between its requests.
struct Connection {
    // The end of the request target as the request line gave it, before the server splits it.
    const char* targetEnd = nullptr;
};

// One request as it arrives.
struct Pending {
    std::string body;
    bool tooLarge = false;
    bool answered = false;
    bool counted = false;  // in Service::answering
    bool served = false;   // a worker has made the answer below; the connection is back
    int status = 0;
    std::string reply;
};

MHD_Result answer(MHD_Connection* c, int status, const std::string& body) {
    MHD_Response* r =
        MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    if (!r) return MHD_NO;
    MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, "application/json");
    const MHD_Result ok = MHD_queue_response(c, static_cast<unsigned>(status), r);
    MHD_destroy_response(r);
    return ok;
}

MHD_Result refuse(MHD_Connection* c, int status, ranking::ErrorCode code, const char* message) {
    return answer(c, status, ranking::protocol::errorBody(code, message));
}

// The client's address as the rate limits count it: an IPv4 address, or the /64 network of an
// IPv6 one (what a single subscriber is usually given).
std::string addressOf(MHD_Connection* c) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr) return "";
    char text[INET6_ADDRSTRLEN] = {};
    if (info->client_addr->sa_family == AF_INET) {
        const auto* a = reinterpret_cast<const sockaddr_in*>(info->client_addr);
        inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
    } else if (info->client_addr->sa_family == AF_INET6) {
        in6_addr a = reinterpret_cast<const sockaddr_in6*>(info->client_addr)->sin6_addr;
        std::memset(a.s6_addr + 8, 0, 8);
        inet_ntop(AF_INET6, &a, text, sizeof text);
    }
    return text;
}

std::string header(MHD_Connection* c, const char* name) {
    const char* v = MHD_lookup_connection_value(c, MHD_HEADER_KIND, name);
    return v ? v : "";
}

// Serves a request read whole: its answer goes into `pending`.
void serve(Service& service, Pending& pending, const std::string& address, const std::string& path,
           const std::string& ticket) {
    try {
        auto r = ranking::protocol::handle(service.store, service.limits, address, path, ticket, pending.body);
        pending.status = r.status;
        pending.reply = std::move(r.body);
        return;
    } catch (const std::exception& e) {
        // Whatever went wrong stays here: the client is told only that it did.
        std::fprintf(stderr, "gyrelune-server: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "gyrelune-server: a request failed\n");
    }
    pending.status = MHD_HTTP_INTERNAL_SERVER_ERROR;
    pending.reply = ranking::protocol::errorBody(ranking::ErrorCode::InternalError,
                                                 "the request could not be served; nothing was changed");
}

MHD_Result onRequest(void* cls, MHD_Connection* c, const char* url, const char* method, const char* version,
                     const char* upload, size_t* uploadSize, void** state) {
    auto& service = *static_cast<Service*>(cls);
    auto* pending = static_cast<Pending*>(*state);
    if (!pending) {
        // The headers are in; the body, if any, follows in later calls.
        pending = new Pending;
        *state = pending;
        // The version follows the target in the request line; a target that ends before it
        // holds a NUL byte, which would otherwise cut it short unseen.
        const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        const auto* connection = info ? static_cast<const Connection*>(info->socket_context) : nullptr;
        if (!connection || !connection->targetEnd || connection->targetEnd + 1 != version) {
            pending->answered = true;
            return refuse(c, MHD_HTTP_BAD_REQUEST, ranking::ErrorCode::InvalidRequest,
                          "not a request of this service");
        }
        if (std::strcmp(method, MHD_HTTP_METHOD_POST) != 0) {
            pending->answered = true;
            return refuse(c, MHD_HTTP_METHOD_NOT_ALLOWED, ranking::ErrorCode::InvalidRequest,
                          "not a request of this service");
        }
        if (static_cast<size_t>(MHD_get_connection_values(c, MHD_HEADER_KIND, nullptr, nullptr)) >
            kMaxHeaders) {
            pending->answered = true;
            return refuse(c, MHD_HTTP_REQUEST_HEADER_FIELDS_TOO_LARGE, ranking::ErrorCode::RequestTooLarge,
                          "the request has too many headers");
        }
        const std::string length = header(c, MHD_HTTP_HEADER_CONTENT_LENGTH);
        if (!length.empty() &&
            (length.size() > 9 || std::strtoul(length.c_str(), nullptr, 10) > ranking::kMaxBodyBytes)) {
            pending->answered = true;
            return refuse(c, MHD_HTTP_CONTENT_TOO_LARGE, ranking::ErrorCode::RequestTooLarge,
                          "the request body is too large");
        }
        return MHD_YES;
    }
    if (pending->answered) {
        *uploadSize = 0;
        return MHD_YES;
    }
    if (*uploadSize > 0) {
        // A body without a length given ahead: kept up to the limit, the rest let go.
        if (pending->body.size() + *uploadSize > ranking::kMaxBodyBytes)
            pending->tooLarge = true;
        else
            pending->body.append(upload, *uploadSize);
        *uploadSize = 0;
        return MHD_YES;
    }
    if (pending->served) {
        pending->answered = true;
        return answer(c, pending->status, pending->reply);
    }
    pending->counted = true;
    service.answering.fetch_add(1);
    if (pending->tooLarge) {
        pending->answered = true;
        return refuse(c, MHD_HTTP_CONTENT_TOO_LARGE, ranking::ErrorCode::RequestTooLarge,
                      "the request body is too large");
    }
    std::string address = addressOf(c), path = url,
                ticket = ranking::protocol::ticketFromHeader(header(c, MHD_HTTP_HEADER_AUTHORIZATION));
    if (!ranking::protocol::changesTheStore(path)) {
        // A read waits for no writer (it reads the store's last commit): it is served here,
        // sparing it the hand-over to a worker and back.
        serve(service, *pending, address, path, ticket);
        pending->answered = true;
        return answer(c, pending->status, pending->reply);
    }
    // Everything the request needs has been taken from the connection here, on its own thread;
    // a worker serves it, and the server calls again once the connection is resumed.
    auto job = [&service, c, pending, address = std::move(address), path = std::move(path),
                ticket = std::move(ticket)] {
        serve(service, *pending, address, path, ticket);
        pending->served = true;
        MHD_resume_connection(c);
    };
    MHD_suspend_connection(c);
    service.workers.post(std::move(job));
    return MHD_YES;
}

void onCompleted(void* cls, MHD_Connection* c, void** state, MHD_RequestTerminationCode) {
    auto& service = *static_cast<Service*>(cls);
    if (auto* pending = static_cast<Pending*>(*state)) {
        if (pending->counted) service.answering.fetch_sub(1);
        delete pending;
        *state = nullptr;
    }
    service.deadlines.answered(c);
}

void onConnection(void* cls, MHD_Connection* c, void** context, MHD_ConnectionNotificationCode code) {
    auto& service = *static_cast<Service*>(cls);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
        *context = new Connection;
        service.deadlines.opened(c);
    } else {
        delete static_cast<Connection*>(*context);
        *context = nullptr;
        service.deadlines.closed(c);
        service.open.fetch_sub(1);
    }
}

// Called with each request line's target as soon as it has arrived.
void* onTarget(void*, const char* target, MHD_Connection* c) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    if (info && info->socket_context)
        static_cast<Connection*>(info->socket_context)->targetEnd = target + std::strlen(target);
    return nullptr;
}

// Paths are taken as they come: only the protocol's own paths are served, and an escaped byte
// is no more one of those than a raw one.
size_t keepEscapes(void*, MHD_Connection*, char* s) {
    return std::strlen(s);
}

// Enough descriptors for every connection the limits allow.
void raiseDescriptorLimit(int connections) {
    rlimit r{};
    if (getrlimit(RLIMIT_NOFILE, &r) != 0) return;
    const rlim_t want = static_cast<rlim_t>(connections) + 64;
    if (r.rlim_cur >= want) return;
    r.rlim_cur = r.rlim_max == RLIM_INFINITY ? want : std::min(want, r.rlim_max);
    setrlimit(RLIMIT_NOFILE, &r);
}

// The service's listening socket, with a backlog that holds a crowd connecting at once.
int listenOn(const sockaddr_storage& address, bool v6, std::string& error) {
    const int fd = socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (v6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
    const socklen_t length = v6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        listen(fd, static_cast<int>(kListenBacklog)) != 0) {
        error = std::strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}

// Takes the connections from the listening socket and gives them to the server, which shares
// them out among its pool threads one by one. (Left to accept by themselves, the pool threads
// each take up to ten of a crowd connecting at once, and a few threads end up with most of the
// connections.) At the connection limit the rest wait in the backlog, as they would for the
// server; the server applies its limits per address and in all to each one it is given.
void acceptConnections(MHD_Daemon* daemon, int listening, Service& service, int maxConnections) {
    for (;;) {
        pollfd p{listening, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        if (service.open.load() >= maxConnections) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        sockaddr_storage from{};
        socklen_t length = sizeof from;
        const int fd = accept4(listening, reinterpret_cast<sockaddr*>(&from), &length, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            // Out of descriptors or memory: the connection waits in the backlog meanwhile.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        // The server owns the connection from here, and closes it when it does not take it. One it
        // takes is counted here, before its first request can be read, so that the next check of
        // the limit sees it.
        if (MHD_add_connection(daemon, fd, reinterpret_cast<sockaddr*>(&from), length) == MHD_YES)
            service.open.fetch_add(1);
    }
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        const std::string v = hasValue ? argv[i + 1] : "";
        const auto num = [&](int lo, int hi, int& out) { return hasValue && number(v, lo, hi, out); };
        bool ok = true;
        if (a == "--db" && hasValue)
            o.db = v;
        else if (a == "--host" && hasValue)
            o.host = v;
        else if (a == "--port")
            ok = num(0, 65535, o.port);
        else if (a == "--threads")
            ok = num(1, 1024, o.threads);
        else if (a == "--max-connections")
            ok = num(1, 1000000, o.maxConnections);
        else if (a == "--per-address")
            ok = num(1, 1000000, o.perAddress);
        else if (a == "--request-timeout")
            ok = num(1, 3600, o.requestTimeout);
        else if (a == "--idle-timeout")
            ok = num(1, 3600, o.idleTimeout);
        else if (a == "--logins-per-minute")
            ok = num(1, 1000000000, o.rates.loginsPerMinute);
        else if (a == "--accounts-per-minute")
            ok = num(1, 1000000000, o.rates.accountsPerMinute);
        else if (a == "--writes-per-minute")
            ok = num(1, 1000000000, o.rates.writesPerMinute);
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "gyrelune-server: bad argument \"%s\"\n", a.c_str());
            return false;
        }
        ++i;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            usage();
            return 0;
        }
    Options o;
    if (!parse(argc, argv, o)) {
        usage();
        return 2;
    }

    addrinfo hints{}, *found = nullptr;
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    if (getaddrinfo(o.host.c_str(), std::to_string(o.port).c_str(), &hints, &found) != 0 || !found) {
        std::fprintf(stderr, "gyrelune-server: cannot listen on %s: unknown address\n", o.host.c_str());
        return 1;
    }
    sockaddr_storage bindAddress{};
    std::memcpy(&bindAddress, found->ai_addr, found->ai_addrlen);
    const bool v6 = found->ai_family == AF_INET6;
    freeaddrinfo(found);

    std::unique_ptr<ranking::RankingStore> store = openStore(o.db);
    if (!store) return 1;

    // The signals are taken by the main thread alone: every thread started from here on has them
    // blocked, and the main thread waits for them below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    raiseDescriptorLimit(o.maxConnections);

    // The pool threads read the requests and answer the reads: two per processor (a read keeps its
    // thread busy, and more threads than that only take turns on the processors), and no more
    // than the workers. Every one takes its share of the connection limit, so it needs at least
    // one. The --threads workers serve the writes, which mostly wait for their commit.
    const int processors = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const int threads = std::min({o.threads, 2 * processors, o.maxConnections});
    Service service{*store, ranking::ServiceLimits(o.rates), Deadlines(std::chrono::seconds(o.requestTimeout)),
                    Workers(o.threads)};
    std::string error;
    const int listening = listenOn(bindAddress, v6, error);
    if (listening < 0) {
        std::fprintf(stderr, "gyrelune-server: cannot listen on %s:%d: %s\n", o.host.c_str(), o.port,
                     error.c_str());
        return 1;
    }
    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ITC | MHD_ALLOW_SUSPEND_RESUME |
                     MHD_USE_NO_LISTEN_SOCKET;
    if (v6) flags |= MHD_USE_IPv6;
    MHD_Daemon* daemon =
        MHD_start_daemon(flags, 0, &onAccept, &service, &onRequest, &service,                      //
                         MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(threads),              //
                         MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(o.maxConnections),     //
                         MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<unsigned>(o.perAddress),  //
                         MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(o.idleTimeout),      //
                         MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory,                    //
                         MHD_OPTION_NOTIFY_COMPLETED, &onCompleted, &service,                      //
                         MHD_OPTION_NOTIFY_CONNECTION, &onConnection, &service,                    //
                         MHD_OPTION_UNESCAPE_CALLBACK, &keepEscapes, nullptr,                      //
                         MHD_OPTION_URI_LOG_CALLBACK, &onTarget, nullptr,                          //
                         MHD_OPTION_END);
    if (!daemon) {
        std::fprintf(stderr, "gyrelune-server: cannot start serving on %s:%d\n", o.host.c_str(), o.port);
        return 1;
    }
    std::thread(acceptConnections, daemon, listening, std::ref(service), o.maxConnections).detach();
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    getsockname(listening, reinterpret_cast<sockaddr*>(&bound), &boundLength);
    const unsigned port = ntohs(v6 ? reinterpret_cast<const sockaddr_in6*>(&bound)->sin6_port
                                   : reinterpret_cast<const sockaddr_in*>(&bound)->sin_port);
    std::printf("listening on %s:%u\n", o.host.c_str(), port);
    std::fflush(stdout);

    int sig = 0;
    while (sigwait(&stopSignals, &sig) != 0) {
    }
    // No new connections; the requests the store is working on are answered, then every
    // connection is closed, however slow its client.
    service.stopping = true;
    const auto until = Clock::now() + kStopGrace;
    while (service.answering.load() > 0 && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The process ends here without stopping the server's threads one by one: with a thread pool
    // whose workers are at their connection limits, the server library's own stop can crash in a
    // worker while it closes the connections. Ending the process closes every socket at once, and
    // nothing is lost by it: every answered write is already synced, and a store write still
    // under way is rolled back as after a crash.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}
