// The written texts of the catalogue as the player sees them: one caption per fixed stage of every
// song in both languages, the texts the game quotes at their stages, the captions that several
// songs share, captions that speak about their own stage and fit on the screen, the captions of
// the random-stage rules, and the share texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SongCatalogue.h"
#include "catalogue/CatalogueData.h"
#include "catalogue/Texts.h"
#include "engine/Log.h"

namespace {

// Valid song numbers run from 0 to 11. The per-song loops stop here, and the out-of-range test
// uses 12 itself as the first number past the end.
constexpr int kSongs = 12;
// Fixed stages per song, in catalogue order.
constexpr int kStageCount[kSongs] = {27, 44, 50, 43, 44, 28, 61, 31, 54, 39, 76, 1};

using Pos = std::pair<int, int>;  // (song, stage)

// The catalogue as a PC build makes it (the device-mode captions in their PC wording).
const SongCatalogue& built() {
    // Built on the first call and kept for the whole run, since nothing deletes it. References
    // from song() and text views into the catalogue therefore stay valid across tests.
    static const SongCatalogue* catalogue = [] {
        // Quiet mode is switched on before the build so that it already holds while buildCatalogue
        // runs.
        engine::Debug::setQuiet(true);
        auto* c = new SongCatalogue;
        c->buildCatalogue(false);
        return c;
    }();
    return *catalogue;
}

// Looks the song up with at(), so a wrong number throws instead of reading past the list. A
// negative k becomes a huge index in the cast and throws as well.
const SongDate& song(int k) {
    return *built().SongList.at(static_cast<std::size_t>(k));
}

// Counts the stages in the built catalogue rather than in the caption table. It returns an int so
// that loops can compare it with stage numbers without mixing signed and unsigned.
int stagesOf(int k) {
    return static_cast<int>(song(k).rhythm.size());
}

// Takes the caption from the built stage, not from stageCaptions(), so tests using it also cover
// the copying of the texts into the catalogue. A stage outside the song throws through at().
TextPair caption(int k, int stage) {
    const RhythmsData& r = song(k).rhythm.at(static_cast<std::size_t>(stage));
    return {r.説明, r.説明_eng};
}

// Two captions are equal only when both languages match. Stage 0 of songs 0 and 1 share their
// Japanese text, but their English breaks the line differently, so the pairs are unequal.
bool operator==(const TextPair& a, const TextPair& b) {
    return a.jp == b.jp && a.en == b.en;
}

// Display columns of one line: a Latin character takes one, anything else two.
int columns(std::string_view line) {
    // Walks the UTF-8 text one character at a time and expects the line to start on a character
    // boundary. "HPが" is five bytes long but gives 1 + 1 + 2 = 4 columns.
    int cols = 0;
    for (std::size_t i = 0; i < line.size();) {
        // Without the cast a signed char would make bytes from 0x80 up negative, and they would
        // pass the c < 0x80 test as Latin characters.
        unsigned char c = static_cast<unsigned char>(line[i]);
        // The first byte of a UTF-8 character tells its length: below 0x80 one byte, below 0xE0
        // two, below 0xF0 three, otherwise four. Kana and kanji such as "が" start with 0xE3 to
        // 0xE9 and take three.
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        cols += c < 0x80 ? 1 : 2;
        i += static_cast<std::size_t>(len);
    }
    return cols;
}

// Splits at each newline and returns views into the text, which must outlive the result. There is
// at least one line: an empty text gives one empty line, and a trailing newline adds an empty line
// at the end.
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        // The last line has no newline after it, so npos is passed as the length and substr takes
        // the rest of the text.
        out.push_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) return out;
        start = nl + 1;
    }
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Lets the tests search English text without regard to case, so "Four fingers" and "four fingers"
// look the same.
std::string lower(std::string_view text) {
    std::string out(text);
    // The lambda takes an unsigned char because tolower is undefined for negative values, which
    // the bytes of non-Latin characters would be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Compares beat count, offbeat flag and rests position by position, so the same shapes in another
// order do not match. Captions play no part in it.
bool sameShapes(const RhythmsData& a, const RhythmsData& b) {
    // The sizes must agree before the loop, which indexes b with positions taken from a.
    if (a.shape.size() != b.shape.size()) return false;
    for (std::size_t s = 0; s < a.shape.size(); ++s)
        if (a.shape[s].Count != b.shape[s].Count || a.shape[s].backbeat != b.shape[s].backbeat ||
            !(a.shape[s].rest == b.shape[s].rest))
            return false;
    return true;
}

// Song 5's stages that song 6 plays too, as (song 5 stage, song 6 stage, same caption).
struct Shared56 {
    int five, six;
    bool same;
};
// The 25 rows leave out song 5's stages 1, 6 and 16 and song 6's stage 14 within the range
// covered. Five rows are marked false, which leaves the 20 shared captions expected below.
constexpr Shared56 kShared56[] = {
    {0, 0, true},   {2, 1, true},   {3, 2, true},   {4, 3, true},    {5, 4, false},
    {7, 5, true},   {8, 6, true},   {9, 7, false},  {10, 8, true},   {11, 9, true},
    {12, 10, true}, {13, 11, true}, {14, 12, true}, {15, 13, false}, {17, 15, true},
    {18, 16, true}, {19, 17, true}, {20, 18, true}, {21, 19, true},  {22, 20, true},
    {23, 21, true}, {24, 22, true}, {25, 23, true}, {26, 24, false}, {27, 25, false},
};

TEST(StageCaptions, OneCaptionPerFixedStage) {
    int total = 0;
    for (int k = 0; k < kSongs; ++k) {
        // The first check reads the caption table and the second the built catalogue, so a
        // mismatch shows which of the two has gained or lost a stage.
        EXPECT_EQ(static_cast<int>(stageCaptions(k).size()), kStageCount[k]) << "song " << k;
        EXPECT_EQ(stagesOf(k), kStageCount[k]) << "song " << k;
        total += static_cast<int>(stageCaptions(k).size());
    }
    // The sum of kStageCount, written out separately. Adding a stage means changing the song's
    // entry there and this total too.
    EXPECT_EQ(total, 498);
}

TEST(StageCaptions, OutOfRangeSongHasNone) {
    // One number below the range, the first one above it and one far above. Both lookups must
    // answer with an empty list, so callers can loop over the result without checking the song
    // first.
    for (int k : {-1, kSongs, 100}) {
        EXPECT_TRUE(stageCaptions(k).empty()) << k;
        EXPECT_TRUE(shareTexts(k).empty()) << k;
    }
}

TEST(StageCaptions, EveryCaptionWrittenInBothLanguages) {
    for (int k = 0; k < kSongs; ++k)
        for (int stage = 0; stage < stagesOf(k); ++stage) {
            TextPair t = caption(k, stage);
            EXPECT_FALSE(t.jp.empty()) << k << "/" << stage;
            // Stage 42 of song 3 must stay blank in English. Its Japanese text is still required,
            // and writing an English one makes this test fail.
            if (k == 3 && stage == 42) {
                EXPECT_TRUE(t.en.empty()) << "the one stage whose English caption is blank";
            } else {
                EXPECT_FALSE(t.en.empty()) << k << "/" << stage;
            }
            // The filler search is case-sensitive and looks for three ASCII question marks, so a
            // full-width "？" in a Japanese caption does not trip it.
            for (std::string_view text : {t.jp, t.en})
                for (std::string_view filler : {"TODO", "TBD", "placeholder", "Lorem", "???"})
                    EXPECT_FALSE(contains(text, filler)) << k << "/" << stage << ": " << text;
        }
}

// The captions the game quotes, each at its own stage: a table that slipped by one entry fails here.
TEST(StageCaptions, QuotedCaptionsStandOnTheirStages) {
    struct Quoted {
        int song, stage;
        std::string_view jp, en;
    };
    // clang-format off
    const Quoted quoted[] = {
        {0, 0, "頂点に来たときにリズムよくキーを押そう", "Press the key\nwhen the dot reaches the corner."},
        {0, 1, "最初の２小節は練習なので得点はありません", "The first two measures are practice sessions.\nNo scoring involved."},
        {0, 4, "図形が２個になりました。両方押しましょう。", "Now there are two figures.\nLet's press both."},
        {0, 5, "HPがなくなったらゲームオーバー", "Game over when you have no HP left."},
        {0, 7, "キーが合わないならキーコンフィグへGO", "You can change the key in the config."},
        {0, 8, "セーブ機能があるのでGAMEOVERでも途中からやり直せます", "Progress is saved automatically."},
        {0, 9, "割り切れる数だとちょっと簡単ですね", "It's a little easier with divisible numbers."},
        {0, 13, "実はキーコンフィグから図形の順番を変えられます", "You can change the order of the shapes\nin the config."},
        {0, 26, "イージーモードはここでクリアです。\nノーマルモードでお会いしましょう！", "Easy mode ends here.\nLet's try normal mode!"},
        {1, 0, "頂点に来たときにリズムよくキーを押そう", "Press the key when the dot reaches the corner."},
        {1, 7, "キーが合わないならキーコンフィグへGO", "You can change the key in the config."},
        {1, 9, "１からやり直したい人は「設定」からセーブ消去！", "To start from the beginning, go to Settings."},
        {1, 10, "割り切れる数だとちょっと簡単ですね", "It's a little easier with divisible numbers."},
        {1, 18, "３本指からはマニア向けです。\n詰まったら別のステージも試してみましょう。", "It is for maniacs from 3 fingers.\nIf you get stuck, go to next stage."},
        {1, 19, "約分すると1:2:3ですね", "That's 1:2:3."},
        {1, 21, "このゲームは基本的にクリアがありません\n永遠に続きます", "This is essentially an endless game.\nIt goes on forever."},
        {2, 0, "ハードモードへようこそ", "Welcome to Hard Mode."},
        {2, 2, "ここでは判定が2分の1になります。\n嘘だろ", "Judgement time is reduced by one-half.\nAre you serious?"},
        {2, 44, "実は倍数は似た色になるようになってます\n今更そんな豆知識を…", "The multiples are supposed to be similar colors.\nOh, what fascinating trivia!"},
        {3, 0, "エクストラハードモードへようこそ\nえ、これ最初？", "Welcome to Extra Hard Mode.\nWhat, is this the first one?"},
        {3, 42, "エラー！この文章に到達する人間がいるはずが…\nえ、本当に？", ""},
        {4, 0, "頂点に来たときにリズムよく図形を…\nおっと、チュートリアルは不要ですかね？", "Press the key when the dot reaches...\nOops, you don't need a tutorial, do you?"},
        {4, 5, "あなたのHPは100です。\nちなみにワンミスのダメージは10000です。", "Your HP is 100.\nBy the way, the damage is 10000."},
        {4, 19, "約分すると1:2:3ですね", "That's 1:2:3."},
        {5, 0, "休符モードへようこそ\n禁止マークのときは押しちゃいけません", "Welcome to Rest Mode\nDo not press when marked forbidden!"},
        {5, 27, "イージーモードはここでクリアです。\nノーマルモードでお会いしましょう", "Easy mode ends here.\nLet's try normal mode!"},
        {6, 60, "おつかれさまでした", "Thank you for your hard work."},
        {7, 0, "図形が半回転すると…なんと裏拍になりました！", "When the figure was half-turned, it became a offbeat."},
        {8, 0, "図形が半回転すると…なんと裏拍になりました！", "When the figure was half-turned, it became a offbeat."},
        {7, 3, "オモテがあればウラもあります", "If there is a front beat, there is also a back beat."},
        {8, 3, "オモテがあればウラもあります", "If there is a front beat, there is also a back beat."},
        {8, 53, "これで最後です", "This is the last one."},
        {9, 0, "図形が見えなくなるモードです\n音もあなたが押さないと鳴りません", "In this mode, you cannot see figures.\nA sound will play when you press the button."},
        {10, 0, "図形が見えなくなるモードです\n音もあなたが押さないと鳴りません", "In this mode, you cannot see figures.\nA sound will play when you press the button."},
        {9, 19, "開発初期段階では円もありませんでしたが\nあまりにも難しすぎたので付け足しました", "In the early stages of development, there was no circle, \nbut we added it because it was too difficult."},
        {9, 27, "練習２小節は少なすぎる…", "Too little time for practice."},
        {10, 2, "判定も厳しくなります", "Judgment becomes more severe"},
        {10, 60, "Gyreluneというゲームの着想元は\nQorvanDrummeltという音楽家によるポリリズム演奏です", "The inspiration for gyrelune came from\na polyrhythmic performance by a musician named Qorvan Drummelt."},
        {10, 75, "ここまで来てくれてありがとう\nそしておめでとうございます", "Thanks for playing.\nAnd congratulations!"},
        {11, 0, "Qorvan・Drummeltは片手でこれができます。", "Qorvan Drummelt can do this."},
    };
    // clang-format on
    for (const Quoted& q : quoted) {
        // A stage past the end leaves the whole test here, so the rows after it are not checked.
        // The text comparisons below do not stop the loop, and several wrong rows show up in one
        // run.
        ASSERT_LT(q.stage, stagesOf(q.song));
        TextPair t = caption(q.song, q.stage);
        EXPECT_EQ(t.jp, q.jp) << q.song << "/" << q.stage;
        EXPECT_EQ(t.en, q.en) << q.song << "/" << q.stage;
    }
}

TEST(StageCaptions, OffbeatSongsShareStagesZeroToTwentyNine) {
    // Stage 30 is read below, so both songs need at least 31 stages. Song 7 has exactly that many.
    ASSERT_GE(stagesOf(7), 31);
    ASSERT_GE(stagesOf(8), 31);
    for (int stage = 0; stage < 30; ++stage) EXPECT_TRUE(caption(7, stage) == caption(8, stage)) << stage;
    // Stage 30 is where the two songs part. It must differ in both languages, which fixes the
    // shared run at exactly 30 stages, 0 to 29.
    EXPECT_NE(caption(7, 30).jp, caption(8, 30).jp);
    EXPECT_NE(caption(7, 30).en, caption(8, 30).en);
}

// Of the 25 stages the two rest songs have in common (found by their shapes), 20 keep song 5's
// caption in song 6.
TEST(StageCaptions, RestSongsShareTwentyOfTheirCommonStages) {
    // Holds each pair of stages with equal shapes, found by comparing every stage of song 5 with
    // every stage of song 6. A stage that matched two others would add two pairs.
    std::set<Pos> common;
    for (int a = 0; a < stagesOf(5); ++a)
        for (int b = 0; b < stagesOf(6); ++b)
            if (sameShapes(song(5).rhythm[a], song(6).rhythm[b])) common.insert({a, b});
    // Equal sizes here, together with the membership check on each row below, mean that the table
    // and the pairs found are the same set. A new common stage fails here until it gets a row.
    EXPECT_EQ(common.size(), std::size(kShared56));
    int same = 0;
    for (const Shared56& s : kShared56) {
        EXPECT_TRUE(common.count({s.five, s.six})) << "not the same shapes: " << s.five << " / " << s.six;
        // Needs both languages to agree. A false row must therefore differ in at least one of
        // them, and a caption made equal later fails until its row is changed.
        bool equal = caption(5, s.five) == caption(6, s.six);
        EXPECT_EQ(equal, s.same) << "song 5 stage " << s.five << " / song 6 stage " << s.six;
        same += equal;
    }
    EXPECT_EQ(same, 20);
}

TEST(StageCaptions, SongFourHasItsOwnCaptionsButStageNineteen) {
    // The loop uses one stage number for both songs, so their lengths must match first. Both have
    // 44 stages.
    ASSERT_EQ(stagesOf(1), stagesOf(4));
    for (int stage = 0; stage < stagesOf(4); ++stage) {
        if (stage == 19) {
            EXPECT_TRUE(caption(1, 19) == caption(4, 19));
        } else {
            // The languages are checked separately, so a caption that agrees with song 1 in just
            // one of them fails as well.
            EXPECT_NE(caption(1, stage).jp, caption(4, stage).jp) << stage;
            EXPECT_NE(caption(1, stage).en, caption(4, stage).en) << stage;
        }
    }
}

// Apart from the shared stages above and the captions the game itself repeats, no two stages say
// the same thing in either language.
TEST(StageCaptions, NoCaptionRepeatsUnlessShared) {
    // Each pair is written with the earlier stage first, because the lookup below builds its pairs
    // in catalogue order. An entry written the other way round would never be found.
    std::set<std::pair<Pos, Pos>> allowed = {
        {{0, 0}, {1, 0}},   {{0, 7}, {1, 7}},  {{0, 9}, {1, 10}},
        {{1, 19}, {4, 19}}, {{9, 0}, {10, 0}}, {{0, 26}, {5, 27}},
    };
    for (int stage = 0; stage < 30; ++stage) allowed.insert({{7, stage}, {8, stage}});
    for (const Shared56& s : kShared56)
        if (s.same) allowed.insert({{5, s.five}, {6, s.six}});

    // Each language is searched by itself, as some allowed pairs agree in one only: stage 0 of
    // songs 0 and 1 in Japanese, the end of easy mode in songs 0 and 5 in English.
    for (bool english : {false, true}) {
        // Maps each text to the stages that show it, in ascending order of song and stage. The
        // keys are views, so the characters behind them must outlive the loop's local t.
        std::map<std::string_view, std::vector<Pos>> where;
        for (int k = 0; k < kSongs; ++k)
            for (int stage = 0; stage < stagesOf(k); ++stage) {
                TextPair t = caption(k, stage);
                std::string_view text = english ? t.en : t.jp;
                // A blank text says nothing and so cannot count as a repeat.
                if (!text.empty()) where[text].push_back({k, stage});
            }
        // Checks each pair of stages under one text, so a caption on three stages needs three
        // allowed pairs. The list permits repeats without demanding them: an allowed pair that
        // differs passes here.
        for (const auto& [text, at] : where)
            for (std::size_t i = 0; i < at.size(); ++i)
                for (std::size_t j = i + 1; j < at.size(); ++j)
                    EXPECT_TRUE(allowed.count({at[i], at[j]}))
                        << (english ? "en" : "jp") << " repeated on " << at[i].first << "/" << at[i].second
                        << " and " << at[j].first << "/" << at[j].second << ": " << text;
    }
}

// A stage's shapes as its caption writes them: the notation without the rest lists ("3:5(2,3)" -> "3:5").
std::string withoutRests(std::string_view notation) {
    std::string out;
    bool inRests = false;
    for (char c : notation) {
        // The opening bracket is tested before the append and the closing one after it, so neither
        // reaches the output. In "3:5(2,3)" copying stops at "(", and text after ")" would be
        // copied again.
        if (c == '(') inRests = true;
        if (!inRests) out += c;
        if (c == ')') inRests = false;
    }
    return out;
}

// The ratio a caption opens with ("3:4:6" of "3:4:6 with ..."), or "" when it opens otherwise.
std::string_view leadingRatio(std::string_view text) {
    std::size_t n = 0;
    int colons = 0;
    while (n < text.size()) {
        char c = text[n];
        // Accepts digits, the letter b and colons, but no colon as the first character. A caption
        // such as "約分すると1:2:3ですね" stops at once and gives "".
        if ((c >= '0' && c <= '9') || c == 'b' || (c == ':' && n > 0)) {
            colons += c == ':';
            ++n;
        } else {
            break;
        }
    }
    // Drops a colon that is punctuation. "2:3:5: the" scans to "2:3:5:" with three colons and is
    // cut to "2:3:5" with two, while "5: ..." is left with none.
    while (n > 0 && text[n - 1] == ':') {  // "2:3:5: the first three primes"
        --n;
        --colons;
    }
    // A number without a colon is not a ratio, so a caption that merely starts with a count gives
    // "". The result is a view into the caller's text.
    return colons > 0 ? text.substr(0, n) : std::string_view{};
}

// Fingers a caption speaks of ("３本指", "Four fingers", "four-finger"), 0 when it names none.
int fingersNamed(const TextPair& t) {
    int named = 0;
    // Looks at the character before each "本指". When the Japanese names several counts, the last
    // one stays.
    for (std::size_t p = t.jp.find("本指"); p != std::string_view::npos; p = t.jp.find("本指", p + 1)) {
        // A full-width digit is three bytes in UTF-8: EF BC and then 90 plus the digit. For "３"
        // the last byte is 0x93, and 0x93 - 0x90 gives 3.
        if (p >= 3 && t.jp.substr(p - 3, 2) == "\xEF\xBC")
            named = static_cast<unsigned char>(t.jp[p - 1]) - 0x90;
        else if (p >= 1 && t.jp[p - 1] >= '0' && t.jp[p - 1] <= '9')
            named = t.jp[p - 1] - '0';
    }
    std::string en = lower(t.en);
    const std::pair<std::string_view, int> words[] = {
        {"two", 2}, {"three", 3}, {"four", 4}, {"five", 5}, {"3", 3}};
    // Tries each number word with a space and with a hyphen before "finger". A count already found
    // in Japanese is kept, so the English one matters only when the Japanese names none.
    for (auto [word, count] : words)
        for (char sep : {' ', '-'})
            if (contains(en, std::string(word) + sep + "finger")) named = named ? named : count;
    return named;
}

// A caption that opens with a ratio or counts fingers stands on a stage with exactly those shapes.
TEST(StageCaptions, CaptionsTalkAboutTheirOwnStage) {
    int opening = 0, fingers = 0;
    for (int k = 0; k < kSongs; ++k) {
        std::span<const std::string_view> stages = catalogue::fixedStages(k);
        // The notation and the captions are read with the same stage number below, so the two
        // lists must be equally long.
        ASSERT_EQ(static_cast<int>(stages.size()), stagesOf(k)) << "song " << k;
        for (std::size_t stage = 0; stage < stages.size(); ++stage) {
            TextPair t = caption(k, static_cast<int>(stage));
            std::string shapes = withoutRests(stages[stage]);
            for (std::string_view text : {t.jp, t.en}) {
                std::string_view lead = leadingRatio(text);
                if (lead.empty()) continue;
                ++opening;
                // The match must be exact, including the b marks: a caption opening with "3:4:6"
                // fails on a stage written "3:4b:6".
                EXPECT_EQ(lead, shapes) << k << "/" << stage << ": " << text;
            }
            if (int named = fingersNamed(t)) {
                ++fingers;
                // Shapes are separated by colons, so there is one more shape than colons: "3:4b:6"
                // has two colons and three shapes.
                int shapeCount = 1 + static_cast<int>(std::count(shapes.begin(), shapes.end(), ':'));
                EXPECT_EQ(named, shapeCount) << k << "/" << stage << ": " << t.en;
            }
        }
    }
    // Guards against a test that checks nothing. If the helpers stopped recognising ratios or
    // fingers, the loop would pass without a single comparison.
    EXPECT_GT(opening, 0);
    EXPECT_GT(fingers, 0);
}

// Twenty-four captions name the musician, with his name spelt the game's way in each language.
TEST(StageCaptions, TwentyFourCaptionsNameTheMusician) {
    int naming = 0;
    for (int k = 0; k < kSongs; ++k)
        for (int stage = 0; stage < stagesOf(k); ++stage) {
            TextPair t = caption(k, stage);
            // Searches for the first part of the name alone, so a caption that misspells the rest
            // is still counted and then fails the spelling checks.
            bool jp = contains(t.jp, "Qorvan");
            bool en = contains(t.en, "Qorvan");
            if (!jp && !en) continue;
            ++naming;
            EXPECT_TRUE(jp && en) << k << "/" << stage << ": named in one language only";
            // Japanese captions may write the name in one piece or with a middle dot, as stage 60
            // of song 10 and the stage of song 11 do. English needs the space.
            EXPECT_TRUE(contains(t.jp, "QorvanDrummelt") || contains(t.jp, "Qorvan・Drummelt"))
                << k << "/" << stage;
            EXPECT_TRUE(contains(t.en, "Qorvan Drummelt")) << k << "/" << stage;
        }
    EXPECT_EQ(naming, 24);
}

// A caption is one or two lines that fit the caption box: 56 columns of Japanese (a full-width
// character takes two) and 64 Latin characters.
TEST(StageCaptions, CaptionsFitOnScreen) {
    for (int k = 0; k < kSongs; ++k)
        for (int stage = 0; stage < stagesOf(k); ++stage) {
            TextPair t = caption(k, stage);
            EXPECT_LE(lines(t.jp).size(), 2u) << k << "/" << stage;
            EXPECT_LE(lines(t.en).size(), 2u) << k << "/" << stage;
            // Japanese lines are measured in columns, not bytes. The second line of stage 60 in
            // song 10 has 14 Latin and 18 wide characters: 14 + 36 = 50 columns.
            for (std::string_view l : lines(t.jp))
                EXPECT_LE(columns(l), 56) << k << "/" << stage << ": " << l;
            for (std::string_view l : lines(t.en)) EXPECT_LE(l.size(), 64u) << k << "/" << stage << ": " << l;
        }
}

// The random-stage rules' captions say true things about the rule they stand on: an ordinal names
// the first random stage the rule covers, offbeats are announced as new only where the rule before
// had none, and a rule that raises the shape count or the top of the vertex range says so.
TEST(RuleCaptions, DescribeTheirOwnRule) {
    // The position in this table is the zero-based number of the random stage, so "first" stands
    // for 0 and "fifth" for 4.
    const std::pair<std::string_view, std::string_view> ordinals[] = {
        {"１つ目", "first"},  {"２つ目", "second"}, {"３つ目", "third"},
        {"４つ目", "fourth"}, {"５つ目", "fifth"},
    };
    // Indexed directly by a rule's shape count, as is countWords. A middle rule that raises the
    // count above 5 needs longer tables first.
    const std::string_view fullWidth[] = {"０", "１", "２", "３", "４", "５"};
    const std::string_view countWords[] = {"zero", "one", "two", "three", "four", "five"};
    for (int k = 0; k < kSongs; ++k) {
        const std::vector<RhythmsRandomData>& rules = song(k).random;
        // Counts from 0 and grows by each rule's duration. With durations 1 and 2 the first three
        // rules start at 0, 1 and 3, so they may say first, second and fourth.
        int first = 0;  // first random stage the rule covers
        for (std::size_t r = 0; r < rules.size(); ++r) {
            const RhythmsRandomData& d = rules[r];
            SCOPED_TRACE("song " + std::to_string(k) + " rule " + std::to_string(r));
            std::string en = lower(d.説明_eng);
            for (std::size_t n = 0; n < std::size(ordinals); ++n) {
                bool jp = contains(d.説明, std::string(ordinals[n].first) + "のランダム");
                bool eng = contains(en, std::string(ordinals[n].second) + " random stage");
                // An ordinal in either language triggers the checks, and then both languages must
                // carry the same one.
                if (jp || eng) {
                    EXPECT_EQ(first, static_cast<int>(n)) << d.説明_eng;
                    EXPECT_TRUE(jp && eng) << "the ordinal in one language only";
                }
            }
            if (contains(d.説明, "裏拍も") || contains(en, "offbeats get mixed")) {
                EXPECT_TRUE(d.backbeat_flag);
                // Testing r > 0 first keeps rules[r - 1] from being read for the first rule, which
                // has no rule before it and so fails this check.
                EXPECT_TRUE(r > 0 && !rules[r - 1].backbeat_flag)
                    << "offbeats were there before: " << d.説明_eng;
            }
            // The first and last rule of every song and the rest rules speak in the game's own quoted words.
            bool ours = r > 0 && r + 1 < rules.size() && !d.rest_flag;
            // When the count goes from 3 to 4, the Japanese must say "４個" and the English must
            // contain "four" and "shapes".
            if (ours && d.個数 > rules[r - 1].個数) {
                EXPECT_TRUE(contains(d.説明, std::string(fullWidth[d.個数]) + "個")) << d.説明;
                EXPECT_TRUE(contains(en, countWords[d.個数]) && contains(en, "shapes")) << d.説明_eng;
            }
            // Here the Japanese number is searched in ASCII digits, unlike the full-width shape
            // count. A top raised from 7 to 9 needs "9" and "up to 9".
            if (ours && d.MAX > rules[r - 1].MAX) {
                EXPECT_TRUE(contains(d.説明, std::to_string(d.MAX))) << d.説明;
                EXPECT_TRUE(contains(en, "up to " + std::to_string(d.MAX))) << d.説明_eng;
            }
            // Added after the checks, so that first still names the start of the current rule
            // while they run.
            first += d.duration;
        }
    }
}

TEST(ShareTexts, SixEntriesPerSongAndThreeForTheEasyRestSong) {
    for (int k = 0; k < kSongs; ++k) {
        std::span<const TextPair> share = shareTexts(k);
        EXPECT_EQ(share.size(), k == 5 ? 3u : 6u) << "song " << k;
        // Both language lists must have the table's length before the loop below indexes them by
        // share entry.
        ASSERT_EQ(song(k).tweet_message.size(), share.size()) << "song " << k;
        ASSERT_EQ(song(k).tweet_message_eng.size(), share.size()) << "song " << k;
        for (std::size_t i = 0; i < share.size(); ++i) {
            std::string_view jp = song(k).tweet_message[i], en = song(k).tweet_message_eng[i];
            EXPECT_FALSE(jp.empty()) << k << "/" << i;
            EXPECT_FALSE(en.empty()) << k << "/" << i;
            EXPECT_FALSE(contains(jp, "\n")) << "one line: " << k << "/" << i;
            EXPECT_FALSE(contains(en, "\n")) << "one line: " << k << "/" << i;
        }
    }
}

TEST(ShareTexts, SongTenSharesSongThreesTexts) {
    // Compares the whole lists, so length, order and wording must all agree. A text changed for
    // one of the two songs has to change for the other.
    EXPECT_EQ(song(10).tweet_message, song(3).tweet_message);
    EXPECT_EQ(song(10).tweet_message_eng, song(3).tweet_message_eng);
}

TEST(ShareTexts, QuotedEntriesStandAtTheirIndexes) {
    struct Quoted {
        int song;
        // The entry numbers at which the same text stands. Song 0 shows one text at entries 0, 2,
        // 3, 4 and 5 and another at entry 1.
        std::vector<int> entries;
        std::string_view jp, en;
    };
    // clang-format off
    const Quoted quoted[] = {
        {0, {0, 2, 3, 4, 5}, "Gyrelune始めました", "I started playing Gyrelune."},
        {0, {1}, "なぜ？", "Why?"},
        {1, {0}, "あなたはGyreluneの極致に達している", "You are a polyrhythmic superhuman."},
        {1, {1}, "あなたはリズムを楽しんだ", "You enjoyed the rhythm."},
        {1, {5}, "あなたはGyreluneの超人", "You are a polyrhythmic superhero."},
        {2, {1}, "あなたはリズムを楽しんだ", "You enjoyed the rhythm."},
        {3, {1}, "あなたはリズムを楽しんだ", "You enjoyed the rhythm."},
        {9, {1}, "あなたはリズムを楽しんだ", "You enjoyed the rhythm."},
        {10, {1}, "あなたはリズムを楽しんだ", "You enjoyed the rhythm."},
        {4, {1}, "あなたはGyrelデスを覗いた", "You get a flavor of Gyreldeath."},
        {5, {0, 2}, "あなたは休符の大事さを学んだ", "You learned the importance of rests."},
        {5, {1}, "休符モード始めました", "You started rest mode."},
        {6, {1}, "あなたは休符を学んだ", "You enjoyed the rhythm."},
        {7, {0, 2, 3, 4, 5}, "あなたは裏拍ポリリズムの世界に入門した", "You have been initiated into the world of polyrhythmic offbeat."},
        {7, {1}, "あなたは裏拍を楽しんだ", "You enjoyed the offbeat."},
        {8, {1}, "あなたは裏拍を楽しんだ", "You enjoyed the offbeat."},
        {11, {0, 1, 2, 3, 4, 5}, "あなたは2:3:4:5:6のポリリズムを[percent]パーセントの精度で押しました", "You played the 2:3:4:5:6 polyrhythm with [percent] percent accuracy."},
    };
    // clang-format on
    for (const Quoted& q : quoted)
        for (int i : q.entries) {
            // Protects the unchecked indexing below. Song 5 has three entries, so an index of 3 in
            // its rows would stop the test here.
            ASSERT_LT(i, static_cast<int>(song(q.song).tweet_message.size()));
            EXPECT_EQ(song(q.song).tweet_message[static_cast<std::size_t>(i)], q.jp) << q.song << "/" << i;
            EXPECT_EQ(song(q.song).tweet_message_eng[static_cast<std::size_t>(i)], q.en)
                << q.song << "/" << i;
        }
    // Entry 2 of the songs with a second title names it.
    EXPECT_EQ(song(2).tweet_message_eng[2], "You started Gyreluneophobia.");
    EXPECT_EQ(song(3).tweet_message_eng[2], "You started Gyreluneosis.");
    EXPECT_EQ(song(9).tweet_message_eng[2], "You started Quillmere.");
}

// The endless songs grade the shape count with texts of their own: no two entries of one song agree.
TEST(ShareTexts, EndlessSongsGradeEachShapeCountDifferently) {
    // Songs 0, 7 and 11 repeat a text over several entries and song 5 has three, so they do not
    // belong here. Song 10 carries song 3's texts, which are already checked.
    for (int k : {1, 2, 3, 4, 6, 8, 9}) {
        std::set<std::string_view> jp, en;
        for (std::size_t i = 0; i < 6; ++i) {
            jp.insert(song(k).tweet_message.at(i));
            en.insert(song(k).tweet_message_eng.at(i));
        }
        // A set drops duplicates, so six inserted texts leave six members only when no two agree.
        // One repeated text gives five.
        EXPECT_EQ(jp.size(), 6u) << "song " << k;
        EXPECT_EQ(en.size(), 6u) << "song " << k;
    }
}

}  // namespace
