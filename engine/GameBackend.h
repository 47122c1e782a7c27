// The game-backend service as the game sees it: login by device identity, the player's profile,
// the display name, statistics and leaderboards. Every answer reaches its callback on the main
// thread (through MainThread), on a frame after the request was made (never inside the call),
// and answers come in the order the requests were made. The platform installs the client that speaks
// to a real store; until then every request fails with "no game backend".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct BackendError {
    int code = 0;      // the service's error code (1058: the display name is taken)
    std::string name;  // the code's name, as the game logs it ("NameNotAvailable")
    std::string message;
    // One line for the log: name, code and message.
    std::string report() const;
};

struct BackendProfile {
    std::string playerId;
    std::optional<std::string> displayName;
};

struct BackendEntry {
    int position = 0;  // 0-based place on the board
    std::string playerId;
    std::optional<std::string> displayName;
    int value = 0;
};

class GameBackend {
public:
    using Failed = std::function<void(const BackendError&)>;
    template <class T>
    using Answer = std::function<void(const T&)>;

    virtual ~GameBackend() = default;

    // Logs in with the device identity, creating the player when asked; answers the player id.
    virtual void loginWithDevice(const std::string& deviceId, const std::string& deviceModel,
                                 bool createAccount, Answer<std::string> done, Failed failed) = 0;
    // Logs in with a login id of the game's own choosing (never a device identity's player).
    virtual void loginWithCustomId(const std::string& customId, bool createAccount, Answer<std::string> done,
                                   Failed failed) = 0;
    // The logged-in player's profile with the display name.
    virtual void getPlayerProfile(const std::string& playerId, Answer<BackendProfile> done,
                                  Failed failed) = 0;
    // Sets the logged-in player's display name; answers the name as stored.
    virtual void updateDisplayName(const std::string& name, Answer<std::string> done, Failed failed) = 0;
    // Writes the logged-in player's statistics (name, value); each keeps the last value written.
    virtual void updateStatistics(const std::vector<std::pair<std::string, int>>& statistics,
                                  std::function<void()> done, Failed failed) = 0;
    // A page of a board from a 0-based position.
    virtual void getLeaderboard(const std::string& statistic, int startPosition, int maxResults,
                                Answer<std::vector<BackendEntry>> done, Failed failed) = 0;
    // Entries around the logged-in player's own place.
    virtual void getLeaderboardAroundPlayer(const std::string& statistic, int maxResults,
                                            Answer<std::vector<BackendEntry>> done, Failed failed) = 0;

    // The game title the client plays for (GYRELUNE_BACKEND_TITLE); may be filled in later.
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    // The installed client (a stand-in that fails every request when none is).
    static GameBackend& get();
    // The platform's; null restores the stand-in. The caller keeps ownership.
    static void install(GameBackend* backend);

protected:
    GameBackend();

private:
    std::string title_;
};

}  // namespace engine
