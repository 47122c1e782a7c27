// The twelve songs in catalogue order. The order is part of the save file: "SongDateNum" is an
// index into it, and training mode plays with song 0.
#include "catalogue/CatalogueData.h"

namespace catalogue {
namespace {

// clang-format off

// Descriptions on the song card, Japanese and English.
constexpr TextPair kDescriptions[kSongCount] = {
    // 0
    {"Gyreluneのイージーモードです。ポリリズムの世界にようこそ！",
     "This is the easy mode of gyrelune. Welcome to the world of polyrhythms!"},
    // 1
    {"次第に難しくなっていくポリリズム…あなたはどこまで到達できるでしょうか？このゲームの基本モードです。友達とスコアを競うならこれ！",
     "The polyrhythms get harder and harder... How far can you go? This is the basic mode of the game. If you wanna compete with your friends, this is the one."},
    // 2
    {"Gyreluneのハードモードです。判定が厳しくなり、曲の速度が上がります。なぜこんなことを…？",
     "This is the HARD mode of gyrelune. Judgment becomes more severe and the BPM increases. Why on earth?"},
    // 3
    {"Gyreluneの超高難易度モードです。ムリなものはムリ。",
     "This is the EXTRA HARD mode of gyrelune. It's sick."},
    // 4
    {"NORMALと同じ難易度です。1回失敗したらゲームオーバーなこと以外は…",
     "It's the same difficulty as NORMAL, except that if you fail once, it's game over..."},
    // 5
    {"休符モードの簡単バージョンです。押しちゃ駄目な頂点があります。",
     "This is a easy version of rest mode.There is a corner that should not be pushed on a figure."},
    // 6
    {"図形に押しちゃ駄目な頂点があります。音楽的に言うと…休符！押す場所が少ないってことは簡単になるってこと？",
     "There is a corner that should not be pushed on a figure. In music, it is a rest! Fewer places to press means easier?"},
    // 7
    {"裏拍モードのイージーモードです。イージーであろうがポリリズムの裏拍を叩いている時点で何かの上級者な気がします。",
     "This is the easy mode of offbeat mode. Even if it's easy, playing the polyrhythmic offbeat makes you look like some kind of advanced player."},
    // 8
    {"裏拍が混ざります。僕は今やりすぎてませんか？",
     "The offbeat is mixed. Am I crossing the line?"},
    // 9
    {"図形が見えなくなります。あなたが真にポリリズムを理解しているならば、何も見なくても3:5を叩けるはずです。QorvanDrummeltのように。",
     "Figures are invisible. If you truly understand polyrhythms, you should be able to hit 3:5 without seeing anything. Like Qorvan Drummelt."},
    // 10
    {"図形が見えなくなります。判定が厳しくなります。拍子が限界突破します。Gyreluneの究極目標へようこそ。",
     "Figures are invisible. If you truly understand polyrhythms, you should be able to hit 3:5 without seeing anything. Like Qorvan Drummelt."},
    // 11
    {"QorvanDrummeltは片手で5つのリズムを刻んだ伝説を残しています。では、あなたは？　注：両手を使うことは禁止されていません。",
     "Qorvan Drummelt is legendary for his one-handed 5-way polyrhythms. So, what about you?　*There is no prohibition against using both hands."},
};

// Thumbnails: vertex count, size, colour (nullopt: the palette colour), angle, width.
constexpr std::nullopt_t palette = std::nullopt;
// The main songs: nested 8-, 6-, 4- and 3-gons.
constexpr ThumbSpec kThumb0[] = {{3, 1.0f, Rgba8{100, 255, 100, 255}, 0, 0.05f}, {2, 0.9f, Rgba8{125, 75, 0, 255}, 0, 0.05f}};
// The sizes drop by 0.18 per ring (1.0, 0.82, 0.64, 0.46), which is what makes the four polygons
// nest. Three rings take their colour from the palette; the 4-gon carries a fixed one, so a change
// of palette leaves that ring as it is.
constexpr ThumbSpec kThumb1[] = {{8, 1.0f, palette, 0, 0.05f}, {6, 0.82f, palette, 0, 0.05f},
                                 {4, 0.64f, Rgba8{150, 230, 230, 255}, 0, 0.05f}, {3, 0.46f, palette, 0, 0.05f}};
// Same counts, sizes and angles as kThumb1, so only colour tells the two cards apart. Two colours
// alternate from the outside in: 8- and 4-gon share one, 6- and 3-gon the other. No entry is
// nullopt, so the palette has no part in it.
constexpr ThumbSpec kThumb2[] = {{8, 1.0f, Rgba8{150, 230, 230, 255}, 0, 0.05f}, {6, 0.82f, Rgba8{255, 198, 198, 255}, 0, 0.05f},
                                 {4, 0.64f, Rgba8{150, 230, 230, 255}, 0, 0.05f}, {3, 0.46f, Rgba8{255, 198, 198, 255}, 0, 0.05f}};
// The alternation of kThumb2 with a pink and a violet. A new ring would have to continue the
// pattern by position, because the colours are written out per entry and not worked out from the
// vertex count.
constexpr ThumbSpec kThumb3[] = {{8, 1.0f, Rgba8{255, 132, 255, 255}, 0, 0.05f}, {6, 0.82f, Rgba8{128, 78, 255, 255}, 0, 0.05f},
                                 {4, 0.64f, Rgba8{255, 132, 255, 255}, 0, 0.05f}, {3, 0.46f, Rgba8{128, 78, 255, 255}, 0, 0.05f}};
// Red and yellow alternate here. The outer and third ring must keep equal values, as must the
// second and fourth, or the two-tone pattern breaks.
constexpr ThumbSpec kThumb4[] = {{8, 1.0f, Rgba8{255, 0, 0, 255}, 0, 0.05f}, {6, 0.82f, Rgba8{255, 235, 4, 255}, 0, 0.05f},
                                 {4, 0.64f, Rgba8{255, 0, 0, 255}, 0, 0.05f}, {3, 0.46f, Rgba8{255, 235, 4, 255}, 0, 0.05f}};
// The rest songs: a forbidden sign, a circle (30-gon) crossed by a segment turned 45 degrees.
constexpr ThumbSpec kThumb5[] = {{30, 1.0f, Rgba8{255, 155, 155, 255}, 0, 0.1f}, {2, 1.0f, Rgba8{255, 155, 155, 255}, 45, 0.1f}};
// The middle of a 30-gon's side lies at cos(180/30 degrees) = 0.995 of its radius, so the outline
// passes for a circle. A count of 2 gives a plain segment, and its size equals the circle's so
// that its ends reach the rim. Both strokes are 0.1 wide, twice the width used on the polygon
// cards, and must share one colour to read as a single sign.
constexpr ThumbSpec kThumb6[] = {{30, 1.0f, Rgba8{255, 3, 3, 255}, 0, 0.1f}, {2, 1.0f, Rgba8{255, 3, 3, 255}, 45, 0.1f}};
// The offbeat songs: turned polygons.
constexpr ThumbSpec kThumb7[] = {{6, 1.0f, palette, 30, 0.05f}, {5, 0.8f, palette, 180, 0.05f}};
// The angles put each polygon half a vertex step out of place, the picture of an offbeat. For 6
// vertices the step is 60 degrees, so 30; for 4 it is 90, so 45; for 5 it is 72, and 180 = 2 * 72
// + 36 looks the same as a turn of 36. A changed vertex count therefore needs a new angle.
constexpr ThumbSpec kThumb8[] = {{6, 1.0f, palette, 30, 0.05f}, {5, 0.8f, palette, 180, 0.05f}, {4, 0.6f, palette, 45, 0.05f}};
// The stealth songs: translucent greys.
constexpr ThumbSpec kThumb9[] = {{8, 1.0f, Rgba8{64, 64, 64, 100}, 0, 0.05f}, {6, 0.82f, Rgba8{17, 17, 17, 100}, 0, 0.05f},
                                 {4, 0.64f, Rgba8{64, 64, 64, 100}, 0, 0.05f}, {3, 0.46f, Rgba8{17, 17, 17, 100}, 0, 0.05f}};
// Differs from kThumb9 in the 8- and 4-gon, which are black instead of grey. The alpha of 100 out
// of 255 leaves the shapes about 39 percent opaque.
constexpr ThumbSpec kThumb10[] = {{8, 1.0f, Rgba8{0, 0, 0, 100}, 0, 0.05f}, {6, 0.82f, Rgba8{17, 17, 17, 100}, 0, 0.05f},
                                  {4, 0.64f, Rgba8{0, 0, 0, 100}, 0, 0.05f}, {3, 0.46f, Rgba8{17, 17, 17, 100}, 0, 0.05f}};
// The challenge: the five shapes of its one stage.
constexpr ThumbSpec kThumb11[] = {{6, 1.0f, palette, 0, 0.05f}, {5, 0.8f, palette, 0, 0.05f}, {4, 0.6f, palette, 0, 0.05f},
                                  {3, 0.4f, palette, 0, 0.05f}, {2, 0.6f, palette, 0, 0.05f}};

// Extra rule lines of the card's details text.
constexpr TextPair kLessDamage = {"失敗時のダメージ少なめ", "Less damage when you fail"};
// Wording only. The rule itself comes from the is判定難 flag, which the rows of songs 2 and 3 set
// next to this line; change one together with the other.
constexpr TextPair kStrict = {"判定が厳しい", "Judgment becomes more severe"};
// Named because two lists use it, kRules3 and kRules10, and both cards should read alike.
constexpr TextPair kTaboo = {"タブーを犯している", "Violating a taboo"};
// Goes with the isステルス flag in the rows of songs 9 and 10.
constexpr TextPair kInvisible = {"図形が見えない", "Invisible Figures"};
// A list even for a single line, because the same field of SongSpec also takes the two lines of
// kRules3 and the three of kRules10.
constexpr TextPair kRules0[] = {kLessDamage};
// Song 2 has just the judgment line; kRules3 repeats it and adds one more.
constexpr TextPair kRules2[] = {kStrict};
// Belongs to song 3, whose row sets is判定難 for the first of the two lines.
constexpr TextPair kRules3[] = {kStrict, kTaboo};
// The sudden death is not a flag of its own: it follows from the HP_damage of 10000 in song 4's
// row. Lowering that number would make this line untrue.
constexpr TextPair kRules4[] = {{"サドンデス", "Sudden Death"}};
// True as long as song 5 keeps kEasyDamage, which is below the 5 of its NORMAL counterpart, song
// 6.
constexpr TextPair kRules5[] = {kLessDamage};
// Song 9 leaves is判定難 out of its row, so its list has no judgment line.
constexpr TextPair kRules9[] = {kInvisible};
// Song 10 sets both isステルス and is判定難. Its judgment line has a milder wording than kStrict and is
// used once, so it is written in place.
constexpr TextPair kRules10[] = {kInvisible, {"判定がやや厳しい", "Judgment becomes a little more severe"}, kTaboo};
// Matches is精度ランキング in song 11's row, the one row that sets it.
constexpr TextPair kRules11[] = {{"精度でランク付け", "Ranked by accuracy"}};

// Background colours, entry 0 first.
constexpr Rgba8 kGrey32{32, 32, 32, 255}, kGrey14{14, 14, 14, 255};

// The f suffixes matter: 10 / 3 in integers would give 3. The value is two thirds of the 5 that
// the NORMAL rows of songs 1, 6, 8 and 9 use. Against the 100 HP named in a caption of song 4,
// that is 30 misses instead of 20, recovery left aside.
constexpr float kEasyDamage = 10.0f / 3.0f;  // 3.3333333

// Row n takes kDescriptions[n] and kThumb<n>, paired by hand, so a row and its helpers move
// together. Designated initialisers must follow the member order of SongSpec, and a field left out
// keeps its default. The array bound is fixed: a surplus row does not compile, but a missing one
// leaves a default-initialised song at the end. Some captions in Texts.cpp quote times that follow
// from BPM: a measure is four beats, so 100 BPM gives 4 * 60 / 100 = 2.4 seconds, the figure in
// song 10's caption for stage 37.
constexpr SongSpec kSongs[kSongCount] = {
    {.ID = "CG3HMQAVHL", .StageType = 0, .difficulty = -1, .difficultyText = "EASY",
     .title = {"gyrelune", "gyrelune"}, .description = kDescriptions[0],
     .BPM = 60, .小節数 = 6, .セーブMAX = 2, .HP_damage = kEasyDamage, .isクリア = true,
     .Background_type = 0, .background = {kGrey32, kGrey14}, .thumbnail = kThumb0,
     .extraRuleLines = kRules0},
    {.ID = "FVWDBTN8NK", .StageType = 0, .difficulty = 0, .difficultyText = "NORMAL",
     .title = {"Gyrelune", "Gyrelune"}, .description = kDescriptions[1],
     .BPM = 80, .小節数 = 6, .セーブMAX = 4, .HP_damage = 5,
     .Background_type = 0, .background = {kGrey32, kGrey14}, .thumbnail = kThumb1},
    {.ID = "ZVT2DMT9MW", .StageType = 0, .difficulty = 1, .difficultyText = "HARD",
     .title = {"Gyrelnue", "Gyreluneophobia"}, .description = kDescriptions[2],
     .BPM = 110, .小節数 = 6, .セーブMAX = 4, .HP_damage = 5, .is判定難 = true,
     .Background_type = 2, .background = {{0, 0, 8, 255}, {0, 0, 23, 255}}, .thumbnail = kThumb2,
     .extraRuleLines = kRules2},
    {.ID = "7YCF9LGYYR", .StageType = 0, .difficulty = 2, .difficultyText = "UNREAL",
     .title = {"Lurvane", "Gyreluneosis"}, .description = kDescriptions[3],
     .BPM = 120, .小節数 = 6, .セーブMAX = 6, .HP_damage = 5, .is判定難 = true,
     .Background_type = 2, .background = {{0, 0, 13, 255}, {0, 0, 30, 255}}, .thumbnail = kThumb3,
     .extraRuleLines = kRules3},
    {.ID = "EQM7SGD4WR", .StageType = 0, .difficulty = 3, .difficultyText = "FLAWLESS",
     .title = {"Gyrelデス", "Gyreldeath"}, .description = kDescriptions[4],
     .BPM = 80, .小節数 = 6, .セーブMAX = 6, .HP_damage = 10000,  // the first miss ends the run
     .Background_type = 0, .background = {{13, 0, 0, 255}, {0, 0, 0, 255}}, .thumbnail = kThumb4,
     .extraRuleLines = kRules4},
    {.ID = "2Z9PGKG76S", .StageType = 40, .difficulty = -1, .difficultyText = "EASY",
     .title = {"gy・re・ne", "It's Time For Rest!"}, .description = kDescriptions[5],
     .BPM = 60, .小節数 = 6, .セーブMAX = 2, .HP_damage = kEasyDamage, .isクリア = true,
     .Background_type = 1, .background = {kGrey32, kGrey14}, .thumbnail = kThumb5,
     .stageKind = StageKind::Rests, .extraRuleLines = kRules5, .shareTextCount = 3},
    {.ID = "HMEBZ2M6WA", .StageType = 40, .difficulty = 0, .difficultyText = "NORMAL",
     .title = {"Gy・rel・ne", "It's Time For Rests!"}, .description = kDescriptions[6],
     .BPM = 80, .小節数 = 6, .セーブMAX = 4, .HP_damage = 5,
     .Background_type = 1, .background = {kGrey32, kGrey14}, .thumbnail = kThumb6,
     .stageKind = StageKind::Rests},
    {.ID = "PK8B7LZCKN", .StageType = 50, .difficulty = -1, .difficultyText = "EASY",
     .title = {"gyreluneのおもてうら", "gyreluneic offbeat"}, .description = kDescriptions[7],
     .BPM = 60, .小節数 = 6, .セーブMAX = 2, .HP_damage = kEasyDamage, .isクリア = true,
     .Background_type = 3, .background = {{24, 24, 24, 255}, kGrey14}, .thumbnail = kThumb7,
     .stageKind = StageKind::Offbeats},
    {.ID = "58X8MC2F6G", .StageType = 50, .difficulty = 0, .difficultyText = "NORMAL",
     .title = {"Gyreluneのウラオモテ", "Gyreluneic Offbeat"}, .description = kDescriptions[8],
     .BPM = 80, .小節数 = 6, .セーブMAX = 3, .HP_damage = 5,
     .Background_type = 3, .background = {{24, 24, 24, 255}, kGrey14}, .thumbnail = kThumb8,
     .stageKind = StageKind::Offbeats},
    {.ID = "PGDNRDNRDY", .StageType = 60, .difficulty = 0, .difficultyText = "NORMAL",
     .title = {"Quillmere", "Quillmere"}, .description = kDescriptions[9],
     .BPM = 80, .小節数 = 6, .セーブMAX = 4, .HP_damage = 5, .isステルス = true, .isWhiteMode = true,
     .Background_type = 5, .background = {{244, 244, 244, 255}, {230, 230, 230, 255}}, .thumbnail = kThumb9,
     .extraRuleLines = kRules9},
    {.ID = "5RC54DEW3Y", .StageType = 60, .difficulty = 1, .difficultyText = "UNREAL",
     .title = {"Vellquill", "Quillmerenesia"}, .description = kDescriptions[10],
     .BPM = 100, .小節数 = 6, .セーブMAX = 4, .HP_damage = 5, .is判定難 = true, .isステルス = true,
     .isWhiteMode = true,
     .Background_type = 4, .background = {{244, 244, 244, 255}, {210, 210, 210, 255}}, .thumbnail = kThumb10,
     .extraRuleLines = kRules10, .shareTextsOf = 3},  // song 10 shares song 3's texts
    {.ID = "RUBEEMZ9CW", .StageType = 90, .difficulty = 0, .difficultyText = "NORMAL?",
     .title = {"QorvanDrummeltチャレンジ", "QorvanDrummeltChallenge"}, .description = kDescriptions[11],
     .BPM = 80, .小節数 = 24, .セーブMAX = 3, .HP_damage = 0,  // no HP at all
     .isクリア = true, .is精度ランキング = true,
     .Background_type = 4, .background = {{22, 22, 22, 255}, {0, 0, 0, 255}}, .thumbnail = kThumb11,
     .extraRuleLines = kRules11},
};

// The captions that follow the device mode: mobile wording, then PC wording.
constexpr TextPair kTapMobile = {"頂点に来たときにリズムよく図形をタップしよう", "Tap the shape when the dot reaches the corner."};
// Shared by both songs, because stage 7 is 2:5 in each of them.
constexpr TextPair kAboveMobile = {"図形の真上や真下を押しても反応します。", "Pressing above or below the shape also responds."};
// The PC wording also stands in kSong0[7] in Texts.cpp, which kSong1[7] copies. Edit both places
// together.
constexpr TextPair kConfigPC = {"キーが合わないならキーコンフィグへGO", "You can change the key in the config."};
// The line break is part of the English text and splits it into two lines on screen.
constexpr TextPair kFingersMobile = {"自分の指で見にくいなら下の方を押しましょう",
                                     "If it's hard to see with your own fingers,\npress the bottom of the shape."};
// Written for 3:6, where 6 = 2 * 3 puts each beat of the triangle on a beat of the hexagon. The
// same words are in kSong0[9].
constexpr TextPair kDivisiblePC = {"割り切れる数だとちょっと簡単ですね", "It's a little easier with divisible numbers."};

// An entry reads song index, stage index, mobile wording, PC wording. The 3:6 stage is number 9 in
// song 0 but 10 in song 1, because song 1 has 2:12 before it, hence the different last two keys.
// Inserting or removing a stage ahead of these in either song means renumbering here. The two
// stage 0 entries share the mobile text and differ on PC by a line break in the English.
constexpr DeviceCaption kDeviceCaptions[] = {
    {0, 0, kTapMobile, {"頂点に来たときにリズムよくキーを押そう", "Press the key\nwhen the dot reaches the corner."}},
    {1, 0, kTapMobile, {"頂点に来たときにリズムよくキーを押そう", "Press the key when the dot reaches the corner."}},
    {0, 7, kAboveMobile, kConfigPC},
    {1, 7, kAboveMobile, kConfigPC},
    {0, 9, kFingersMobile, kDivisiblePC},
    {1, 10, kFingersMobile, kDivisiblePC},
};

// clang-format on

}  // namespace

// The table lives in the unnamed namespace, so this view is how other source files reach it. It
// points at constant data that exists for the whole run: callers may keep the span, and its
// position in the span is the song's index.
std::span<const SongSpec> songs() {
    // The array converts to a span that carries its length, kSongCount, so no separate count has
    // to be kept.
    return kSongs;
}
// Entries are keyed by their song and stage numbers, not by position, so a caller has to search
// for a match; a stage without an entry has one wording for both device modes.
std::span<const DeviceCaption> deviceCaptions() {
    // The length comes from the initialiser list, six at present, so a new entry needs no other
    // change here.
    return kDeviceCaptions;
}

}  // namespace catalogue
