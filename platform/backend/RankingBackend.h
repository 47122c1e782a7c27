// The game's backend client. It speaks the ranking protocol, either to the ranking store in
// `ranking.db` beside the save file (a fresh install ranks with no set-up) or, when
// GYRELUNE_BACKEND_URL is set, over HTTP to a ranking service (gyrelune-server) that players on
// several machines share. One request is out at a time: the next leaves when the answer to the
// one before has come back, so the answers keep the order of the requests and every request
// after the login carries the login's ticket.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend/Protocol.h"
#include "engine/GameBackend.h"

namespace platform {

// How a request travels.
class RankingTransport {
public:
    using Done = std::function<void(const ranking::Result<std::string>&)>;
    virtual ~RankingTransport() = default;
    // Sends one request; `done` gets the answer's body, or why none came, on the main thread on a
    // later frame.
    virtual void send(const ranking::protocol::Request& request, const std::string& ticket, Done done) = 0;
};

class RankingBackend final : public engine::GameBackend {
public:
    explicit RankingBackend(std::unique_ptr<RankingTransport> transport);
    ~RankingBackend() override;

    void loginWithDevice(const std::string& deviceId, const std::string& deviceModel, bool createAccount,
                         Answer<std::string> done, Failed failed) override;
    void loginWithCustomId(const std::string& customId, bool createAccount, Answer<std::string> done,
                           Failed failed) override;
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
              U (*convert)(const T&), std::function<void(const U&)> done, Failed failed);

    struct Line;
    std::shared_ptr<Line> line_;  // the waiting requests; outlived by answers still on their way
};

// The embedded store in `directory`/ranking.db, opened at the first request.
std::unique_ptr<RankingTransport> embeddedTransport(const std::string& directory);
// HTTP POSTs to `baseUrl` ("http://host:port") through the engine's HTTP client.
std::unique_ptr<RankingTransport> httpTransport(const std::string& baseUrl);

// The client the settings ask for: HTTP when GYRELUNE_BACKEND_URL is set, else embedded.
std::unique_ptr<engine::GameBackend> makeGameBackend();

}  // namespace platform
