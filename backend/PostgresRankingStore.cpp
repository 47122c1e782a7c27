// The ranking in a PostgreSQL database: the same tables and the same answers as the SQLite
// store, for several service processes on one board. Every request is one transaction on a
// connection of a small pool; a commit waits for the server's write-ahead log to be flushed
// (PostgreSQL's default), so an answered write survives a crash of either side. Writers lock the
// rows they change in one order (their statistics, then the counts sorted), and a transaction
// that still meets a deadlock, a write conflict or a row another process has just made is tried
// again. Every statement is prepared; request text only ever travels as a parameter.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <pqxx/pqxx>

#include "backend/RankingStore.h"

namespace ranking {

namespace {

constexpr int kAttempts = 8;

const char* kSchema = R"sql(
SELECT pg_advisory_xact_lock(740651202);
CREATE TABLE IF NOT EXISTS players (
    id           TEXT PRIMARY KEY,
    device       TEXT UNIQUE NOT NULL,
    device_model TEXT NOT NULL,
    display_name TEXT,
    name_key     TEXT UNIQUE,
    created      BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS tickets (
    digest  TEXT PRIMARY KEY,
    player  TEXT NOT NULL REFERENCES players(id),
    created BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS tickets_by_age ON tickets(created);
CREATE TABLE IF NOT EXISTS statistics (
    player       TEXT NOT NULL REFERENCES players(id),
    name         TEXT NOT NULL,
    value        BIGINT NOT NULL,
    reached      BIGINT NOT NULL,
    best         BIGINT NOT NULL,
    best_reached BIGINT NOT NULL,
    PRIMARY KEY (player, name)
);
CREATE INDEX IF NOT EXISTS board ON statistics(name, value DESC, reached, player);
CREATE SEQUENCE IF NOT EXISTS reached;
CREATE TABLE IF NOT EXISTS board_players (name TEXT PRIMARY KEY, players BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS board_values (
    name TEXT NOT NULL, value BIGINT NOT NULL, players BIGINT NOT NULL, PRIMARY KEY (name, value));
-- A band's count is kept in parts, each player's moves always in the part of their id, and read
-- as their sum: a band's count is changed by every write that enters or leaves it, and with one
-- row a writer would wait for the commit of every other writer in the band.
CREATE OR REPLACE FUNCTION band_part(player TEXT) RETURNS SMALLINT LANGUAGE sql IMMUTABLE
    AS $$ SELECT (ascii(right(player, 1)) % 8)::SMALLINT $$;
CREATE TABLE IF NOT EXISTS board_band_parts (
    name TEXT NOT NULL, band BIGINT NOT NULL, part SMALLINT NOT NULL, players BIGINT NOT NULL,
    PRIMARY KEY (name, band, part));
-- A database whose bands were kept in one row each has its parts counted from the statistics.
DO $$ BEGIN
    IF to_regclass('board_bands') IS NOT NULL THEN
        INSERT INTO board_band_parts
            SELECT name, value >> 8, band_part(player), COUNT(*) FROM statistics GROUP BY 1, 2, 3;
        DROP TABLE board_bands;
    END IF;
END $$;
)sql";

const std::pair<const char*, const char*> kStatements[] = {
    {"find_device", "SELECT id FROM players WHERE device = $1"},
    {"add_player", "INSERT INTO players(id, device, device_model, created) VALUES ($1, $2, $3, $4)"},
    {"old_tickets", "DELETE FROM tickets WHERE created < $1"},
    {"add_ticket", "INSERT INTO tickets(digest, player, created) VALUES ($1, $2, $3)"},
    {"ticket_player", "SELECT player, created FROM tickets WHERE digest = $1 AND created >= $2"},
    {"profile", "SELECT id, display_name FROM players WHERE id = $1"},
    {"set_name", "UPDATE players SET display_name = $1, name_key = $2 WHERE id = $3"},
    // With the row, the next number of the order of reaching, in case the value is a new one:
    // a number not used leaves a gap, which orders nothing differently.
    {"statistic_for_update",
     "SELECT value, reached, best, best_reached, nextval('reached') FROM statistics WHERE player = $1 AND "
     "name = $2 FOR UPDATE"},
    {"next_reached", "SELECT nextval('reached')"},
    {"put_statistic",
     "INSERT INTO statistics(player, name, value, reached, best, best_reached) VALUES ($1, $2, $3, $4, $5, "
     "$6) "
     "ON CONFLICT (player, name) DO UPDATE SET value = $3, reached = $4, best = $5, best_reached = $6"},
    {"add_band",
     "INSERT INTO board_band_parts VALUES ($1, $2, band_part($4), $3) "
     "ON CONFLICT (name, band, part) DO UPDATE SET players = board_band_parts.players + EXCLUDED.players "
     "RETURNING players"},
    {"prune_band",
     "DELETE FROM board_band_parts WHERE name = $1 AND band = $2 AND part = band_part($3) AND players <= 0"},
    {"add_value",
     "INSERT INTO board_values VALUES ($1, $2, $3) "
     "ON CONFLICT (name, value) DO UPDATE SET players = board_values.players + EXCLUDED.players "
     "RETURNING players"},
    {"prune_value", "DELETE FROM board_values WHERE name = $1 AND value = $2 AND players <= 0"},
    {"add_players",
     "INSERT INTO board_players VALUES ($1, $2) "
     "ON CONFLICT (name) DO UPDATE SET players = board_players.players + EXCLUDED.players"},
};

// $1 the board, $2 the first position, $3 how many. A page of a board in one statement, and so in
// one round trip and one snapshot: the position is placed as the SQLite store places it (the bands from the top, adding up
// their players until the position, then the values of the band it falls in, read from the
// band's nearer end along their index and no further than needed), and the page is read from
// there along the board index, each entry's name looked up by its player. Written so that the
// plan made once for all values stays the one for a few rows. Rows are the page's first
// position, then player, name and value.
std::string pageAtStatement() {
    const std::string shift = std::to_string(board::kBandShift);
    // The values of the band the position falls in, with how many players they and those before
    // them in the given order have: the band is walked from its nearer end.
    const auto values = [&](const std::string& order) {
        return "SELECT value, players, (SUM(players) OVER (ORDER BY value " + order +
               "))::BIGINT AS upto FROM board_values WHERE name = $1 AND value >= (band.band << " + shift +
               ") AND value < ((band.band + 1) << " + shift + ") ORDER BY value " + order;
    };
    return "WITH at AS (SELECT $2::BIGINT AS pos), "
           "band AS (SELECT b.band, b.players, b.upto - b.players AS before FROM at CROSS JOIN LATERAL ("
           "SELECT band, players, (SUM(players) OVER (ORDER BY band DESC))::BIGINT AS upto FROM (SELECT band, "
           "SUM(players)::BIGINT AS players FROM board_band_parts WHERE name = $1 GROUP BY band) parts "
           "ORDER BY band DESC) b WHERE at.pos < b.upto LIMIT 1), "
           "k AS (SELECT v.value, v.within, at.pos FROM at, band CROSS JOIN LATERAL (("
           "SELECT value, at.pos - (band.before + upto - players) AS within FROM (" +
           values("DESC") +
           ") t WHERE (at.pos - band.before) * 2 < band.players AND at.pos < band.before + upto LIMIT 1) "
           "UNION ALL (SELECT value, at.pos - band.before - (band.players - upto) AS within FROM (" +
           values("ASC") +
           ") t WHERE (at.pos - band.before) * 2 >= band.players "
           "AND band.players - 1 - (at.pos - band.before) < upto LIMIT 1)) v LIMIT 1) "
           "SELECT k.pos, s.player, (SELECT display_name FROM players WHERE id = s.player), s.value "
           "FROM k CROSS JOIN LATERAL (SELECT player, value, reached FROM statistics WHERE name = $1 "
           "AND value <= k.value ORDER BY value DESC, reached ASC LIMIT $3::BIGINT OFFSET k.within) s "
           "ORDER BY s.value DESC, s.reached ASC";
}

const std::string kPageAt = pageAtStatement();
// $1 the board, $2 the caller, $3 how many: the page that has the caller in its middle (or as
// near as the top of the board allows). The caller's place is the players of the bands above,
// of the higher values in the caller's band, and those who reached the caller's value first. The
// page is then read outward from the caller's own entry along the board index: up to half a
// page (no more than the place) of those just above, then the caller and those below, each side
// as the entries at the caller's value and those past it, the nearer first.
std::string aroundStatement() {
    const std::string shift = std::to_string(board::kBandShift);
    const std::string cols = "SELECT s.player, s.value, s.reached FROM statistics s WHERE s.name = $1 AND ";
    // The caller's entry, as values the index scans start from.
    const std::string value = "(SELECT value FROM k)", reached = "(SELECT reached FROM k)";
    return "WITH me AS (SELECT value, reached FROM statistics WHERE player = $2::TEXT AND name = $1), "
           "k AS (SELECT me.value, me.reached, p.place, LEAST(p.place, ($3::BIGINT - 1) / 2) AS before "
           "FROM me CROSS JOIN LATERAL (SELECT "
           "(SELECT COALESCE(SUM(players), 0) FROM board_band_parts WHERE name = $1 AND band > (me.value >> " +
           shift +
           "))::BIGINT + "
           "(SELECT COALESCE(SUM(players), 0) FROM board_values WHERE name = $1 AND value > me.value AND "
           "value < (((me.value >> " +
           shift + ") + 1) << " + shift +
           "))::BIGINT + "
           "(SELECT COUNT(*) FROM statistics WHERE name = $1 AND value = me.value AND reached < me.reached) "
           "AS place) p), "
           "up AS (SELECT * FROM ((" +
           cols + "s.value = " + value + " AND s.reached < " + reached +
           " ORDER BY s.reached DESC LIMIT (SELECT before FROM k)) "
           "UNION ALL (" +
           cols +
           "s.value > " + value +
           " ORDER BY s.value ASC, s.reached DESC LIMIT (SELECT before FROM k))) u "
           "ORDER BY value ASC, reached DESC LIMIT (SELECT before FROM k)), "
           "down AS (SELECT * FROM ((" +
           cols + "s.value = " + value + " AND s.reached >= " + reached +
           " ORDER BY s.reached ASC LIMIT $3::BIGINT) "
           "UNION ALL (" +
           cols +
           "s.value < " + value + " ORDER BY s.value DESC, s.reached ASC LIMIT $3::BIGINT)) d "
           "ORDER BY value DESC, reached ASC LIMIT $3::BIGINT - (SELECT before FROM k)) "
           "SELECT (SELECT place - before FROM k), e.player, (SELECT display_name FROM players WHERE id = "
           "e.player), e.value FROM (SELECT * FROM up UNION ALL SELECT * FROM down) e "
           "ORDER BY e.value DESC, e.reached ASC";
}

const std::string kAround = aroundStatement();

std::unique_ptr<pqxx::connection> connect(const std::string& uri) {
    auto c = std::make_unique<pqxx::connection>(uri);
    // Compiling a statement's plan to machine code pays only for long reports; for requests of a
    // millisecond it costs more than it saves. Every statement keeps the one plan made for all
    // values: a board page's plan for given values looks cheaper to the planner, which would then
    // plan it anew at every use, at more than the cost of running it.
    pqxx::nontransaction(*c).exec("SET jit = off; SET plan_cache_mode = force_generic_plan");
    for (const auto& [name, sql] : kStatements) c->prepare(name, sql);
    c->prepare("page_at", kPageAt);
    c->prepare("around", kAround);
    return c;
}

}  // namespace

struct PostgresRankingStore::Pool {
    std::string uri;
    std::mutex mutex;
    std::vector<std::unique_ptr<pqxx::connection>> idle;
    int opened = 0, limit = 1;
    // Requests waiting for a connection, served in the order they came: with many more requests
    // than connections, none is passed over again and again.
    struct Waiter {
        std::condition_variable woken;
        bool served = false;
        std::unique_ptr<pqxx::connection> given;  // empty: open a new one in a place let go
    };
    std::deque<Waiter*> waiting;

    // Runs one request on a pooled connection, trying it again after a deadlock, a write
    // conflict, a row made meanwhile by another process, or a lost connection. Any other failure
    // answers InternalError; what the database said goes to the service's error output only.
    template <class T, class F>
    Result<T> run(F&& f) {
        std::string last;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            std::unique_ptr<pqxx::connection> c = take(last);
            if (!c) continue;
            try {
                Result<T> r = f(*c);
                give(std::move(c));
                return r;
            } catch (const pqxx::transaction_rollback& e) {
                last = e.what();
            } catch (const pqxx::unique_violation& e) {
                last = e.what();
            } catch (const pqxx::broken_connection& e) {
                last = e.what();
                drop();
                continue;
            } catch (const std::exception& e) {
                last = e.what();
                give(std::move(c));
                break;
            }
            give(std::move(c));
        }
        std::fprintf(stderr, "ranking store: %s\n", last.c_str());
        return Result<T>::fail(ErrorCode::InternalError, "the ranking store failed");
    }

    std::unique_ptr<pqxx::connection> take(std::string& error) {
        std::unique_lock lock(mutex);
        if (waiting.empty() && !idle.empty()) {
            auto c = std::move(idle.back());
            idle.pop_back();
            return c;
        }
        if (waiting.empty() && opened < limit) {
            ++opened;
        } else {
            Waiter me;
            waiting.push_back(&me);
            me.woken.wait(lock, [&] { return me.served; });
            if (me.given) return std::move(me.given);
        }
        lock.unlock();
        try {
            return connect(uri);
        } catch (const std::exception& e) {
            error = e.what();
            drop();
            return nullptr;
        }
    }
    // The connection goes to the request that has waited longest, or back to the idle ones.
    void give(std::unique_ptr<pqxx::connection> c) {
        std::lock_guard lock(mutex);
        if (Waiter* w = next()) {
            w->given = std::move(c);
            return;
        }
        idle.push_back(std::move(c));
    }
    // A connection that broke is not given back; another may be opened in its place.
    void drop() {
        std::lock_guard lock(mutex);
        if (!next()) --opened;
    }
    // Wakes the request that has waited longest, if any (the mutex held); it is gone from the
    // queue, so what it is handed next is its alone.
    Waiter* next() {
        if (waiting.empty()) return nullptr;
        Waiter* w = waiting.front();
        waiting.pop_front();
        w->served = true;
        w->woken.notify_one();
        return w;
    }
};

namespace {

using Work = pqxx::work;

std::optional<std::string> nameOf(const pqxx::field& f) {
    if (f.is_null()) return std::nullopt;
    return f.as<std::string>();
}

// The entries of a page statement's rows.
std::vector<Entry> entriesOf(const pqxx::result& rows) {
    std::vector<Entry> out;
    out.reserve(rows.size());
    for (const auto& row : rows) {
        Entry e;
        e.position = static_cast<int>(row[0].as<long long>() + static_cast<long long>(out.size()));
        e.playerId = row[1].as<std::string>();
        e.displayName = nameOf(row[2]);
        e.value = static_cast<int>(row[3].as<long long>());
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace

PostgresRankingStore::PostgresRankingStore(const std::string& uri, int connections)
    : pool_(std::make_unique<Pool>()) {
    pool_->uri = uri;
    pool_->limit = std::max(1, connections);
    try {
        auto c = connect(uri);
        {
            Work w(*c);
            w.exec(kSchema);
            w.commit();
        }
        pool_->idle.push_back(std::move(c));
        pool_->opened = 1;
    } catch (const std::exception& e) {
        openError_ = e.what();
        if (openError_.empty()) openError_ = "cannot connect";
        while (!openError_.empty() && openError_.back() == '\n') openError_.pop_back();
    }
}

PostgresRankingStore::~PostgresRankingStore() = default;

Result<Session> PostgresRankingStore::login(const std::string& device, const std::string& deviceModel,
                                            bool create) {
    // Two processes making the player of one new device at once: one insert meets the other's
    // row, and its second try finds that player.
    return pool_->run<Session>([&](pqxx::connection& c) {
        Work w(c);
        Session s;
        if (const auto found = w.exec_prepared("find_device", device); !found.empty())
            s.playerId = found[0][0].as<std::string>();
        const long long now = board::nowSeconds();
        if (s.playerId.empty()) {
            if (!create)
                return Result<Session>::fail(ErrorCode::AccountNotFound, "no player for this identity");
            s.playerId = board::newPlayerId();
            w.exec_prepared("add_player", s.playerId, device, deviceModel.substr(0, 128), now);
            s.newlyCreated = true;
        }
        w.exec_prepared("old_tickets", now - kTicketLifetime);
        s.ticket = randomHex(32);
        const std::string digest = sha256Hex(s.ticket);
        w.exec_prepared("add_ticket", digest, s.playerId, now);
        w.commit();
        tickets_.keep(digest, s.playerId, now);  // committed: the ticket is good from here on
        return Result<Session>{s, {}};
    });
}

Result<std::string> PostgresRankingStore::authenticate(const std::string& ticket) {
    if (ticket.empty()) return Result<std::string>::fail(ErrorCode::NotAuthenticated, "no login ticket");
    const std::string digest = sha256Hex(ticket);
    const long long now = board::nowSeconds();
    if (auto player = tickets_.find(digest, now)) return {*player, {}};
    return pool_->run<std::string>([&](pqxx::connection& c) {
        pqxx::nontransaction t(c);  // one statement: no BEGIN and COMMIT to wait for
        const auto r = t.exec_prepared("ticket_player", digest, now - kTicketLifetime);
        if (r.empty())
            return Result<std::string>::fail(ErrorCode::NotAuthenticated,
                                             "the login ticket is unknown or expired");
        tickets_.keep(digest, r[0][0].as<std::string>(), r[0][1].as<long long>());
        return Result<std::string>{r[0][0].as<std::string>(), {}};
    });
}

Result<Profile> PostgresRankingStore::profile(const std::string& caller, const std::string& playerId) {
    if (playerId != caller)
        return Result<Profile>::fail(ErrorCode::NotAuthorized, "a player reads only their own profile");
    return pool_->run<Profile>([&](pqxx::connection& c) {
        pqxx::nontransaction t(c);  // one statement: no BEGIN and COMMIT to wait for
        const auto r = t.exec_prepared("profile", playerId);
        if (r.empty()) return Result<Profile>::fail(ErrorCode::AccountNotFound, "no such player");
        return Result<Profile>{Profile{r[0][0].as<std::string>(), nameOf(r[0][1])}, {}};
    });
}

Result<std::string> PostgresRankingStore::setDisplayName(const std::string& caller, const std::string& name) {
    const std::string shown = normaliseDisplayName(name);
    if (std::string problem = displayNameProblem(shown); !problem.empty())
        return Result<std::string>::fail(ErrorCode::InvalidDisplayName, problem);
    const std::string key = displayNameKey(shown);
    return pool_->run<std::string>([&](pqxx::connection& c) {
        Work w(c);
        try {
            w.exec_prepared("set_name", shown, key, caller);
            w.commit();
        } catch (const pqxx::unique_violation&) {
            return Result<std::string>::fail(ErrorCode::NameNotAvailable, "the display name is taken");
        }
        return Result<std::string>{shown, {}};
    });
}

Result<Done> PostgresRankingStore::setStatistics(const std::string& caller,
                                                 const std::vector<StatisticUpdate>& updates) {
    if (std::string problem = board::updatesProblem(updates); !problem.empty())
        return Result<Done>::fail(ErrorCode::InvalidParams, problem);
    // The caller's statistics rows are locked in the order of their names, as every writer does.
    std::vector<StatisticUpdate> ordered = updates;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const StatisticUpdate& a, const StatisticUpdate& b) { return a.name < b.name; });
    return pool_->run<Done>([&](pqxx::connection& c) {
        Work w(c);
        std::vector<board::Move> moves;
        for (const auto& u : ordered) {
            const auto old = w.exec_prepared("statistic_for_update", caller, u.name);
            const bool have = !old.empty();
            long long value = 0, reached = 0, best = 0, bestReached = 0, next = 0;
            if (have) {
                value = old[0][0].as<long long>(), reached = old[0][1].as<long long>();
                best = old[0][2].as<long long>(), bestReached = old[0][3].as<long long>();
                next = old[0][4].as<long long>();
            }
            if (have && value == u.value) continue;  // still the same value, reached when it was
            if (have && best == u.value)
                reached = bestReached;  // back to the best: the player reached it back then
            else
                reached = have ? next : w.exec_prepared("next_reached")[0][0].as<long long>();
            moves.push_back({u.name, have, value, u.value});
            if (!have || u.value > best) best = u.value, bestReached = reached;
            w.exec_prepared("put_statistic", caller, u.name, static_cast<long long>(u.value), reached, best,
                            bestReached);
        }
        const board::CountChanges changes = board::countChanges(moves);
        // A count is taken out only when it has fallen to nothing. The values' counts come before
        // the bands': a band's count rows are shared by far more writers, so they are locked last
        // and held for the shortest time (every writer still locks in the same order).
        for (const auto& [k, d] : changes.values)
            if (w.exec_prepared("add_value", k.board, k.at, d)[0][0].as<long long>() <= 0)
                w.exec_prepared("prune_value", k.board, k.at);
        for (const auto& [k, d] : changes.bands)
            if (w.exec_prepared("add_band", k.board, k.at, d, caller)[0][0].as<long long>() <= 0)
                w.exec_prepared("prune_band", k.board, k.at, caller);
        for (const auto& [k, d] : changes.players) w.exec_prepared("add_players", k.board, d);
        w.commit();
        return Result<Done>{Done{}, {}};
    });
}

Result<std::vector<Entry>> PostgresRankingStore::leaderboard(const std::string& statistic, int startPosition,
                                                             int maxCount) {
    using R = Result<std::vector<Entry>>;
    if (std::string problem = board::boardRequestProblem(statistic, maxCount); !problem.empty())
        return R::fail(ErrorCode::InvalidParams, problem);
    if (startPosition < 0) return R::fail(ErrorCode::InvalidParams, "the start position is negative");
    return pool_->run<std::vector<Entry>>([&](pqxx::connection& c) {
        pqxx::nontransaction t(c);  // one statement: one snapshot, no BEGIN and COMMIT to wait for
        return R{entriesOf(t.exec_prepared("page_at", statistic, startPosition, maxCount)), {}};
    });
}

Result<std::vector<Entry>> PostgresRankingStore::aroundPlayer(const std::string& caller,
                                                              const std::string& statistic, int maxCount) {
    using R = Result<std::vector<Entry>>;
    if (std::string problem = board::boardRequestProblem(statistic, maxCount); !problem.empty())
        return R::fail(ErrorCode::InvalidParams, problem);
    return pool_->run<std::vector<Entry>>([&](pqxx::connection& c) {
        pqxx::nontransaction t(c);
        return R{entriesOf(t.exec_prepared("around", statistic, caller, maxCount)), {}};
    });
}

// ---- choosing the store ------------------------------------------------------------------

std::unique_ptr<RankingStore> openRankingStore(const std::string& db, std::string& error) {
    const bool postgres = db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
    if (postgres) {
        auto store = std::make_unique<PostgresRankingStore>(db);
        if (store->ok()) return store;
        error = store->openError();
        return nullptr;
    }
    auto store = std::make_unique<SqliteRankingStore>(db);
    if (store->ok()) return store;
    error = store->openError();
    return nullptr;
}

}  // namespace ranking
