/*
 * Signs scores and posts them to a web scoreboard, one request at a time. SendScore records a
 * score in its board's entry and calls trySend; Update calls trySend again on later frames, which
 * is how throttled and failed scores get their next chance. trySend picks a board that is due and
 * start builds the request, whose callback clears inFlight_ and settles the entry.
 */
#include "WebScoreboard.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "Crypto.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/ServiceSettings.h"
#include "engine/World.h"

using namespace engine;

WebScoreboard::WebScoreboard() {
    host = ServiceSettings::get().scoreboardHost;
    key = ServiceSettings::get().scoreboardKey;
}

WebScoreboard& WebScoreboard::ensure() {
    if (WebScoreboard* existing = World::get().findObjectOfType<WebScoreboard>(true)) return *existing;
    GameObject* ob = World::get().create("WebScoreboard");
    World::get().dontDestroyOnLoad(ob);
    return *ob->AddComponent<WebScoreboard>();
}

std::string WebScoreboard::path(int board) {
    return "/gameplay_api/v1/scoreboards/" + std::to_string(board) + "/scores";
}

// The shortest text that reads back as the same float, with a point and no grouping, whatever
// the machine's locale.
std::string WebScoreboard::scoreText(float score) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, score);
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    return std::string(buf, r.ptr);
}

std::string WebScoreboard::signature(const std::string& rawKey, const std::string& p, long long unixSeconds,
                                     const std::string& score) {
    // The parts must match the request exactly: start passes the same path, seconds and score text
    // that it puts into the address, the timestamp header and the body.
    return crypto::hmacSha256Hex(rawKey, "POST\n" + p + "\n" + std::to_string(unixSeconds) + "\n" + score);
}

float WebScoreboard::sentBest(int board) const {
    auto it = boards_.find(board);
    return it != boards_.end() && it->second.hasSent ? it->second.sent : 0.0f;
}

void WebScoreboard::SendScore(int board, float score) {
    if (host.empty()) {
        // Logged once per object, however many scores come in.
        if (!toldNoHost_) Debug::Log("Web scoreboard: no host is set (GYRELUNE_SCOREBOARD_HOST); scores are not sent");
        toldNoHost_ = true;
        return;
    }
    Board& b = boards_[board];
    if (!b.hasSent || score > b.sent) {
        // A waiting score is never lowered: with 10 sent and 12 waiting, a new 11 beats 10 but the
        // entry stays at 12.
        b.waiting = b.pending ? std::max(b.waiting, score) : score;
        b.pending = true;
    }
    // Every new score is a new chance for the one still waiting.
    if (b.pending) b.triesLeft = kTries;
    trySend();
}

void WebScoreboard::Update() { trySend(); }

void WebScoreboard::trySend() {
    if (inFlight_) return;
    // lastStart_ begins at -1e9, so the first send does not have to wait out the interval.
    if (World::get().unscaledTime() - lastStart_ < kSendInterval) return;
    // One start per call at most. The map is ordered, so the lowest board number that is pending
    // with tries left goes first.
    for (auto& [board, b] : boards_) {
        if (b.pending && b.triesLeft > 0) {
            start(board, b);
            return;
        }
    }
}

void WebScoreboard::start(int board, Board& b) {
    const std::optional<std::string> rawKey = crypto::base64Decode(key);
    if (!rawKey || rawKey->empty()) {
        Debug::LogWarning("Web scoreboard: the signing key (GYRELUNE_SCOREBOARD_KEY) is missing or not Base64; "
                          "the score is not sent");
        // Without this, Update would come back here and log the warning every frame. The score
        // stays pending, and a later SendScore for the board refills its tries.
        b.triesLeft = 0;
        return;
    }
    const std::string p = path(board);
    const std::string score = scoreText(b.waiting);
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    HttpRequest req;
    req.method = "POST";
    req.url = host + p;
    req.contentType = "application/x-www-form-urlencoded";
    req.body = formEncode({{"score", score}});
    req.headers = {{"X-Timestamp", std::to_string(now)}, {"X-Signature", signature(*rawKey, p, now, score)}};
    // The try is counted before the request leaves, so a failure needs no bookkeeping: the entry
    // stays pending, and trySend repeats it while a try is left and the interval has passed.
    --b.triesLeft;
    inFlight_ = true;
    lastStart_ = World::get().unscaledTime();
    // Kept apart from b.waiting, which SendScore may raise while the request is under way.
    const float sending = b.waiting;
    Ref<WebScoreboard> self(this);
    HttpClient::get().send(std::move(req), [self, board, sending](const HttpResponse& r) {
        if (!self) return;
        self->inFlight_ = false;
        Board& bd = self->boards_[board];
        if (r.ok()) {
            if (!bd.hasSent || sending > bd.sent) bd.sent = sending;
            bd.hasSent = true;
            // If 100 was sent and 120 came in meanwhile, sent becomes 100, the entry stays pending
            // and 120 gets a full set of tries. Otherwise nothing is left to send.
            if (bd.waiting <= bd.sent) bd.pending = false;
            else bd.triesLeft = kTries;  // a better score came while this one was on its way
        } else {
            Debug::LogWarning("Web scoreboard: sending " + scoreText(sending) + " to board " + std::to_string(board) +
                              " failed (" + (r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error) + ")");
        }
    });
}
