// The written captions and share texts: one caption per fixed stage of every song, the texts the
// game quotes at their stages, the captions that several songs share, and captions that fit on
// the screen.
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

#include "catalogue/CatalogueData.h"
#include "catalogue/Texts.h"

namespace {

// Used as the loop bound for songs 0 to 11 and as the first invalid number. The tests below read
// the text tables directly and build no SongCatalogue.
constexpr int kSongs = 12;
// Fixed stages per song, in catalogue order.
constexpr int kStageCount[kSongs] = {27, 44, 50, 43, 44, 28, 61, 31, 54, 39, 76, 1};

using Pos = std::pair<int, int>;  // (song, stage)

// Song 5's stages that song 6 plays too, as (song 5 stage, song 6 stage, same caption).
struct Shared56 {
    // Zero-based stage numbers in songs 5 and 6. They differ because each song also has stages the
    // other lacks: stage 2 of song 5 is stage 1 of song 6.
    int five, six;
    bool same;
};
// Written by hand and not compared with the stage shapes here. When a stage is inserted in either
// song, the numbers after it must be moved along.
constexpr Shared56 kShared56[] = {
    {0, 0, true},   {2, 1, true},   {3, 2, true},   {4, 3, true},    {5, 4, false},
    {7, 5, true},   {8, 6, true},   {9, 7, false},  {10, 8, true},   {11, 9, true},
    {12, 10, true}, {13, 11, true}, {14, 12, true}, {15, 13, false}, {17, 15, true},
    {18, 16, true}, {19, 17, true}, {20, 18, true}, {21, 19, true},  {22, 20, true},
    {23, 21, true}, {24, 22, true}, {25, 23, true}, {26, 24, false}, {27, 25, false},
};

// Needs both languages to agree. Entry 1 of the share texts of songs 1 and 6 has the same English
// but different Japanese, so those two pairs are not equal.
bool operator==(const TextPair& a, const TextPair& b) {
    return a.jp == b.jp && a.en == b.en;
}

// The index is used as given, so callers keep the stage below stageCaptions(song).size(), through
// their loop bound or an ASSERT before the call.
TextPair caption(int song, int stage) {
    return stageCaptions(song)[static_cast<std::size_t>(stage)];
}

// Display columns of one line: a Latin character takes one, anything else two.
int columns(std::string_view line) {
    // Steps from one UTF-8 first byte to the next and adds the width of each character. "2分" is
    // four bytes long and takes 1 + 2 = 3 columns.
    int cols = 0;
    for (std::size_t i = 0; i < line.size();) {
        // Read as unsigned, since a signed char would turn the bytes of Japanese text negative and
        // count them as Latin.
        unsigned char c = static_cast<unsigned char>(line[i]);
        // The byte length follows from the first byte alone, so the text must be valid UTF-8.
        // Starting inside a character would give a wrong width.
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        cols += c < 0x80 ? 1 : 2;
        i += static_cast<std::size_t>(len);
    }
    return cols;
}

// The views point into the text passed in, so it has to stay alive while the lines are used. An
// empty text still gives one line, and a newline at the end adds an empty one.
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        out.push_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) return out;
        // Continues just behind the newline, which therefore belongs to neither line and adds
        // nothing to the measured width.
        start = nl + 1;
    }
}

TEST(StageCaptions, OneCaptionPerFixedStage) {
    int total = 0;
    for (int song = 0; song < kSongs; ++song) {
        // Checked song by song, so a failure names the song whose table has grown or shrunk, which
        // the total alone could not do.
        EXPECT_EQ(static_cast<int>(stageCaptions(song).size()), kStageCount[song]) << "song " << song;
        total += static_cast<int>(stageCaptions(song).size());
    }
    EXPECT_EQ(total, 498);
}

TEST(StageCaptions, OutOfRangeSongHasNone) {
    // Takes the numbers just outside both ends, -1 and 12, and one far outside. Each must give
    // empty lists rather than another song's texts.
    for (int song : {-1, kSongs, 100}) {
        EXPECT_TRUE(stageCaptions(song).empty()) << song;
        EXPECT_TRUE(shareTexts(song).empty()) << song;
    }
}

