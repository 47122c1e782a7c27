/*
 * Sends the game's ranking requests one at a time and hands each answer, converted to engine
 * types, to the caller's callbacks. A public method builds a protocol request and passes it to
 * call(), which queues it with a closure that reads and converts the answer; Line::next() sends
 * the front request, and its answer sets off the next one. A successful login stores its ticket in
 * the line, where later sends pick it up. The transports below it either run the protocol against
 * a local store or post it over HTTP, and makeGameBackend() chooses between them. Line has no
 * lock, so calls and answers must share the main thread.
 */
#include "platform/backend/RankingBackend.h"

#include <deque>
#include <filesystem>
#include <type_traits>

#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/SaveStore.h"
#include "engine/ServiceSettings.h"

namespace platform {

using namespace ranking;

// The requests in order; only the first is out. Lives in a shared block so that an answer
// arriving after the client has gone finds it and does nothing.
struct RankingBackend::Line {
    // An entry stays at the front of the queue while its request is out and leaves when the answer
    // arrives.
    struct Waiting {
        protocol::Request request;
        std::function<void(const Result<std::string>&)> answered;
    };
    std::unique_ptr<RankingTransport> transport;
    std::deque<Waiting> waiting;
    bool out = false;
    bool closed = false;
    std::string ticket;  // from the last login

