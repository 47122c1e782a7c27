// The ranking in one SQLite file. Write-ahead logging and one transaction per request: a request
// that was answered is on disk, a killed process loses nothing that was answered, and a request
// that fails half-way leaves no trace. Every statement binds its values; no text from a request
// ever becomes part of the SQL.
#include <openssl/sha.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <random>

#include "backend/RankingStore.h"

namespace ranking {

namespace {

// Run on each open, so each statement must be harmless on a database that already has data: IF NOT
// EXISTS keeps the tables, and INSERT OR IGNORE keeps the 'reached' counter at its current number
// instead of setting it back to 0. A display_name stays NULL until one is chosen, and UNIQUE lets
// many rows hold NULL. NOCASE makes names that differ only in the case of ASCII letters count as
// equal.
const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
    id           TEXT PRIMARY KEY,
    device       TEXT UNIQUE NOT NULL,
    device_model TEXT NOT NULL,
    display_name TEXT UNIQUE COLLATE NOCASE,
    created      INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS tickets (
    digest  TEXT PRIMARY KEY,
    player  TEXT NOT NULL REFERENCES players(id),
    created INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS tickets_by_age ON tickets(created);
-- value is the last value written; reached orders ties (who reached the value first). best and
-- best_reached remember the player's highest value and when it was first reached, so that writing
-- it again after a lower one keeps the player's old place among equals.
CREATE TABLE IF NOT EXISTS statistics (
    player       TEXT NOT NULL REFERENCES players(id),
    name         TEXT NOT NULL,
    value        INTEGER NOT NULL,
    reached      INTEGER NOT NULL,
    best         INTEGER NOT NULL,
    best_reached INTEGER NOT NULL,
    PRIMARY KEY (player, name)
);
-- The board in its order, with the player, so that paging and counting never leave the index.
CREATE INDEX IF NOT EXISTS board ON statistics(name, value DESC, reached, player);
CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
INSERT OR IGNORE INTO counters VALUES ('reached', 0);
)sql";

// Wall-clock time, not a steady clock, because the numbers are stored and compared again after a
// restart.
long long nowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// Gives two lowercase digits per byte, so the result is twice as long as the argument: 8 bytes
// become 16 characters. Each byte takes the low eight bits of one draw; 0x3F becomes "3f".
std::string randomHex(size_t bytes) {
    std::random_device rd;  // the system's random source (getrandom)
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes * 2);
    for (size_t i = 0; i < bytes; ++i) {
        const unsigned v = rd() & 0xFF;
        out += digits[v >> 4];
        out += digits[v & 15];
    }
    return out;
}

std::string sha256Hex(const std::string& data) {
    unsigned char md[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), md);
    char hex[SHA256_DIGEST_LENGTH * 2 + 1];
    // Each call writes two digits and a terminator, and the next call overwrites that terminator.
    // The last one lands at index 64, which is why the buffer has one character more than the
    // digest's 64 digits.
    for (int i = 0; i < SHA256_DIGEST_LENGTH; ++i) std::snprintf(hex + 2 * i, 3, "%02x", md[i]);
    return std::string(hex, SHA256_DIGEST_LENGTH * 2);
}

// One prepared statement with bound values, finalised when it goes out of scope.
class SqliteRankingStore::Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        // A failed prepare leaves st_ null. The binds then do nothing and step() reports
        // SQLITE_ERROR, so callers need to check only the result of step().
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) st_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(st_); }
    // A copy would finalise the same handle twice.
    Statement(const Statement&) = delete;
    bool ok() const { return st_ != nullptr; }
    Statement& bind(int i, const std::string& s) {
        // SQLITE_TRANSIENT makes SQLite take its own copy. Callers bind temporaries, such as the
        // result of sha256Hex(), that are gone before step() runs. Parameters count from 1, while
        // the columns read below count from 0.
        if (st_) sqlite3_bind_text(st_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, long long v) {
        if (st_) sqlite3_bind_int64(st_, i, v);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return st_ ? sqlite3_step(st_) : SQLITE_ERROR; }
    // The column readers are valid only after step() has returned SQLITE_ROW; unlike bind() and
    // step(), they do not check for a null statement.
    long long integer(int col) const { return sqlite3_column_int64(st_, col); }
    bool isNull(int col) const { return sqlite3_column_type(st_, col) == SQLITE_NULL; }
    // NULL and an empty string both come back as empty, so a caller that must tell them apart asks
    // isNull() first. The length comes from SQLite, so a zero byte within the text does not cut it
    // short.
    std::string text(int col) const {
        const unsigned char* t = sqlite3_column_text(st_, col);
        return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st_, col))
                 : std::string();
    }

