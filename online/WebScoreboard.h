// The web scoreboard client: sends the total measure score to a board of the web game-hosting
// service. One object of it lives across scene loads (found by type). Per board it keeps the
// highest score sent successfully and sends only a score that beats it; it starts at most one
// send every 6 seconds and tries a failed send twice in all. A score that could not go yet
// (throttled or failed) stays pending, one per board, and goes at the next chance.
#pragma once

#include <map>
#include <string>

#include "HandOffs.h"
#include "engine/GameObject.h"

class WebScoreboard : public engine::ComponentT<WebScoreboard, WebScoreboardLink> {
public:
    static constexpr float kSendInterval = 6.0f;  // seconds of real time between two sends
    static constexpr int kTries = 2;

    std::string host;  // scheme and host of the service; empty: nothing is sent
    std::string key;   // Base64 signing key (a secret: never logged)

    WebScoreboard();

    void SendScore(int board, float score) override;
    void Update() override;

    // The scoreboard object, made when the first scene that needs it asks.
    static WebScoreboard& ensure();

    // The path of a board's scores, and the score as the request writes it.
    static std::string path(int board);
    static std::string scoreText(float score);
    // The request's signature: hex HMAC-SHA256 of "POST\n" + path + "\n" + seconds + "\n" + score.
    static std::string signature(const std::string& rawKey, const std::string& path, long long unixSeconds,
                                 const std::string& score);

    float sentBest(int board) const;
    bool hasPending(int board) const { return boards_.count(board) && boards_.at(board).pending; }

private:
    struct Board {
        bool hasSent = false;
        float sent = 0;       // the highest score the service has taken
        bool pending = false;
        float waiting = 0;    // the score waiting to go
        int triesLeft = 0;
    };
    void trySend();
    void start(int board, Board& b);

    std::map<int, Board> boards_;
    bool inFlight_ = false;
    double lastStart_ = -1e9;
    bool toldNoHost_ = false;
};