    // Called after each new request and after each answer; it does nothing while a request is out,
    // so calling it too often does no harm.
    static void next(const std::shared_ptr<Line>& line) {
        if (line->out || line->closed || line->waiting.empty()) return;
        line->out = true;
        // The line owns the transport, which may hold this callback. A shared pointer here could
        // keep the line alive through its own transport.
        std::weak_ptr<Line> weak = line;
        // The request is passed by reference from the queue; adding to the back of a deque leaves
        // that reference valid.
        line->transport->send(line->waiting.front().request, line->ticket,
                              [weak](const Result<std::string>& body) {
                                  auto l = weak.lock();
                                  if (!l || l->closed) return;
                                  // The entry is taken out and the line freed before the callback
                                  // runs, because the callback may make new requests. With A out
                                  // and B waiting, a callback of A that asks for C makes call()
                                  // send B at once; the next(l) afterwards finds a request out and
                                  // returns.
                                  Waiting w = std::move(l->waiting.front());
                                  l->waiting.pop_front();
                                  l->out = false;
                                  w.answered(body);
                                  next(l);
                              });
    }
};

RankingBackend::RankingBackend(std::unique_ptr<RankingTransport> transport)
    : line_(std::make_shared<Line>()) {
    line_->transport = std::move(transport);
}

RankingBackend::~RankingBackend() {
    // Requests still waiting are dropped, and neither of their callbacks is called. The flag also
    // covers a client destroyed inside a callback, when the running answer still holds the line.
    line_->closed = true;
}

namespace {

engine::BackendError toEngine(const Error& e) {
    return engine::BackendError{static_cast<int>(e.code), errorName(e.code), e.message};
}

std::string playerIdOf(const Session& s) {
    return s.playerId;
}
engine::BackendProfile profileOf(const Profile& p) {
    return {p.playerId, p.displayName};
}
// call() needs a converter for every answer; this one and doneOf() serve those that pass through
// unchanged.
std::string same(const std::string& s) {
    return s;
}
Done doneOf(const Done& d) {
    return d;
}
std::vector<engine::BackendEntry> entriesOf(const std::vector<Entry>& list) {
    std::vector<engine::BackendEntry> out;
    out.reserve(list.size());
    for (const auto& e : list) out.push_back({e.position, e.playerId, e.displayName, e.value});
    return out;
}

}  // namespace

// T is the protocol's answer type and U the type the game receives. Both callbacks may be empty;
// at most one of them runs, once.
template <class T, class U>
void RankingBackend::call(protocol::Request request, Result<T> (*read)(const std::string&),
                          U (*convert)(const T&), std::function<void(const U&)> onDone, Failed onFailed) {
    // This closure is stored in the line itself, so a shared pointer would form a cycle.
    std::weak_ptr<Line> weak = line_;
    line_->waiting.push_back(
        {std::move(request), [weak, read, convert, onDone = std::move(onDone),
                              onFailed = std::move(onFailed)](const Result<std::string>& body) {
             // A transport error is put into the same Result type as a refusal found by read(), so
             // both reach onFailed the same way.
             Result<T> answer = body.ok() ? read(body.value) : Result<T>{T{}, body.error};
             // The ticket is stored before onDone runs, so a request made from inside the login's
             // callback already carries it.
             if constexpr (std::is_same_v<T, Session>) {
                 // Every later request carries the new ticket.
                 if (auto l = weak.lock(); l && answer.ok()) l->ticket = answer.value.ticket;
             }
             if (answer.ok()) {
                 if (onDone) onDone(convert(answer.value));
             } else if (onFailed) {
                 onFailed(toEngine(answer.error));
             }
         }});
    // Sends at once when the line is free; otherwise the request waits for the answers before it.
    Line::next(line_);
}

void RankingBackend::loginWithDevice(const std::string& deviceId, const std::string& deviceModel,
                                     bool createAccount, Answer<std::string> done, Failed failed) {
    // Using Session as T is what makes call() keep the ticket; the caller gets just the player id.
    call<Session, std::string>(protocol::loginRequest(deviceId, deviceModel, createAccount),
                               protocol::readLogin, playerIdOf, std::move(done), std::move(failed));
}

void RankingBackend::loginWithCustomId(const std::string& customId, bool createAccount,
                                       Answer<std::string> done, Failed failed) {
    call<Session, std::string>(protocol::customLoginRequest(customId, createAccount), protocol::readLogin,
                               playerIdOf, std::move(done), std::move(failed));
}

void RankingBackend::getPlayerProfile(const std::string& playerId, Answer<engine::BackendProfile> done,
                                      Failed failed) {
    call<Profile, engine::BackendProfile>(protocol::profileRequest(playerId), protocol::readProfile,
                                          profileOf, std::move(done), std::move(failed));
}

void RankingBackend::updateDisplayName(const std::string& name, Answer<std::string> done, Failed failed) {
    call<std::string, std::string>(protocol::displayNameRequest(name), protocol::readDisplayName, same,
                                   std::move(done), std::move(failed));
}

void RankingBackend::updateStatistics(const std::vector<std::pair<std::string, int>>& statistics,
                                      std::function<void()> onDone, Failed failed) {
    std::vector<StatisticUpdate> updates;
    for (const auto& [name, value] : statistics) updates.push_back({name, value});
    // The callback takes no argument, so it is wrapped to fit call(). The wrapper itself is never
    // empty, which is why the test for an empty onDone has to be inside it.
    call<Done, Done>(
        protocol::statisticsRequest(updates), protocol::readDone, doneOf,
        [onDone = std::move(onDone)](const Done&) {
            if (onDone) onDone();
        },
        std::move(failed));
}

void RankingBackend::getLeaderboard(const std::string& statistic, int startPosition, int maxResults,
                                    Answer<std::vector<engine::BackendEntry>> done, Failed failed) {
    call<std::vector<Entry>, std::vector<engine::BackendEntry>>(
        protocol::leaderboardRequest(statistic, startPosition, maxResults), protocol::readEntries, entriesOf,
        std::move(done), std::move(failed));
}

void RankingBackend::getLeaderboardAroundPlayer(const std::string& statistic, int maxResults,
                                                Answer<std::vector<engine::BackendEntry>> done,
                                                Failed failed) {
    call<std::vector<Entry>, std::vector<engine::BackendEntry>>(
        protocol::aroundPlayerRequest(statistic, maxResults), protocol::readEntries, entriesOf,
        std::move(done), std::move(failed));
}

// ---- the embedded store ---------------------------------------------------------------------

namespace {

// The store answers at once, on the main thread; the answer is handed over on the next frame
// like any other. A request is on disk before its answer is: one sent as the game closes stays.
class EmbeddedTransport final : public RankingTransport {
public:
    explicit EmbeddedTransport(std::string directory) : directory_(std::move(directory)) {}

