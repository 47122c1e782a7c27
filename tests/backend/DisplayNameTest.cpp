// Display names as players read them: what is refused, what folds onto a name that is already
// taken, and the names of real players that must stay allowed and apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/Ranking.h"

using namespace ranking;

namespace {

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// It attaches to the letter before it, so "e" + kAcute is read as one character though it holds
// two code points and three bytes.
const std::string kAcute = "\xcc\x81";  // U+0301, a combining mark

}  // namespace

// Each row only has to yield some problem text. The wording is left open, so messages can change
// without touching this table.
TEST(DisplayName, RefusesNamesThatShowNothingOrTooLittleOrTurnTheText) {
    struct Case {
        const char* what;
        std::string name;
    };
    const Case refused[] = {
        {"three blanks", "   "},
        {"three ideographic spaces", "\u3000\u3000\u3000"},
        {"three zero-width joiners", "\u200d\u200d\u200d"},
        {"zero-width spaces and a direction mark", "\u200b\u200e\ufeff\u2060"},
        {"fillers that draw nothing", "\u3164\u3164\u3164"},
        {"a right-to-left override before the name", "\u202eAlice"},
        {"an isolate inside", "Ali\u2067ce"},
        {"an embedding at the end", "Alice\u202a"},
        {"one letter with 24 combining marks", "a" + repeat(kAcute, 24)},
        {"three letters, the last with 24 marks", "abc" + repeat(kAcute, 24)},
        {"two letters with a zero-width space between", "a\u200bb"},
        {"two letters and blanks around", "  ab  "},
        {"26 letters", std::string(26, 'x')},
        {"a line break inside", "bad\nname"},
        {"a blank that is a control", "tab\tname"},
        {"a C1 control", "c1\xc2\x85name"},
        {"a line separator", "line\u2028name"},
        {"an overlong encoding", "\xc0\xafxyz"},
        {"a sequence cut short", "abc\xe3\x81"},
        {"a lone surrogate", "abc\xed\xa0\x80"},
        {"far too many bytes", repeat("\xe3\x81\x82", 2000)},
    };
    for (const auto& c : refused) EXPECT_NE(displayNameProblem(c.name), "") << c.what;
}

// Keys are taken from the names as typed, without normalising them first, so displayNameKey has to
// cope with outer blanks by itself: "Alice " and "Alice" must already agree here.
TEST(DisplayName, LookAlikesOfATakenNameShareItsKey) {
    struct Case {
        const char* what;
        std::string taken, twin;
    };
    const Case twins[] = {
        {"case of a letter with a mark", "Ärger", "ärger"},
        {"composed and decomposed", "Caf\u00e9", "Cafe\u0301"},
        {"a trailing blank", "Alice", "Alice "},
        {"ideographic spaces around", "Alice", "\u3000Alice\u3000"},
        {"fullwidth letters", "Alice", "\uff21\uff4c\uff49\uff43\uff45"},
        {"a Cyrillic capital A", "Alice", "\u0410lice"},
        {"Greek omicron for o", "Bob", "B\u03bfb"},
        {"all capitals", "Alice", "ALICE"},
        {"a zero inside capitals", "ROSE", "R0se"},
        {"a zero-width space inside", "Alice", "Al\u200bice"},
        {"halfwidth katakana", "サクラ", "\uff7b\uff78\uff97"},
        {"a ligature", "office", "o\ufb03ce"},
    };
    for (const auto& c : twins) {
        EXPECT_EQ(displayNameProblem(c.twin), "") << c.what << ": the look-alike is a name in itself";
        EXPECT_EQ(displayNameKey(c.twin), displayNameKey(c.taken)) << c.what;
    }
}

// Folding must not go too far: hiragana and katakana spellings of one word stay two names, and so
// do "Ren" and "Rin".
TEST(DisplayName, PlayersNamesStayAllowedAndApart) {
    const std::vector<std::string> allowed = {
        "さくら",
        "サクラ",
        "山田太郎",
        "ねこ好き",
        "ポリリズム好き",
        "未登録",
        "Caf\u00e9",
        "Zo\u00eb",
        "\u0141ukasz",
        "Nguy\u1ec5n",
        "Ren",
        "Rin",
        "123",
        "PlayerA1B2C3",
        "Mary Ann",
        "\u0410\u043d\u044f",                          // Аня
        repeat("\u3042", 25),                          // 25 kana
        repeat("e" + kAcute, 25),                      // 25 characters of two code points each
        "\u0e01\u0e34\u0e48\u0e07\u0e44\u0e21\u0e49",  // Thai with stacked vowel and tone marks
    };
    // Normalising a second time must change nothing, so a name that was kept in normal form can
    // pass through the function again and still be the same name.
    for (const auto& name : allowed) {
        EXPECT_EQ(displayNameProblem(name), "") << name;
        EXPECT_EQ(normaliseDisplayName(normaliseDisplayName(name)), normaliseDisplayName(name)) << name;
    }
    // Starting j at i + 1 compares each pair once and never a name with itself. The 19 names make
    // 171 pairs.
    for (size_t i = 0; i < allowed.size(); ++i)
        for (size_t j = i + 1; j < allowed.size(); ++j)
            EXPECT_NE(displayNameKey(allowed[i]), displayNameKey(allowed[j]))
                << allowed[i] << " / " << allowed[j];
}

// Normalising only tidies a name and refuses nothing. Fullwidth letters come out as typed here,
// while displayNameKey folds them, so what is shown and what is compared are two different
// strings.
TEST(DisplayName, IsKeptTrimmedAndComposed) {
    const std::pair<std::string, std::string> cases[] = {
        {"  Alice\u3000", "Alice"},
        {"\tMary Ann\n", "Mary Ann"},  // only the ends are trimmed
        {"Cafe\u0301", "Caf\u00e9"},
        {"\uff21\uff4c\uff49\uff43\uff45", "\uff21\uff4c\uff49\uff43\uff45"},  // shown as typed
        {"\xff\xfe", "\xff\xfe"},  // not text: left for the check to refuse
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(normaliseDisplayName(in), out) << in;
}
