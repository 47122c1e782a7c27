/*
 * Turns tagged UTF-8 text into runs of code points that share a size and a colour, and converts
 * between UTF-8 and UTF-32. parseRichText scans bytes, keeps the open sizes and colours on two
 * local stacks, and sends the literal text between tags through its emit lambda, which decodes it.
 * Scanning bytes for '<' and '>' works on undecoded text because UTF-8 never uses ASCII values
 * inside a multi-byte character. plainText runs the same parser and encodes the runs again, so
 * both agree on what counts as a tag.
 */
#include "RichText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine::ui {

// The lead byte gives the number of continuation bytes, and each of those adds six bits. The bytes
// E2 82 AC start with cp = 2, become 0x82 and end as 0x20AC. A byte yields at most one code point,
// so the reserve is never too small.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            // A continuation byte with no lead (80 to BF), or F8 to FF, which no UTF-8 sequence
            // uses.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Checks that the last byte of the sequence exists before the loop reads it, so text cut
        // off in the middle of a character counts as malformed.
        bool ok = i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Reject overlong forms, surrogates and values beyond Unicode.
        if (ok && ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
                   (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            ok = false;
        // Steps over the lead byte alone, so a good character behind it survives: C3 41 decodes as
        // U+FFFD followed by 'A'.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Expects a code point up to 0x10FFFF and does not check it. The lead byte carries the length and
// the top bits, the others six bits each: U+00E9 becomes C3 A9.
std::string encodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

std::string encodeUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) out += encodeUtf8(c);
    return out;
}

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which bytes above 0x7F become where char is
    // signed.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips one matching pair of quotes. The result points into the caller's text, and a lone quote
// character stays as it is.
std::string_view trimQuotes(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Succeeds only if the whole text is a number, so "12px" fails. strtof needs a terminated string,
// hence the copy. `out` may be overwritten even when this returns false.
bool parseNumber(std::string_view s, float& out) {
    if (s.empty() || s.size() > 32) return false;
    std::string tmp(s);
    char* end = nullptr;
    out = std::strtof(tmp.c_str(), &end);
    return end && *end == '\0';
}

// Expects the name in lower case; `c` is left alone when the name is unknown.
bool namedColor(const std::string& name, Color& c) {
    struct Named { const char* n; Color c; };
    static const Named table[] = {
        {"black", {0, 0, 0, 1}},      {"white", {1, 1, 1, 1}},          {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},      {"blue", {0, 0, 1, 1}},           {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}},  {"purple", {0.63f, 0.13f, 0.94f, 1}},
    };
    for (auto& e : table)
        if (name == e.n) {
            c = e.c;
            return true;
        }
    return false;
}

}  // namespace

// Each stack starts with the base value and is never emptied, so back() always exists. With a base
// size of 20, "a<size=+4>b</size>" gives "a" at 20 and "b" at 24.
std::vector<TextRun> parseRichText(std::string_view text, float baseSize, Color baseColor, bool rich) {
    std::vector<TextRun> runs;
    std::vector<float> sizes{baseSize};
    std::vector<Color> colors{baseColor};
    // Appends to the last run when size and colour match, so a tag that changes nothing does not
    // split the text. Empty pieces add no run, which means empty text returns an empty vector.
    auto emit = [&](std::string_view piece) {
        if (piece.empty()) return;
        std::u32string u = decodeUtf8(piece);
        if (!runs.empty() && runs.back().size == sizes.back() && runs.back().color == colors.back())
            runs.back().text += u;
        else
            runs.push_back({std::move(u), sizes.back(), colors.back()});
    };
    if (!rich) {
        emit(text);
        return runs;
    }
    // literalStart is the first byte not yet emitted; i runs ahead of it looking for tags.
    size_t i = 0, literalStart = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) break;  // no more tags: the rest is literal
        std::string_view body = text.substr(i + 1, close - i - 1);
        // What the tag does, decided before anything changes: the text before it keeps the
        // size and colour it was written in.
        enum class Op { None, PopSize, PopColor, PushSize, PushColor } op = Op::None;
        float newSize = 0;
        Color newColor;
        // Without a '=' this takes the whole body, as closing tags need. Lower-casing makes tag
        // names case-insensitive.
        std::string key = lower(body.substr(0, body.find('=')));
        if (body.find('<') != std::string_view::npos) {
            op = Op::None;  // "<a <size=3>": the first '<' is literal
        } else if (key == "/size") {
            op = Op::PopSize;
        } else if (key == "/color") {
            op = Op::PopColor;
        } else if (body.find('=') != std::string_view::npos) {
            std::string val(trimQuotes(body.substr(body.find('=') + 1)));
            float v;
            if (key == "size") {
                op = Op::PushSize;
                // The order of these tests matters: the suffixes come before the sign, so "+50%"
                // is a percentage and not an addition. Percentages and signed values build on the
                // enclosing size, em on the base size: inside size 40 with base 20, "50%" gives 20
                // and "2em" gives 40.
                if (!val.empty() && val.back() == '%' && parseNumber(std::string_view(val).substr(0, val.size() - 1), v))
                    newSize = sizes.back() * v / 100.0f;
                else if (val.size() > 2 && lower(val.substr(val.size() - 2)) == "em" &&
                         parseNumber(std::string_view(val).substr(0, val.size() - 2), v))
                    newSize = baseSize * v;
                else if (!val.empty() && (val[0] == '+' || val[0] == '-') && parseNumber(val, v))
                    newSize = std::max(0.0f, sizes.back() + v);
                else if (parseNumber(val, v) && v >= 0)
                    newSize = v;
                else
                    op = Op::None;
            } else if (key == "color") {
                Color c;
                if (Color::parseHex(val.c_str(), c) || namedColor(lower(val), c)) {
                    op = Op::PushColor;
                    newColor = {c.r, c.g, c.b, c.a * baseColor.a};
                }
            }
        }
        // Moves on by one byte rather than past the '>', so a real tag that begins inside the
        // rejected text is still found.
        if (op == Op::None) {
            ++i;
            continue;
        }
        emit(text.substr(literalStart, i - literalStart));
        switch (op) {
            case Op::PopSize:
                // The base size stays at the bottom of the stack; a surplus closing tag is
                // consumed without effect.
                if (sizes.size() > 1) sizes.pop_back();
                break;
            case Op::PopColor:
                if (colors.size() > 1) colors.pop_back();
                break;
            case Op::PushSize: sizes.push_back(newSize); break;
            case Op::PushColor: colors.push_back(newColor); break;
            case Op::None: break;
        }
        i = close + 1;
        literalStart = i;
    }
    // Emits what follows the last accepted tag, or the whole text if there was none. Tags left
    // open need no closing.
    emit(text.substr(literalStart));
    return runs;
}

// The size and colour passed here are placeholders: they do not affect which tags are accepted,
// and only the text is read.
std::string plainText(std::string_view text) {
    std::string out;
    for (auto& r : parseRichText(text, 1, Color::white(), true)) out += encodeUtf8(r.text);
    return out;
}

}  // namespace engine::ui