TEST(StageCaptions, EveryCaptionPresentInBothLanguages) {
    for (int song = 0; song < kSongs; ++song) {
        for (int stage = 0; stage < static_cast<int>(stageCaptions(song).size()); ++stage) {
            TextPair t = caption(song, stage);
            EXPECT_FALSE(t.jp.empty()) << song << "/" << stage;
            // This blank is expected, not merely tolerated: an English text at stage 42 of song 3
            // fails the test. Its Japanese caption must be there like the others.
            if (song == 3 && stage == 42) {
                EXPECT_TRUE(t.en.empty()) << "the one stage whose English caption is blank";
            } else {
                EXPECT_FALSE(t.en.empty()) << song << "/" << stage;
            }
        }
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
        // Keeps caption() from indexing past the table. On failure the test ends here and the
        // remaining rows go unchecked.
        ASSERT_LT(q.stage, static_cast<int>(stageCaptions(q.song).size()));
        TextPair t = caption(q.song, q.stage);
        // Both languages are compared without stopping, so a row that slipped in one language
        // shows which one. Line breaks count as part of the text.
        EXPECT_EQ(t.jp, q.jp) << q.song << "/" << q.stage;
        EXPECT_EQ(t.en, q.en) << q.song << "/" << q.stage;
    }
}

TEST(StageCaptions, OffbeatSongsShareStagesZeroToTwentyNine) {
    // Makes sure that stage 30, the first one after the shared run, exists in both songs before it
    // is read.
    ASSERT_GE(stageCaptions(7).size(), 31u);
    ASSERT_GE(stageCaptions(8).size(), 31u);
    for (int stage = 0; stage < 30; ++stage) EXPECT_TRUE(caption(7, stage) == caption(8, stage)) << stage;
    // The songs must differ at stage 30 in each language. Extending the shared run means moving
    // this check and the 30 in the repeat test with it.
    EXPECT_NE(caption(7, 30).jp, caption(8, 30).jp);
    EXPECT_NE(caption(7, 30).en, caption(8, 30).en);
}

TEST(StageCaptions, RestSongsShareTwentyOfTheirCommonStages) {
    int same = 0;
    for (const Shared56& s : kShared56) {
        // Equality covers both languages, so a row marked false passes when just one of them
        // differs. The repeat test below is stricter and looks at each language alone.
        bool equal = caption(5, s.five) == caption(6, s.six);
        EXPECT_EQ(equal, s.same) << "song 5 stage " << s.five << " / song 6 stage " << s.six;
        // The bool adds 1 or 0. The final 20 matches the true rows of the table, so flipping one
        // flag there needs a new number here.
        same += equal;
    }
    EXPECT_EQ(same, 20);
}

TEST(StageCaptions, SongFourHasItsOwnCaptionsButStageNineteen) {
    // Lets one stage number address both songs. If the lengths differed, the loop over song 4
    // could read past the captions of song 1.
    ASSERT_EQ(stageCaptions(1).size(), stageCaptions(4).size());
    for (int stage = 0; stage < static_cast<int>(stageCaptions(4).size()); ++stage) {
        // At stage 19 both songs explain the same reduced ratio, 1:2:3, and must do so in the same
        // words. Elsewhere neither language may match.
        if (stage == 19) {
            EXPECT_TRUE(caption(1, 19) == caption(4, 19));
        } else {
            EXPECT_NE(caption(1, stage).jp, caption(4, stage).jp) << stage;
            EXPECT_NE(caption(1, stage).en, caption(4, stage).en) << stage;
        }
    }
}

