// The ranking's own vocabulary, shared by the store, the HTTP+JSON protocol, the ranking service
// and the game's backend clients: players, their login tickets, display names, statistics and
// board entries, and the error codes every answer may carry.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ranking {

enum class ErrorCode : int {
    None = 0,
    ConnectionError = 2,        // the service could not be reached (client side)
    InvalidParams = 1000,       // a field is missing, of the wrong type or out of range
    AccountNotFound = 1001,     // no player for this device and creation was not asked for
    InvalidRequest = 1002,      // not JSON, not an object, or an unknown request
    NameNotAvailable = 1058,    // another player already has this display name
    InvalidDisplayName = 1059,  // empty, too long or with control characters
    NotAuthenticated = 1074,    // no login ticket, or one the service does not know
    NotAuthorized = 1089,       // a player asked for another player's data
    RequestTooLarge = 1090,     // the body is over the size limit
    TooManyRequests = 1199,     // over the rate of logins, new accounts or writes; try later
    InternalError = 1100,       // the store failed; nothing was changed
};

// The code's name as it is logged ("NameNotAvailable").
const char* errorName(ErrorCode code);

struct Error {
    ErrorCode code = ErrorCode::None;
    std::string message;
    explicit operator bool() const { return code != ErrorCode::None; }
    // One line for the log: "NameNotAvailable (1058): the display name is taken".
    std::string report() const;
};

// A value or the error that stopped it.
template <class T>
struct Result {
    T value{};
    Error error;
    bool ok() const { return !error; }
    static Result fail(ErrorCode c, std::string message) { return Result{T{}, Error{c, std::move(message)}}; }
};
struct Done {};

struct Session {
    std::string playerId;
    std::string ticket;  // carried by every later request
    bool newlyCreated = false;
};

struct Profile {
    std::string playerId;
    std::optional<std::string> displayName;
};

struct StatisticUpdate {
    std::string name;
    int value = 0;
};

struct Entry {
    int position = 0;  // 0-based place on the board
    std::string playerId;
    std::optional<std::string> displayName;
    int value = 0;
};

// The rules a display name must keep: valid UTF-8, 3 to 25 characters as a reader counts them,
// something visible, no control characters and no direction overrides.
constexpr int kDisplayNameMin = 3;
constexpr int kDisplayNameMax = 25;
// Statistic names: 1 to 64 printable ASCII characters.
constexpr size_t kStatisticNameMax = 64;
// A board page or an around-player answer holds at most this many entries.
constexpr int kMaxResults = 100;
// Request bodies above this size are refused unread.
constexpr size_t kMaxBodyBytes = 16 * 1024;

// Empty when the name is acceptable, otherwise why not (the name is judged as it will be kept).
std::string displayNameProblem(const std::string& name);
// The name as it is kept and shown: blanks trimmed at both ends, composed (NFC).
std::string normaliseDisplayName(const std::string& name);
// Names a reader cannot tell apart share one key: case, width and compatibility forms, invisible
// characters and look-alike letters of other scripts make no difference. The store keeps display
// names unique by it.
std::string displayNameKey(const std::string& name);
std::string statisticNameProblem(const std::string& name);

}  // namespace ranking
