// The ranking in one SQLite file. Write-ahead logging with a full sync at every commit and one
// transaction per request: a request that was answered is on disk, also across a power cut, and
// a request that fails half-way leaves no trace. Requests run on a small pool of connections:
// readers see the last commit and never wait for a writer; writers take turns. Every statement
// binds its values; no text from a request ever becomes part of the SQL.
#include <openssl/sha.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <unordered_map>

#include "backend/RankingStore.h"

namespace ranking {

namespace {

// Version 2: display names unique by their key rather than by SQLite's ASCII case folding, and
// the counts that place a player without counting the board.
constexpr int kSchemaVersion = 2;

const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
    id           TEXT PRIMARY KEY,
    device       TEXT UNIQUE NOT NULL,
    device_model TEXT NOT NULL,
    display_name TEXT,
    name_key     TEXT UNIQUE,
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
-- The board in its order, with the player, so that paging never leaves the index.
CREATE INDEX IF NOT EXISTS board ON statistics(name, value DESC, reached, player);
CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
INSERT OR IGNORE INTO counters VALUES ('reached', 0);
-- How many players each board has, at each value and in each band of values.
CREATE TABLE IF NOT EXISTS board_players (name TEXT PRIMARY KEY, players INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS board_bands (
    name TEXT NOT NULL, band INTEGER NOT NULL, players INTEGER NOT NULL, PRIMARY KEY (name, band));
CREATE TABLE IF NOT EXISTS board_values (
    name TEXT NOT NULL, value INTEGER NOT NULL, players INTEGER NOT NULL, PRIMARY KEY (name, value));
)sql";

// What SQLite said goes to the error output only; the answer says no more than that the store
// failed.
Error failure(sqlite3* db) {
    std::fprintf(stderr, "ranking store: %s\n", sqlite3_errmsg(db));
    return {ErrorCode::InternalError, "the ranking store failed"};
}

template <class T>
Result<T> storeFailure(sqlite3* db) {
    return {T{}, failure(db)};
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

// One open database with its prepared statements, kept for as long as the connection lives.
class SqliteRankingStore::Connection {
public:
    sqlite3* db = nullptr;
    ~Connection() {
        for (auto& [sql, st] : statements_) sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // The statement of this SQL text (a literal: its address is the key), reset and unbound.
    sqlite3_stmt* prepare(const char* sql) {
        auto it = statements_.find(sql);
        if (it != statements_.end()) return it->second;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
            return nullptr;
        statements_.emplace(sql, st);
        return st;
    }
    // Runs a statement without values (a literal as above: BEGIN, COMMIT, a savepoint), kept
    // prepared like the others rather than parsed anew at every use.
    bool exec(const char* sql) {
        sqlite3_stmt* st = prepare(sql);
        if (!st) return false;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        sqlite3_reset(st);
        return rc == SQLITE_DONE;
    }

private:
    std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

namespace {

using Connection = SqliteRankingStore::Connection;

// One use of a kept statement: values bound, rows stepped, reset for the next use at the end.
class Statement {
public:
    Statement(Connection& c, const char* sql) : st_(c.prepare(sql)) {}
    ~Statement() {
        if (st_) {
            sqlite3_reset(st_);
            sqlite3_clear_bindings(st_);
        }
    }
    Statement(const Statement&) = delete;
    Statement& bind(int i, const std::string& s) {
        if (st_) sqlite3_bind_text(st_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, long long v) {
        if (st_) sqlite3_bind_int64(st_, i, v);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return st_ ? sqlite3_step(st_) : SQLITE_ERROR; }
    long long integer(int col) const { return sqlite3_column_int64(st_, col); }
    bool isNull(int col) const { return sqlite3_column_type(st_, col) == SQLITE_NULL; }
    std::string text(int col) const {
        const unsigned char* t = sqlite3_column_text(st_, col);
        return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st_, col))
                 : std::string();
    }

private:
    sqlite3_stmt* st_ = nullptr;
};

// A transaction, rolled back unless committed. A writer's is BEGIN IMMEDIATE, so it holds the
// write lock from the start; a reader's is deferred and reads one snapshot throughout.
class Transaction {
public:
    Transaction(Connection& c, bool write) : c_(c) { ok_ = c.exec(write ? "BEGIN IMMEDIATE" : "BEGIN"); }
    ~Transaction() {
        if (ok_ && !done_) c_.exec("ROLLBACK");
    }
    bool ok() const { return ok_; }
    bool commit() {
        done_ = c_.exec("COMMIT");
        return done_;
    }

private:
    Connection& c_;
    bool ok_ = false, done_ = false;
};

bool tableHasColumn(sqlite3* db, const char* table, const char* column) {
    sqlite3_stmt* st = nullptr;
    bool has = false;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2", -1, &st, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, column, -1, SQLITE_STATIC);
        has = sqlite3_step(st) == SQLITE_ROW;
    }
    sqlite3_finalize(st);
    return has;
}

// Brings a database of an older version up to this one, in one transaction. Display names were
// unique by SQLite's ASCII case folding in the players table's own definition, so the table is
// made anew with the name key beside the name. Where old names share a key, the player who came
// first keeps the name; a later one's is cleared, and their next send of it is told it is taken.
// The counts are made from the statistics kept.
std::string migrate(sqlite3* db) {
    auto run = [db](const char* sql) -> std::string {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return "";
        std::string e = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        return e;
    };
    // The players table is replaced under the tables that refer to it.
    if (auto e = run("PRAGMA foreign_keys=OFF; BEGIN IMMEDIATE"); !e.empty()) return e;
    std::string e;
    if (!tableHasColumn(db, "players", "name_key")) {
        e = run(R"sql(
            CREATE TABLE players_new (
                id           TEXT PRIMARY KEY,
                device       TEXT UNIQUE NOT NULL,
                device_model TEXT NOT NULL,
                display_name TEXT,
                name_key     TEXT UNIQUE,
                created      INTEGER NOT NULL
            );
            INSERT INTO players_new(rowid, id, device, device_model, display_name, created)
                SELECT rowid, id, device, device_model, display_name, created FROM players;
            DROP TABLE players;
            ALTER TABLE players_new RENAME TO players;)sql");
        if (e.empty()) {
            sqlite3_stmt *named = nullptr, *keep = nullptr, *clear = nullptr;
            sqlite3_prepare_v2(db,
                               "SELECT id, display_name FROM players WHERE display_name IS NOT NULL "
                               "ORDER BY created, rowid",
                               -1, &named, nullptr);
            sqlite3_prepare_v2(db, "UPDATE players SET name_key = ?2 WHERE id = ?1", -1, &keep, nullptr);
            sqlite3_prepare_v2(db, "UPDATE players SET display_name = NULL WHERE id = ?1", -1, &clear,
                               nullptr);
            std::map<std::string, bool> seen;
            while (named && keep && clear && sqlite3_step(named) == SQLITE_ROW) {
                const auto col = [named](int i) {
                    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(named, i)),
                                       sqlite3_column_bytes(named, i));
                };
                const std::string id = col(0), key = displayNameKey(normaliseDisplayName(col(1)));
                sqlite3_stmt* w = seen.emplace(key, true).second ? keep : clear;
                sqlite3_bind_text(w, 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
                if (w == keep)
                    sqlite3_bind_text(w, 2, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
                if (sqlite3_step(w) != SQLITE_DONE) e = sqlite3_errmsg(db);
                sqlite3_reset(w);
            }
            if (!named || !keep || !clear) e = sqlite3_errmsg(db);
            sqlite3_finalize(named);
            sqlite3_finalize(keep);
            sqlite3_finalize(clear);
        }
    }
    if (e.empty()) e = run(kSchema);
    if (e.empty())
        e = run(R"sql(
            DELETE FROM board_players; DELETE FROM board_bands; DELETE FROM board_values;
            INSERT INTO board_players SELECT name, COUNT(*) FROM statistics GROUP BY name;
            INSERT INTO board_bands SELECT name, value >> 8, COUNT(*) FROM statistics GROUP BY name, value >> 8;
            INSERT INTO board_values SELECT name, value, COUNT(*) FROM statistics GROUP BY name, value;)sql");
    if (e.empty()) {
        const std::string version = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
        e = run(version.c_str());
    }
    if (e.empty()) e = run("COMMIT");
    if (!e.empty()) run("ROLLBACK");
    run("PRAGMA foreign_keys=ON");
    return e;
}

int userVersion(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int v = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return v;
}

// SQLite's count of the memory it holds takes one lock for the whole process at every allocation,
// which every connection's thread then waits on; nothing here reads that count. It can only be
// turned off before SQLite starts, so a process that used SQLite earlier keeps it.
void withoutMemoryCount() {
    static const bool once = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)once;
}

// Opens one connection: write-ahead log, a full sync at each commit (an answered write survives
// a power cut), foreign keys. No memory map: SQLite unmaps the whole file whenever another
// connection has committed, and with many threads each unmap stalls all of them.
std::unique_ptr<Connection> openConnection(const std::string& path, std::string& error) {
    withoutMemoryCount();
    auto c = std::make_unique<Connection>();
    if (sqlite3_open_v2(path.c_str(), &c->db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        error = c->db ? sqlite3_errmsg(c->db) : "out of memory";
        return nullptr;
    }
    sqlite3_busy_timeout(c->db, 5000);  // another process (a second game window) may be writing
    char* err = nullptr;
    if (sqlite3_exec(c->db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;",
                     nullptr, nullptr, &err) != SQLITE_OK) {
        error = err ? err : sqlite3_errmsg(c->db);
        sqlite3_free(err);
        return nullptr;
    }
    return c;
}

}  // namespace

// Each thread keeps a connection of its own to every store it uses: readers never wait for one
// another or for a lock around a pool. When a thread ends, its connections go back to their
// stores for the next new thread; a store that is gone has its connections closed.
struct SqliteRankingStore::Shared {
    std::string path;
    std::mutex mutex;
    std::vector<std::unique_ptr<Connection>> spare;
};

namespace {

struct Held {
    std::weak_ptr<SqliteRankingStore::Shared> owner;
    std::unique_ptr<SqliteRankingStore::Connection> connection;
};

struct ThreadConnections {
    std::unordered_map<const SqliteRankingStore::Shared*, Held> held;
    ~ThreadConnections() {
        for (auto& [key, h] : held)
            if (auto owner = h.owner.lock()) {
                std::lock_guard lock(owner->mutex);
                owner->spare.push_back(std::move(h.connection));
            }
    }
    // Closes the connections of stores that are gone.
    void forgetClosed() {
        std::erase_if(held, [](const auto& kv) { return kv.second.owner.expired(); });
    }
};

thread_local ThreadConnections threadConnections;

}  // namespace

class SqliteRankingStore::Lease {
public:
    explicit Lease(SqliteRankingStore& s) {
        const Shared* key = s.shared_.get();
        auto it = threadConnections.held.find(key);
        if (it != threadConnections.held.end() && !it->second.owner.expired()) {
            c_ = it->second.connection.get();
            return;
        }
        threadConnections.forgetClosed();  // a store at a reused address is another store
        std::unique_ptr<Connection> c;
        {
            std::lock_guard lock(s.shared_->mutex);
            if (!s.shared_->spare.empty()) {
                c = std::move(s.shared_->spare.back());
                s.shared_->spare.pop_back();
            }
        }
        if (!c) {
            std::string error;
            c = openConnection(s.shared_->path, error);
            if (!c) {
                std::fprintf(stderr, "ranking store: cannot open the database: %s\n", error.c_str());
                return;
            }
        }
        c_ = c.get();
        threadConnections.held[key] = Held{s.shared_, std::move(c)};
    }
    Lease(const Lease&) = delete;
    explicit operator bool() const { return c_ != nullptr; }
    Connection& operator*() const { return *c_; }
    sqlite3* db() const { return c_->db; }

private:
    Connection* c_ = nullptr;
};

namespace {
template <class T>
Result<T> noConnection() {
    return Result<T>::fail(ErrorCode::InternalError, "the ranking store failed");
}
}  // namespace

SqliteRankingStore::SqliteRankingStore(const std::string& path) : shared_(std::make_shared<Shared>()) {
    shared_->path = path;
    std::unique_ptr<Connection> first = openConnection(path, openError_);
    if (!first) {
        if (openError_.empty()) openError_ = "cannot open the database";
        return;
    }
    sqlite3* db = first->db;
    const int version = userVersion(db);
    const bool fresh = !tableHasColumn(db, "players", "id");
    if (fresh || version < kSchemaVersion) {
        if (fresh) {
            char* err = nullptr;
            const std::string setup = std::string("BEGIN IMMEDIATE;") + kSchema +
                                      "PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
            if (sqlite3_exec(db, setup.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
                openError_ = err ? err : sqlite3_errmsg(db);
                sqlite3_free(err);
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                return;
            }
        } else if (std::string e = migrate(db); !e.empty()) {
            openError_ = "cannot bring the database up to date: " + e;
            return;
        }
    }
    shared_->spare.push_back(std::move(first));
}

// The connections threads still hold are closed by those threads: at their next use of a store,
// or when they end.
SqliteRankingStore::~SqliteRankingStore() = default;

// Writes are committed in groups: a writer that finds no group being written leads one with
// every write waiting at that moment, each in a savepoint of one transaction, and all of them are
// answered after its one commit and its one sync. A write refused half-way is undone alone. The
// others meanwhile wait their turn, and join the next group.
Error SqliteRankingStore::write(const std::function<Error(Connection&)>& body) {
    PendingWrite mine{&body, {}, false};
    std::unique_lock lock(groupMutex_);
    pending_.push_back(&mine);
    while (!mine.done) {
        if (leading_) {
            groupDone_.wait(lock);
            continue;
        }
        leading_ = true;
        std::vector<PendingWrite*> group;
        group.swap(pending_);
        lock.unlock();
        writeGroup(group);
        lock.lock();
        for (PendingWrite* w : group) w->done = true;
        leading_ = false;
        groupDone_.notify_all();
    }
    return mine.error;
}

namespace {
// The writing connection's page cache (in KiB): the pages a crowd's writes touch.
const char* kWriterCache = "PRAGMA cache_size=-65536";
}  // namespace

void SqliteRankingStore::writeGroup(const std::vector<PendingWrite*>& group) {
    const auto failAll = [&](const Error& e) {
        for (PendingWrite* w : group)
            if (!w->error) w->error = e;
    };
    // Every group is written on the one writing connection, whichever thread leads it: no other
    // connection of this process commits, so its cache stays good from one group to the next
    // where a reader's is made stale by every commit.
    if (!writer_) {
        std::string error;
        writer_ = openConnection(shared_->path, error);
        if (writer_)
            writer_->exec(kWriterCache);  // only a help: the writes go on without it
        else
            std::fprintf(stderr, "ranking store: cannot open the database: %s\n", error.c_str());
    }
    if (!writer_) return failAll(noConnection<Done>().error);
    Connection& c = *writer_;
    Transaction tx(c, true);
    if (!tx.ok()) return failAll(failure(c.db));
    for (size_t i = 0; i < group.size(); ++i) {
        PendingWrite* w = group[i];
        if (!c.exec("SAVEPOINT one")) {
            w->error = failure(c.db);
            continue;
        }
        w->error = (*w->body)(c);
        if (w->error) c.exec("ROLLBACK TO one");
        c.exec("RELEASE one");
        // An error that ended the whole transaction (a full disk, say) leaves the rest unwritten.
        if (sqlite3_get_autocommit(c.db)) {
            const Error lost = failure(c.db);
            for (size_t k = 0; k <= i; ++k) group[k]->error = lost;
            return failAll(lost);
        }
    }
    if (!tx.commit()) {
        const Error lost = failure(c.db);
        for (PendingWrite* w : group) w->error = lost;
    }
}

// Both stores take a login's identity the same way: checked, then kept only as its digest.
Result<Session> RankingStore::loginWithDevice(const std::string& deviceId, const std::string& deviceModel,
                                              bool create) {
    if (deviceId.empty() || deviceId.size() > 256)
        return Result<Session>::fail(ErrorCode::InvalidParams, "the device identity has 1 to 256 characters");
    return login(sha256Hex(deviceId), deviceModel, create);
}

Result<Session> RankingStore::loginWithCustomId(const std::string& customId, bool create) {
    if (customId.empty() || customId.size() > 256)
        return Result<Session>::fail(ErrorCode::InvalidParams, "the custom id has 1 to 256 characters");
    return login(board::customIdentity(customId), "", create);
}

Result<Session> SqliteRankingStore::login(const std::string& device, const std::string& deviceModel,
                                          bool create) {
    Session s;
    std::string digest;
    long long created = 0;
    const Error e = write([&](Connection& c) -> Error {
        {
            Statement q(c, "SELECT id FROM players WHERE device = ?1");
            q.bind(1, device);
            const int rc = q.step();
            if (rc == SQLITE_ROW)
                s.playerId = q.text(0);
            else if (rc != SQLITE_DONE)
                return failure(c.db);
        }
        const long long now = board::nowSeconds();
        if (s.playerId.empty()) {
            if (!create) return {ErrorCode::AccountNotFound, "no player for this identity"};
            s.playerId = board::newPlayerId();
            Statement ins(c,
                          "INSERT INTO players(id, device, device_model, created) VALUES (?1, ?2, ?3, ?4)");
            ins.bind(1, s.playerId).bind(2, device).bind(3, deviceModel.substr(0, 128)).bind(4, now);
            if (ins.step() != SQLITE_DONE) return failure(c.db);
            s.newlyCreated = true;
        }
        {
            Statement old(c, "DELETE FROM tickets WHERE created < ?1");
            old.bind(1, now - kTicketLifetime);
            if (old.step() != SQLITE_DONE) return failure(c.db);
        }
        s.ticket = randomHex(32);
        digest = sha256Hex(s.ticket);
        created = now;
        Statement t(c, "INSERT INTO tickets(digest, player, created) VALUES (?1, ?2, ?3)");
        t.bind(1, digest).bind(2, s.playerId).bind(3, now);
        if (t.step() != SQLITE_DONE) return failure(c.db);
        return {};
    });
    if (e) return {{}, e};
    tickets_.keep(digest, s.playerId, created);  // committed: the ticket is good from here on
    return {s, {}};
}

Result<std::string> SqliteRankingStore::authenticate(const std::string& ticket) {
    if (ticket.empty()) return Result<std::string>::fail(ErrorCode::NotAuthenticated, "no login ticket");
    const std::string digest = sha256Hex(ticket);
    const long long now = board::nowSeconds();
    if (auto player = tickets_.find(digest, now)) return {*player, {}};
    Lease c(*this);
    if (!c) return noConnection<std::string>();
    Statement q(*c, "SELECT player, created FROM tickets WHERE digest = ?1 AND created >= ?2");
    q.bind(1, digest).bind(2, now - kTicketLifetime);
    const int rc = q.step();
    if (rc == SQLITE_ROW) {
        tickets_.keep(digest, q.text(0), q.integer(1));
        return {q.text(0), {}};
    }
    if (rc != SQLITE_DONE) return storeFailure<std::string>(c.db());
    return Result<std::string>::fail(ErrorCode::NotAuthenticated, "the login ticket is unknown or expired");
}

Result<Profile> SqliteRankingStore::profile(const std::string& caller, const std::string& playerId) {
    if (playerId != caller)
        return Result<Profile>::fail(ErrorCode::NotAuthorized, "a player reads only their own profile");
    Lease c(*this);
    if (!c) return noConnection<Profile>();
    Statement q(*c, "SELECT id, display_name FROM players WHERE id = ?1");
    q.bind(1, playerId);
    const int rc = q.step();
    if (rc == SQLITE_ROW) {
        Profile p{q.text(0), std::nullopt};
        if (!q.isNull(1)) p.displayName = q.text(1);
        return {p, {}};
    }
    if (rc != SQLITE_DONE) return storeFailure<Profile>(c.db());
    return Result<Profile>::fail(ErrorCode::AccountNotFound, "no such player");
}

Result<std::string> SqliteRankingStore::setDisplayName(const std::string& caller, const std::string& name) {
    const std::string shown = normaliseDisplayName(name);
    if (std::string problem = displayNameProblem(shown); !problem.empty())
        return Result<std::string>::fail(ErrorCode::InvalidDisplayName, problem);
    const std::string key = displayNameKey(shown);
    const Error e = write([&](Connection& c) -> Error {
        // The unique index on the key refuses a name another player holds, also one set by another
        // process between a look and the write.
        Statement up(c, "UPDATE players SET display_name = ?1, name_key = ?2 WHERE id = ?3");
        up.bind(1, shown).bind(2, key).bind(3, caller);
        const int rc = up.step();
        if (rc == SQLITE_CONSTRAINT) return {ErrorCode::NameNotAvailable, "the display name is taken"};
        if (rc != SQLITE_DONE) return failure(c.db);
        return {};
    });
    if (e) return {{}, e};
    return {shown, {}};
}

Result<Done> SqliteRankingStore::setStatistics(const std::string& caller,
                                               const std::vector<StatisticUpdate>& updates) {
    if (std::string problem = board::updatesProblem(updates); !problem.empty())
        return Result<Done>::fail(ErrorCode::InvalidParams, problem);
    const Error e = write([&](Connection& c) -> Error {
        std::vector<board::Move> moves;
        for (const auto& u : updates) {
            bool have = false;
            long long value = 0, reached = 0, best = 0, bestReached = 0;
            {
                Statement q(c,
                            "SELECT value, reached, best, best_reached FROM statistics WHERE player = ?1 AND "
                            "name = ?2");
                q.bind(1, caller).bind(2, u.name);
                const int rc = q.step();
                if (rc == SQLITE_ROW) {
                    have = true;
                    value = q.integer(0), reached = q.integer(1), best = q.integer(2),
                    bestReached = q.integer(3);
                } else if (rc != SQLITE_DONE) {
                    return failure(c.db);
                }
            }
            if (have && value == u.value) continue;  // still the same value, reached when it was
            if (have && best == u.value) {
                reached = bestReached;  // back to the best: the player reached it back then
            } else {
                Statement n(c,
                            "UPDATE counters SET value = value + 1 WHERE name = 'reached' RETURNING value");
                if (n.step() != SQLITE_ROW) return failure(c.db);
                reached = n.integer(0);
            }
            moves.push_back({u.name, have, value, u.value});
            if (!have || u.value > best) best = u.value, bestReached = reached;
            Statement w(c,
                        "INSERT INTO statistics(player, name, value, reached, best, best_reached) VALUES "
                        "(?1, ?2, ?3, "
                        "?4, ?5, ?6) "
                        "ON CONFLICT(player, name) DO UPDATE SET value = ?3, reached = ?4, best = ?5, "
                        "best_reached = ?6");
            w.bind(1, caller)
                .bind(2, u.name)
                .bind(3, static_cast<long long>(u.value))
                .bind(4, reached)
                .bind(5, best)
                .bind(6, bestReached);
            if (w.step() != SQLITE_DONE) return failure(c.db);
        }
        const board::CountChanges changes = board::countChanges(moves);
        // Counts that fall to nothing are taken out, so a board's walk meets only values it has.
        const auto apply = [&](const auto& list, const char* add, const char* prune) {
            for (const auto& [k, delta] : list) {
                long long left = 0;
                {
                    Statement a(c, add);
                    a.bind(1, k.board).bind(2, k.at).bind(3, delta);
                    if (a.step() != SQLITE_ROW) return false;
                    left = a.integer(0);
                }
                if (left <= 0) {
                    Statement p(c, prune);
                    p.bind(1, k.board).bind(2, k.at);
                    if (p.step() != SQLITE_DONE) return false;
                }
            }
            return true;
        };
        const auto addPlayers = [&] {
            for (const auto& [k, delta] : changes.players) {
                Statement a(c,
                            "INSERT INTO board_players VALUES (?1, ?2) "
                            "ON CONFLICT(name) DO UPDATE SET players = players + ?2");
                a.bind(1, k.board).bind(2, delta);
                if (a.step() != SQLITE_DONE) return false;
            }
            return true;
        };
        if (!apply(changes.bands,
                   "INSERT INTO board_bands VALUES (?1, ?2, ?3) "
                   "ON CONFLICT(name, band) DO UPDATE SET players = players + ?3 RETURNING players",
                   "DELETE FROM board_bands WHERE name = ?1 AND band = ?2 AND players <= 0") ||
            !apply(changes.values,
                   "INSERT INTO board_values VALUES (?1, ?2, ?3) "
                   "ON CONFLICT(name, value) DO UPDATE SET players = players + ?3 RETURNING players",
                   "DELETE FROM board_values WHERE name = ?1 AND value = ?2 AND players <= 0") ||
            !addPlayers())
            return failure(c.db);
        return {};
    });
    if (e) return {{}, e};
    return {Done{}, {}};
}

namespace {

// Where a board position lies: the value the entry at that position has, and how many of the
// players at that value come before it.
struct Key {
    bool found = false;
    long long value = 0, within = 0;
};

// Walks the bands, then the values of one band, adding up their players until the position is
// reached; from the bottom of the board when the position lies in its lower half, and from the
// bottom of the band when it lies in the band's lower half.
bool keyAt(Connection& c, const std::string& statistic, long long position, Key& key) {
    long long total = 0;
    {
        Statement q(c, "SELECT players FROM board_players WHERE name = ?1");
        q.bind(1, statistic);
        const int rc = q.step();
        if (rc == SQLITE_ROW)
            total = q.integer(0);
        else if (rc != SQLITE_DONE)
            return false;
    }
    if (position >= total) return true;  // past the end: no entries
    const bool fromTop = position < total / 2;
    // From the bottom, the position counts the players after the one sought.
    long long left = fromTop ? position : total - 1 - position;
    long long band = 0, bandPlayers = 0;
    bool inBand = false;
    {
        Statement q(c, fromTop ? "SELECT band, players FROM board_bands WHERE name = ?1 ORDER BY band DESC"
                               : "SELECT band, players FROM board_bands WHERE name = ?1 ORDER BY band ASC");
        q.bind(1, statistic);
        int rc;
        while ((rc = q.step()) == SQLITE_ROW) {
            if (left < q.integer(1)) {
                band = q.integer(0), bandPlayers = q.integer(1), inBand = true;
                break;
            }
            left -= q.integer(1);
        }
        if (!inBand) return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }
    // Within the band, its values are walked from the nearer end.
    bool down = fromTop;
    if (left >= bandPlayers / 2) down = !down, left = bandPlayers - 1 - left;
    Statement q(c, down ? "SELECT value, players FROM board_values WHERE name = ?1 AND value >= ?2 AND "
                          "value < ?3 ORDER BY value DESC"
                        : "SELECT value, players FROM board_values WHERE name = ?1 AND value >= ?2 AND "
                          "value < ?3 ORDER BY value ASC");
    q.bind(1, statistic).bind(2, band << board::kBandShift).bind(3, (band + 1) << board::kBandShift);
    int rc;
    while ((rc = q.step()) == SQLITE_ROW) {
        const long long n = q.integer(1);
        if (left < n) {
            key.found = true;
            key.value = q.integer(0);
            key.within = down ? left : n - 1 - left;
            return true;
        }
        left -= n;
    }
    return rc == SQLITE_DONE;
}

// The page from a key: the players at the key's value from the one at `within`, then those
// below, all along the board index.
Result<std::vector<Entry>> pageFrom(Connection& c, const std::string& statistic, long long startPosition,
                                    const Key& key, int maxCount) {
    std::vector<Entry> out;
    if (!key.found) return {std::move(out), {}};
    Statement q(
        c,
        "SELECT b.player, p.display_name, b.value FROM (SELECT player, value, reached FROM statistics "
        "WHERE name = ?1 AND value <= ?2 ORDER BY value DESC, reached ASC LIMIT ?3 OFFSET ?4) b "
        "JOIN players p ON p.id = b.player ORDER BY b.value DESC, b.reached ASC");
    q.bind(1, statistic).bind(2, key.value).bind(3, static_cast<long long>(maxCount)).bind(4, key.within);
    int rc;
    while ((rc = q.step()) == SQLITE_ROW) {
        Entry e;
        e.position = static_cast<int>(startPosition + static_cast<long long>(out.size()));
        e.playerId = q.text(0);
        if (!q.isNull(1)) e.displayName = q.text(1);
        e.value = static_cast<int>(q.integer(2));
        out.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE) return storeFailure<std::vector<Entry>>(c.db);
    return {std::move(out), {}};
}

}  // namespace

Result<std::vector<Entry>> SqliteRankingStore::leaderboard(const std::string& statistic, int startPosition,
                                                           int maxCount) {
    if (std::string problem = board::boardRequestProblem(statistic, maxCount); !problem.empty())
        return Result<std::vector<Entry>>::fail(ErrorCode::InvalidParams, problem);
    if (startPosition < 0)
        return Result<std::vector<Entry>>::fail(ErrorCode::InvalidParams, "the start position is negative");
    Lease c(*this);
    if (!c) return noConnection<std::vector<Entry>>();
    Transaction tx(*c, false);  // the counts and the page from one snapshot
    Key key;
    if (!tx.ok() || !keyAt(*c, statistic, startPosition, key))
        return storeFailure<std::vector<Entry>>(c.db());
    return pageFrom(*c, statistic, startPosition, key, maxCount);
}

Result<std::vector<Entry>> SqliteRankingStore::aroundPlayer(const std::string& caller,
                                                            const std::string& statistic, int maxCount) {
    if (std::string problem = board::boardRequestProblem(statistic, maxCount); !problem.empty())
        return Result<std::vector<Entry>>::fail(ErrorCode::InvalidParams, problem);
    Lease c(*this);
    if (!c) return noConnection<std::vector<Entry>>();
    Transaction tx(*c, false);
    if (!tx.ok()) return storeFailure<std::vector<Entry>>(c.db());
    long long value = 0, reached = 0;
    {
        Statement q(*c, "SELECT value, reached FROM statistics WHERE player = ?1 AND name = ?2");
        q.bind(1, caller).bind(2, statistic);
        const int rc = q.step();
        if (rc == SQLITE_DONE) return {{}, {}};
        if (rc != SQLITE_ROW) return storeFailure<std::vector<Entry>>(c.db());
        value = q.integer(0), reached = q.integer(1);
    }
    // The player's place: the players of the bands above, of the higher values in the player's
    // band, and those who reached the player's value before them.
    const long long band = board::bandOf(value);
    long long above = 0;
    {
        Statement q(*c, "SELECT COALESCE(SUM(players), 0) FROM board_bands WHERE name = ?1 AND band > ?2");
        q.bind(1, statistic).bind(2, band);
        if (q.step() != SQLITE_ROW) return storeFailure<std::vector<Entry>>(c.db());
        above += q.integer(0);
    }
    {
        Statement q(*c,
                    "SELECT COALESCE(SUM(players), 0) FROM board_values WHERE name = ?1 AND value > ?2 AND "
                    "value < ?3");
        q.bind(1, statistic).bind(2, value).bind(3, (band + 1) << board::kBandShift);
        if (q.step() != SQLITE_ROW) return storeFailure<std::vector<Entry>>(c.db());
        above += q.integer(0);
    }
    long long tiesBefore = 0;
    {
        Statement q(*c, "SELECT COUNT(*) FROM statistics WHERE name = ?1 AND value = ?2 AND reached < ?3");
        q.bind(1, statistic).bind(2, value).bind(3, reached);
        if (q.step() != SQLITE_ROW) return storeFailure<std::vector<Entry>>(c.db());
        tiesBefore = q.integer(0);
    }
    const long long place = above + tiesBefore;
    const long long start = std::max<long long>(0, place - (maxCount - 1) / 2);
    // The page's first entry: the player themselves, or one above them found from the counts.
    Key key{true, value, tiesBefore};
    if (start != place && !keyAt(*c, statistic, start, key)) return storeFailure<std::vector<Entry>>(c.db());
    return pageFrom(*c, statistic, start, key, maxCount);
}

// ---- what both stores share ----------------------------------------------------------------

namespace board {

CountChanges countChanges(const std::vector<Move>& moves) {
    std::map<CountChanges::Key, long long> bands, values, players;
    for (const Move& m : moves) {
        if (m.had) {
            --bands[{m.board, bandOf(m.from)}];
            --values[{m.board, m.from}];
        } else {
            ++players[{m.board, 0}];
        }
        ++bands[{m.board, bandOf(m.to)}];
        ++values[{m.board, m.to}];
    }
    CountChanges out;
    const auto keep = [](const auto& from, auto& to) {
        for (const auto& [k, d] : from)
            if (d != 0) to.emplace_back(k, d);
    };
    keep(bands, out.bands);
    keep(values, out.values);
    keep(players, out.players);
    return out;
}

std::string customIdentity(const std::string& customId) {
    // A device identity is kept as its bare digest, a custom id as "custom:" and its digest, so
    // the two kinds share the players' identity column without ever meeting.
    return "custom:" + sha256Hex(customId);
}

std::string boardRequestProblem(const std::string& statistic, int maxCount) {
    if (std::string problem = statisticNameProblem(statistic); !problem.empty()) return problem;
    if (maxCount < 1 || maxCount > kMaxResults)
        return "1 to " + std::to_string(kMaxResults) + " results per request";
    return "";
}

std::string updatesProblem(const std::vector<StatisticUpdate>& updates) {
    if (updates.empty() || updates.size() > 25) return "1 to 25 statistics per request";
    for (const auto& u : updates)
        if (std::string problem = statisticNameProblem(u.name); !problem.empty()) return problem;
    return "";
}

std::string newPlayerId() {
    std::string id = randomHex(8);
    for (char& ch : id) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return id;
}

// Wall-clock time, not a steady clock, because the numbers are stored and compared again after a
// restart.
long long nowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace board

}  // namespace ranking