// Apart from the shared stages above and the captions the game itself repeats, no two stages say
// the same thing in either language.
TEST(StageCaptions, NoCaptionRepeatsUnlessShared) {
    // The earlier stage comes first in each pair, the order in which the search below produces
    // them. A pair entered in reverse would not excuse its repeat.
    std::set<std::pair<Pos, Pos>> allowed = {
        {{0, 0}, {1, 0}},   {{0, 7}, {1, 7}},  {{0, 9}, {1, 10}},
        {{1, 19}, {4, 19}}, {{9, 0}, {10, 0}}, {{0, 26}, {5, 27}},
    };
    // Adds the 30 shared offbeat stages, and the loop after it adds the rest-song rows marked
    // true. Rows marked false stay out, so their captions may not match in either language.
    for (int stage = 0; stage < 30; ++stage) allowed.insert({{7, stage}, {8, stage}});
    for (const Shared56& s : kShared56)
        if (s.same) allowed.insert({{5, s.five}, {6, s.six}});

    // Two passes, one per language, because a repeat may exist in one only: the end of easy mode
    // reads the same in English for songs 0 and 5, but not in Japanese.
    for (bool english : {false, true}) {
        // Groups the stages by text. Songs and stages are visited in ascending order, so each list
        // is sorted as the allowed pairs need it.
        std::map<std::string_view, std::vector<Pos>> where;
        for (int song = 0; song < kSongs; ++song)
            for (int stage = 0; stage < static_cast<int>(stageCaptions(song).size()); ++stage) {
                TextPair t = caption(song, stage);
                std::string_view text = english ? t.en : t.jp;
                // The blank English caption is left out, since an empty text is not a repeated
                // message.
                if (!text.empty()) where[text].push_back({song, stage});
            }
        // A text found on one stage yields no pair and passes. One found on n stages is checked
        // for each of its n(n - 1)/2 pairs, so three stages need three entries.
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
        // Raised before the append, so "(" itself is skipped. The flag falls only after the append
        // below, which skips ")" too. A b mark outside the brackets is kept.
        if (c == '(') inRests = true;
        if (!inRests) out += c;
        if (c == ')') inRests = false;
    }
    return out;
}

// The ratio a caption opens with ("3:4b:6" of "3:4b:6. A 3:4:6 ..."), or "" when it opens otherwise.
std::string_view leadingRatio(std::string_view text) {
    std::size_t n = 0;
    int colons = 0;
    while (n < text.size()) {
        char c = text[n];
        // Stops at the first character that is no digit, b or inner colon. "3:4b:6. A" ends at the
        // full stop and gives "3:4b:6".
        if ((c >= '0' && c <= '9') || c == 'b' || (c == ':' && n > 0)) {
            colons += c == ':';
            ++n;
        } else {
            break;
        }
    }
    // Takes back colons that end the ratio as punctuation and lowers the count with them, so "7:
    // ..." ends with no colon and is not treated as a ratio.
    while (n > 0 && text[n - 1] == ':') {  // "2:3:5: the first three primes"
        --n;
        --colons;
    }
    return colons > 0 ? text.substr(0, n) : std::string_view{};
}