private:
    sqlite3_stmt* st_ = nullptr;
};

namespace {

// BEGIN IMMEDIATE ... COMMIT, rolled back unless committed.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : db_(db) {
        ok_ = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Transaction() {
        if (ok_ && !done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    bool ok() const { return ok_; }
    bool commit() {
        // A failed COMMIT leaves done_ false, so the destructor still rolls back and the
        // connection is not left inside an open transaction.
        done_ = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        return done_;
    }

private:
    sqlite3* db_;
    bool ok_ = false, done_ = false;
};

// The message describes the latest call on the connection, so build it before any other SQLite
// call and while mutex_ is held. In a return statement it is built before the destructors run, so
// a ROLLBACK cannot replace it.
template <class T>
Result<T> storeFailure(sqlite3* db) {
    return Result<T>::fail(ErrorCode::InternalError,
                           std::string("the ranking store failed: ") + sqlite3_errmsg(db));
}

}  // namespace

SqliteRankingStore::SqliteRankingStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the message and has to be
        // closed; a null handle means SQLite could not allocate one. The message is read before
        // the close because its text belongs to the connection.
        openError_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, 5000);  // another process (a second game window) may be writing
    char* err = nullptr;
    // foreign_keys is a setting of the connection, not of the file, so it has to be switched on at
    // each open. The busy timeout is set before this runs, so that the setup too can wait for
    // another writer.
    const std::string setup =
        std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;") + kSchema;
    if (sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        openError_ = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

SqliteRankingStore::~SqliteRankingStore() {
    sqlite3_close(db_);
}

Result<Session> SqliteRankingStore::loginWithDevice(const std::string& deviceId,
                                                    const std::string& deviceModel, bool create) {
    // The limit counts bytes, not characters of UTF-8.
    if (deviceId.empty() || deviceId.size() > 256)
        return Result<Session>::fail(ErrorCode::InvalidParams, "the device identity has 1 to 256 characters");
    return login(sha256Hex(deviceId), deviceModel, create);
}

// A device identity is kept as its bare digest, a custom id as "custom:" and its digest, so the
// two kinds share the players' identity column without ever meeting.
Result<Session> SqliteRankingStore::loginWithCustomId(const std::string& customId, bool create) {
    if (customId.empty() || customId.size() > 256)
        return Result<Session>::fail(ErrorCode::InvalidParams, "the custom id has 1 to 256 characters");
    return login("custom:" + sha256Hex(customId), "", create);
}

// Finds or creates the player and issues a new ticket, all in one transaction, so a new player is
// never stored without the ticket. Both public logins come here with an already digested identity.
// A known player needs the write lock as well, since each login inserts a ticket.
Result<Session> SqliteRankingStore::login(const std::string& device, const std::string& deviceModel,
                                          bool create) {
    std::lock_guard lock(mutex_);
    Transaction tx(db_);
    if (!tx.ok()) return storeFailure<Session>(db_);
    Session s;
    {
        Statement q(db_, "SELECT id FROM players WHERE device = ?1");
        q.bind(1, device);
        const int rc = q.step();
        if (rc == SQLITE_ROW)
            s.playerId = q.text(0);
        else if (rc != SQLITE_DONE)
            return storeFailure<Session>(db_);
    }
    const long long now = nowSeconds();
    // An empty playerId stands for "no row found". The write lock is held since before the SELECT,
    // so two processes logging in with the same new identity cannot both reach the INSERT.
    if (s.playerId.empty()) {
        if (!create) return Result<Session>::fail(ErrorCode::AccountNotFound, "no player for this identity");
        s.playerId = randomHex(8);
        for (char& c : s.playerId) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        Statement ins(db_, "INSERT INTO players(id, device, device_model, created) VALUES (?1, ?2, ?3, ?4)");
        // The device model is stored only when the player is created, cut to its first 128 bytes;
        // later logins leave it as it was.
        ins.bind(1, s.playerId).bind(2, device).bind(3, deviceModel.substr(0, 128)).bind(4, now);
        if (ins.step() != SQLITE_DONE) return storeFailure<Session>(db_);
        s.newlyCreated = true;
    }
    {
        // Expired tickets of all players are cleared here, as part of a login. The condition is
        // the exact opposite of the one in authenticate(), so no ticket that would still be
        // accepted is removed.
        Statement old(db_, "DELETE FROM tickets WHERE created < ?1");
        old.bind(1, now - kTicketLifetime);
        if (old.step() != SQLITE_DONE) return storeFailure<Session>(db_);
    }
    // The ticket itself goes only to the caller, as 64 hex digits; the table receives its digest.
    // authenticate() therefore has to hash what it is given before looking it up.
    s.ticket = randomHex(32);
    Statement t(db_, "INSERT INTO tickets(digest, player, created) VALUES (?1, ?2, ?3)");
    t.bind(1, sha256Hex(s.ticket)).bind(2, s.playerId).bind(3, now);
    if (t.step() != SQLITE_DONE || !tx.commit()) return storeFailure<Session>(db_);
    return {s, {}};
}

Result<std::string> SqliteRankingStore::authenticate(const std::string& ticket) {
    if (ticket.empty()) return Result<std::string>::fail(ErrorCode::NotAuthenticated, "no login ticket");
    std::lock_guard lock(mutex_);
    // Age is checked here too, because expired rows stay in the table until some login clears
    // them.
    Statement q(db_, "SELECT player FROM tickets WHERE digest = ?1 AND created >= ?2");
    q.bind(1, sha256Hex(ticket)).bind(2, nowSeconds() - kTicketLifetime);
    const int rc = q.step();
    if (rc == SQLITE_ROW) return {q.text(0), {}};
    if (rc != SQLITE_DONE) return storeFailure<std::string>(db_);
    return Result<std::string>::fail(ErrorCode::NotAuthenticated, "the login ticket is unknown or expired");
}

Result<Profile> SqliteRankingStore::profile(const std::string& caller, const std::string& playerId) {
    if (playerId != caller)
        return Result<Profile>::fail(ErrorCode::NotAuthorized, "a player reads only their own profile");
    std::lock_guard lock(mutex_);
    Statement q(db_, "SELECT id, display_name FROM players WHERE id = ?1");
    q.bind(1, playerId);
    const int rc = q.step();
    if (rc == SQLITE_ROW) {
        Profile p{q.text(0), std::nullopt};
        // displayName stays nullopt for a player who has not chosen a name, which keeps that apart
        // from an empty text.
        if (!q.isNull(1)) p.displayName = q.text(1);
        return {p, {}};
    }
    if (rc != SQLITE_DONE) return storeFailure<Profile>(db_);
    return Result<Profile>::fail(ErrorCode::AccountNotFound, "no such player");
}

Result<std::string> SqliteRankingStore::setDisplayName(const std::string& caller, const std::string& name) {
    if (std::string problem = displayNameProblem(name); !problem.empty())
        return Result<std::string>::fail(ErrorCode::InvalidDisplayName, problem);
    std::lock_guard lock(mutex_);
    Transaction tx(db_);
    if (!tx.ok()) return storeFailure<std::string>(db_);
    {
        // The player's own row is left out, so changing only the case of one's own name, "Ann" to
        // "ann", is allowed although the column compares them as equal.
        Statement taken(db_, "SELECT 1 FROM players WHERE display_name = ?1 AND id <> ?2");
        taken.bind(1, name).bind(2, caller);
        const int rc = taken.step();
        if (rc == SQLITE_ROW)
            return Result<std::string>::fail(ErrorCode::NameNotAvailable, "the display name is taken");
        if (rc != SQLITE_DONE) return storeFailure<std::string>(db_);
    }
    Statement up(db_, "UPDATE players SET display_name = ?1 WHERE id = ?2");
    up.bind(1, name).bind(2, caller);
    const int rc = up.step();
    if (rc == SQLITE_CONSTRAINT)  // taken between the check and the write by another process
        return Result<std::string>::fail(ErrorCode::NameNotAvailable, "the display name is taken");
    if (rc != SQLITE_DONE || !tx.commit()) return storeFailure<std::string>(db_);
    return {name, {}};
}

// Writes all updates or none: a failure at any of them returns without commit, which also takes
// back the counter steps. If a name occurs twice in one request, the second pass reads what the
// first wrote, so the last value stands.
Result<Done> SqliteRankingStore::setStatistics(const std::string& caller,
                                               const std::vector<StatisticUpdate>& updates) {
    if (updates.empty() || updates.size() > 25)
        return Result<Done>::fail(ErrorCode::InvalidParams, "1 to 25 statistics per request");
    // All names are checked before the lock and the transaction, so a bad name costs no database
    // work.
    for (const auto& u : updates)
        if (std::string problem = statisticNameProblem(u.name); !problem.empty())
            return Result<Done>::fail(ErrorCode::InvalidParams, problem);
    std::lock_guard lock(mutex_);
    Transaction tx(db_);
    if (!tx.ok()) return storeFailure<Done>(db_);
    for (const auto& u : updates) {
        bool have = false;
        long long value = 0, reached = 0, best = 0, bestReached = 0;
        {
            Statement q(
                db_,
                "SELECT value, reached, best, best_reached FROM statistics WHERE player = ?1 AND name = ?2");
            q.bind(1, caller).bind(2, u.name);
            const int rc = q.step();
            if (rc == SQLITE_ROW) {
                have = true;
                value = q.integer(0), reached = q.integer(1), best = q.integer(2), bestReached = q.integer(3);
            } else if (rc != SQLITE_DONE) {
                return storeFailure<Done>(db_);
            }
        }
        if (have && value == u.value) continue;  // still the same value, reached when it was
        // Example: a player sets 50 (reached 3), 80 (reached 7), then 60 (reached 9); best stays
        // 80 with best_reached 7. Setting 80 again restores reached 7, ahead of anyone who got to
        // 80 after that.
        if (have && best == u.value) {
            reached = bestReached;  // back to the best: the player reached it back then
        } else {
            // One counter serves all statistics, so a number is handed out once and two players on
            // a board never share one; ties always have a definite order. The block finalises this
            // statement before the commit, which matters because it is stepped only to its
            // returned row.
            Statement n(db_, "UPDATE counters SET value = value + 1 WHERE name = 'reached' RETURNING value");
            if (n.step() != SQLITE_ROW) return storeFailure<Done>(db_);
            reached = n.integer(0);
        }
        // A first value is its own best, even when negative. Otherwise only a strictly higher
        // value moves best and best_reached together; a lower one leaves both alone.
        if (!have || u.value > best) best = u.value, bestReached = reached;
        Statement w(
            db_,
            "INSERT INTO statistics(player, name, value, reached, best, best_reached) VALUES (?1, ?2, ?3, "
            "?4, ?5, ?6) "
            "ON CONFLICT(player, name) DO UPDATE SET value = ?3, reached = ?4, best = ?5, best_reached = ?6");
        w.bind(1, caller)
            .bind(2, u.name)
            .bind(3, static_cast<long long>(u.value))
            .bind(4, reached)
            .bind(5, best)
            .bind(6, bestReached);
        if (w.step() != SQLITE_DONE) return storeFailure<Done>(db_);
    }
    if (!tx.commit()) return storeFailure<Done>(db_);
    return {Done{}, {}};
}

// Takes no lock itself: both callers hold mutex_ and have already checked the arguments. The outer
// ORDER BY repeats the inner one because a join does not promise to keep the order of its
// subquery.
Result<std::vector<Entry>> SqliteRankingStore::page(const std::string& statistic, int startPosition,
                                                    int maxCount) {
    // The page is cut from the index first; only its few rows meet the players table.
    Statement q(
        db_,
        "SELECT b.player, p.display_name, b.value FROM (SELECT player, value, reached FROM statistics "
        "WHERE name = ?1 ORDER BY value DESC, reached ASC LIMIT ?2 OFFSET ?3) b "
        "JOIN players p ON p.id = b.player ORDER BY b.value DESC, b.reached ASC");
    q.bind(1, statistic)
        .bind(2, static_cast<long long>(maxCount))
        .bind(3, static_cast<long long>(startPosition));
    std::vector<Entry> out;
    int rc;
    while ((rc = q.step()) == SQLITE_ROW) {
        Entry e;
        // Positions count from 0 across the whole board: with startPosition 20, the third row gets
        // 22.
        e.position = startPosition + static_cast<int>(out.size());
        e.playerId = q.text(0);
        if (!q.isNull(1)) e.displayName = q.text(1);
        e.value = static_cast<int>(q.integer(2));
        out.push_back(std::move(e));
    }
    // An error in the middle of the rows discards those already read, so a shortened page is never
    // passed off as a full one.
    if (rc != SQLITE_DONE) return storeFailure<std::vector<Entry>>(db_);
    return {std::move(out), {}};
}

namespace {
template <class T>
Result<T> checkBoardRequest(const std::string& statistic, int maxCount) {
    if (std::string problem = statisticNameProblem(statistic); !problem.empty())
        return Result<T>::fail(ErrorCode::InvalidParams, problem);
    // The lower bound matters to the query as well: SQLite reads a negative LIMIT as no limit, so
    // -1 would fetch the whole board.
    if (maxCount < 1 || maxCount > kMaxResults)
        return Result<T>::fail(ErrorCode::InvalidParams,
                               "1 to " + std::to_string(kMaxResults) + " results per request");
    return {};
}
}  // namespace

Result<std::vector<Entry>> SqliteRankingStore::leaderboard(const std::string& statistic, int startPosition,
                                                           int maxCount) {
    if (auto bad = checkBoardRequest<std::vector<Entry>>(statistic, maxCount); !bad.ok()) return bad;
    // SQLite treats a negative OFFSET as 0, so without this check the rows would come from the top
    // but carry negative positions.
    if (startPosition < 0)
        return Result<std::vector<Entry>>::fail(ErrorCode::InvalidParams, "the start position is negative");
    std::lock_guard lock(mutex_);
    return page(statistic, startPosition, maxCount);
}

Result<std::vector<Entry>> SqliteRankingStore::aroundPlayer(const std::string& caller,
                                                            const std::string& statistic, int maxCount) {
    if (auto bad = checkBoardRequest<std::vector<Entry>>(statistic, maxCount); !bad.ok()) return bad;
    std::lock_guard lock(mutex_);
    long long value = 0, reached = 0;
    {
        Statement q(db_, "SELECT value, reached FROM statistics WHERE player = ?1 AND name = ?2");
        q.bind(1, caller).bind(2, statistic);
        const int rc = q.step();
        // A player with no value in this statistic has no place on the board; the answer is an
        // empty list, not an error.
        if (rc == SQLITE_DONE) return {{}, {}};
        if (rc != SQLITE_ROW) return storeFailure<std::vector<Entry>>(db_);
        value = q.integer(0), reached = q.integer(1);
    }
    // The player's place: everyone above, counted along the board index.
    long long above = 0;
    // Two counts instead of one with OR, so that each is a single range of the board index: first
    // the higher values, then the equal values reached earlier. Their sum is the caller's position
    // counted from 0, matching the order in page().
    for (const char* sql :
         {"SELECT COUNT(*) FROM statistics WHERE name = ?1 AND value > ?2",
          "SELECT COUNT(*) FROM statistics WHERE name = ?1 AND value = ?2 AND reached < ?3"}) {
        Statement c(db_, sql);
        // The first query has no ?3; binding it there only returns an error code, which bind()
        // ignores, and the statement still runs.
        c.bind(1, statistic).bind(2, value).bind(3, reached);
        if (c.step() != SQLITE_ROW) return storeFailure<std::vector<Entry>>(db_);
        above += c.integer(0);
    }
    // Puts the caller in the middle: with 10 above and maxCount 5 the page starts at 8 and covers
    // 8 to 12. An even maxCount leaves the extra row below the caller: 4 gives 9 to 12. Near the
    // top the start is held at 0, so 1 above and maxCount 5 gives 0, not -1. Near the bottom the
    // page is simply shorter.
    const int start = std::max<long long>(0, above - (maxCount - 1) / 2);
    return page(statistic, start, maxCount);
}

}  // namespace ranking
