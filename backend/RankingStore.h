// Where the players, their tickets, names and statistics are kept. The SQLite store serves the
// game's embedded backend and a ranking service on one machine; the PostgreSQL store lets several
// service processes, on several machines, share one board. Both keep the same tables and answer
// the same calls alike.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/Ranking.h"

namespace ranking {

class RankingStore {
public:
    virtual ~RankingStore() = default;

    // Finds the player of a device identity, creating one when asked; hands out a new ticket.
    Result<Session> loginWithDevice(const std::string& deviceId, const std::string& deviceModel, bool create);
    // The same for a login id the game chooses itself (the quick start's). Custom ids are kept
    // apart from device identities: neither ever logs in as a player of the other kind.
    Result<Session> loginWithCustomId(const std::string& customId, bool create);
    // The player a ticket belongs to (NotAuthenticated when none).
    virtual Result<std::string> authenticate(const std::string& ticket) = 0;
    // A player's own profile; asking for another player's is refused.
    virtual Result<Profile> profile(const std::string& caller, const std::string& playerId) = 0;
    // Sets the caller's display name in its normal form and answers that form; InvalidDisplayName
    // when the name breaks the rules, NameNotAvailable when another player has a name a reader
    // cannot tell from it (the same displayNameKey).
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

protected:
    // Finds or creates the player of one stored identity (a digest) and hands out a ticket.
    virtual Result<Session> login(const std::string& identity, const std::string& deviceModel,
                                  bool create) = 0;
};

// Opens the store a service's --db names: a "postgresql://" or "postgres://" connection URI is a
// PostgreSQL database, anything else an SQLite file. Null, with the reason in `error`, when it
// cannot be opened. It and the PostgreSQL store live in the gy_backend_postgres library.
std::unique_ptr<RankingStore> openRankingStore(const std::string& db, std::string& error);

// Tickets live this long (seconds).
constexpr long long kTicketLifetime = 24 * 60 * 60;

// The tickets a store has handed out or found, by digest, so that most requests find their
// player without asking the database. A ticket is never taken back before it expires, so one
// seen once holds until its lifetime runs out, as it would in the database; one made by another
// service process is looked up there the first time. Bounded: when full it starts again empty.
class TicketCache {
public:
    // The player of a ticket seen before and still within its lifetime at `now`.
    std::optional<std::string> find(const std::string& digest, long long now) const {
        std::shared_lock lock(mutex_);
        const auto it = seen_.find(digest);
        if (it == seen_.end() || it->second.created < now - kTicketLifetime) return std::nullopt;
        return it->second.player;
    }
    void keep(const std::string& digest, const std::string& player, long long created) {
        std::unique_lock lock(mutex_);
        if (seen_.size() >= kMax) seen_.clear();
        seen_[digest] = Seen{player, created};
    }

private:
    static constexpr size_t kMax = 1 << 16;
    struct Seen {
        std::string player;
        long long created;
    };
    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, Seen> seen_;
};

class SqliteRankingStore final : public RankingStore {
public:
    // Opens (creating or bringing up to date when needed) the database file. Check ok() before
    // use. Every thread reads on a connection of its own; writes are committed in groups.
    explicit SqliteRankingStore(const std::string& path);
    ~SqliteRankingStore() override;
    SqliteRankingStore(const SqliteRankingStore&) = delete;
    SqliteRankingStore& operator=(const SqliteRankingStore&) = delete;

    bool ok() const { return openError_.empty(); }
    const std::string& openError() const { return openError_; }

    Result<std::string> authenticate(const std::string& ticket) override;
    Result<Profile> profile(const std::string& caller, const std::string& playerId) override;
    Result<std::string> setDisplayName(const std::string& caller, const std::string& name) override;
    Result<Done> setStatistics(const std::string& caller,
                               const std::vector<StatisticUpdate>& updates) override;
    Result<std::vector<Entry>> leaderboard(const std::string& statistic, int startPosition,
                                           int maxCount) override;
    Result<std::vector<Entry>> aroundPlayer(const std::string& caller, const std::string& statistic,
                                            int maxCount) override;

    static constexpr long long kTicketLifetime = ranking::kTicketLifetime;