    void send(const protocol::Request& request, const std::string& ticket, Done done) override {
        // The store's work happens here, before send() returns, so the calling frame waits for it.
        Result<std::string> answer = exchange(request, ticket);
        // Posting keeps done from running inside send(), while call() is still on the stack.
        engine::MainThread::post([done = std::move(done), answer = std::move(answer)] { done(answer); });
    }

private:
    Result<std::string> exchange(const protocol::Request& request, const std::string& ticket) {
        // store_ is set only after a successful open, so a failed one is tried again at the next
        // request.
        if (!store_) {
            std::error_code ec;
            // The error code overload does not throw. If the directory cannot be made, opening the
            // file below is what reports it.
            std::filesystem::create_directories(directory_, ec);
            const std::string path = directory_ + "/ranking.db";
            auto store = std::make_unique<SqliteRankingStore>(path);
            if (!store->ok())
                return Result<std::string>::fail(ErrorCode::InternalError,
                                                 "cannot open " + path + ": " + store->openError());
            store_ = std::move(store);
        }
        // Just the body is passed on, so a refusal has to be recognised from its text by the read
        // function, as it is over HTTP.
        return {protocol::handle(*store_, request.path, ticket, request.body).body, {}};
    }

    std::string directory_;
    std::unique_ptr<SqliteRankingStore> store_;
};

// The ranking service over HTTP; the engine's client keeps the network off the main thread.
class HttpTransport final : public RankingTransport {
public:
    explicit HttpTransport(std::string baseUrl) : base_(std::move(baseUrl)) {
        while (!base_.empty() && base_.back() == '/') base_.pop_back();
    }

    void send(const protocol::Request& request, const std::string& ticket, Done done) override {
        engine::HttpRequest r;
        r.method = "POST";
        r.url = base_ + request.path;
        r.contentType = "application/json";
        r.body = request.body;
        // Before the first login the ticket is empty and no header is sent.
        if (!ticket.empty()) r.headers.emplace_back("Authorization", protocol::authorizationHeader(ticket));
        engine::HttpClient::get().send(
            std::move(r), [done = std::move(done)](const engine::HttpResponse& res) {
                // Status 0 means no answer came. Any other status, 404 or 500 included, counts as
                // an answer and its body goes to the read function.
                if (!res.error.empty() || res.status == 0) {
                    done(Result<std::string>::fail(ErrorCode::ConnectionError,
                                                   "the ranking service did not answer: " + res.error));
                } else {
                    done(Result<std::string>{res.body, {}});
                }
            });
    }

private:
    std::string base_;
};

}  // namespace

std::unique_ptr<RankingTransport> embeddedTransport(const std::string& directory) {
    return std::make_unique<EmbeddedTransport>(directory);
}

std::unique_ptr<RankingTransport> httpTransport(const std::string& baseUrl) {
    return std::make_unique<HttpTransport>(baseUrl);
}

std::unique_ptr<engine::GameBackend> makeGameBackend() {
    const std::string& url = engine::ServiceSettings::get().backendUrl;
    if (!url.empty()) {
        // rfind with position 0 tests for a prefix only. The test is case-sensitive, so an
        // upper-case scheme ends in the warning and the embedded store.
        if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) {
            engine::Debug::Log("ranking service: " + url);
            return std::make_unique<RankingBackend>(httpTransport(url));
        }
        engine::Debug::LogWarning(
            "GYRELUNE_BACKEND_URL is not an http:// or https:// address; ranking on this machine");
    }
    return std::make_unique<RankingBackend>(embeddedTransport(engine::SaveStore::get().directory()));
}

}  // namespace platform
