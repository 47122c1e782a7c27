// The captions of every fixed stage and the share texts of every song, in Japanese and English.
//
// One table per song, one entry per fixed stage in stage order; the comment in front of each entry
// is the stage number and its shapes, so a caption can be checked against the polyrhythm it is
// shown with. Where two songs show the same caption, the later table takes the entry of the earlier
// one instead of repeating the text:
//   - song 4 (same stages as song 1) has captions of its own except stage 19;
//   - songs 7 and 8 share their captions on stages 0-29 (kOffbeatShared);
//   - song 6 repeats song 5's caption on 20 of the 25 stages the two songs have in common;
//   - songs 0 and 1 share the device-mode captions of stages 7 and 9/10, and songs 9 and 10 their
//     first caption; song 10 takes song 3's share texts.
// The device-mode stages (songs 0 and 1, stages 0, 7 and 9/10) hold their PC wording here; the
// catalogue swaps in the mobile wording when it is built for a phone.
#include "catalogue/Texts.h"

#include <array>
#include <cstddef>

namespace {

// Concatenates two caption tables at compile time (the songs that share a run of stages).
template <std::size_t N, std::size_t M>
constexpr std::array<TextPair, N + M> join(const std::array<TextPair, N>& head,
                                           const std::array<TextPair, M>& tail) {
    // The braces give each of the N + M entries a defined empty value before the loops assign the
    // real ones. The array cannot be const, since it is filled by assignment, and TextPair has to
    // be default-constructible and assignable in a constant expression for this to run at compile
    // time.
    std::array<TextPair, N + M> out{};
    // The head keeps its own indexes, so caption i of the shared run is still the caption of stage
    // i in the joined table. With kOffbeatShared that is stages 0 to 29. With N = 0 the loop does
    // nothing and the result is the tail alone.
    for (std::size_t i = 0; i < N; ++i) out[i] = head[i];
    // The tail is shifted by N: its entry 0 lands right behind the last head entry. For song 8, N
    // is 30 and M is 24, so tail[0] becomes stage 30 and tail[23] becomes stage 53. Together the
    // two loops write each of the N + M places exactly once, which is why neither a gap nor an
    // overlap can arise.
    for (std::size_t i = 0; i < M; ++i) out[N + i] = tail[i];
    // Returned by value, so the caller owns a complete table that does not refer back to the
    // arrays it was built from. The callers store it in namespace-scope constants, which is what
    // lets kCaptions hold spans over it.
    return out;
}

// clang-format off

// ---------------------------------------------------------------------------------------------
// Song 0: gyrelune (EASY, tempo 60). The tutorial: tap or key, practice measures, HP, saving.
constexpr TextPair kSong0[] = {
    // 0-9
    /*  0 2       */ {"頂点に来たときにリズムよくキーを押そう", "Press the key\nwhen the dot reaches the corner."},
    /*  1 3       */ {"最初の２小節は練習なので得点はありません", "The first two measures are practice sessions.\nNo scoring involved."},
    /*  2 4       */ {"点が一周する間が１小節です。\n四角形なら４回押します", "The dot goes round once per measure.\nA square means four presses."},
    /*  3 5       */ {"五角形なら５回。頂点の数だけ押せばOKです", "A pentagon takes five. One press per corner."},
    /*  4 2:4     */ {"図形が２個になりました。両方押しましょう。", "Now there are two figures.\nLet's press both."},
    /*  5 2:6     */ {"HPがなくなったらゲームオーバー", "Game over when you have no HP left."},
    /*  6 2:3     */ {"2:3はポリリズムの第一歩。\nQorvanDrummeltもきっとここから", "2:3 is where every polyrhythm starts.\nSurely Qorvan Drummelt began here too."},
    /*  7 2:5     */ {"キーが合わないならキーコンフィグへGO", "You can change the key in the config."},
    /*  8 2:7     */ {"セーブ機能があるのでGAMEOVERでも途中からやり直せます", "Progress is saved automatically."},
    /*  9 3:6     */ {"割り切れる数だとちょっと簡単ですね", "It's a little easier with divisible numbers."},
    // 10-19
    /* 10 3:4     */ {"三角形と四角形。ここからが本番です", "A triangle against a square.\nThis is where it gets real."},
    /* 11 3:5     */ {"3と5はどちらも素数。\n重なるのは小節の頭だけです", "Both 3 and 5 are primes,\nso they only meet at the top of the measure."},
    /* 12 4:5     */ {"難しければ、まず片方の音だけを聴いてみましょう", "Hard? Try listening to just one of the shapes first."},
    /* 13 5:6     */ {"実はキーコンフィグから図形の順番を変えられます", "You can change the order of the shapes\nin the config."},
    /* 14 3:7     */ {"七角形が登場。１周７回、焦らずに", "Enter the heptagon.\nSeven presses a lap; no need to rush."},
    /* 15 5:7     */ {"五角形と七角形。イージーモードで一番の難所かも", "Pentagon and heptagon:\nmaybe the toughest pair in Easy Mode."},
    /* 16 2:2:8   */ {"図形が３個になりました。\n2が２つあるのは見間違いではありません", "Three shapes now.\nNo, you're not seeing double: there are two 2s."},
    /* 17 2:4:8   */ {"2:4:8は約分すると1:2:4。倍々です", "2:4:8 reduces to 1:2:4. Each one doubles the last."},
    /* 18 2:4:6   */ {"３本の指を使います。準備はいいですか？", "This one takes three fingers. Ready?"},
    /* 19 2:3:4   */ {"QorvanDrummeltはこれに5と6を足して\n片手で叩きます", "Qorvan Drummelt adds a 5 and a 6 to this\nand plays it with one hand."},
    // 20-26
    /* 20 2:3:6   */ {"6は2とも3とも重なります", "The 6 lines up with both the 2 and the 3."},
    /* 21 2:4:5   */ {"2と4は仲良し。5だけが仲間外れです", "The 2 and 4 get along. The 5 is the odd one out."},
    /* 22 2:3:5   */ {"2、3、5。最初の素数が３つそろいました", "2, 3 and 5: the first three primes, all at once."},
    /* 23 3:6:9   */ {"約分すると1:2:3。でも１小節に18回押します", "It reduces to 1:2:3,\nbut that's still 18 presses a measure."},
    /* 24 3:4:6   */ {"もうすぐイージーモードも終わりです", "Easy Mode is almost over."},
    /* 25 3:4:5   */ {"3、4、5は直角三角形の辺の長さ。あと一息！", "3, 4 and 5: the sides of a right triangle.\nOne last push!"},
    /* 26 4:5:6   */ {"イージーモードはここでクリアです。\nノーマルモードでお会いしましょう！", "Easy mode ends here.\nLet's try normal mode!"},
};

// ---------------------------------------------------------------------------------------------
// Song 1: Gyrelune (NORMAL, tempo 80). The basic endless course. Song 4 plays the same stages.
constexpr TextPair kSong1[] = {
    // 0-9
    /*  0 2       */ {"頂点に来たときにリズムよくキーを押そう", "Press the key when the dot reaches the corner."},
    /*  1 3       */ {"どのステージも最初の２小節は練習です", "Every stage starts with two practice measures."},
    /*  2 4       */ {"練習の間にリズムを耳で覚えましょう", "Use the practice measures to learn the rhythm by ear."},
    /*  3 5       */ {"ミスするとHPが減り、うまく押せると少し回復します", "Misses cost HP; good presses win a little back."},
    /*  4 2:4     */ {"２つの図形を同時に。2:4は約分すると1:2です", "Two shapes at once.\n2:4 is just 1:2."},
    /*  5 2:6     */ {"ステージが変わるたびにHPが回復します", "Each new stage restores some HP."},
    /*  6 2:3     */ {"２対３。これがポリリズムです", "Two against three.\nThis is what a polyrhythm is."},
    /*  7 2:5     */ kSong0[7],
    /*  8 2:7     */ {"スコアは到達した小節の数です", "Your score is the number of measures you reach."},
    /*  9 2:12    */ {"１からやり直したい人は「設定」からセーブ消去！", "To start from the beginning, go to Settings."},
    // 10-19
    /* 10 3:6     */ kSong0[9],
    /* 11 3:4     */ {"小節の真ん中では四角形だけが鳴ります", "Halfway through the measure, only the square sounds."},
    /* 12 3:5     */ {"三角形と五角形、どちらの音を頼りにしますか？", "Triangle or pentagon:\nwhich one are you following?"},
    /* 13 4:5     */ {"４と５は隣どうし。だからこそ紛らわしい", "Four and five are next-door neighbors,\nwhich is exactly why they're confusing."},
    /* 14 5:6     */ {"五角形と六角形。少しずつずれていく音を聴いて", "Pentagon and hexagon:\nlisten to them drift apart and back."},
    /* 15 3:7     */ {"１小節に10回。\nだんだん数えられなくなってきましたね", "Ten presses a measure.\nGetting hard to count, isn't it?"},
    /* 16 5:7     */ {"５と７、どちらも素数。もう感覚で押すしかない", "Five and seven, both prime.\nTime to play by feel."},
    /* 17 2:2:8   */ {"図形は３つでも、2が２つなので実質2:8です", "Three shapes, but with two 2s it's really just 2:8."},
    /* 18 2:4:8   */ {"３本指からはマニア向けです。\n詰まったら別のステージも試してみましょう。", "It is for maniacs from 3 fingers.\nIf you get stuck, go to next stage."},
    /* 19 2:4:6   */ {"約分すると1:2:3ですね", "That's 1:2:3."},
    // 20-29
    /* 20 2:3:4   */ {"2と4は片手で、3はもう片方の手でどうぞ", "Try the 2 and 4 with one hand\nand the 3 with the other."},
    /* 21 2:3:6   */ {"このゲームは基本的にクリアがありません\n永遠に続きます", "This is essentially an endless game.\nIt goes on forever."},
    /* 22 2:4:5   */ {"偶数チームの2と4に、奇数の5がひとり", "Team Even, the 2 and the 4,\nversus a lone odd 5."},
    /* 23 2:3:5   */ {"2、3、5、全部素数。\n揃うのは小節の頭だけです", "2, 3 and 5: all primes.\nThey only meet on the first beat."},
    /* 24 3:6:9   */ {"全部3の倍数。見た目ほど怖くありません", "All multiples of three.\nLess scary than it looks."},
    /* 25 3:4:6   */ {"三角形は六角形に収まりますが、四角形は収まりません", "The triangle fits inside the hexagon.\nThe square doesn't."},
    /* 26 3:4:5   */ {"3、4、5と並んだだけなのに。\n開発者はここで詰まりました", "Just 3, 4 and 5 in a row,\nand yet the developer got stuck here."},
    /* 27 4:5:6   */ {"イージーモードの最後の壁、再び", "Easy Mode's final wall, back again."},
    /* 28 2:3:7   */ {"7が入ると途端に難しくなります", "Add a 7 and it suddenly gets tough."},
    /* 29 3:6:8   */ {"3と6は息ぴったり。8だけが別のリズムを持ち込みます", "The 3 and the 6 agree.\nThe 8 brings a rhythm of its own."},
    // 30-39
    /* 30 3:5:7   */ {"奇数の素数が３つ。１小節に15回です", "Three odd primes.\nFifteen presses a measure."},
    /* 31 2:3:4:6 */ {"４本指の世界へようこそ", "Welcome to the four-finger world."},
    /* 32 2:4:6:8 */ {"約分すると1:2:3:4。きれいな階段です", "It reduces to 1:2:3:4.\nA neat little staircase."},
    /* 33 2:3:6:9 */ {"これ以上は約分できません。１小節に20回", "This one won't reduce any further.\nTwenty presses a measure."},
    /* 34 2:4:8:12 */ {"約分すると1:2:4:6。全部偶数です", "It reduces to 1:2:4:6. Even numbers only."},
    /* 35 2:3:4:5 */ {"あと6を足せば\nQorvanDrummeltの伝説のリズムです", "Add a 6 and you have\nQorvan Drummelt's legendary rhythm."},
    /* 36 3:4:5:6 */ {"開発者はもうこれを叩けません", "The developer can no longer play this one."},
    /* 37 3:4:8:12 */ {"4、8、12は４の倍数。3だけがよそ者です", "The 4, 8 and 12 are all multiples of four.\nThe 3 is the outsider."},
    /* 38 2:3:6:7 */ {"2、3、6はきれいに揃うのに、7が全てを台無しに", "The 2, 3 and 6 line up nicely.\nThen the 7 ruins everything."},
    /* 39 2:3:5:7 */ {"最初の素数が４つ。\nどれもお互いを割り切れません", "The first four primes.\nNot one of them divides another."},
    // 40-43
    /* 40 3:5:7:11 */ {"11が出てきました。もう意味がわかりません", "Now there's an 11. I've lost track."},
    /* 41 2:3:4:5:6 */ {"５本指。QorvanDrummeltの伝説のリズム、2:3:4:5:6", "Five fingers. Qorvan Drummelt's legendary 2:3:4:5:6."},
    /* 42 2:4:6:8:10 */ {"約分すると1:2:3:4:5。偶数だけの５本指", "It reduces to 1:2:3:4:5.\nFive fingers, all even."},
    /* 43 2:3:5:7:11 */ {"最初の素数が５つ。\nこれを越えたらランダムの世界へ", "The first five primes.\nBeyond this lies the random world."},
};

// ---------------------------------------------------------------------------------------------
// Song 2: Gyrelnue / Gyreluneophobia (HARD, tempo 110, strict judgment).
constexpr TextPair kSong2[] = {
    // 0-9
    /*  0 2:3     */ {"ハードモードへようこそ", "Welcome to Hard Mode."},
    /*  1 2:5     */ {"曲の速度も上がっています", "The tempo is faster, too."},
    /*  2 2:7     */ {"ここでは判定が2分の1になります。\n嘘だろ", "Judgement time is reduced by one-half.\nAre you serious?"},
    /*  3 2:9     */ {"9は3×3。2とは小節の頭でしか重なりません", "9 is 3 times 3.\nIt only meets the 2 at the top of the measure."},
    /*  4 2:11    */ {"いきなり11が来ました。\nハードモードは待ってくれません", "An 11, already.\nHard Mode doesn't wait for anyone."},
    /*  5 3:6     */ {"約分すれば1:2。ここはひと休みです", "It's just 1:2 in disguise. Take a breather."},
    /*  6 3:4     */ {"判定が厳しいので、いつもより丁寧に", "Judgment is strict, so play more carefully than usual."},
    /*  7 3:5     */ {"三角形と五角形。見ないで叩けたら一人前です", "Triangle and pentagon.\nPlay it without looking and you've made it."},
    /*  8 4:5     */ {"この速さだと、４と５の差がとても細かく感じます", "At this speed,\nthe gap between four and five feels tiny."},
    /*  9 5:6     */ {"五角形と六角形。ほとんど同時に鳴る所があります", "Pentagon and hexagon:\nsome of their beats land almost together."},
    // 10-19
    /* 10 6:7     */ {"隣り合う数はずれが小さくて厄介です", "Neighboring numbers are nasty:\nthe gaps between them are tiny."},
    /* 11 4:7     */ {"七角形が速く感じてきました。手が震えます", "The heptagon is starting to feel fast.\nMy hands are shaking."},
    /* 12 5:7     */ {"ここまで来たら\nQorvanDrummeltに一歩近づきました", "Getting this far puts you\none step closer to Qorvan Drummelt."},
    /* 13 2:4:8   */ {"３本指です。倍々なので落ち着いて", "Three fingers. Each one just doubles, so stay calm."},
    /* 14 2:4:6   */ {"中身は1:2:3。それを速く叩くだけです。だけ…", "It's only 1:2:3, played faster.\nOnly..."},
    /* 15 2:3:4   */ {"図形は３つなのに、音が鳴る場所は６か所だけ", "Three shapes, but sound falls on only six spots."},
    /* 16 2:3:6   */ {"2と3の音は全部、六角形の頂点と重なります", "Every beat of the 2 and the 3\nlands on a corner of the hexagon."},
    /* 17 2:4:5   */ {"5を押す指が迷子になりがちです", "The finger on the 5 tends to wander off."},
    /* 18 2:3:5   */ {"この速さで素数３つは反則では？", "Three primes at this speed? That's cheating."},
    /* 19 3:6:9   */ {"１小節に18回。九角形が速い", "Eighteen presses a measure,\nand the nonagon sets the pace."},
    // 20-29
    /* 20 3:4:6   */ {"三角形と六角形は同じ所で鳴ります。\n四角形だけが違う道を", "The triangle and hexagon share their beats.\nThe square goes its own way."},
    /* 21 3:4:5   */ {"ハードモードもそろそろ折り返しです", "Hard Mode is nearly at the halfway point."},
    /* 22 4:5:6   */ {"４、５、６と隣り合う３つ。指が絡まりそう", "Four, five and six, side by side.\nMy fingers are getting tangled."},
    /* 23 2:3:7   */ {"7が入ると急に遠く感じます", "Add a 7 and everything feels further away."},
    /* 24 2:5:10  */ {"十角形の中に、2も5も丸ごと入っています", "The decagon holds every beat of the 2 and the 5."},
    /* 25 3:6:8   */ {"八角形の速さに飲まれないで", "Don't let the octagon sweep you away."},
    /* 26 2:5:7   */ {"全部素数。しかも１小節は２秒ちょっとです", "All primes, and a measure lasts just over two seconds."},
    /* 27 3:5:7   */ {"これを速くする意味とは…", "What's the point of making this faster..."},
    /* 28 5:6:7   */ {"隣り合う数が３つ並ぶと地獄です", "Three neighboring numbers in a row: pure hell."},
    /* 29 2:3:4:6 */ {"４本指。でも音が鳴る場所は８か所しかありません", "Four fingers, yet sound falls on only eight spots."},
    // 30-39
    /* 30 2:4:6:8 */ {"全部偶数なので怖くない…はず", "All even numbers, so nothing to fear... in theory."},
    /* 31 2:3:6:9 */ {"3の一家に2が混ざっています", "The family of three, with a 2 mixed in."},
    /* 32 2:4:8:12 */ {"十二角形が速すぎて目で追えません", "The dodecagon is too fast to follow with your eyes."},
    /* 33 2:3:4:5 */ {"１小節に14回。数えている余裕はありません", "Fourteen presses a measure.\nNo time to count them."},
    /* 34 3:4:5:6 */ {"ハードで４本指は正気の沙汰ではない", "Four fingers in Hard Mode? Madness."},
    /* 35 3:4:8:12 */ {"開発者はテストプレイで諦めました", "The developer gave up on this one while testing."},
    /* 36 2:3:6:7 */ {"7さえいなければ…", "If only there were no 7..."},
    /* 37 2:4:5:10 */ {"5と10は親子、2と4も親子", "The 5 and 10 are parent and child.\nSo are the 2 and 4."},
    /* 38 2:3:5:7 */ {"素数４つをこの速さで", "Four primes, at this speed."},
    /* 39 3:5:7:11 */ {"奇数の素数が４つ。もはや理論上の話です", "Four odd primes. Purely theoretical now."},
    // 40-49
    /* 40 2:3:4:5:6 */ {"５本指。QorvanDrummeltはこれを片手で、\nしかも涼しい顔で叩きます", "Five fingers. Qorvan Drummelt plays this\none-handed, without breaking a sweat."},
    /* 41 2:3:4:6:12 */ {"2:3:4:6:12は、どれも12の約数です", "2:3:4:6:12: every one of them divides 12."},
    /* 42 2:4:6:8:10 */ {"偶数が５つ並ぶ姿は美しい", "Five even numbers in a row. Beautiful."},
    /* 43 3:4:6:8:12 */ {"固定ステージの終わりが見えてきました", "The last of the fixed stages is in sight."},
    /* 44 2:3:4:6:8 */ {"実は倍数は似た色になるようになってます\n今更そんな豆知識を…", "The multiples are supposed to be similar colors.\nOh, what fascinating trivia!"},
    /* 45 2:4:5:8:10 */ {"奇数は5だけ。ひとりぼっちです", "Only the 5 is odd. It looks lonely."},
    /* 46 2:3:5:7:11 */ {"2:3:5:7:11。最初の素数５つ、ハードモード版", "2:3:5:7:11: the first five primes, Hard Mode edition."},
    /* 47 3:5:7:9:11 */ {"奇数ばかり。偶数が恋しい", "Odd numbers only. I miss the even ones."},
    /* 48 4:5:7:9:11 */ {"あなたの指はどうなっているんですか", "What are your fingers made of?"},
    /* 49 5:7:8:9:11 */ {"最後の固定ステージ。次からはランダムです", "The last fixed stage. Random ones come next."},
};

// ---------------------------------------------------------------------------------------------
// Song 3: Lurvane / Gyreluneosis (UNREAL, tempo 120, strict judgment). A measure lasts two seconds.
constexpr TextPair kSong3[] = {
    // 0-9
    /*  0 3:5     */ {"エクストラハードモードへようこそ\nえ、これ最初？", "Welcome to Extra Hard Mode.\nWhat, is this the first one?"},
    /*  1 5:6     */ {"判定は厳しく、速度は120。容赦はありません", "Strict judgment, tempo 120. No mercy."},
    /*  2 6:7     */ {"まだ３ステージ目でこれです", "And this is only the third stage."},
    /*  3 8:9     */ {"八角形と九角形。\nほとんど同時に鳴る瞬間があります", "Octagon and nonagon.\nSome of their beats almost land together."},
    /*  4 11:12   */ {"１小節に23回押します", "That's 23 presses per measure."},
    /*  5 4:10    */ {"4:10は約分すると2:5。ちょっと休憩", "4:10 reduces to 2:5. A short breather."},
    /*  6 3:7     */ {"普通のポリリズムが恋しくなってきました？", "Starting to miss normal polyrhythms?"},
    /*  7 5:7     */ {"５と７を２秒で。速くて細かい", "Five against seven in two seconds. Fast and fine."},
    /*  8 5:8     */ {"５と８はフィボナッチ数どうしです", "Five and eight: two Fibonacci numbers."},
    /*  9 5:12    */ {"十二角形だけで１秒に６回です", "The dodecagon alone is six presses a second."},
    // 10-19
    /* 10 2:13    */ {"13の初登場です。もちろん素数", "Meet the 13. A prime, of course."},
    /* 11 4:13    */ {"人間に叩けるんですか、これ？", "Can a human even play this?"},
    /* 12 7:11    */ {"素数と素数。重なるのは小節の頭だけ", "Prime against prime.\nThey meet only at the top of the measure."},
    /* 13 7:12    */ {"QorvanDrummeltなら笑って叩きそう", "Qorvan Drummelt would play this with a smile."},
    /* 14 7:13    */ {"開発者は一度もクリアしたことがありません", "The developer has never cleared this one."},
    /* 15 2:3:4   */ {"ここから３本指。でも一息つけますね", "Three fingers from here. Catch your breath."},
    /* 16 3:4:5   */ {"この速さで3、4、5…計算したくありません", "3, 4 and 5 at this speed...\nI'd rather not do the math."},
    /* 17 4:5:6   */ {"２秒の間に15回押します", "Fifteen presses in two seconds."},
    /* 18 5:6:7   */ {"連続する数が３つ", "Three numbers in a row."},
    /* 19 6:7:8   */ {"5、6、7の次はこれ。当然ですね", "After 5, 6 and 7 comes this. Naturally."},
    // 20-29
    /* 20 3:6:12  */ {"約分すると1:2:4。見た目だけは優しい", "It reduces to 1:2:4. Gentle, at least on paper."},
    /* 21 3:6:13  */ {"さっきの12が13になっただけ…だけ？", "The 12 just became a 13. Just?"},
    /* 22 2:3:5   */ {"素数の基本に立ち返りましょう", "Back to the basic primes."},
    /* 23 3:5:7   */ {"奇数の素数が３つ、２秒で", "Three odd primes in two seconds."},
    /* 24 3:5:8   */ {"3、5、8はフィボナッチ数の３連続です", "3, 5 and 8: three Fibonacci numbers in a row."},
    /* 25 4:5:7   */ {"細かすぎて、もはや粉です", "The beats are so fine it's practically dust."},
    /* 26 4:7:9   */ {"9は3の二乗。でも3はどこにもいません", "9 is 3 squared, but there's no 3 in sight."},
    /* 27 5:7:11  */ {"素数しかいない", "Nothing but primes."},
    /* 28 7:11:13 */ {"7×11×13＝1001。千夜一夜物語です", "7 × 11 × 13 = 1001.\nOne Thousand and One Nights."},
    /* 29 9:11:13 */ {"１小節に33回。指が追いつきません", "33 presses a measure. My fingers can't keep up."},
    // 30-39
    /* 30 3:4:6:8 */ {"４本指です。鳴る場所は１小節に12か所", "Four fingers, sounding on twelve spots a measure."},
    /* 31 2:4:5:7 */ {"2と4だけが味方です", "Only the 2 and the 4 are on your side."},
    /* 32 4:5:6:7 */ {"連続する数が４つ。正気ですか？", "Four numbers in a row. Are you sane?"},
    /* 33 4:5:7:8 */ {"6はどこへ行ったんでしょう", "Where did the 6 go?"},
    /* 34 5:6:8:10 */ {"五角形と十角形は親子。6と8は赤の他人です", "The pentagon and decagon are family.\nThe 6 and 8 are strangers."},
    /* 35 3:6:8:13 */ {"13だけ別の世界の住人です", "The 13 lives in a world of its own."},
    /* 36 3:5:7:13 */ {"奇数の素数が４つ。１小節に28回", "Four odd primes, 28 presses a measure."},
    /* 37 5:7:9:11 */ {"QorvanDrummeltでも\n練習が必要かもしれません", "Even Qorvan Drummelt\nmight need to practice this."},
    /* 38 7:9:11:13 */ {"１小節に40回押します。２秒で", "Forty presses a measure. In two seconds."},
    /* 39 3:4:6:8:12 */ {"５本指。これでもまだ優しい方です", "Five fingers. The kind one, relatively speaking."},
    // 40-42
    /* 40 3:4:5:6:7 */ {"3から7まで全部並べました。もう笑うしかない", "Every number from 3 to 7.\nAll you can do is laugh."},
    /* 41 5:7:9:11:13 */ {"奇数が５つ、１小節に45回", "Five odd numbers, 45 presses a measure."},
    /* 42 9:10:11:12:13 */ {"エラー！この文章に到達する人間がいるはずが…\nえ、本当に？", ""},
};

// ---------------------------------------------------------------------------------------------
// Song 4: Gyrelデス / Gyreldeath (FLAWLESS, tempo 80). Song 1's stages; the first miss ends the run.
constexpr TextPair kSong4[] = {
    // 0-9
    /*  0 2       */ {"頂点に来たときにリズムよく図形を…\nおっと、チュートリアルは不要ですかね？", "Press the key when the dot reaches...\nOops, you don't need a tutorial, do you?"},
    /*  1 3       */ {"練習の２小節は得点なし。\nその後は一発勝負です", "Two practice measures, no scoring.\nAfter that, you get one shot."},
    /*  2 4       */ {"四角形。ここで落ちたら笑います", "A square. I'll laugh if you fail here."},
    /*  3 5       */ {"五角形。ミスは許されません", "A pentagon. No mistakes allowed."},
    /*  4 2:4     */ {"油断した人から消えていきます", "The careless go first."},
    /*  5 2:6     */ {"あなたのHPは100です。\nちなみにワンミスのダメージは10000です。", "Your HP is 100.\nBy the way, the damage is 10000."},
    /*  6 2:3     */ {"２対３。たった一回ずれたら終わりです", "Two against three. One slip and it's over."},
    /*  7 2:5     */ {"押す前に深呼吸を", "Take a deep breath before you press."},
    /*  8 2:7     */ {"セーブがあるのがせめてもの救いです", "At least your progress is saved."},
    /*  9 2:12    */ {"十二角形の速さに焦らないで", "Don't let the dodecagon rush you."},
    // 10-19
    /* 10 3:6     */ {"3:6は1:2。簡単なステージほど怖い", "3:6 is only 1:2. The easy ones are the scariest."},
    /* 11 3:4     */ {"三角形と四角形。\nここで散った人をたくさん見てきました", "Triangle and square.\nI've seen plenty of runs end right here."},
    /* 12 3:5     */ {"QorvanDrummeltはミスをしません。たぶん", "Qorvan Drummelt never misses. Probably."},
    /* 13 4:5     */ {"HPゲージを見ても意味はありません", "No point watching the HP gauge."},
    /* 14 5:6     */ {"手汗は大丈夫ですか", "Sweaty palms yet?"},
    /* 15 3:7     */ {"七角形の一周に、チャンスは一度きり", "One lap of the heptagon, and only one chance."},
    /* 16 5:7     */ {"開発者はこのモードをクリアできません", "The developer can't clear this mode."},
    /* 17 2:2:8   */ {"３本指になってもミスは１回まで…\nいえ、０回です", "Three fingers, one miss allowed...\nNo, make that zero."},
    /* 18 2:4:8   */ {"倍々のリズムです。落ち着いて", "It just keeps doubling. Keep calm."},
    /* 19 2:4:6   */ kSong1[19],
    // 20-29
    /* 20 2:3:4   */ {"ノーミスでここまで来たんですね", "You've come this far without a miss."},
    /* 21 2:3:6   */ {"ここでミスしたら…考えないでおきましょう", "If you miss here... let's not think about it."},
    /* 22 2:4:5   */ {"5だけに気を取られないように", "Don't let the 5 steal your focus."},
    /* 23 2:3:5   */ {"一つのミスで全てが水の泡", "One miss and it all goes down the drain."},
    /* 24 3:6:9   */ {"１小節に18回。\n押す回数が多いほどリスクも増えます", "Eighteen presses a measure.\nMore presses, more chances to fail."},
    /* 25 3:4:6   */ {"まだ一度もミスしていない？本当に？", "Still no misses? Really?"},
    /* 26 3:4:5   */ {"どこにも逃げ場はありません", "Nowhere to hide."},
    /* 27 4:5:6   */ {"ノーミスで３本指を越えられるか", "Can you get through three fingers clean?"},
    /* 28 2:3:7   */ {"7が来ても動じないこと", "Don't flinch when the 7 shows up."},
    /* 29 3:6:8   */ {"八角形の拍の隙間に指を滑らせないで", "Don't let a finger slip between the octagon's beats."},
    // 30-39
    /* 30 3:5:7   */ {"奇数の素数が３つ。許されるミスは０回", "Three odd primes, zero misses allowed."},
    /* 31 2:3:4:6 */ {"４本指。ミスの可能性も４倍です", "Four fingers. Four times the chances to miss."},
    /* 32 2:4:6:8 */ {"中身は1:2:3:4。素直な分、油断は禁物", "Underneath it's 1:2:3:4.\nSimple, so stay alert."},
    /* 33 2:3:6:9 */ {"あなたはきっとミスをしない人なのでしょう", "You must be someone who simply doesn't miss."},
    /* 34 2:4:8:12 */ {"十二角形の速さで事故が起きがちです", "Accidents happen at the dodecagon's speed."},
    /* 35 2:3:4:5 */ {"心臓の音がうるさくないですか", "Is your heartbeat getting loud?"},
    /* 36 3:4:5:6 */ {"ここまでノーミスなんて人間業ではない", "No misses so far? That's not human."},
    /* 37 3:4:8:12 */ {"一瞬でも気を抜いたら終わり", "Relax for a moment and it's over."},
    /* 38 2:3:6:7 */ {"7に惑わされないで", "Don't let the 7 throw you."},
    /* 39 2:3:5:7 */ {"素数４つを無傷で", "Four primes, without a scratch."},
    // 40-43
    /* 40 3:5:7:11 */ {"ここで落ちても誰も責めません", "No one will blame you if you fall here."},
    /* 41 2:3:4:5:6 */ {"５本指。QorvanDrummeltでも\nこれをノーミスで叩けるでしょうか", "Five fingers. Could even Qorvan Drummelt\nplay this without a miss?"},
    /* 42 2:4:6:8:10 */ {"完璧な偶数を、完璧な演奏で", "Perfect even numbers; play them perfectly."},
    /* 43 2:3:5:7:11 */ {"最後の固定ステージ。一度も外さずに", "The last fixed stage. Don't miss once."},
};

// ---------------------------------------------------------------------------------------------
// Song 5: gy・re・ne / It's Time For Rest! (rests, EASY, tempo 60). Song 6 repeats 20 of these.
constexpr TextPair kSong5[] = {
    // 0-9
    /*  0 4(1)           */ {"休符モードへようこそ\n禁止マークのときは押しちゃいけません", "Welcome to Rest Mode\nDo not press when marked forbidden!"},
    /*  1 5(2)           */ {"休符の頂点では音が鳴りません。\nそこは押さずに待ちましょう", "Rest corners make no sound.\nJust wait through them."},
    /*  2 6(1,3)         */ {"休符が２つ。鳴らない所も拍のうちです", "Two rests. The silent beats still count."},
    /*  3 8(1,4,7)       */ {"８つのうち３つが休符。残りの５回だけ押します", "Three of the eight are rests.\nPress only the other five."},
    /*  4 12(0,3,6,9)    */ {"３つごとに休符。ウン・タタ、ウン・タタのリズムです", "A rest on every third corner:\nrest-ta-ta, rest-ta-ta."},
    /*  5 12(0,3,6,10)   */ {"さっきと同じ…と思ったら、\n最後の休符だけずれています", "Same as before... except\nthe last rest has moved."},
    /*  6 2(1):4         */ {"2にも休符。2を押すのは１小節に１回だけ", "Even the 2 has a rest.\nPress it just once per measure."},
    /*  7 2:4(2)         */ {"四角形の一番下は休符。その拍は2に任せて", "The square's bottom corner rests.\nLeave that beat to the 2."},
    /*  8 2:5(3)         */ {"五角形にひとつだけ休符。うっかり踏まないように", "One rest hides in the pentagon.\nDon't step on it by accident."},
    /*  9 2:8(3,5):8(0-7) */ {"全部休符の八角形は…押さないでください。絶対に", "The octagon that's all rests...\ndon't touch it. Ever."},
    // 10-19
    /* 10 2:8(2,6)       */ {"八角形の休符は、2の拍のちょうど間にあります", "The octagon's rests fall right between the 2's beats."},
    /* 11 3:9(0,3,6)     */ {"九角形は、三角形が鳴る所で休みます", "The nonagon rests exactly where the triangle plays."},
    /* 12 2:9(0,3,6)     */ {"今度は2と。休符の位置は同じです", "Now with a 2. The rests stay put."},
    /* 13 4:8(5,7)       */ {"八角形の後半に休符が２つ", "Two rests in the second half of the octagon."},
    /* 14 4:8(2,5,7)     */ {"休符がひとつ増えました。気づきましたか？", "One more rest than before. Did you notice?"},
    /* 15 4:12(1,4,7,10) */ {"十二角形の休符は、四角形の拍のすぐ後ろです", "The dodecagon rests just after each of the square's beats."},
    /* 16 3:4(2)         */ {"3:4にも休符。四角形は３回押せばOK", "3:4, with a rest. The square needs only three presses."},
    /* 17 3:5(2,3)       */ {"五角形の下の２つが休符です", "The pentagon's two bottom corners are rests."},
    /* 18 4:6(3,5)       */ {"六角形の真下は休符。\n代わりに四角形が鳴ります", "The hexagon's bottom corner rests;\nthe square sounds there instead."},
    /* 19 6:8(1,7)       */ {"八角形のてっぺんの両隣が休符です", "The octagon rests on either side of its top corner."},
    // 20-27
    /* 20 5:10(1,3,5)    */ {"十角形の休符は、どれも五角形が鳴らない所です", "Every decagon rest falls where the pentagon is silent."},
    /* 21 5(3):6(4)      */ {"五角形と六角形、どちらにも休符がひとつずつ", "One rest in the pentagon, one in the hexagon."},
    /* 22 5(3):7(4)      */ {"六角形が七角形に。休符はやっぱり片方ずつ", "The hexagon became a heptagon.\nStill one rest each."},
    /* 23 6(1,4):6(2,5)  */ {"２つの六角形を合わせると、\nちょうど一つの六角形になります", "Put together, the two hexagons\nmake exactly one full hexagon."},
    /* 24 7(2,4,6):7(1,3,5) */ {"七角形でも同じ仕掛け。２つで１つの七角形です", "Same trick with heptagons: two halves of one."},
    /* 25 6:9(0,3,6)     */ {"九角形の休符は、全部六角形の拍と重なります", "Every nonagon rest lands on a hexagon beat."},
    /* 26 3:12(1,4,7,10) */ {"休符だらけのイージーモードもあと少し", "The restful Easy Mode is nearly over."},
    /* 27 3:8(3,7)       */ {"イージーモードはここでクリアです。\nノーマルモードでお会いしましょう", "Easy mode ends here.\nLet's try normal mode!"},
};

// ---------------------------------------------------------------------------------------------
// Song 6: Gy・rel・ne / It's Time For Rests! (rests, NORMAL, tempo 80). Stages 0-25 are song 5's
// stages without 5(2), 2(1):4 and 3:4(2), plus 3(2):4(1) at stage 14.
constexpr TextPair kSong6[] = {
    // 0-9
    /*  0 4(1)           */ kSong5[0],
    /*  1 6(1,3)         */ kSong5[2],
    /*  2 8(1,4,7)       */ kSong5[3],
    /*  3 12(0,3,6,9)    */ kSong5[4],
    /*  4 12(0,3,6,10)   */ {"間違い探しです。休符がひとつだけずれています", "Spot the difference: one rest has moved."},
    /*  5 2:4(2)         */ kSong5[7],
    /*  6 2:5(3)         */ kSong5[8],
    /*  7 2:8(3,5):8(0-7) */ {"図形が３つ。でもひとつはただの飾りです", "Three shapes, but one of them is just for show."},
    /*  8 2:8(2,6)       */ kSong5[10],
    /*  9 3:9(0,3,6)     */ kSong5[11],
    // 10-19
    /* 10 2:9(0,3,6)     */ kSong5[12],
    /* 11 4:8(5,7)       */ kSong5[13],
    /* 12 4:8(2,5,7)     */ kSong5[14],
    /* 13 4:12(1,4,7,10) */ {"十二角形は休符を抜くと８回。\n四角形の直後はお休みです", "Take out the rests and the dodecagon plays eight,\nskipping the beat after each square."},
    /* 14 3(2):4(1)      */ {"三角形にも四角形にも休符。\n押すのは合わせて５回です", "Rests in both the triangle and the square.\nFive presses in all."},
    /* 15 3:5(2,3)       */ kSong5[17],
    /* 16 4:6(3,5)       */ kSong5[18],
    /* 17 6:8(1,7)       */ kSong5[19],
    /* 18 5:10(1,3,5)    */ kSong5[20],
    /* 19 5(3):6(4)      */ kSong5[21],
    // 20-29
    /* 20 5(3):7(4)      */ kSong5[22],
    /* 21 6(1,4):6(2,5)  */ kSong5[23],
    /* 22 7(2,4,6):7(1,3,5) */ kSong5[24],
    /* 23 6:9(0,3,6)     */ kSong5[25],
    /* 24 3:12(1,4,7,10) */ {"三角形の２拍目は、十二角形の休符と重なります", "The triangle's second beat lands on a dodecagon rest."},
    /* 25 3:8(3,7)       */ {"八角形の休符は右下と左上。ちょうど対角です", "The octagon rests bottom right and top left,\ndiagonally opposite."},
    /* 26 2:4:8(5,7)     */ {"休符つきで３本指。休符があるのは八角形だけです", "Three fingers with rests. Only the octagon has any."},
    /* 27 2:4(2):4(3)    */ {"四角形が２つ。休符の場所が違います", "Two squares with their rests in different places."},
    /* 28 2:3:4(2)       */ {"四角形の一番下の拍は、2が代わりに鳴らしてくれます", "The 2 covers the square's bottom beat."},
    /* 29 4(1):4(2):4(3) */ {"四角形が３つ。それぞれ違う角が休符です", "Three squares, each missing a different corner."},
    // 30-39
    /* 30 2:4(2):6(2)    */ {"休符入りの2:4:6。約分すれば1:2:3でも、押す所はまばら", "A 2:4:6 with rests. Still 1:2:3, just sparser."},
    /* 31 2:3:6(2)       */ {"六角形の休符は三角形の拍と重なります", "The hexagon's rest lands on a triangle beat."},
    /* 32 3(1):3(2):6(2,4) */ {"３つ合わせると、ぴったり一つの六角形になります", "All three together make exactly one hexagon."},
    /* 33 3:4:6(1,5)     */ {"六角形はてっぺんの両隣を抜いて４回", "The hexagon skips the corners beside its top:\nfour presses."},
    /* 34 3(1):4(1):5(1) */ {"どの図形も、てっぺんの次の頂点が休符です", "Every shape rests on the corner right after its top."},
    /* 35 3(2):4(1):5(1) */ {"三角形の休符だけ位置が変わりました", "Only the triangle's rest has moved."},
    /* 36 3:6:9(0,3,6)   */ {"九角形の休符は、他の２つが埋めてくれます", "The other two fill in the nonagon's rests."},
    /* 37 3:6:9(0,4)     */ {"九角形の休符は２つに。しかも位置がバラバラ", "Now the nonagon has only two rests, in odd places."},
    /* 38 4(1):4(2,3):5  */ {"四角形２つと五角形。四角形の休符の数が違います", "Two squares and a pentagon.\nThe squares have different numbers of rests."},
    /* 39 3:5(1,3):6     */ {"五角形は休符を抜いて３回だけ", "The pentagon needs only three presses."},
    // 40-49
    /* 40 4:5:6(1,4)     */ {"六角形の休符は向かい合わせの２か所", "The hexagon's two rests sit opposite each other."},
    /* 41 5(1,3):5(2,4):6 */ {"２つの五角形を合わせると一つの五角形になります", "The two pentagons add up to one whole pentagon."},
    /* 42 6(1,5):6(1,4):6(1,3) */ {"六角形が３つ。てっぺんの次はみんなお休み", "Three hexagons, and none of them plays\nthe corner after the top."},
    /* 43 7(1):7(2):7(3) */ {"七角形が３つ。休符がひとつずつずれていきます", "Three heptagons, the rest moving one step each time."},
    /* 44 7(1):7(3):7(5) */ {"今度は休符が２つずつ進みます", "Now the rest moves two corners at a time."},
    /* 45 3:6:8(3,5)     */ {"八角形は真下をはさんで２つお休み", "The octagon takes two rests,\none on each side of its bottom corner."},
    /* 46 3(2):5(3,4):7(1,2,3) */ {"休符だらけ。押す所より押さない所を覚えましょう", "Rests everywhere.\nRemember where not to press."},
    /* 47 3:5(3):7(1,5)  */ {"3:5:7にも休符。素数は休んでも素数です", "3:5:7 with rests. Primes are still primes at rest."},
    /* 48 2(1):2:4(1):4(2) */ {"４本指です。2の片方は１回しか鳴りません", "Four fingers. One of the 2s sounds only once."},
    /* 49 2:3:4(2):6(3)  */ {"四角形と六角形は同じ瞬間に休みます。\nそこは2だけ", "The square and the hexagon rest at the same moment.\nThere, only the 2 plays."},
    // 50-59
    /* 50 2:4:4(1):8(2,4) */ {"四角形が２つ。休符があるのは片方だけです", "Two squares, but only one of them has a rest."},
    /* 51 2:4:6:8(2,4)   */ {"休符は八角形の右と真下だけ", "The only rests are the octagon's right and bottom corners."},
    /* 52 2:3:6:9(1,4,7) */ {"九角形の休符は、三角形の拍の直後にあります", "The nonagon rests right after each triangle beat."},
    /* 53 2:4(3):8(6,7):12(9,10,11) */ {"小節の最後の４分の１は完全な無音です", "The last quarter of every measure is pure silence."},
    /* 54 3:4:5(1,3):5(2,4) */ {"２つの五角形で、一つの五角形の仕事をします", "Two pentagons sharing one pentagon's work."},
    /* 55 3:4(2):5(2):6(2) */ {"三角形以外は、てっぺんから３つ目の頂点が休符", "All but the triangle rest on the third corner from the top."},
    /* 56 3:4:8:12(0,3,6,9) */ {"十二角形はてっぺんが休符。１拍目は他の図形で", "The dodecagon rests on its top.\nTake the downbeat on the others."},
    /* 57 3:4:8:12(0,3,6,10) */ {"また最後の休符だけずれています。覚えてますか？", "Again, only the last rest has moved. Remember?"},
    /* 58 3:5(1):7(1):11(1) */ {"5、7、11はどれも、てっぺんの次で休みます", "The 5, 7 and 11 all rest right after their tops."},
    /* 59 2:4(1):4(2):4(3):8(0,2,4) */ {"５本指。四角形３つは休符の位置が全部違います", "Five fingers. The three squares all rest in different places."},
    // 60
    /* 60 2:3:5(4):7(6):11(9,10) */ {"おつかれさまでした", "Thank you for your hard work."},
};

// ---------------------------------------------------------------------------------------------
// Songs 7 and 8: gyreluneのおもてうら / gyreluneic offbeat (EASY, tempo 60) and
// Gyreluneのウラオモテ / Gyreluneic Offbeat (NORMAL, tempo 80). Song 7 is stages 0-30 of song 8;
// the two share their captions on stages 0-29.
constexpr std::array<TextPair, 30> kOffbeatShared = {{
    // 0-9
    /*  0 4b      */ {"図形が半回転すると…なんと裏拍になりました！", "When the figure was half-turned, it became a offbeat."},
    /*  1 5b      */ {"裏拍は、拍と拍のちょうど真ん中で鳴ります", "An offbeat sounds exactly halfway between the beats."},
    /*  2 8b      */ {"八角形の８つの音が、すべて半拍ずれています", "All eight of the octagon's sounds are shifted by half a beat."},
    /*  3 3:3b    */ {"オモテがあればウラもあります", "If there is a front beat, there is also a back beat."},
    /*  4 4:4b    */ {"表と裏の四角形を合わせると、\n八角形と同じ音になります", "A square on the beat plus one off it\nsounds just like an octagon."},
    /*  5 2b:3    */ {"裏拍の2は、三角形の拍と一度も重なりません", "The offbeat 2 never lands on a beat of the triangle."},
    /*  6 2b:3b   */ {"両方とも裏拍。でも、ずれる幅はそれぞれ違います", "Both offbeat, but each shifts by half of its own beat."},
    /*  7 2:4b    */ {"裏返った四角形は、\n2の拍のすき間に２つずつ入ります", "The flipped square slips two beats\ninto each gap between the 2's."},
    /*  8 2:8b    */ {"2の拍と八角形の裏拍は、一度も重なりません", "The 2 and the flipped octagon never land together."},
    /*  9 2:12b   */ {"裏拍の十二角形。目で追うのはあきらめましょう", "An offbeat dodecagon. Don't even try to follow it by eye."},
    // 10-19
    /* 10 2:5b    */ {"五角形の裏拍のひとつが、2と重なります", "One of the pentagon's offbeats lands on the 2."},
    /* 11 2b:5b   */ {"今度は2も裏拍です", "Now the 2 is offbeat too."},
    /* 12 3b:6    */ {"三角形を裏返すと、六角形の拍にぴったり重なります", "Turn the triangle and it lands right on the hexagon's beats."},
    /* 13 3:6b    */ {"六角形のほうを裏返すと、一度も重なりません", "Flip the hexagon instead, and they never meet."},
    /* 14 3:4b    */ {"表の三角形と、裏の四角形", "A triangle on the beat, a square off it."},
    /* 15 4:6b    */ {"六角形の裏拍のうち２つが、四角形と重なります", "Two of the hexagon's offbeats land on the square."},
    /* 16 4b:6    */ {"裏返す方を変えると、一度も重なりません", "Swap which one is flipped and they never meet."},
    /* 17 3b:4    */ {"裏返った三角形のひとつは、小節のど真ん中に来ます", "One of the flipped triangle's beats falls\ndead center in the measure."},
    /* 18 3b:5b   */ {"両方とも裏拍。重なるのは小節の真ん中だけ", "Both are offbeat, and they meet only at mid-measure."},
    /* 19 3b:5    */ {"五角形は表に戻りました", "The pentagon is back on the beat."},
    // 20-29
    /* 20 4:8b    */ {"裏拍の八角形が、四角形の拍のすき間を細かく埋めます", "Offbeat, the octagon fills the gaps\nbetween the square's beats."},
    /* 21 5:10b   */ {"半歩ずれた十角形は、五角形に一度も触れません", "Half a step off, the decagon never touches the pentagon."},
    /* 22 3:7b    */ {"七角形を裏返しました。裏でも表でも素数です", "A heptagon, flipped. Seven is prime either way."},
    /* 23 5:7b    */ {"QorvanDrummeltなら裏拍でも平気でしょう", "Qorvan Drummelt wouldn't mind the offbeat."},
    /* 24 2:2b:4  */ {"裏拍にした2は、四角形とまったく同じ所で鳴ります", "Turned offbeat, the 2 sounds exactly where the square does."},
    /* 25 2:3:6b  */ {"六角形の裏拍だけが、宙に浮いています", "Only the hexagon's offbeats float free."},
    /* 26 2:4:6b  */ {"中身は1:2:3。その3だけを裏返しました", "It's 1:2:3 underneath, with only the 3 flipped over."},
    /* 27 2b:4b:6b */ {"全員裏拍。表はどこへ？", "Everyone's offbeat. Where did the beat go?"},
    /* 28 2b:3:4  */ {"音だけ聞くと、ほぼ三角形と四角形です", "By ear, it's basically three against four."},
    /* 29 2b:3b:4b */ {"３つとも裏拍。\nここを越えたら裏拍マスターです", "All three are offbeat.\nClear this and you're an offbeat master."},
}};

// Song 7 ends on its stage 30.
constexpr std::array<TextPair, 1> kSong7Tail = {{
    /* 30 3:4b:6  */ {"裏拍のイージーモードはここまで。\nノーマルで待っています！", "That's it for offbeat Easy Mode.\nSee you in Normal!"},
}};

// Song 8 goes on from stage 30.
constexpr std::array<TextPair, 24> kSong8Tail = {{
    // 30-39
    /* 30 3:4b:6  */ {"四角形だけ裏返った3:4:6です", "A 3:4:6 with only the square flipped."},
    /* 31 2:4b:5  */ {"裏拍の四角形と五角形が、紙一重まで近づきます", "The offbeat square and the pentagon\ncome within a hair of each other."},
    /* 32 2:3b:5  */ {"裏拍の三角形は、2と一度だけ同時に鳴ります", "The offbeat triangle shares just one beat with the 2."},
    /* 33 2:3:7b  */ {"七角形の真ん中の裏拍は、\n小節のど真ん中", "The heptagon's middle offbeat\nfalls dead center in the measure."},
    /* 34 2:4:8b  */ {"８つの裏拍は、どれも他の図形と重なりません", "None of the eight offbeats meets another shape."},
    /* 35 3:6:9b  */ {"裏返った九角形は、六角形と３回重なります", "The flipped nonagon meets the hexagon three times."},
    /* 36 3:4b:5  */ {"開発者も数えるのをやめました", "Even the developer stopped counting."},
    /* 37 4b:5b:6b */ {"全部裏拍なので、小節の頭は静かです", "All offbeat, so the downbeat stays silent."},
    /* 38 3:6b:8  */ {"裏拍でも、六角形は八角形と１小節に２回重なります", "Off the beat, the hexagon still meets the octagon twice."},
    /* 39 3:5b:7  */ {"素数が３つ、ひとつだけ裏返し", "Three primes, one of them flipped."},
    // 40-49
    /* 40 2:2b:4:4b */ {"４本指。全部合わせると、きれいに８つ並びます", "Four fingers, and together they line up in eight even beats."},
    /* 41 2:4:8:8b */ {"表と裏の八角形。\n合わせると１小節に16個の音", "An octagon on the beat and one off it:\nsixteen even beats between them."},
    /* 42 2:3:4b:6 */ {"2、3、6はきれいに揃い、\n裏の四角形だけがはみ出します", "The 2, 3 and 6 line up;\nonly the flipped square steps out."},
    /* 43 2:3b:4:5b */ {"表、裏、表、裏", "On, off, on, off."},
    /* 44 2:4b:8:12 */ {"裏拍の四角形は、実は八角形の拍の中に隠れています", "The offbeat square is hiding inside the octagon's beats."},
    /* 45 2:4b:4:12 */ {"裏の四角形と表の四角形", "Two squares, one on the beat and one off it."},
    /* 46 3b:4b:5b:6b */ {"４つ全部裏拍です", "All four are offbeat."},
    /* 47 2b:3:6b:9 */ {"QorvanDrummeltでも\n一度は聞き返しそう", "Even Qorvan Drummelt\nmight need to hear it twice."},
    /* 48 2b:3b:5:7 */ {"裏が２つ、表が２つ、全部素数", "Two off, two on, all primes."},
    /* 49 3b:5b:7:11 */ {"11が出てきました。せめて表で", "Here comes an 11. On the beat, at least."},
    // 50-53
    /* 50 2:2b:4b:8:8b */ {"５本指。でも全部合わせても、\n音は16個の等間隔に収まります", "Five fingers, yet all of it fits on sixteen even beats."},
    /* 51 2b:3b:4b:5b:6b */ {"QorvanDrummeltの伝説の2:3:4:5:6を、\n全部裏返しました", "Qorvan Drummelt's legendary 2:3:4:5:6,\nflipped inside out."},
    /* 52 2b:3b:4b:5b:6b */ {"もう一回。今度はさっきより上手に", "Once more. Better than last time, please."},
    /* 53 2b:3b:5b:7b:11b */ {"これで最後です", "This is the last one."},
}};

// The element type and length are deduced from join's result: 30 shared captions plus 1 make 31,
// for stages 0 to 30. Stage 30 is 3:4b:6 in song 8 as well, but here it is the last one and its
// caption says goodbye, so the shared run has to stop at 29. Being constexpr, the join happens
// during compilation and nothing is built at start-up.
constexpr std::array kSong7 = join(kOffbeatShared, kSong7Tail);
// 30 shared captions plus 24 make 54, for stages 0 to 53. An entry added to the shared run would
// push back the later stages of both songs, so it is right only if both stage lists change alike.
// The offbeat captions rest on one sum: beat k of an n-gon turned offbeat falls at (2k + 1) / 2n
// of the measure. In 2:3:7b the heptagon's k = 3 gives 7/14, the middle named in the caption; in
// 3:6:9b the values 3/18, 9/18 and 15/18 are the three meetings with the hexagon.
constexpr std::array kSong8 = join(kOffbeatShared, kSong8Tail);

// ---------------------------------------------------------------------------------------------
// Song 9: Quillmere (stealth and white mode, NORMAL, tempo 80). Stages 34-38 carry the credits.
constexpr TextPair kSong9[] = {
    // 0-9
    /*  0 4       */ {"図形が見えなくなるモードです\n音もあなたが押さないと鳴りません", "In this mode, you cannot see figures.\nA sound will play when you press the button."},
    /*  1 2:4     */ {"練習の２小節が終わると図形は消えます", "After the two practice measures, the shapes disappear."},
    /*  2 2:6     */ {"黒い円の上を回る点がポリリズムを教えてくれます", "The dot on the black circle shows you the polyrhythm."},
    /*  3 2:3     */ {"判定も少し厳しくなっています", "The judgment window is a little narrower, too."},
    /*  4 2:5     */ {"音は自分で鳴らすもの。押さなければ無音です", "You make the sound. No press, no sound."},
    /*  5 2:7     */ {"見えないなら、数えるしかありません", "If you can't see it, you'll have to count."},
    /*  6 2:12    */ {"目を閉じて12まで数えられますか", "Can you count to twelve with your eyes closed?"},
    /*  7 3:6     */ {"約分すれば1:2。\n目に見えなくても体が覚えています", "It's only 1:2. Your body remembers\neven if your eyes can't see."},
    /*  8 3:4     */ {"見えないほうが集中できるかも", "Maybe you focus better without seeing."},
    /*  9 3:5     */ {"QorvanDrummeltは何も見ずにこれを叩きます", "Qorvan Drummelt plays this\nwithout looking at anything."},
    // 10-19
    /* 10 4:5     */ {"見えない図形は心の目で", "See the invisible shapes with your mind's eye."},
    /* 11 5:6     */ {"頼れるのは耳だけです", "Your ears are all you've got."},
    /* 12 3:7     */ {"七角形の７つ目の頂点はどこでしたっけ", "Where was the heptagon's seventh corner again?"},
    /* 13 5:7     */ {"見えない素数が２つ。五角形と七角形です", "Two invisible primes: a pentagon and a heptagon."},
    /* 14 2:4:6   */ {"３本指。見えないと急に難しくなりますね", "Three fingers. Without sight it suddenly gets hard."},
    /* 15 2:3:4   */ {"円の上の点をよく見て", "Keep your eyes on the dot on the circle."},
    /* 16 2:3:6   */ {"頭の中に六角形を描けば、\n2も3もその上に乗ります", "Draw a hexagon in your head:\nthe 2 and the 3 both sit on it."},
    /* 17 2:4:5   */ {"5を見失わないように", "Don't lose track of the 5."},
    /* 18 2:3:5   */ {"迷って押さなければ、そこは無音です", "Hesitate and there's only silence."},
    /* 19 3:6:9   */ {"開発初期段階では円もありませんでしたが\nあまりにも難しすぎたので付け足しました", "In the early stages of development, there was no circle, \nbut we added it because it was too difficult."},
    // 20-29
    /* 20 3:4:6   */ {"目に頼らず、指に任せて", "Don't rely on your eyes; trust your fingers."},
    /* 21 3:4:5   */ {"開発者は見えれば叩けますが、\n見えないと無理です", "The developer can play this when it's visible,\nbut not like this."},
    /* 22 4:5:6   */ {"QorvanDrummeltなら目隠しでもできるのでしょうか", "Could Qorvan Drummelt do this blindfolded?"},
    /* 23 2:3:7   */ {"白い画面に、見えない７つの頂点", "Seven invisible corners on a white screen."},
    /* 24 3:6:8   */ {"八角形だけは別の流れで数えます", "Count the octagon in a stream of its own."},
    /* 25 3:5:7   */ {"3:5:7。見えない素数が３つ", "3:5:7: three invisible primes."},
    /* 26 2:3:4:6 */ {"４本指。図形がないと、どの指がどれだか迷いますね", "Four fingers. Without shapes,\nit's easy to mix up which is which."},
    /* 27 2:4:6:8 */ {"練習２小節は少なすぎる…", "Too little time for practice."},
    /* 28 2:3:6:9 */ {"練習の間に形を目に焼きつけて", "Burn the shapes into memory during practice."},
    /* 29 2:4:8:12 */ {"見えない十二角形は速すぎる", "An invisible dodecagon is just too fast."},
    // 30-38
    /* 30 2:3:4:5 */ {"もうすぐエンドロールです", "The end credits are coming soon."},
    /* 31 3:4:5:6 */ {"見えないのに押せるあなたは何者ですか", "Who are you, playing what you can't see?"},
    /* 32 3:4:8:12 */ {"１小節に27回を、音だけで", "27 presses a measure, by ear alone."},
    /* 33 2:3:6:7 */ {"七角形だけは、見えていても難しい", "The heptagon is hard even when you can see it."},
    /* 34 2:3:5:7 */ {"素数４つと、このゲームを作った人", "Four primes, and the person who made this game."},
    /* 35 3:5:7:11 */ {"今鳴っている音を作った人です", "Meet the one who made these sounds."},
    /* 36 2:3:4:5:6 */ {"ロゴを描いてくれた人に感謝を", "Thanks to the one who drew the logo."},
    /* 37 2:4:6:8:10 */ {"そしてこのゲームのきっかけ、Qorvan・Drummelt", "And the one who started it all: Qorvan Drummelt."},
    /* 38 2:3:5:7:11 */ {"最後はもちろん、ここまで叩いてきたあなたです", "And last of all, you, who played all the way here."},
};

// ---------------------------------------------------------------------------------------------
// Song 10: Vellquill / Quillmerenesia (stealth and white mode, UNREAL, tempo 100, strict judgment).
// Stages 59-75 are one closing monologue; stages 70-75 carry the credits.
constexpr TextPair kSong10[] = {
    // 0-9
    /*  0 4       */ kSong9[0],
    /*  1 2:3     */ {"見えないうえに、速度も上がっています", "Invisible, and faster too."},
    /*  2 2:5     */ {"判定も厳しくなります", "Judgment becomes more severe"},
    /*  3 2:7     */ {"見えない、速い、厳しい。三重苦です", "Invisible, fast and strict. Triple trouble."},
    /*  4 2:9     */ {"9を数えているうちに次の小節が来ます", "By the time you count to nine,\nthe next measure is here."},
    /*  5 2:11    */ {"見えない十一角形。ほぼ円です", "An invisible eleven-sided shape.\nIt might as well be a circle."},
    /*  6 3:4     */ {"慣れたリズムでも、見えないと別物です", "A familiar rhythm feels new when you can't see it."},
    /*  7 3:5     */ {"これでQorvanDrummeltと同じ条件です", "Now you're playing it unseen,\njust like Qorvan Drummelt."},
    /*  8 4:5     */ {"判定が厳しいので、迷った指は許されません", "With strict judgment, hesitant fingers don't survive."},
    /*  9 3:7     */ {"見えない七角形の７拍を、耳だけで", "Seven invisible heptagon beats, by ear alone."},
    // 10-19
    /* 10 5:7     */ {"あなたの耳はどこまで細かく聴き分けられますか", "How finely can your ears tell them apart?"},
    /* 11 5:6     */ {"隣り合う数は、見えないとさらに厄介", "Neighboring numbers are even worse unseen."},
    /* 12 7:8     */ {"七角形と八角形。見えていても難しいやつです", "Heptagon and octagon.\nHard even when you can see them."},
    /* 13 9:10    */ {"１小節に19回、見えないまま", "Nineteen presses a measure, all unseen."},
    /* 14 11:12   */ {"開発者はこれを作りながら笑っていました", "The developer laughed while making this."},
    /* 15 2:4:8   */ {"３本指。2:4:8で一息つきましょう", "Three fingers. Take a breath on 2:4:8."},
    /* 16 2:4:6   */ {"見えなくても、1:2:3は1:2:3", "Unseen or not, 1:2:3 is still 1:2:3."},
    /* 17 2:3:4   */ {"円の上の点だけが頼りです", "The dot on the circle is all you have."},
    /* 18 2:3:6   */ {"全部が六角形に乗る、数少ない優しいステージ", "Everything sits on the hexagon:\none of the few kind stages."},
    /* 19 4:10    */ {"約分すると2:5。\n見えないので関係ありませんが", "It reduces to 2:5.\nNot that it helps when you can't see."},
    // 20-29
    /* 20 7:11    */ {"見えない素数の組み合わせ", "A pair of invisible primes."},
    /* 21 5:8     */ {"八角形の拍の間に、五角形をはめ込みます", "Slot the pentagon in between the octagon's beats."},
    /* 22 5:12    */ {"見えない十二角形は、ほぼ連打です", "An invisible dodecagon is practically a drumroll."},
    /* 23 2:13    */ {"13が見えない。見えていても数えられない", "You can't see the 13.\nYou couldn't count it anyway."},
    /* 24 4:13    */ {"QorvanDrummeltでも\nこれは目を開けるかもしれません", "Even Qorvan Drummelt\nmight open his eyes for this."},
    /* 25 7:12    */ {"音だけで七角形と十二角形を区別できたら\n天才です", "Tell a heptagon from a dodecagon by ear\nand you're a genius."},
    /* 26 7:13    */ {"これでまだ３分の１です", "And you're only a third of the way."},
    /* 27 2:4:5   */ {"4と5のすき間を耳で探して", "Find the gap between the 4 and the 5 by ear."},
    /* 28 2:3:5   */ {"素数が３つ、姿は見えず", "Three primes, none of them visible."},
    /* 29 3:6:9   */ {"全部3の倍数なので、3を感じて", "All multiples of three. Feel the 3."},
    // 30-39
    /* 30 3:4:6   */ {"三角形は六角形にすっぽり重なり、\n四角形は半分だけ重なります", "The triangle sits right on the hexagon;\nthe square only half does."},
    /* 31 3:4:5   */ {"ここまで来たら、もう見えなくても平気ですか", "By now, do you even need to see?"},
    /* 32 4:5:6   */ {"あなたの頭の中に、今図形はありますか", "Are the shapes in your head right now?"},
    /* 33 2:3:7   */ {"七角形を見失ったら終わりです", "Lose the heptagon and it's over."},
    /* 34 3:6:8   */ {"3と6はひとまとめ、8は別枠で", "Group the 3 and 6; keep the 8 apart."},
    /* 35 3:5:7   */ {"見えない奇数の素数が３つ。意味がわかりません", "Three invisible odd primes. Makes no sense."},
    /* 36 5:6:7   */ {"隣り合う３つの数、見えないまま", "Three neighbors in a row, all unseen."},
    /* 37 6:7:8   */ {"１小節に21回。しかも2.4秒で", "21 presses a measure, in 2.4 seconds."},
    /* 38 3:6:13  */ {"13がまた来ました", "The 13 is back."},
    /* 39 4:5:7   */ {"細かすぎて笑えてきます", "So fine it's funny."},
    // 40-49
    /* 40 4:7:9   */ {"１小節に20回、ひとつも見えません", "Twenty presses a measure, none of them visible."},
    /* 41 5:7:11  */ {"素数しかいないのに、誰も見えない", "Nothing but primes, and none in sight."},
    /* 42 7:11:13 */ {"開発者はこのステージをテストできていません", "The developer never managed to test this stage."},
    /* 43 9:11:13 */ {"奇数が３つ、どれも大きい", "Three odd numbers, all of them big."},
    /* 44 2:4:8:12 */ {"４本指。まずは2:4:8:12から", "Four fingers. Let's start with 2:4:8:12."},
    /* 45 2:4:6:8 */ {"約分すれば1:2:3:4。見えなくても数えやすい", "It reduces to 1:2:3:4: easy to count, even unseen."},
    /* 46 2:3:4:6 */ {"どの拍も十二角形の頂点に乗る、優しいリズム", "Every beat sits on a corner of a dodecagon.\nA gentle one."},
    /* 47 3:4:5:6 */ {"優しさはここまでです", "That's the end of the kindness."},
    /* 48 2:3:6:9 */ {"3と9は同じ家族だと思い出して", "Remember the 3 and the 9 are family."},
    /* 49 3:4:6:8 */ {"４本の指がバラバラに動きます", "Four fingers, each going its own way."},
    // 50-59
    /* 50 3:4:8:12 */ {"あなたは本当に人間ですか？見えていないのに", "Are you really human? You can't even see them."},
    /* 51 2:3:6:7 */ {"見えない7が一番うるさい", "The invisible 7 is the loudest one."},
    /* 52 2:4:5:10 */ {"5と10、2と4。親子が２組、どれも見えません", "Two parent-and-child pairs,\nand you can't see any of them."},
    /* 53 2:3:5:7 */ {"最初の素数４つ、見えない版", "The first four primes, invisible edition."},
    /* 54 4:5:6:7 */ {"4:5:6:7。見えない４つのお隣さん", "4:5:6:7: four invisible neighbors."},
    /* 55 5:6:8:10 */ {"見えない29回。数えるのはもうやめましょう", "Twenty-nine unseen presses a measure.\nLet's stop counting."},
    /* 56 3:6:8:13 */ {"13だけは、見えても見えなくても同じ", "The 13 is just as hard seen or unseen."},
    /* 57 3:5:7:13 */ {"奇数の素数が４つ、音だけで", "Four odd primes, by ear alone."},
    /* 58 5:7:9:11 */ {"QorvanDrummeltにも見せてあげたい", "I'd love to show this to Qorvan Drummelt."},
    /* 59 3:5:7:11 */ {"少しだけ、このゲームの話をさせてください", "Let me tell you a little about this game."},
    // 60-69
    /* 60 7:9:11:13 */ {"Gyreluneというゲームの着想元は\nQorvanDrummeltという音楽家によるポリリズム演奏です", "The inspiration for gyrelune came from\na polyrhythmic performance by a musician named Qorvan Drummelt."},
    /* 61 2:3:4:5:6 */ {"彼が片手で刻んでいたのが、この2:3:4:5:6です", "With one hand, he played this very 2:3:4:5:6."},
    /* 62 2:3:4:6:12 */ {"初めて見たとき、\n人間にこんなことができるのかと驚きました", "The first time I saw it,\nI couldn't believe a human could do that."},
    /* 63 2:4:6:8:10 */ {"真似してみたけれど、僕には全くできませんでした", "I tried to copy him, but I couldn't do it at all."},
    /* 64 3:4:6:8:12 */ {"だったら、練習できるものを作ろうと思いました", "So I decided to make something to practice with."},
    /* 65 2:3:6:9:12 */ {"それがGyreluneの始まりです", "That was how Gyrelune began."},
    /* 66 2:3:4:6:8 */ {"作りながら、僕も少しずつ叩けるようになりました", "As I built it, I slowly learned to play them myself."},
    /* 67 2:4:5:8:10 */ {"いつかQorvan・Drummeltのように叩けたらと願いながら", "Hoping that one day I could play like Qorvan Drummelt."},
    /* 68 2:3:5:7:11 */ {"それでも、このあたりのステージは僕には無理です", "Even so, stages like these are beyond me."},
    /* 69 4:6:8:10:12 */ {"だから今これを押しているあなたは、\n作った僕より上手い", "So you, playing this right now,\nare better than the one who made it."},
    // 70-75
    /* 70 3:4:5:6:7 */ {"ポリリズムは難しい。\nでも数えて、聴けば、いつか必ず重なります", "Polyrhythms are hard.\nBut count and listen, and one day they line up."},
    /* 71 3:5:7:9:11 */ {"ここまでの音は、すべてひとつの小節から生まれています", "Every sound you've heard was born from a single measure."},
    /* 72 4:5:7:9:11 */ {"形は違っても、みんな同じ一周を回っている", "Different shapes, all going round the same circle."},
    /* 73 5:7:8:9:11 */ {"そしてQorvan・Drummeltに、心からの感謝を", "And to Qorvan Drummelt, my heartfelt thanks."},
    /* 74 5:7:9:11:13 */ {"ポリリズムは、人類みんなのものです", "Polyrhythm belongs to all humanity."},
    /* 75 9:10:11:12:13 */ {"ここまで来てくれてありがとう\nそしておめでとうございます", "Thanks for playing.\nAnd congratulations!"},
};

// ---------------------------------------------------------------------------------------------
// Song 11: QorvanDrummeltチャレンジ / QorvanDrummeltChallenge (accuracy-ranked, one stage).
constexpr TextPair kSong11[] = {
    /*  0 2:3:4:5:6 */ {"Qorvan・Drummeltは片手でこれができます。", "Qorvan Drummelt can do this."},
};

// clang-format on

constexpr std::span<const TextPair> kCaptions[] = {
    kSong0, kSong1, kSong2, kSong3, kSong4, kSong5, kSong6, kSong7, kSong8, kSong9, kSong10, kSong11,
};

// ---------------------------------------------------------------------------------------------
// Share texts. Entry 0 is shown after a clear or once the random stages are reached; otherwise the
// entry is the number of shapes of the stage the run ended on.

// clang-format off
constexpr TextPair kStartedGyrelune = {"Gyrelune始めました", "I started playing Gyrelune."};
// Stands at entry 1, the place for a stage of one shape, in the lists of songs 1, 2, 3 and 9, and
// through kShare3 in song 10's too. Song 2 opens with 2:3 and song 3 with 3:5, yet their lists
// still need something at place 1: without it the text for two shapes would slide from entry 2 to
// entry 1 and the ones after it would be off by one as well. Rewording this line changes the text
// of all these songs together.
constexpr TextPair kEnjoyedRhythm = {"あなたはリズムを楽しんだ", "You enjoyed the rhythm."};
// Entry 1 of both offbeat songs. Their single-shape stages are the first three, 4b, 5b and 8b;
// from stage 3, which is 3:3b, the shape count is two and entry 2 applies. Song 8 has its own
// texts for the other places, while song 7 fills them with kOffbeatInitiated.
constexpr TextPair kEnjoyedOffbeat = {"あなたは裏拍を楽しんだ", "You enjoyed the offbeat."};
constexpr TextPair kLearnedRests = {"あなたは休符の大事さを学んだ", "You learned the importance of rests."};
// Fills places 0, 2, 3, 4 and 5 of kShare7. Song 7 has one main text apart from the single-shape
// case, but the list still spells out six entries so that the shape count can serve directly as
// the index, as in the lists of the other songs with six. To give one case its own text, replace
// that one entry and leave this constant to the rest.
constexpr TextPair kOffbeatInitiated = {"あなたは裏拍ポリリズムの世界に入門した", "You have been initiated into the world of polyrhythmic offbeat."};
// The token "[percent]" has to stay spelled exactly like this in both languages, because the game
// looks for it in the finished text. It stands for the number alone: the word for the unit follows
// it in the Japanese and in the English, so a value of 93 reads "93 percent". Song 11 has a single
// stage of five shapes, which makes entries 0 and 5 the natural ones, and the list repeats the
// text in all six places so that the index does not matter.
constexpr TextPair kChallengeAccuracy = {"あなたは2:3:4:5:6のポリリズムを[percent]パーセントの精度で押しました", "You played the 2:3:4:5:6 polyrhythm with [percent] percent accuracy."};

// Song 0: gyrelune (clearable).
constexpr TextPair kShare0[] = {
    kStartedGyrelune,
    {"なぜ？", "Why?"},
    kStartedGyrelune,
    kStartedGyrelune,
    kStartedGyrelune,
    kStartedGyrelune,
};

// Song 1: Gyrelune.
constexpr TextPair kShare1[] = {
    {"あなたはGyreluneの極致に達している", "You are a polyrhythmic superhuman."},
    kEnjoyedRhythm,
    {"あなたは２つのリズムを同時に刻んだ", "You kept two rhythms going at once."},
    {"あなたは３本指の壁に挑んだ", "You took on the three-finger wall."},
    {"あなたは４つのリズムを同時に操った", "You juggled four rhythms at once."},
    {"あなたはGyreluneの超人", "You are a polyrhythmic superhero."},
};

// Song 2: Gyrelnue / Gyreluneophobia.
constexpr TextPair kShare2[] = {
    {"あなたはハードモードの果てに到達した", "You reached the far end of Hard Mode."},
    kEnjoyedRhythm,
    {"あなたはGyrelnueを始めた", "You started Gyreluneophobia."},
    {"あなたは厳しい判定の中で３つのリズムを刻んだ", "You kept three rhythms alive under strict judgment."},
    {"あなたはハードモードで４本指を使いこなした", "You handled four fingers in Hard Mode."},
    {"あなたはハードモードの５本指に立ち向かった", "You stood up to five fingers in Hard Mode."},
};

// Song 3: Lurvane / Gyreluneosis; song 10 shows the same six.
constexpr TextPair kShare3[] = {
    {"あなたはタブーの向こう側を見た", "You have seen what lies beyond the taboo."},
    kEnjoyedRhythm,
    {"あなたはLurvaneを始めた", "You started Gyreluneosis."},
    {"あなたは素数の嵐を３本指で耐え抜いた", "You weathered a storm of primes with three fingers."},
    {"あなたは４つの奇妙な拍子を同時に操った", "You juggled four strange meters at once."},
    {"あなたはポリリズムの神の領域に触れた", "You touched the realm of the polyrhythm gods."},
};

// Song 4: Gyrelデス / Gyreldeath (the run ends at the first miss).
constexpr TextPair kShare4[] = {
    {"あなたは一度もミスせずに全ての固定ステージを越えた", "You cleared every fixed stage without a single miss."},
    {"あなたはGyrelデスを覗いた", "You get a flavor of Gyreldeath."},
    {"あなたは２本指までノーミスで進んだ", "You went flawless all the way to two fingers."},
    {"あなたは一度も外さずに３本指に挑んだ", "You took on three fingers without a single slip."},
    {"あなたは４本指までノーミスで生き延びた", "You survived without a miss all the way to four fingers."},
    {"あなたはノーミスで５本指に辿り着いた", "You reached five fingers without a single miss."},
};

// Song 5: gy・re・ne / It's Time For Rest! (clearable; three entries).
constexpr TextPair kShare5[] = {
    kLearnedRests,
    {"休符モード始めました", "You started rest mode."},
    kLearnedRests,
};

// Song 6: Gy・rel・ne / It's Time For Rests!
constexpr TextPair kShare6[] = {
    {"あなたは休符の達人になった", "You have become a master of rests."},
    {"あなたは休符を学んだ", "You enjoyed the rhythm."},
    {"あなたは押さない勇気を身につけた", "You found the courage not to press."},
    {"あなたは３つの図形の沈黙を聴き分けた", "You heard the silences in three shapes."},
    {"あなたは４つのリズムの隙間を見切った", "You saw through the gaps in four rhythms."},
    {"あなたは５つの図形の休符を操った", "You commanded the rests of five shapes."},
};

// Song 7: gyreluneのおもてうら / gyreluneic offbeat (clearable).
constexpr TextPair kShare7[] = {
    kOffbeatInitiated,
    kEnjoyedOffbeat,
    kOffbeatInitiated,
    kOffbeatInitiated,
    kOffbeatInitiated,
    kOffbeatInitiated,
};

// Song 8: Gyreluneのウラオモテ / Gyreluneic Offbeat.
constexpr TextPair kShare8[] = {
    {"あなたは裏拍ポリリズムの悪魔になった", "You have become a polyrhythmic offbeat demon."},
    kEnjoyedOffbeat,
    {"あなたは表と裏を自在に行き来した", "You moved freely between on- and offbeats."},
    {"あなたは３つのウラオモテを同時に刻んだ", "You kept three rhythms going, on and off the beat."},
    {"あなたは４本指で裏拍を乗りこなした", "You rode the offbeat with four fingers."},
    {"あなたは５つの裏拍を叩き切った", "You hammered out five offbeats to the end."},
};

// Song 9: Quillmere.
constexpr TextPair kShare9[] = {
    {"あなたは見えないポリリズムを完全に掴んだ", "You fully grasped the invisible polyrhythm."},
    kEnjoyedRhythm,
    {"あなたはQuillmereを始めた", "You started Quillmere."},
    {"あなたは見えない３つのリズムを聴き取った", "You heard three rhythms you couldn't see."},
    {"あなたは音だけで４本指を操った", "You played four fingers by sound alone."},
    {"あなたはスタッフロールに名を連ねた", "You made it into the credits."},
};

// Song 11: QorvanDrummeltチャレンジ (the game puts the accuracy in for "[percent]").
constexpr TextPair kShare11[] = {
    kChallengeAccuracy, kChallengeAccuracy, kChallengeAccuracy,
    kChallengeAccuracy, kChallengeAccuracy, kChallengeAccuracy,
};
// clang-format on

constexpr std::span<const TextPair> kShareTexts[] = {
    kShare0, kShare1, kShare2, kShare3, kShare4, kShare5,
    kShare6, kShare7, kShare8, kShare9, kShare3, kShare11,
};

// Both tables are indexed by the song number, so they must have a row for the same songs. Adding a
// song to one table and forgetting the other stops the build here. The check compares the number
// of rows, twelve on each side, and says nothing about their order or about how many entries a row
// has; those have to be kept by hand. Song 10 has no share list of its own, so its row repeats
// kShare3 to hold the place; leaving it out would move song 11's texts to index 10.
static_assert(std::size(kCaptions) == std::size(kShareTexts));

}  // namespace

