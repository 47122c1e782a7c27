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
    return "Unknown";
}

std::string Error::report() const {
    std::string s = std::string(errorName(code)) + " (" + std::to_string(static_cast<int>(code)) + ")";
    if (!message.empty()) s += ": " + message;
    return s;
}

namespace {

// Decodes one UTF-8 sequence at s[i]; -1 for a malformed one (overlong, surrogate, cut short).
long nextCodePoint(const std::string& s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    int extra;
    long cp;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, cp = c & 0x07;
    } else {
        return -1;
    }
    if (i + extra >= s.size()) return -1;  // cut short
    for (int k = 1; k <= extra; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    static const long kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    i += extra + 1;
    return cp;
}

}  // namespace

std::string displayNameProblem(const std::string& name) {
    int count = 0;
    for (size_t i = 0; i < name.size();) {
        const long cp = nextCodePoint(name, i);
        if (cp < 0) return "the display name is not valid UTF-8";
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return "the display name holds a control character";
        ++count;
    }
    if (count < kDisplayNameMin)
        return "the display name is shorter than " + std::to_string(kDisplayNameMin) + " characters";
    if (count > kDisplayNameMax)
        return "the display name is longer than " + std::to_string(kDisplayNameMax) + " characters";
    return "";
}

std::string normaliseDisplayName(const std::string& name) {
    return name;
}

std::string displayNameKey(const std::string& name) {
    return name;
}

std::string statisticNameProblem(const std::string& name) {
    if (name.empty() || name.size() > kStatisticNameMax)
        return "a statistic name has 1 to " + std::to_string(kStatisticNameMax) + " characters";
    for (unsigned char c : name)
        if (c < 0x21 || c > 0x7E) return "a statistic name is printable ASCII without blanks";
    return "";
}

}  // namespace ranking
