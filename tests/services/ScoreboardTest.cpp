// The web scoreboard client: the signed request, the per-board best, the send limit, retries
// and pending scores, and what it does with no host.
#include <gtest/gtest.h>

#include "StandIns.h"
#include "WebScoreboard.h"
#include "support/Harness.h"

namespace {

const std::string kKey = "c2EagyO6ZUrhjF==";  // "secret-key"

// Gives each test a board with a host and a valid key, and an HTTP client that holds every answer
// back until the test calls answer(). Tests for a missing host or a bad key overwrite the field
// afterwards.
class ScoreboardTest : public ::testing::Test {
protected:
    harness::Harness h;
    RecordingHttp http;
    WebScoreboard* board = nullptr;
    void SetUp() override {
        board = &WebScoreboard::ensure();
        board->host = "https://games.example";
        board->key = kKey;
    }
};

// Pins the signed text to fixed digests with a fixed timestamp, so a change in the order or the
// separators of its parts shows at once. The score is signed as text, which is why "80" and "80.5"
// are passed as strings.
TEST_F(ScoreboardTest, SignatureMatchesAnIndependentHmac) {
    // Computed apart from the game with a standard HMAC-SHA256 implementation.
    const std::string path = "/gameplay_api/v1/scoreboards/2/scores";
    EXPECT_EQ(WebScoreboard::signature("secret-key", path, 1700000000, "80"),
              "f43710fedced7f26a227f9e006a6483341bb19c32c9bcf3fce65db0db519c772");
    EXPECT_EQ(WebScoreboard::signature("secret-key", path, 1700000000, "80.5"),
              "c214be8f23b7b4589f146239d6c72b1909b0ba5506426f4209d1a559ad8b6ca1");
}

TEST_F(ScoreboardTest, RequestCarriesPathFormTimestampAndSignature) {
    board->SendScore(2, 80);
    ASSERT_EQ(http.requests.size(), 1u);
    const engine::HttpRequest& r = http.requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.url, "https://games.example/gameplay_api/v1/scoreboards/2/scores");
    EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(formFields(r.body), (std::vector<std::pair<std::string, std::string>>{{"score", "80"}}));
    const std::string* ts = http.header(r, "X-Timestamp");
    const std::string* sig = http.header(r, "X-Signature");
    ASSERT_TRUE(ts && sig);
    // The clock can tick between sending and checking, hence the five seconds of slack. The
    // signature below is recomputed from the timestamp in the header, not from a new reading, so a
    // tick cannot break it.
    EXPECT_NEAR(std::stoll(*ts), static_cast<long long>(std::time(nullptr)), 5);
    EXPECT_EQ(*sig, WebScoreboard::signature("secret-key", WebScoreboard::path(2), std::stoll(*ts), "80"));
    for (const auto& [name, value] : r.headers) EXPECT_EQ(value.find(kKey), std::string::npos) << "key sent in " << name;
}

// A whole number carries no ".0", and seven digits must survive: a plain %g would turn 1234567
// into 1.23457e+06.
TEST_F(ScoreboardTest, ScoreTextIsTheShortestInvariantForm) {
    EXPECT_EQ(WebScoreboard::scoreText(80), "80");
    EXPECT_EQ(WebScoreboard::scoreText(80.5f), "80.5");
    EXPECT_EQ(WebScoreboard::scoreText(1234567), "1234567");
}

