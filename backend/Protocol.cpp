/*
 * Translates between JSON bodies and the ranking store's typed calls, for both ends of the
 * connection. On the service side both handle() overloads run serve(), which checks size and path,
 * parses the body, authenticates everything but logins, reads the fields, calls the store and
 * wraps its Result as a Reply. On the client side the request builders write the same field names,
 * and the readers unwrap an answer through open() before picking out its fields. Both sides share
 * the strict field readers, so a value of the wrong type is refused rather than converted. Service
 * limits apply only when serve() receives a limits pointer.
 */
#include "backend/Protocol.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

namespace ranking::protocol {

using nlohmann::json;

namespace {

json errorJson(const Error& e) {
    return json{
        {"error", {{"code", static_cast<int>(e.code)}, {"name", errorName(e.code)}, {"message", e.message}}}};
}

// Writes compact JSON with UTF-8 left unescaped. The replace handler puts U+FFFD in place of
// invalid bytes; the library's default handler would throw, so a bad byte in a stored name or a
// message could otherwise stop a reply from being made.
std::string dumpSafe(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Status and body come from the same code, so the two can't disagree.
Reply errorReply(ErrorCode code, const std::string& message) {
    return {statusOf(code), dumpSafe(errorJson(Error{code, message}))};
}

Reply dataReply(const json& data) {
    return {200, dumpSafe(json{{"data", data}})};
}

// T can't be deduced when a lambda is passed for toJson, so callers name it, as in
// replyOf<Session>. The parameter is a plain function pointer: a lambda given here must capture
// nothing.
template <class T>
Reply replyOf(const Result<T>& r, json (*toJson)(const T&)) {
    if (!r.ok()) return errorReply(r.error.code, r.error.message);
    return dataReply(toJson(r.value));
}

json nameOrNull(const std::optional<std::string>& n) {
    return n ? json(*n) : json(nullptr);
}

json entriesJson(const std::vector<Entry>& entries) {
    // Starts as an explicit array so that no entries serialize as [] and not null; readEntries
    // refuses anything but an array.
    json list = json::array();
    for (const auto& e : entries)
        list.push_back({{"position", e.position},
                        {"player_id", e.playerId},
                        {"display_name", nameOrNull(e.displayName)},
                        {"value", e.value}});
    return json{{"entries", list}};
}

// Field readers that refuse anything but the expected type.
bool getString(const json& o, const char* key, std::string& out) {
    auto it = o.find(key);
    // On failure out keeps its former value, which lets open() treat a message as optional.
    if (it == o.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}
bool getInt(const json& o, const char* key, int& out) {
    auto it = o.find(key);
    // Accepts whole numbers only: 5 passes, while 5.0 is parsed as floating point and refused.
    if (it == o.end() || !it->is_number_integer()) return false;
    // Read wide first, so that the range check sees the value before it is narrowed: 2147483647
    // passes, 2147483648 is refused instead of wrapping to a negative int.
    const auto v = it->get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}
bool getBool(const json& o, const char* key, bool& out) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

Reply missing(const char* what) {
    return errorReply(ErrorCode::InvalidParams, std::string("expected ") + what);
}

}  // namespace

std::string errorBody(ErrorCode code, const std::string& message) {
    return dumpSafe(errorJson(Error{code, message}));
}

// Codes without a case of their own, such as InvalidParams and InvalidRequest, fall to 400.
// InternalError is the only one that gives 500, and the limited handle() relies on that to
// recognize a store failure.
int statusOf(ErrorCode code) {
    switch (code) {
        case ErrorCode::None:
            return 200;
        case ErrorCode::NotAuthenticated:
            return 401;
        case ErrorCode::NotAuthorized:
            return 403;
        case ErrorCode::AccountNotFound:
            return 404;
        case ErrorCode::NameNotAvailable:
            return 409;
        case ErrorCode::RequestTooLarge:
            return 413;
        case ErrorCode::TooManyRequests:
            return 429;
        case ErrorCode::InternalError:
            return 500;
        case ErrorCode::ConnectionError:
            return 503;
        default:
            return 400;
    }
}

std::string authorizationHeader(const std::string& ticket) {
    return "Ticket " + ticket;
}

// The prefix must stand at the very start and match in case: "Ticket abc" gives "abc", while
// "ticket abc" or a header of another scheme gives an empty string.
std::string ticketFromHeader(const std::string& header) {
    const std::string prefix = "Ticket ";
    return header.rfind(prefix, 0) == 0 ? header.substr(prefix.size()) : std::string();
}

namespace {

// The two kinds of request that change the store: the logins (each hands out a ticket, and may
// make an account) and the writes of a player's own name and statistics.
bool isLoginPath(const std::string& path) {
    return path == "/login/device" || path == "/login/custom";
}
bool isWritePath(const std::string& path) {
    return path == "/display-name" || path == "/statistics";
}

Reply tooMany(const char* what) {
    return errorReply(ErrorCode::TooManyRequests,
                      std::string("too many ") + what + "; try again in a minute");
}

// A login; with limits, the address's logins are counted, and when it has made its share of new
// accounts only a player who already exists logs in.
Result<Session> login(ServiceLimits* limits, const std::string& address, bool create,
                      const std::function<Result<Session>(bool)>& run) {
    // Without create no account can result, so the account limit is left alone.
    if (!limits || !create) return run(create);
    // The share is taken before the store runs and given back afterwards if it wasn't needed.
    if (!limits->accounts.take(address)) {
        Result<Session> r = run(false);
        // The client asked for an account to be made, so a plain "not found" would mislead it. The
        // answer becomes 429 instead of 404, and other errors pass through as they are.
        if (r.error.code == ErrorCode::AccountNotFound)
            return Result<Session>::fail(ErrorCode::TooManyRequests,
                                         "too many new accounts from this address; try again in a minute");
        return r;
    }
    Result<Session> r = run(true);
    // A returning player who sends create=true costs nothing: one is taken, newlyCreated comes
    // back false, and it is refunded. A failed login is refunded too.
    if (!r.ok() || !r.value.newlyCreated) limits->accounts.refund(address);
    return r;
}

Reply serve(RankingStore& store, ServiceLimits* limits, const std::string& address, const std::string& path,
            const std::string& ticket, const std::string& body) {
    // Checked before parsing, so an oversized body costs no parse.
    if (body.size() > kMaxBodyBytes)
        return errorReply(ErrorCode::RequestTooLarge, "the request body is too large");
    const bool isLogin = isLoginPath(path);
    static const char* kPaths[] = {"/profile", "/display-name", "/statistics", "/leaderboard",
                                   "/leaderboard/around-player"};
    // Unknown paths are turned away before authentication, so they get 400 whatever ticket they
    // carry. A new path needs an entry in this list as well as a branch below.
    if (!isLogin && std::find(std::begin(kPaths), std::end(kPaths), path) == std::end(kPaths))
        return errorReply(ErrorCode::InvalidRequest, "not a request of this service");
    // Counted before the body is parsed, so malformed login attempts use up the address's
    // allowance as well.
    if (isLogin && limits && !limits->logins.take(address)) return tooMany("logins from this address");

    // With exceptions turned off, a syntax error yields a discarded value, which the next check
    // turns into a 400 reply.
    const json req = json::parse(body, nullptr, false);
    if (req.is_discarded() || !req.is_object())
        return errorReply(ErrorCode::InvalidRequest, "the body is not a JSON object of valid UTF-8");

    const auto sessionJson = [](const Session& s) {
        return json{{"player_id", s.playerId}, {"ticket", s.ticket}, {"newly_created", s.newlyCreated}};
    };
    if (path == "/login/device") {
        std::string device, model;
        bool create = false;
        if (!getString(req, "device_id", device) || !getString(req, "device_model", model) ||
            !getBool(req, "create", create))
            return missing("device_id, device_model and create");
        // The lambda takes create as its argument because login() may run it with false even
        // though the client sent true. It captures by reference, which holds because login() calls
        // it before returning.
        return replyOf<Session>(
            login(limits, address, create, [&](bool c) { return store.loginWithDevice(device, model, c); }),
            sessionJson);
    }
    if (path == "/login/custom") {
        std::string id;
        bool create = false;
        if (!getString(req, "custom_id", id) || !getBool(req, "create", create))
            return missing("custom_id and create");
        return replyOf<Session>(
            login(limits, address, create, [&](bool c) { return store.loginWithCustomId(id, c); }),
            sessionJson);
    }

    // Every request past the login belongs to the player whose ticket it carries.
    const Result<std::string> who = store.authenticate(ticket);
    if (!who.ok()) return errorReply(who.error.code, who.error.message);
    // Refers into who, which must therefore outlive every use of caller below.
    const std::string& caller = who.value;
    // Writes are counted by player and not by address, so this has to follow authentication. It
    // precedes the field checks, so a write with bad fields counts too.
    if (isWritePath(path) && limits && !limits->writes.take(caller)) return tooMany("writes from this player");

    if (path == "/profile") {
        std::string id;
        if (!getString(req, "player_id", id)) return missing("player_id");
        return replyOf<Profile>(store.profile(caller, id), [](const Profile& p) {
            return json{{"player_id", p.playerId}, {"display_name", nameOrNull(p.displayName)}};
        });
    }
    if (path == "/display-name") {
        std::string name;
        if (!getString(req, "display_name", name)) return missing("display_name");
        return replyOf<std::string>(store.setDisplayName(caller, name), [](const std::string& n) {
            return json{{"display_name", n}};
        });
    }
    if (path == "/statistics") {
        auto it = req.find("statistics");
        if (it == req.end() || !it->is_array()) return missing("statistics");
        // The whole list is checked before the store is called once. If the third of three updates
        // is bad, the first two aren't written either.
        std::vector<StatisticUpdate> updates;
        for (const json& s : *it) {
            StatisticUpdate u;
            if (!s.is_object() || !getString(s, "name", u.name) || !getInt(s, "value", u.value))
                return missing("statistics of {name, value} with a 32-bit value");
            // Only the limited service applies this check; an empty answer means the update has no
            // problem.
            if (limits) {
                if (const std::string why = statisticWriteProblem(u); !why.empty())
                    return errorReply(ErrorCode::InvalidParams, why);
            }
            updates.push_back(std::move(u));
        }
        // Success carries an empty object and not null, because open() on the client insists that
        // data is an object.
        return replyOf<Done>(store.setStatistics(caller, updates),
                             [](const Done&) { return json::object(); });
    }
    // Only the two leaderboard paths get this far, and they share these fields.
    std::string statistic;
    int maxResults = 0;
    if (!getString(req, "statistic", statistic) || !getInt(req, "max_results", maxResults))
        return missing("statistic and max_results");
    if (path == "/leaderboard") {
        int start = 0;
        if (!getInt(req, "start_position", start)) return missing("start_position");
        return replyOf<std::vector<Entry>>(store.leaderboard(statistic, start, maxResults), entriesJson);
    }
    // Reached by elimination: a path added to kPaths without its own branch would be answered as
    // an around-player request.
    return replyOf<std::vector<Entry>>(store.aroundPlayer(caller, statistic, maxResults), entriesJson);
}

}  // namespace

// Uses the same path tests as serve(), so a path added to isWritePath is also put under the write
// limit.
bool changesTheStore(const std::string& path) {
    return isLoginPath(path) || isWritePath(path);
}

// A null limits pointer switches off all limit checks, and the address is then never read.
Reply handle(RankingStore& store, const std::string& path, const std::string& ticket,
             const std::string& body) {
    return serve(store, nullptr, "", path, ticket, body);
}

Reply handle(RankingStore& store, ServiceLimits& limits, const std::string& address, const std::string& path,
             const std::string& ticket, const std::string& body) {
    // Only the body is swapped below; the status stays 500.
    Reply r = serve(store, &limits, address, path, ticket, body);
    // What went wrong inside the store stays in the service: its client is told only that it failed.
    if (r.status == statusOf(ErrorCode::InternalError))
        r.body = errorBody(ErrorCode::InternalError, "the ranking store failed; nothing was changed");
    return r;
}

// ---- the client's side --------------------------------------------------------------------

Request loginRequest(const std::string& deviceId, const std::string& deviceModel, bool create) {
    return {"/login/device",
            json{{"device_id", deviceId}, {"device_model", deviceModel}, {"create", create}}.dump()};
}
Request customLoginRequest(const std::string& customId, bool create) {
    return {"/login/custom", json{{"custom_id", customId}, {"create", create}}.dump(
                                 -1, ' ', false, json::error_handler_t::replace)};
}
Request profileRequest(const std::string& playerId) {
    return {"/profile", json{{"player_id", playerId}}.dump()};
}
Request displayNameRequest(const std::string& name) {
    // Invalid UTF-8 is replaced rather than thrown on; the service then refuses the name.
    return {"/display-name",
            json{{"display_name", name}}.dump(-1, ' ', false, json::error_handler_t::replace)};
}
// An empty update list is sent as [], which serve() accepts as an array and passes on as an empty
// vector.
Request statisticsRequest(const std::vector<StatisticUpdate>& updates) {
    json list = json::array();
    for (const auto& u : updates) list.push_back({{"name", u.name}, {"value", u.value}});
    return {"/statistics", json{{"statistics", list}}.dump(-1, ' ', false, json::error_handler_t::replace)};
}
Request leaderboardRequest(const std::string& statistic, int startPosition, int maxResults) {
    return {
        "/leaderboard",
        json{{"statistic", statistic}, {"start_position", startPosition}, {"max_results", maxResults}}.dump(
            -1, ' ', false, json::error_handler_t::replace)};
}
Request aroundPlayerRequest(const std::string& statistic, int maxResults) {
    return {"/leaderboard/around-player", json{{"statistic", statistic}, {"max_results", maxResults}}.dump(
                                              -1, ' ', false, json::error_handler_t::replace)};
}

namespace {

// The "data" object of an answer, or the error it carries.
template <class T>
bool open(const std::string& body, json& data, Result<T>& out) {
    // Fills data only on success and out only on failure, so a reader can return its own result
    // directly when this gives false. The HTTP status plays no part: the body alone decides.
    const json j = json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        out = Result<T>::fail(ErrorCode::InvalidRequest, "the answer is not JSON");
        return false;
    }
    // Looked for before data, so an answer holding both reads as an error.
    if (auto e = j.find("error"); e != j.end()) {
        int code = 0;
        std::string message;
        if (!e->is_object() || !getInt(*e, "code", code)) {
            out = Result<T>::fail(ErrorCode::InvalidRequest, "the answer's error has no code");
            return false;
        }
        // The message is optional, so the return value is ignored; without one the error keeps its
        // code and an empty text.
        getString(*e, "message", message);
        out = Result<T>::fail(static_cast<ErrorCode>(code), message);
        return false;
    }
    auto d = j.find("data");
    if (d == j.end() || !d->is_object()) {
        out = Result<T>::fail(ErrorCode::InvalidRequest, "the answer has no data");
        return false;
    }
    data = *d;
    return true;
}

template <class T>
Result<T> malformed() {
    return Result<T>::fail(ErrorCode::InvalidRequest, "the answer lacks a field");
}

// Tells a null name from a missing one: null is a valid answer for a player without a name and
// clears out, while an absent field makes the answer malformed.
bool getName(const json& o, std::optional<std::string>& out) {
    auto it = o.find("display_name");
    if (it == o.end()) return false;
    if (it->is_null()) {
        out.reset();
        return true;
    }
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

Result<Session> readLogin(const std::string& body) {
    Result<Session> r;
    json d;
    if (!open(body, d, r)) return r;
    // Fields are read straight into r. If one is missing, a fresh failed result is returned, so
    // the caller never sees a half-filled session.
    if (!getString(d, "player_id", r.value.playerId) || !getString(d, "ticket", r.value.ticket) ||
        !getBool(d, "newly_created", r.value.newlyCreated))
        return malformed<Session>();
    return r;
}

Result<Profile> readProfile(const std::string& body) {
    Result<Profile> r;
    json d;
    if (!open(body, d, r)) return r;
    if (!getString(d, "player_id", r.value.playerId) || !getName(d, r.value.displayName))
        return malformed<Profile>();
    return r;
}

Result<std::string> readDisplayName(const std::string& body) {
    Result<std::string> r;
    json d;
    if (!open(body, d, r)) return r;
    // Unlike in a profile, null is refused here: the answer to setting a name has to be a string.
    if (!getString(d, "display_name", r.value)) return malformed<std::string>();
    return r;
}

Result<Done> readDone(const std::string& body) {
    Result<Done> r;
    json d;
    // The return value can be ignored, since a failure is already recorded in r and there are no
    // fields to read.
    open(body, d, r);
    return r;
}

Result<std::vector<Entry>> readEntries(const std::string& body) {
    Result<std::vector<Entry>> r;
    json d;
    if (!open(body, d, r)) return r;
    auto list = d.find("entries");
    if (list == d.end() || !list->is_array()) return malformed<std::vector<Entry>>();
    // One bad entry rejects the whole list, so a caller never gets a board with silent gaps.
    for (const json& e : *list) {
        Entry x;
        if (!e.is_object() || !getInt(e, "position", x.position) || !getString(e, "player_id", x.playerId) ||
            !getName(e, x.displayName) || !getInt(e, "value", x.value))
            return malformed<std::vector<Entry>>();
        r.value.push_back(std::move(x));
    }
    return r;
}

}  // namespace ranking::protocol
