// Where the players, their tickets, names and statistics are kept. The SQLite store serves both
// the game's embedded backend and the ranking service; a deployment that outgrows one machine can
// put another store (PostgreSQL, say) behind the same calls.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/Ranking.h"

struct sqlite3;

namespace ranking {

class RankingStore {
public:
    virtual ~RankingStore() = default;

    // Finds the player of a device identity, creating one when asked; hands out a new ticket.
    virtual Result<Session> loginWithDevice(const std::string& deviceId, const std::string& deviceModel,
                                            bool create) = 0;
    // The same for a login id the game chooses itself (the quick start's). Custom ids are kept
    // apart from device identities: neither ever logs in as a player of the other kind.
    virtual Result<Session> loginWithCustomId(const std::string& customId, bool create) = 0;
    // The player a ticket belongs to (NotAuthenticated when none).
    virtual Result<std::string> authenticate(const std::string& ticket) = 0;
    // A player's own profile; asking for another player's is refused.
    virtual Result<Profile> profile(const std::string& caller, const std::string& playerId) = 0;
    // Sets the caller's display name; NameNotAvailable when another player has it.
    virtual Result<std::string> setDisplayName(const std::string& caller, const std::string& name) = 0;
    // Writes the caller's statistics, all or none. Each keeps the last value written.
    virtual Result<Done> setStatistics(const std::string& caller,
                                       const std::vector<StatisticUpdate>& updates) = 0;
    // A page of a board: highest value first, ties by who reached the value first.
    virtual Result<std::vector<Entry>> leaderboard(const std::string& statistic, int startPosition,
                                                   int maxCount) = 0;
    // Entries around the caller's own place (none when the caller has no value on the board).
    virtual Result<std::vector<Entry>> aroundPlayer(const std::string& caller, const std::string& statistic,
                                                    int maxCount) = 0;
};

class SqliteRankingStore final : public RankingStore {
public:
    // Opens (creating when needed) the database file. Check ok() before use.
    explicit SqliteRankingStore(const std::string& path);
    ~SqliteRankingStore() override;
    SqliteRankingStore(const SqliteRankingStore&) = delete;
    SqliteRankingStore& operator=(const SqliteRankingStore&) = delete;

    bool ok() const { return db_ != nullptr; }
    const std::string& openError() const { return openError_; }

    Result<Session> loginWithDevice(const std::string& deviceId, const std::string& deviceModel,
                                    bool create) override;
    Result<Session> loginWithCustomId(const std::string& customId, bool create) override;
    Result<std::string> authenticate(const std::string& ticket) override;
    Result<Profile> profile(const std::string& caller, const std::string& playerId) override;
    Result<std::string> setDisplayName(const std::string& caller, const std::string& name) override;
    Result<Done> setStatistics(const std::string& caller,
                               const std::vector<StatisticUpdate>& updates) override;
    Result<std::vector<Entry>> leaderboard(const std::string& statistic, int startPosition,
                                           int maxCount) override;
    Result<std::vector<Entry>> aroundPlayer(const std::string& caller, const std::string& statistic,
                                            int maxCount) override;

    // Tickets live this long (seconds).
    static constexpr long long kTicketLifetime = 24 * 60 * 60;

private:
    class Statement;
    // Finds or creates the player of one stored identity (a digest) and hands out a ticket.
    Result<Session> login(const std::string& identity, const std::string& deviceModel, bool create);
    Result<std::vector<Entry>> page(const std::string& statistic, int startPosition, int maxCount);

    std::mutex mutex_;  // one connection, one caller at a time
    sqlite3* db_ = nullptr;
    std::string openError_;
};

// Random bytes as lower-case hex, from the system's random source.
std::string randomHex(size_t bytes);
// SHA-256 as lower-case hex: tickets and device identities are kept only as their digests.
std::string sha256Hex(const std::string& data);

}  // namespace ranking