// Gives the captions of one song, where entry i belongs to fixed stage i; the length is thus the
// number of captioned stages, from 1 for song 11 to 76 for song 10. Random stages come after the
// fixed ones and have no entry, so a caller compares the stage number with the size before
// indexing. The order of a table must follow the song's stage list. Some rows borrow by number,
// such as kSong6[5] from kSong5[7], both 2:4(2): inserting into the earlier table shifts what the
// later one shows without a compile error.
std::span<const TextPair> stageCaptions(int songIndex) {
    // An index outside 0 to 11 gives an empty span instead of a read past the table: -1 and 12
    // both end here, while 11 still passes. Testing for a negative value first and casting the
    // unsigned size to int keeps the comparison signed; compared as unsigned, -1 would turn into a
    // huge number. Callers can treat the empty result like a song without captions, since a loop
    // over it runs zero times.
    if (songIndex < 0 || songIndex >= static_cast<int>(std::size(kCaptions))) return {};
    // Returns a copy of the span, that is a pointer and a length, not of the texts. The tables are
    // constants with static storage, so the result stays valid for the whole run. Arrays of
    // different lengths, and the std::array tables of songs 7 and 8, all fit in one table because
    // the span hides the length from the type.
    return kCaptions[songIndex];
}

// Gives the texts from which one is picked for sharing a result, indexed by how the run ended and
// not by the stage number. A run of song 1 that ends on stage 20, which is 2:3:4, has three shapes
// and so takes entry 3; one that got past stage 43 into the random stages takes entry 0. The lists
// are not equally long: song 5 has three entries and the others six. The caller has to keep its
// index below the size, because the subscript of std::span does not promise a range check. Songs 3
// and 10 return the same list.
std::span<const TextPair> shareTexts(int songIndex) {
    // The same guard as in stageCaptions, measured against this function's own table, so that it
    // stays right by itself even if the two functions are edited separately. An unknown song gives
    // an empty span, and there is then no entry 0 to fall back on: test for emptiness before
    // taking one.
    if (songIndex < 0 || songIndex >= static_cast<int>(std::size(kShareTexts))) return {};
    // The placeholder in song 11's texts is still in place at this point. The data is constant and
    // shared, so the number has to be put into a copy made by the caller.
    return kShareTexts[songIndex];
}
