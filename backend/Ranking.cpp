/*
 * Turns error codes into log text and checks statistic names, keeping no state, so any thread may
 * call it.
 */
#include "backend/Ranking.h"

namespace ranking {

const char* errorName(ErrorCode code) {
    switch (code) {
        case ErrorCode::None:
            return "Success";
        case ErrorCode::ConnectionError:
            return "ConnectionError";
        case ErrorCode::InvalidParams:
            return "InvalidParams";
        case ErrorCode::AccountNotFound:
            return "AccountNotFound";
        case ErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ErrorCode::NameNotAvailable:
            return "NameNotAvailable";
        case ErrorCode::InvalidDisplayName:
            return "InvalidDisplayName";
        case ErrorCode::NotAuthenticated:
            return "NotAuthenticated";
        case ErrorCode::NotAuthorized:
            return "NotAuthorized";
        case ErrorCode::RequestTooLarge:
            return "RequestTooLarge";
        case ErrorCode::TooManyRequests:
            return "TooManyRequests";
        case ErrorCode::InternalError:
            return "InternalError";
    }
    // Reached only by a number cast to ErrorCode that matches no enumerator; with no default
    // label, a compiler can warn when a new code lacks its case.
    return "Unknown";
}

std::string Error::report() const {
    std::string s = std::string(errorName(code)) + " (" + std::to_string(static_cast<int>(code)) + ")";
    // Without a message the line ends at the number: "NotAuthorized (1089)".
    if (!message.empty()) s += ": " + message;
    return s;
}

// An empty result means the name is accepted. Size counts bytes, which equal characters for every
// name that passes, as the loop admits only ASCII.
std::string statisticNameProblem(const std::string& name) {
    if (name.empty() || name.size() > kStatisticNameMax)
        return "a statistic name has 1 to " + std::to_string(kStatisticNameMax) + " characters";
    // Read as unsigned, UTF-8 bytes from 0x80 up fall above 0x7E; space (0x20) and DEL (0x7F) lie
    // just outside the range.
    for (unsigned char c : name)
        if (c < 0x21 || c > 0x7E) return "a statistic name is printable ASCII without blanks";
    return "";
}

}  // namespace ranking