    class Connection;
    struct Shared;

private:
    class Lease;
    struct PendingWrite {
        const std::function<Error(Connection&)>* body;
        Error error;
        bool done = false;
    };
    // Runs `body` inside the transaction of a group of writes and answers once that is committed.
    Error write(const std::function<Error(Connection&)>& body);
    void writeGroup(const std::vector<PendingWrite*>& group);
    Result<Session> login(const std::string& identity, const std::string& deviceModel, bool create) override;

    std::shared_ptr<Shared> shared_;  // the file and the connections no thread holds
    std::string openError_;
    // Writes waiting for the next group, and whether a group is being written. Writers of this
    // process take turns here rather than in SQLite's busy wait, which sleeps in steps of
    // milliseconds; another process's writers are still waited for by the busy handler.
    std::mutex groupMutex_;
    std::condition_variable groupDone_;
    std::vector<PendingWrite*> pending_;
    bool leading_ = false;
    // The connection every group is written on; used only by the thread leading a group.
    std::unique_ptr<Connection> writer_;
    TicketCache tickets_;
};

// The board in a PostgreSQL database, shared by every service process that opens it. Each
// request is one transaction; the constraints and row locks keep concurrent writers of several
// processes right (a name two players ask for at once goes to one of them), and a request that
// meets a deadlock or a write conflict is tried again.
class PostgresRankingStore final : public RankingStore {
public:
    // Connects (a libpq connection URI or key=value string) and makes the tables when missing.
    // Check ok() before use. Up to `connections` requests run at once.
    explicit PostgresRankingStore(const std::string& uri, int connections = 16);
    ~PostgresRankingStore() override;
    PostgresRankingStore(const PostgresRankingStore&) = delete;
    PostgresRankingStore& operator=(const PostgresRankingStore&) = delete;

    bool ok() const { return openError_.empty(); }
    const std::string& openError() const { return openError_; }

    Result<std::string> authenticate(const std::string& ticket) override;
    Result<Profile> profile(const std::string& caller, const std::string& playerId) override;
    Result<std::string> setDisplayName(const std::string& caller, const std::string& name) override;
    Result<Done> setStatistics(const std::string& caller,
                               const std::vector<StatisticUpdate>& updates) override;
    Result<std::vector<Entry>> leaderboard(const std::string& statistic, int startPosition,
                                           int maxCount) override;
    Result<std::vector<Entry>> aroundPlayer(const std::string& caller, const std::string& statistic,
                                            int maxCount) override;

    struct Pool;

private:
    Result<Session> login(const std::string& identity, const std::string& deviceModel, bool create) override;

    std::unique_ptr<Pool> pool_;
    std::string openError_;
    TicketCache tickets_;
};

// Random bytes as lower-case hex, from the system's random source.
std::string randomHex(size_t bytes);
// SHA-256 as lower-case hex: tickets and device identities are kept only as their digests.
std::string sha256Hex(const std::string& data);

// ---- what both stores share ----------------------------------------------------------------

namespace board {

// Every board keeps how many players it has at each value and in each band of 256 values, so a
// place is found by adding up a few bands and values instead of counting the players above.
constexpr int kBandShift = 8;
constexpr long long bandOf(long long value) {
    return value >> kBandShift;
}

// The change of one write to the counts: a player leaves `from` (when they had a value) and
// arrives at `to`.
struct Move {
    std::string board;
    bool had = false;
    long long from = 0, to = 0;
};
// The counts' changes of a request, netted and in one order (board, then band or value), so
// that concurrent writers lock the count rows in the same order and never wait on each other
// in a circle.
struct CountChanges {
    struct Key {
        std::string board;
        long long at;
        auto operator<=>(const Key&) const = default;
    };
    std::vector<std::pair<Key, long long>> bands, values, players;
};
CountChanges countChanges(const std::vector<Move>& moves);

// The player identity column's form of a custom id, apart from the device digests.
std::string customIdentity(const std::string& customId);
// Why a board request is refused, or empty.
std::string boardRequestProblem(const std::string& statistic, int maxCount);
// 1 to 25 updates of valid statistic names, or why not.
std::string updatesProblem(const std::vector<StatisticUpdate>& updates);
// A new player's id: 16 upper-case hex digits.
std::string newPlayerId();
// Seconds since the epoch.
long long nowSeconds();

}  // namespace board

}  // namespace ranking
