#include "GameBackend.h"

#include "MainThread.h"
#include "ServiceSettings.h"

namespace engine {

std::string BackendError::report() const {
    // Code 2 named ConnectionError gives "ConnectionError (2)", with ": " and the text added only
    // when there is a message.
    std::string s = name + " (" + std::to_string(code) + ")";
    if (!message.empty()) s += ": " + message;
    return s;
}

GameBackend::GameBackend() : title_(ServiceSettings::get().backendTitle) {}

namespace {

// Without a backend every request fails, on a later frame like a real answer.
class NoBackend final : public GameBackend {
public:
    void loginWithDevice(const std::string&, const std::string&, bool, Answer<std::string>,
                         Failed f) override {
        fail(f);
    }
    void loginWithCustomId(const std::string&, bool, Answer<std::string>, Failed f) override { fail(f); }
    void getPlayerProfile(const std::string&, Answer<BackendProfile>, Failed f) override { fail(f); }
    void updateDisplayName(const std::string&, Answer<std::string>, Failed f) override { fail(f); }
    void updateStatistics(const std::vector<std::pair<std::string, int>>&, std::function<void()>,
                          Failed f) override {
        fail(f);
    }
    void getLeaderboard(const std::string&, int, int, Answer<std::vector<BackendEntry>>, Failed f) override {
        fail(f);
    }
    void getLeaderboardAroundPlayer(const std::string&, int, Answer<std::vector<BackendEntry>>,
                                    Failed f) override {
        fail(f);
    }

private:
    void fail(Failed f) {
        // Captures f by value because the callback runs after this call has returned; an empty f
        // is skipped, since calling it would throw.
        MainThread::post([f] {
            if (f) f(BackendError{2, "ConnectionError", "no game backend"});
        });
    }
};

GameBackend*& installed() {
    static GameBackend* b = nullptr;
    return b;
}

}  // namespace

GameBackend& GameBackend::get() {
    static NoBackend none;
    GameBackend* b = installed();
    return b ? *b : none;
}

void GameBackend::install(GameBackend* backend) {
    installed() = backend;
}

}  // namespace engine
