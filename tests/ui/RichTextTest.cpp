// Rich-text tags and UTF-8.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Text is kept as UTF-8 so that the expected values can be written as plain string literals; the
// parser's own runs hold decoded code points.
struct Piece {
    std::string text;
    float size;
    Color color;
};
// Base size is fixed at 10, which gives the relative sizes in the table their values: 150% is 15,
// +2 is 12, 2em is 20, and -20 would be -10 but is expected to stop at 0.
std::vector<Piece> runs(const std::string& s, Color base = {1, 1, 1, 1}) {
    std::vector<Piece> out;
    for (auto& r : parseRichText(s, 10, base)) out.push_back({encodeUtf8(r.text), r.size, r.color});
    return out;
}
const Color W{1, 1, 1, 1};
// The tag value #FF94FA as fractions: 0x94 is 148 and 0xFA is 250.
const Color Pink{1, 148 / 255.0f, 250 / 255.0f, 1};
}  // namespace

TEST(RichText, TagsSplitTextIntoRuns) {
    struct Case {
        const char* in;
        std::vector<Piece> want;
    };
    const Case cases[] = {
        {"plain", {{"plain", 10, W}}},
        // The game's new-record mark: a smaller pink run after the score.
        {"66.66%　<size=6><color=#FF94FA>記録更新!!</color></size>", {{"66.66%　", 10, W}, {"記録更新!!", 6, Pink}}},
        {"♪Playing: <color=#c6fdff>Gyrelune</color>", {{"♪Playing: ", 10, W}, {"Gyrelune", 10, {198 / 255.0f, 253 / 255.0f, 1, 1}}}},
        // Nesting returns to the enclosing size and colour.
        {"a<size=20>b<size=5>c</size>d</size>e", {{"a", 10, W}, {"b", 20, W}, {"c", 5, W}, {"d", 20, W}, {"e", 10, W}}},
        {"<color=#FF0000>r<color=#00FF00>g</color>r</color>w",
         {{"r", 10, {1, 0, 0, 1}}, {"g", 10, {0, 1, 0, 1}}, {"r", 10, {1, 0, 0, 1}}, {"w", 10, W}}},
        // Relative sizes.
        {"<size=150%>x</size><size=+2>y</size><size=-20>z</size><size=2em>q", {{"x", 15, W}, {"y", 12, W}, {"z", 0, W}, {"q", 20, W}}},
        // Alpha from the tag, quotes around the value.
        {"<color=\"#FF000080\">h</color>", {{"h", 10, {1, 0, 0, 128 / 255.0f}}}},
        {"<color=red>n</color>", {{"n", 10, {1, 0, 0, 1}}}},
        // What is not one of our tags stays as written.
        {"<b>bold</b> 1 < 2 > 0", {{"<b>bold</b> 1 < 2 > 0", 10, W}}},
        {"<size=big>x</size>", {{"<size=big>x", 10, W}}},
        {"<color=#12>x", {{"<color=#12>x", 10, W}}},
        {"<size=3", {{"<size=3", 10, W}}},
        {"a <<size=3>b", {{"a <", 10, W}, {"b", 3, W}}},
        // A closing tag without its opening is dropped.
        {"x</color></size>y", {{"xy", 10, W}}},
        {"", {}},
    };
    for (auto& c : cases) {
        auto got = runs(c.in);
        // ASSERT rather than EXPECT, because the loop below indexes both lists by the same i and
        // would run off the shorter one.
        ASSERT_EQ(got.size(), c.want.size()) << c.in;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.want[i].text) << c.in;
            EXPECT_FLOAT_EQ(got[i].size, c.want[i].size) << c.in;
            EXPECT_NEAR(got[i].color.r, c.want[i].color.r, 1e-5) << c.in;
            EXPECT_NEAR(got[i].color.g, c.want[i].color.g, 1e-5) << c.in;
            EXPECT_NEAR(got[i].color.b, c.want[i].color.b, 1e-5) << c.in;
            EXPECT_NEAR(got[i].color.a, c.want[i].color.a, 1e-5) << c.in;
        }
    }
}

TEST(RichText, TagColourFadesWithTheText) {
    // The tag gives no alpha, so its run must take the 0.5 of the base colour; otherwise coloured
    // words would stay opaque while the rest fades out.
    auto got = runs("a<color=#FF94FA>b</color>", {1, 1, 1, 0.5f});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FLOAT_EQ(got[1].color.a, 0.5f);
}

TEST(RichText, OffKeepsTagsAsText) {
    // The last argument turns tag parsing off: one run comes back with its tags still in it.
    // plainText does the opposite and drops the tags.
    auto r = parseRichText("<color=#FF0000>x</color>", 10, W, false);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(encodeUtf8(r[0].text), "<color=#FF0000>x</color>");
    EXPECT_EQ(plainText("記録<size=6>更新</size>!!"), "記録更新!!");
}

TEST(RichText, Utf8RoundTripsAndRejectsBadBytes) {
    std::string s = "Aé日本🎵";
    // Five code points from 13 bytes (1 + 2 + 3 + 3 + 4), so each UTF-8 length from one to four is
    // covered.
    EXPECT_EQ(decodeUtf8(s).size(), 5u);
    EXPECT_EQ(encodeUtf8(decodeUtf8(s)), s);
    // A stray continuation byte, a truncated sequence, an overlong '/', a surrogate.
    EXPECT_EQ(decodeUtf8("a\x80z"), U"a\uFFFDz");
    // The first two bytes of a three-byte character. Each bad byte gives its own U+FFFD, so two
    // bytes yield two marks, not one for the whole sequence.
    EXPECT_EQ(decodeUtf8("\xE6\x97"), U"\uFFFD\uFFFD");
    EXPECT_EQ(decodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");
    // These bytes would decode to U+D800, a surrogate, which UTF-8 does not allow; again there is
    // one mark for each byte.
    EXPECT_EQ(decodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");
}
