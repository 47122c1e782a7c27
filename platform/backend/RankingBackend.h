// The game's backend clients. Both speak the ranking protocol: the embedded one to the ranking
// store in `ranking.db` beside the save file (a fresh install ranks with no set-up), the HTTP one
// to a ranking service (gyrelune-server) when GYRELUNE_BACKEND_URL is set. Requests run one after
// another in the order they were made; the HTTP client runs them on a thread of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend/Protocol.h"
#include "engine/GameBackend.h"

namespace platform {

// How the requests travel.
class RankingTransport {
public:
    virtual ~RankingTransport() = default;
    // Runs `job` after every job given before it (at once, or on the transport's thread).
    virtual void run(std::function<void()> job) = 0;
    // Inside a job: sends one request and returns the answer's body, or the error that kept
    // the request from being answered.
    virtual ranking::Result<std::string> exchange(const ranking::protocol::Request& request,
                                                  const std::string& ticket) = 0;
};

class RankingBackend final : public engine::GameBackend {
public:
    explicit RankingBackend(std::unique_ptr<RankingTransport> transport);
    ~RankingBackend() override;

    void loginWithDevice(const std::string& deviceId, const std::string& deviceModel, bool createAccount,
                         Answer<std::string> done, Failed failed) override;
    void getPlayerProfile(const std::string& playerId, Answer<engine::BackendProfile> done,
                          Failed failed) override;
    void updateDisplayName(const std::string& name, Answer<std::string> done, Failed failed) override;
    void updateStatistics(const std::vector<std::pair<std::string, int>>& statistics,
                          std::function<void()> done, Failed failed) override;
    void getLeaderboard(const std::string& statistic, int startPosition, int maxResults,
                        Answer<std::vector<engine::BackendEntry>> done, Failed failed) override;
    void getLeaderboardAroundPlayer(const std::string& statistic, int maxResults,
                                    Answer<std::vector<engine::BackendEntry>> done, Failed failed) override;

private:
    template <class T, class U>
    void call(ranking::protocol::Request request, ranking::Result<T> (*read)(const std::string&),
              std::function<U(const T&)> convert, std::function<void(const U&)> done, Failed failed);

    struct Shared;
    std::shared_ptr<Shared> shared_;  // the ticket, reached from the transport's jobs
    std::unique_ptr<RankingTransport> transport_;
};

// The embedded store in `directory`/ranking.db, opened at the first request.
std::unique_ptr<RankingTransport> embeddedTransport(const std::string& directory);
// HTTP to `baseUrl` ("http://host:port"), on a worker thread.
std::unique_ptr<RankingTransport> httpTransport(const std::string& baseUrl);

// The client the settings ask for: HTTP when GYRELUNE_BACKEND_URL is set, else embedded.
std::unique_ptr<engine::GameBackend> makeGameBackend();

}  // namespace platform
