#include "platform/backend/RankingBackend.h"

#include <filesystem>
#include <mutex>
#include <type_traits>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/ServiceSettings.h"

namespace platform {

using namespace ranking;

struct RankingBackend::Shared {
    std::mutex mutex;
    std::string ticket;  // from the last login; carried by every later request
};

RankingBackend::RankingBackend(std::unique_ptr<RankingTransport> transport)
    : shared_(std::make_shared<Shared>()), transport_(std::move(transport)) {}

// The transport goes first: its thread may still be finishing requests that post here.
RankingBackend::~RankingBackend() {
    transport_.reset();
}

namespace {

engine::BackendError toEngine(const Error& e) {
    return engine::BackendError{static_cast<int>(e.code), errorName(e.code), e.message};
}

engine::BackendEntry toEngine(const Entry& e) {
    return {e.position, e.playerId, e.displayName, e.value};
}

std::vector<engine::BackendEntry> entriesOf(const std::vector<Entry>& list) {
    std::vector<engine::BackendEntry> out;
    out.reserve(list.size());
    for (const auto& e : list) out.push_back(toEngine(e));
    return out;
}

}  // namespace

template <class T, class U>
void RankingBackend::call(protocol::Request request, Result<T> (*read)(const std::string&),
                          std::function<U(const T&)> convert, std::function<void(const U&)> done,
                          Failed failed) {
    auto shared = shared_;
    RankingTransport* transport = transport_.get();
    transport->run([this, shared, transport, request = std::move(request), read, convert = std::move(convert),
                    done = std::move(done), failed = std::move(failed)] {
        std::string ticket;
        {
            std::lock_guard lock(shared->mutex);
            ticket = shared->ticket;
        }
        Result<std::string> body = transport->exchange(request, ticket);
        Result<T> answer = body.ok() ? read(body.value) : Result<T>{T{}, body.error};
        if constexpr (std::is_same_v<T, Session>) {
            // The ticket is in place before the next request leaves.
            if (answer.ok()) {
                std::lock_guard lock(shared->mutex);
                shared->ticket = answer.value.ticket;
            }
        }
        if (answer.ok()) {
            U value = convert(answer.value);
            post([done, value = std::move(value)] {
                if (done) done(value);
            });
        } else {
            engine::BackendError e = toEngine(answer.error);
            post([failed, e] {
                if (failed) failed(e);
            });
        }
    });
}

void RankingBackend::loginWithDevice(const std::string& deviceId, const std::string& deviceModel,
                                     bool createAccount, Answer<std::string> done, Failed failed) {
    call<Session, std::string>(
        protocol::loginRequest(deviceId, deviceModel, createAccount), protocol::readLogin,
        [](const Session& s) { return s.playerId; }, std::move(done), std::move(failed));
}

void RankingBackend::getPlayerProfile(const std::string& playerId, Answer<engine::BackendProfile> done,
                                      Failed failed) {
    call<Profile, engine::BackendProfile>(
        protocol::profileRequest(playerId), protocol::readProfile,
        [](const Profile& p) {
            return engine::BackendProfile{p.playerId, p.displayName};
        },
        std::move(done), std::move(failed));
}

void RankingBackend::updateDisplayName(const std::string& name, Answer<std::string> done, Failed failed) {
    call<std::string, std::string>(
        protocol::displayNameRequest(name), protocol::readDisplayName, [](const std::string& n) { return n; },
        std::move(done), std::move(failed));
}

void RankingBackend::updateStatistics(const std::vector<std::pair<std::string, int>>& statistics,
                                      std::function<void()> done, Failed failed) {
    std::vector<StatisticUpdate> updates;
    for (const auto& [name, value] : statistics) updates.push_back({name, value});
    call<Done, Done>(
        protocol::statisticsRequest(updates), protocol::readDone, [](const Done& d) { return d; },
        [done = std::move(done)](const Done&) {
            if (done) done();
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

class EmbeddedTransport final : public RankingTransport {
public:
    explicit EmbeddedTransport(std::string directory) : directory_(std::move(directory)) {}

    void run(std::function<void()> job) override { job(); }

    Result<std::string> exchange(const protocol::Request& request, const std::string& ticket) override {
        if (!store_) {
            std::error_code ec;
            std::filesystem::create_directories(directory_, ec);
            const std::string path = directory_ + "/ranking.db";
            auto store = std::make_unique<SqliteRankingStore>(path);
            if (!store->ok())
                return Result<std::string>::fail(ErrorCode::InternalError,
                                                 "cannot open " + path + ": " + store->openError());
            store_ = std::move(store);
        }
        return {protocol::handle(*store_, request.path, ticket, request.body).body, {}};
    }

private:
    std::string directory_;
    std::unique_ptr<SqliteRankingStore> store_;
};

}  // namespace

std::unique_ptr<RankingTransport> embeddedTransport(const std::string& directory) {
    return std::make_unique<EmbeddedTransport>(directory);
}

std::unique_ptr<engine::GameBackend> makeGameBackend() {
    const std::string& url = engine::ServiceSettings::get().backendUrl;
    if (!url.empty()) {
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