// Fingers a caption speaks of ("３本指", "Four fingers", "four-finger"), 0 when it names none.
int fingersNamed(const TextPair& t) {
    int named = 0;
    // Positions are byte offsets. Each "本指" is examined in turn, and a later count replaces an
    // earlier one.
    for (std::size_t p = t.jp.find("本指"); p != std::string_view::npos; p = t.jp.find("本指", p + 1)) {
        // Reads a full-width digit from its three UTF-8 bytes: the first two are EF BC, and the
        // third minus 0x90 is the value, so 0x94 gives 4. The branch after it handles ASCII
        // digits.
        if (p >= 3 && t.jp.substr(p - 3, 2) == "\xEF\xBC")
            named = static_cast<unsigned char>(t.jp[p - 1]) - 0x90;
        else if (p >= 1 && t.jp[p - 1] >= '0' && t.jp[p - 1] <= '9')
            named = t.jp[p - 1] - '0';
    }
    // Works on a lower-case copy, so a caption may start with "Four fingers" and still match "four
    // finger". The search stops before the plural s.
    std::string en(t.en);
    std::transform(en.begin(), en.end(), en.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::pair<std::string_view, int> words[] = {
        {"two", 2}, {"three", 3}, {"four", 4}, {"five", 5}, {"3", 3}};
    // English fills in the count only if none was found yet. For "３本指" with "3 fingers" both give
    // 3, and the Japanese one is used.
    for (auto [word, count] : words)
        for (char sep : {' ', '-'})
            if (en.find(std::string(word) + sep + "finger") != std::string::npos)
                named = named ? named : count;
    return named;
}

// A caption that opens with a ratio or counts fingers stands on a stage with exactly those shapes.
TEST(StageCaptions, CaptionsTalkAboutTheirOwnStage) {
    int opening = 0, fingers = 0;
    for (int song = 0; song < kSongs; ++song) {
        std::span<const std::string_view> stages = catalogue::fixedStages(song);
        // Stage numbers index both lists below, so a notation without a caption, or the reverse,
        // ends the test here.
        ASSERT_EQ(stages.size(), stageCaptions(song).size()) << "song " << song;
        for (std::size_t stage = 0; stage < stages.size(); ++stage) {
            TextPair t = stageCaptions(song)[stage];
            std::string shapes = withoutRests(stages[stage]);
            for (std::string_view text : {t.jp, t.en}) {
                std::string_view lead = leadingRatio(text);
                if (lead.empty()) continue;
                // Counts texts rather than stages: a caption that opens with the ratio in both
                // languages adds two.
                ++opening;
                // The caption must give the full ratio in the order and with the b marks of the
                // notation. Rest lists are removed first, as captions leave them out.
                EXPECT_EQ(lead, shapes) << song << "/" << stage << ": " << text;
            }
            if (int named = fingersNamed(t)) {
                ++fingers;
                // One more than the number of colons: a single shape has none and counts as 1, and
                // "2:3:5" counts as 3.
                int shapeCount = 1 + static_cast<int>(std::count(shapes.begin(), shapes.end(), ':'));
                EXPECT_EQ(named, shapeCount) << song << "/" << stage << ": " << t.en;
            }
        }
    }
    // Both counters must have moved. Otherwise the test would pass on captions in which the
    // helpers had found nothing to compare.
    EXPECT_GT(opening, 0);
    EXPECT_GT(fingers, 0);
}

// Twenty-four captions name the musician, with his name spelt the game's way in each language.
TEST(StageCaptions, TwentyFourCaptionsNameTheMusician) {
    int naming = 0;
    for (int song = 0; song < kSongs; ++song)
        for (int stage = 0; stage < static_cast<int>(stageCaptions(song).size()); ++stage) {
            TextPair t = caption(song, stage);
            bool jp = t.jp.find("Qorvan") != std::string_view::npos;
            bool en = t.en.find("Qorvan") != std::string_view::npos;
            if (!jp && !en) continue;
            // Counted before the spelling is checked, so a misspelt name changes the spelling
            // result but not the total of 24.
            ++naming;
            EXPECT_TRUE(jp && en) << song << "/" << stage << ": named in one language only";
            EXPECT_TRUE(t.jp.find("QorvanDrummelt") != std::string_view::npos ||
                        t.jp.find("Qorvan・Drummelt") != std::string_view::npos)
                << song << "/" << stage;
            // English has one accepted spelling, with a space, while Japanese may join the two
            // parts or put a middle dot between them.
            EXPECT_NE(t.en.find("Qorvan Drummelt"), std::string_view::npos) << song << "/" << stage;
        }
    EXPECT_EQ(naming, 24);
}

// A caption is one or two lines that fit the caption box: 56 columns of Japanese (a full-width
// character takes two) and 64 Latin characters.
TEST(StageCaptions, CaptionsFitOnScreen) {
    for (int song = 0; song < kSongs; ++song)
        for (int stage = 0; stage < static_cast<int>(stageCaptions(song).size()); ++stage) {
            TextPair t = caption(song, stage);
            // A trailing newline counts as a further, empty line, so two lines of text followed by
            // a newline fail. The blank English caption counts as one line and passes.
            EXPECT_LE(lines(t.jp).size(), 2u) << song << "/" << stage;
            EXPECT_LE(lines(t.en).size(), 2u) << song << "/" << stage;
            for (std::string_view l : lines(t.jp))
                EXPECT_LE(columns(l), 56) << song << "/" << stage << ": " << l;
            // English is measured in bytes, which equals characters for plain Latin text. The
            // longest quoted line, the second of stage 60 in song 10, has 63.
            for (std::string_view l : lines(t.en))
                EXPECT_LE(l.size(), 64u) << song << "/" << stage << ": " << l;
        }
}

TEST(ShareTexts, SixEntriesPerSongAndThreeForTheEasyRestSong) {
    for (int song = 0; song < kSongs; ++song) {
        std::span<const TextPair> share = shareTexts(song);
        // Song 5 has half as many entries as the others, so code that indexes share texts must not
        // assume six for it.
        EXPECT_EQ(share.size(), song == 5 ? 3u : 6u) << "song " << song;
        for (std::size_t i = 0; i < share.size(); ++i) {
            EXPECT_FALSE(share[i].jp.empty()) << song << "/" << i;
            EXPECT_FALSE(share[i].en.empty()) << song << "/" << i;
            EXPECT_EQ(share[i].jp.find('\n'), std::string_view::npos) << "one line: " << song << "/" << i;
            EXPECT_EQ(share[i].en.find('\n'), std::string_view::npos) << "one line: " << song << "/" << i;
        }
    }
}

TEST(ShareTexts, SongTenSharesSongThreesTexts) {
    // The loop reads both lists with one index, so their lengths are settled first. After that
    // each entry must match in both languages.
    ASSERT_EQ(shareTexts(10).size(), shareTexts(3).size());
    for (std::size_t i = 0; i < shareTexts(3).size(); ++i)
        EXPECT_TRUE(shareTexts(10)[i] == shareTexts(3)[i]) << i;
}

TEST(ShareTexts, QuotedEntriesStandAtTheirIndexes) {
    struct Quoted {
        int song;
        // Lists where the text stands, so one row covers several entries. The three entries of
        // song 5 take two rows: 0 and 2 share a text, 1 has its own.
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
            // Guards the indexing in the next two checks. A failure ends the whole test, including
            // the title checks after the loop.
            ASSERT_LT(i, static_cast<int>(shareTexts(q.song).size()));
            EXPECT_EQ(shareTexts(q.song)[static_cast<std::size_t>(i)].jp, q.jp) << q.song << "/" << i;
            EXPECT_EQ(shareTexts(q.song)[static_cast<std::size_t>(i)].en, q.en) << q.song << "/" << i;
        }
    // Entry 2 of the songs with a second title names it.
    EXPECT_EQ(shareTexts(2)[2].en, "You started Gyreluneophobia.");
    // These reads have no size check of their own and count on the songs having at least three
    // entries, which the size test above expects.
    EXPECT_EQ(shareTexts(3)[2].en, "You started Gyreluneosis.");
    EXPECT_EQ(shareTexts(9)[2].en, "You started Quillmere.");
}

// The endless songs grade the shape count with texts of their own: no two entries of one song agree.
TEST(ShareTexts, EndlessSongsGradeEachShapeCountDifferently) {
    // Songs that reuse a text across entries are absent, as is song 5 with its three entries. Song
    // 10 repeats song 3's list and needs no pass of its own.
    for (int song : {1, 2, 3, 4, 6, 8, 9}) {
        std::set<std::string_view> jp, en;
        // Six is written out instead of the list size, so each song named above must have at least
        // six entries before it is added.
        for (std::size_t i = 0; i < 6; ++i) {
            jp.insert(shareTexts(song)[i].jp);
            en.insert(shareTexts(song)[i].en);
        }
        // Duplicates collapse in the set, so fewer than six members means two entries of this song
        // agree in that language.
        EXPECT_EQ(jp.size(), 6u) << "song " << song;
        EXPECT_EQ(en.size(), 6u) << "song " << song;
    }
}

}  // namespace
