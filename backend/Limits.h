// What a client of the ranking service may write, and how often: the boards the game has and
// the values it can reach on them, and token buckets for logins, new accounts and writes.
// The embedded backend serves only its own install and goes without these.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "backend/Ranking.h"

namespace ranking {

// One board per catalogue song, named by the song's ID. backend/ does not see the game's data,
// so the list is kept here; a test holds it to the catalogue.
struct SongBoard {
    std::string_view id;
    int tempo;      // the song's tempo: a measure of normal play lasts 240 / tempo seconds
    bool accuracy;  // ranked by accuracy in hundredths of a percent rather than by measures
};
inline constexpr SongBoard kSongBoards[] = {
    {"CG3HMQAVHL", 60, false},  {"FVWDBTN8NK", 80, false},  {"ZVT2DMT9MW", 110, false},
    {"7YCF9LGYYR", 120, false}, {"EQM7SGD4WR", 80, false},  {"2Z9PGKG76S", 60, false},
    {"HMEBZ2M6WA", 80, false},  {"PK8B7LZCKN", 60, false},  {"58X8MC2F6G", 80, false},
    {"PGDNRDNRDY", 80, false},  {"5RC54DEW3Y", 100, false}, {"RUBEEMZ9CW", 80, true},
};
// The boards of the online sample scene; its score field sends any whole number.
inline constexpr std::string_view kSampleBoards[] = {"SampleBoardA", "SampleBoardB", "SampleRankingView"};

// The value the hand-off writes first to learn the number of players.
inline constexpr int kProbeValue = -1;
inline constexpr int kAccuracyMax = 10000;

// The highest measure count a song's board takes. A run counts one measure every 240 / tempo
// seconds, and a run resumed from a saved stage starts no further than the measures already
// played, so a measure count never exceeds the song's whole time played divided by the length
// of a measure, plus the first measure. A year of unbroken play bounds what anyone can have
// played.
constexpr int measureBound(int tempo) {
    constexpr long long kYearSeconds = 36525LL * 24 * 3600 / 100;
    return static_cast<int>(kYearSeconds * tempo / 240 + 1);
}

// Empty when a client may write this value to this board, otherwise why not.
std::string statisticWriteProblem(const StatisticUpdate& update);

// How often one address may log in and create accounts, and one player may write, per minute.
// A bucket holds a minute's worth, so a burst of that many passes at once.
struct RateLimits {
    int loginsPerMinute = 60;
    int accountsPerMinute = 10;
    int writesPerMinute = 60;
};

// Token buckets, one per key, filled at a steady rate up to their capacity. Buckets that have
// filled up again are forgotten, so the table holds only those in use.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    explicit RateLimiter(int perMinute);

    // Takes one token from the key's bucket; false, and nothing taken, when it is empty.
    bool take(const std::string& key, Clock::time_point now = Clock::now());
    // Gives back a token taken for something that did not happen after all.
    void refund(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point at;
    };
    double fill(Bucket& b, Clock::time_point now) const;
    void forgetFull(Clock::time_point now);

    double capacity_, perSecond_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    size_t forgetAt_ = 4096;
};

// The service's limits together.
struct ServiceLimits {
    explicit ServiceLimits(const RateLimits& r)
        : logins(r.loginsPerMinute), accounts(r.accountsPerMinute), writes(r.writesPerMinute) {}
    RateLimiter logins;    // per address
    RateLimiter accounts;  // per address
    RateLimiter writes;    // per player
};

}  // namespace ranking