TEST_F(ScoreboardTest, OnlyABetterScoreGoesAndAtMostOneSendEverySixSeconds) {
    board->SendScore(2, 80);
    http.answer(200);
    h.frame();
    EXPECT_FLOAT_EQ(board->sentBest(2), 80);
    board->SendScore(2, 80);  // not better
    board->SendScore(2, 60);
    // Seven seconds open the send limit again, so a score wrongly kept as pending would have gone
    // out by now.
    h.advance(7);
    EXPECT_EQ(http.requests.size(), 1u);

    board->SendScore(2, 90);
    EXPECT_EQ(http.requests.size(), 2u) << "more than six seconds since the last send";
    http.answer(200);
    h.frame();
    board->SendScore(2, 95);  // within six seconds: waits
    EXPECT_EQ(http.requests.size(), 2u);
    EXPECT_TRUE(board->hasPending(2));
    // Slightly more than six seconds, counted from the send of the 90. No further SendScore call
    // is made, so the third request can only be the waiting 95.
    h.advance(6.1);
    ASSERT_EQ(http.requests.size(), 3u) << "the waiting score goes by itself";
    EXPECT_EQ(formFields(http.requests[2].body)[0].second, "95");
    http.answer(200);
    h.frame();
    EXPECT_FALSE(board->hasPending(2));
}

// Runs through both kinds of failure: an HTTP error status, then status 0 with an error text,
// which stands for no answer at all. The score stays pending after the second failure, and a later
// SendScore call starts it off again with the best value, 80 rather than 40.
TEST_F(ScoreboardTest, FailedSendTriesTwiceThenWaitsForTheNextChance) {
    board->SendScore(2, 80);
    http.answer(500);
    h.frame();
    EXPECT_FLOAT_EQ(board->sentBest(2), 0) << "not counted as sent";
    h.advance(6.1);
    ASSERT_EQ(http.requests.size(), 2u) << "second try";
    http.answer(0, "", "connection refused");
    h.advance(20);
    EXPECT_EQ(http.requests.size(), 2u) << "two tries in all";
    EXPECT_TRUE(board->hasPending(2));
    EXPECT_TRUE(h.logged("sending 80 to board 2 failed"));

    board->SendScore(2, 40);  // lower, but a new chance for the 80 that waits
    ASSERT_EQ(http.requests.size(), 3u);
    EXPECT_EQ(formFields(http.requests[2].body)[0].second, "80");
    http.answer(200);
    h.frame();
    EXPECT_FLOAT_EQ(board->sentBest(2), 80);
    EXPECT_FALSE(board->hasPending(2));
}

TEST_F(ScoreboardTest, BoardsKeepTheirOwnBest) {
    board->SendScore(2, 80);
    http.answer(200);
    // Delivers the answer and also takes the send limit out of play, so only a best shared between
    // boards could still hold back the 10, which is lower than board 2's 80.
    h.advance(6.1);
    board->SendScore(3, 10);
    ASSERT_EQ(http.requests.size(), 2u);
    EXPECT_NE(http.requests[1].url.find("/scoreboards/3/scores"), std::string::npos);
}

TEST_F(ScoreboardTest, WithoutHostNothingIsSentAndOneLineIsLogged) {
    board->host.clear();
    board->SendScore(2, 80);
    board->SendScore(2, 90);
    h.advance(7);
    EXPECT_TRUE(http.requests.empty());
    int lines = 0;
    // The comparison adds 1 for each matching line. Two sends without a host must still leave a
    // count of 1.
    for (const auto& l : h.log()) lines += l.text.find("no host is set") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(ScoreboardTest, BadKeySendsNothing) {
    // The blanks and the exclamation mark lie outside the base64 alphabet, so no key can be
    // decoded and no request may leave.
    board->key = "not base64!";
    board->SendScore(2, 80);
    EXPECT_TRUE(http.requests.empty());
    EXPECT_TRUE(h.logged("signing key"));
}

// The equal address shows that the board from SetUp survived, and the count of one shows that the
// scenes brought no second board along.
TEST_F(ScoreboardTest, OneClientLivesAcrossSceneLoads) {
    h.open("Game");
    EXPECT_EQ(&WebScoreboard::ensure(), board);
    h.world().loadScene("Game");
    h.frame();
    EXPECT_EQ(engine::World::get().findObjectsOfType<WebScoreboard>(true).size(), 1u);
}

}  // namespace
