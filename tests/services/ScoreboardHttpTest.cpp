// The web scoreboard through real HTTP: the game's HTTP client posts to a scoreboard service on
// 127.0.0.1 that checks the signature with its own HMAC, and the answer comes back on the main
// thread between frames.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/hmac.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "WebScoreboard.h"
#include "platform/http/CurlHttp.h"
#include "support/Harness.h"

namespace {

// The service's side of the signature, computed apart from the game's code.
std::string expectedSignature(const std::string& key, const std::string& text) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), mac, &len);
    char hex[2 * EVP_MAX_MD_SIZE + 1] = {};
    for (unsigned int i = 0; i < len; ++i) std::snprintf(hex + 2 * i, 3, "%02x", mac[i]);
    return hex;
}

class ScoreboardService {
public:
    std::mutex m;
    std::vector<std::string> accepted;
    int refused = 0;

    ScoreboardService() {
        server_.Post(R"(/gameplay_api/v1/scoreboards/(\d+)/scores)", [this](const httplib::Request& req,
                                                                           httplib::Response& res) {
            const std::string path = req.path;
            const std::string ts = req.get_header_value("X-Timestamp");
            const std::string score = req.get_param_value("score");
            const std::string text = "POST\n" + path + "\n" + ts + "\n" + score;
            std::lock_guard<std::mutex> g(m);
            if (req.get_header_value("X-Signature") != expectedSignature("secret-key", text)) {
                ++refused;
                res.status = 401;
                return;
            }
            accepted.push_back(req.matches[1].str() + ":" + score);
            res.set_content("{\"ok\":true}", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~ScoreboardService() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Frames on the wall clock while the answer travels: at most `seconds`, in 10 ms steps.
bool waitFor(harness::Harness& h, const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        h.frame(0.01f);
    }
    return done();
}

TEST(ScoreboardOverHttp, SignedScoreIsAcceptedAndAWrongKeyRefused) {
    harness::Harness h;
    ScoreboardService service;
    platform::CurlHttp http;
    engine::HttpClient::install(&http);

    WebScoreboard& board = WebScoreboard::ensure();
    board.host = service.url();
    board.key = "c2VjcmV0LWtleQ==";  // "secret-key"
    board.SendScore(2, 80);
    EXPECT_TRUE(waitFor(h, [&] { return board.sentBest(2) == 80; }, 10)) << "answered within ten seconds";
    {
        std::lock_guard<std::mutex> g(service.m);
        EXPECT_EQ(service.accepted, (std::vector<std::string>{"2:80"}));
    }

    board.key = "b3RoZXIta2V5";  // "other-key"
    h.advance(WebScoreboard::kSendInterval);  // the send limit, on the game's clock
    board.SendScore(2, 95);
    EXPECT_TRUE(waitFor(h, [&] { return h.logged("sending 95 to board 2 failed (HTTP 401)"); }, 10));
    EXPECT_FLOAT_EQ(board.sentBest(2), 80);
    EXPECT_TRUE(board.hasPending(2));
    engine::HttpClient::install(nullptr);
}

}  // namespace
