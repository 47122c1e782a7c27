// The random-stage rules of the eight endless songs, taken in order after the fixed stages: a
// rule covers `duration` random stages, -1 all further ones. A rest rule's caption ends with the
// line "[RandomRest]", which the stage builder replaces with the rule's ranges.
#include "catalogue/CatalogueData.h"

namespace catalogue {
namespace {

// clang-format off
// Song 1: duration, shapes, MIN, MAX, overlap, rests, rest_MIN, rest_MAX, offbeat, damage, caption
constexpr RuleSpec kSong1[] = {
    {2, 4, 2, 8, false, false, 0, 0, false, 0.0f,  // rule 0
     {"ポリリズム超人さんへ。ここからはランダム生成です。",
      "Polyrhythm Superhero.\nFrom now on, it's randomly generated."}},
    {1, 4, 2, 8, false, false, 0, 0, false, 0.0f,  // rule 1
     {"ランダムでも慌てずに。図形はまだ４個です。",
      "Don't panic, it's random.\nStill only four shapes."}},
    {1, 4, 2, 8, false, false, 0, 0, false, 0.0f,  // rule 2
     {"４つ目のランダムステージ。もう慣れてきましたか？",
      "The fourth random stage.\nGetting used to it?"}},
    {1, 4, 2, 8, false, false, 0, 0, false, 0.0f,  // rule 3
     {"ここまで来たら立派なポリリズム使いです。",
      "If you made it this far,\nyou are a true polyrhythm master."}},
    {10, 4, 2, 12, false, false, 0, 0, false, 0.0f,  // rule 4
     {"頂点数の上限が12に上がります。",
      "The vertex count now goes up to 12."}},
    {3, 5, 2, 12, false, false, 0, 0, false, 0.0f,  // rule 5
     {"図形が５個に増えます。指は足りていますか？",
      "Now there are five shapes.\nDo you have enough fingers?"}},
    {2, 5, 2, 12, false, false, 0, 0, false, 0.0f,  // rule 6
     {"５本指のランダム生成、まだまだ続きます。",
      "Five-finger random stages.\nThey keep on coming."}},
    {20, 5, 2, 12, false, false, 0, 0, false, 0.0f,  // rule 7
     {"ここから20ステージの耐久戦です。",
      "Twenty stages of endurance start here."}},
    {-1, 5, 2, 12, false, false, 0, 0, false, 0.05f,  // rule 8
     {"あなたが一生ゲームオーバーしないのは証明されました。\nここからはダメージが微増し続けます。これは優しさです。",
      "It has been proven that you can survive forever.\nFrom now on, the damage will continue to increase slightly."}},
};

// Song 2: duration, shapes, MIN, MAX, overlap, rests, rest_MIN, rest_MAX, offbeat, damage, caption
constexpr RuleSpec kSong2[] = {
    {2, 4, 2, 8, false, false, 0, 0, false, 0.0f,  // rule 0
     {"ポリリズム星人さんへ。ここからはランダム生成です。",
      "Dear polyrhythmic alien.\nFrom now on, it's randomly generated."}},
    {3, 4, 2, 8, false, false, 0, 0, false, 0.0f,  // rule 1
     {"厳しい判定でも、ランダムは待ってくれません。",
      "Strict judgement meets random stages.\nNo mercy."}},
    {10, 4, 2, 12, false, false, 0, 0, false, 0.0f,  // rule 2
     {"12角形まで出てきます。判定は厳しいままです。",
      "Shapes now go up to 12 corners.\nThe judgment stays strict."}},
    {25, 5, 2, 12, false, false, 0, 0, false, 0.0f,  // rule 3
     {"図形が５個に増えます。ここから25ステージです。",
      "Now there are five shapes,\nfor the next 25 stages."}},
    {-1, 5, 2, 12, false, false, 0, 0, false, 0.05f,  // rule 4
     {"あなたが永遠に生存できることが証明されました。\nここからはダメージが微増し続けます。これは優しさです。",
      "It has been proven that you will never die.\nFrom now on, the damage will continue to increase slightly."}},
};

// Song 3: duration, shapes, MIN, MAX, overlap, rests, rest_MIN, rest_MAX, offbeat, damage, caption
constexpr RuleSpec kSong3[] = {
    {10, 4, 2, 13, false, false, 0, 0, false, 0.0f,  // rule 0
     {"ポリリズムの天才さん。\nランダム生成の時間です",
      "OK, polyrhythmic genius.\nTime for random generation."}},
    {10, 5, 2, 13, false, false, 0, 0, false, 0.0f,  // rule 1
     {"図形が５個に増えます。本当に人間ですか？",
      "Now there are five shapes.\nAre you really human?"}},
    {5, 5, 2, 14, false, false, 0, 0, false, 0.0f,  // rule 2
     {"14角形まで出てきます。もう円と見分けがつきません。",
      "Shapes now go up to 14 corners.\nGood luck telling them from circles."}},
    {5, 5, 2, 15, false, false, 0, 0, false, 0.0f,  // rule 3
     {"上限は15です。もう数えきれません。",
      "Up to 15 now.\nI can't even count that high."}},
    {5, 5, 2, 16, false, false, 0, 0, false, 0.0f,  // rule 4
     {"上限は16です。これ以上は増えません。たぶん。",
      "Up to 16 now.\nIt won't go any higher. Probably."}},
    {-1, 5, 2, 16, false, false, 0, 0, false, 0.05f,  // rule 5
     {"この文章が表示されるなんて信じられない…\nここからはダメージが微増し続けます…",
      "I can't believe this sentence is showing up.\nFrom now on, the damage will continue to increase slightly."}},
};

// Song 4: duration, shapes, MIN, MAX, overlap, rests, rest_MIN, rest_MAX, offbeat, damage, caption
constexpr RuleSpec kSong4[] = {
    {5, 4, 2, 8, false, false, 0, 0, false, 0.0f,  // rule 0
     {"ランダム生成です。\nふざけているのか？",
      "From now on, it's randomly generated.\nAre you kidding me?"}},
    {10, 4, 2, 12, false, false, 0, 0, false, 0.0f,  // rule 1
     {"頂点数の上限が12に上がります。\nミスは一度も許されません。",
      "The vertex count now goes up to 12.\nNot a single miss allowed."}},
    {3, 5, 2, 12, false, false, 0, 0, false, 0.0f,  // rule 2
     {"図形が５個に増えます。まだノーミスですか？",
      "Now there are five shapes.\nStill no misses?"}},
    {2, 5, 2, 12, false, false, 0, 0, false, 0.0f,  // rule 3
     {"ここまでノーミス…正気ですか？",
      "Not one miss so far...\nAre you sure you're okay?"}},
    {-1, 5, 2, 12, false, false, 0, 0, false, 0.0f,  // rule 4
     {"５個のランダム生成が永遠に続きます…。",
      "5 beats are randomly generated, forever..."}},
};

// Song 6: duration, shapes, MIN, MAX, overlap, rests, rest_MIN, rest_MAX, offbeat, damage, caption
constexpr RuleSpec kSong6[] = {
    {3, 3, 2, 8, true, true, 1, 2, false, 0.0f,  // rule 0
     {"拍も休符もランダムで生成されます。\n[RandomRest]",
      "Both beats and rests are randomly generated.\n[RandomRest]"}},
    {3, 3, 2, 8, true, true, 3, 4, false, 0.0f,  // rule 1
     {"休符の数を増やします。頭が追いつかない…\n[RandomRest]",
      "More rests. My head can't keep up...\n[RandomRest]"}},
    {9, 3, 2, 12, true, true, 1, 4, false, 0.0f,  // rule 2
     {"拍子の上限値を増やします。\n[RandomRest]",
      "I increase the upper limit of beats.\n[RandomRest]"}},
    {5, 4, 2, 12, true, true, 1, 4, false, 0.0f,  // rule 3
     {"なんで対応できるんですか？\n[RandomRest]",
      "How can you handle this?\n[RandomRest]"}},
    {10, 4, 2, 12, true, true, 1, 6, false, 0.0f,  // rule 4
     {"当たり外れが激しい…\n[RandomRest]",
      "It keeps getting harder and harder forever.\n[RandomRest]"}},
    {25, 5, 2, 12, true, true, 1, 8, false, 0.0f,  // rule 5
     {"脳の処理能力が天井知らずですね\n[RandomRest]",
      "Your brain's processing power is through the roof.\n[RandomRest]"}},
    {-1, 5, 2, 12, true, true, 1, 8, false, 0.05f,  // rule 6
     {"ここからはダメージが微増し続けます。\n[RandomRest]",
      "From now on, the damage will continue to increase slightly.\n[RandomRest]"}},
};

// Song 8: duration, shapes, MIN, MAX, overlap, rests, rest_MIN, rest_MAX, offbeat, damage, caption
constexpr RuleSpec kSong8[] = {
    {2, 4, 2, 8, false, false, 0, 0, true, 0.0f,  // rule 0
     {"ポリリズムの悪魔さんへ。ここからはランダム生成です。",
      "Dear polyrhythmic satan.\nFrom now on, it's randomly generated."}},
    {3, 4, 2, 8, false, false, 0, 0, true, 0.0f,  // rule 1
     {"表か裏かはランダムのお楽しみ。\n図形は今のところ４個です。",
      "On the beat or off it, the draw decides.\nFour shapes, for now."}},
    {10, 4, 2, 12, false, false, 0, 0, true, 0.0f,  // rule 2
     {"裏返った十二角形も出てきます。上限は12です。",
      "Flipped shapes now go up to 12 corners."}},
    {25, 5, 2, 12, false, false, 0, 0, true, 0.0f,  // rule 3
     {"図形が５個に増えます。\nもうオモテもウラもわからない…",
      "Now there are five shapes.\nFront beat or back beat, who can tell..."}},
    {-1, 5, 2, 12, false, false, 0, 0, true, 0.05f,  // rule 4
     {"あなたが永遠に生存できることが証明されました。\nここからはダメージが微増し続けます。これは優しさです。",
      "It has been proven that you will never die.\nFrom now on, the damage will continue to increase slightly."}},
};

// Song 9: duration, shapes, MIN, MAX, overlap, rests, rest_MIN, rest_MAX, offbeat, damage, caption
constexpr RuleSpec kSong9[] = {
    {1, 4, 2, 8, false, false, 0, 0, false, 0.0f,  // rule 0
     {"ランダム生成です。\nゲームクリアじゃないの！？",
      "From now on, it's randomly generated.\nI thought the game was clear!"}},
    {4, 4, 2, 8, false, false, 0, 0, false, 0.0f,  // rule 1
     {"見えないまま、ランダム生成が続きます。",
      "Random stages, and still invisible."}},
    {10, 4, 2, 12, false, false, 0, 0, false, 0.0f,  // rule 2
     {"見えない図形は、最大で12角形になります。",
      "Invisible shapes now go up to 12 corners."}},
    {25, 5, 2, 12, false, false, 0, 0, false, 0.0f,  // rule 3
     {"図形が５個に増えます。見えないのに。",
      "Now there are five shapes.\nInvisible ones, of course."}},
    {-1, 5, 2, 16, false, false, 0, 0, false, 0.05f,  // rule 4
     {"あなたは完全に人外です\nここからはダメージが微増し続けます",
      "\nFrom now on, the damage will continue to increase slightly."}},
};

// Song 10: duration, shapes, MIN, MAX, overlap, rests, rest_MIN, rest_MAX, offbeat, damage, caption
constexpr RuleSpec kSong10[] = {
    {10, 4, 2, 13, false, false, 0, 0, false, 0.0f,  // rule 0
     {"ここからは真のエンドコンテンツ\n不可視のランダム生成の時間です",
      "This is end content.\nTime for invisible random generation."}},
    {10, 5, 2, 13, false, false, 0, 0, false, 0.0f,  // rule 1
     {"見えない図形が５個に増えます。",
      "Now there are five invisible shapes."}},
    {5, 5, 2, 14, false, false, 0, 0, false, 0.0f,  // rule 2
     {"見えない頂点の上限が14に上がります。",
      "The invisible vertex count now goes up to 14."}},
    {5, 5, 2, 15, false, false, 0, 0, false, 0.0f,  // rule 3
     {"上限は15です。見えていても難しいのに…",
      "Up to 15 now.\nIt would be hard enough if you could see it..."}},
    {5, 5, 2, 16, false, false, 0, 0, false, 0.0f,  // rule 4
     {"上限は16です。心の目で見てください。",
      "Up to 16 now.\nSee it with your mind's eye."}},
    {-1, 5, 2, 16, false, false, 0, 0, false, 0.05f,  // rule 5
     {"この文章が表示されているなんて信じられない…\nここからはダメージが微増し続けます…",
      "I can't believe this sentence is showing up.\nFrom now on, the damage will continue to increase slightly."}},
};
// clang-format on

constexpr std::span<const RuleSpec> kRules[kSongCount] = {
    {}, kSong1, kSong2, kSong3, kSong4, {}, kSong6, {}, kSong8, kSong9, kSong10, {},
};

}  // namespace

std::span<const RuleSpec> randomRules(int song) {
    if (song < 0 || song >= kSongCount) return {};
    return kRules[song];
}

}  // namespace catalogue
