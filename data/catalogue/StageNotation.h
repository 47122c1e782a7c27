// The compact notation in which the fixed stages are written: shapes joined by colons, each a
// vertex count, then "b" for an offbeat shape, then the indexes of its rest vertices in
// parentheses ("2:8(3,5):8(0-7)", "2b:3", "3:4:5"). The parser is constexpr, so every stage of
// the catalogue is checked when the game is compiled.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace catalogue {

constexpr int kMaxShapesPerStage = 5;
constexpr int kMaxNotatedCount = 31;  // rest flags live in the bits of a 32-bit mask

struct NotatedShape {
    int count = 0;
    bool offbeat = false;
    std::uint32_t rests = 0;  // bit k set = vertex k is a rest
    constexpr bool isRest(int vertex) const { return (rests >> vertex) & 1u; }
};

struct NotatedStage {
    bool ok = false;
    int shapeCount = 0;
    std::array<NotatedShape, kMaxShapesPerStage> shapes{};
    constexpr std::span<const NotatedShape> list() const {
        return {shapes.data(), static_cast<size_t>(shapeCount)};
    }
};

namespace detail {
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// Reads a decimal number at s[pos]; -1 when there is none.
constexpr int readNumber(std::string_view s, size_t& pos) {
    if (pos >= s.size() || !isDigit(s[pos])) return -1;
    int v = 0;
    while (pos < s.size() && isDigit(s[pos])) {
        v = v * 10 + (s[pos] - '0');
        if (v > 1000) return -1;
        ++pos;
    }
    return v;
}
}  // namespace detail

// Parses one stage; `ok` is false for anything outside the notation (no shapes, more than five,
// a count outside 2-31, a rest index outside the shape, a stray character).
constexpr NotatedStage parseStage(std::string_view s) {
    NotatedStage out;
    size_t pos = 0;
    while (true) {
        if (out.shapeCount == kMaxShapesPerStage) return out;
        NotatedShape shape;
        shape.count = detail::readNumber(s, pos);
        if (shape.count < 2 || shape.count > kMaxNotatedCount) return out;
        if (pos < s.size() && s[pos] == 'b') {
            shape.offbeat = true;
            ++pos;
        }
        if (pos < s.size() && s[pos] == '(') {
            ++pos;
            while (true) {
                int first = detail::readNumber(s, pos);
                int last = first;
                if (pos < s.size() && s[pos] == '-') {
                    ++pos;
                    last = detail::readNumber(s, pos);
                }
                if (first < 0 || last < first || last >= shape.count) return out;
                for (int k = first; k <= last; ++k) {
                    if (shape.isRest(k)) return out;  // written twice
                    shape.rests |= 1u << k;
                }
                if (pos < s.size() && s[pos] == ',') {
                    ++pos;
                    continue;
                }
                if (pos < s.size() && s[pos] == ')') {
                    ++pos;
                    break;
                }
                return out;
            }
        }
        out.shapes[out.shapeCount++] = shape;
        if (pos == s.size()) break;
        if (s[pos] != ':') return out;
        ++pos;
    }
    out.ok = true;
    return out;
}

// What a song's stages may contain: the builder form of the song takes only vertex counts,
// counts with rest lists, or counts with offbeat flags.
enum class StageKind { Counts, Rests, Offbeats };

constexpr bool fitsKind(const NotatedStage& st, StageKind kind) {
    for (const NotatedShape& sh : st.list()) {
        if (sh.offbeat && kind != StageKind::Offbeats) return false;
        if (sh.rests != 0 && kind != StageKind::Rests) return false;
    }
    return true;
}

constexpr bool allStagesValid(std::span<const std::string_view> stages, StageKind kind) {
    for (std::string_view s : stages) {
        NotatedStage st = parseStage(s);
        if (!st.ok || !fitsKind(st, kind)) return false;
    }
    return true;
}

}  // namespace catalogue
