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
    std::array<TextPair, N + M> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = head[i];
    for (std::size_t i = 0; i < M; ++i) out[N + i] = tail[i];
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
    /*  6 2:3     */ {"2:3はポリリズムの第一歩。\nQorvanDrummeltもきっとここから", "2:3 is the first step.\nSurely Qorvan Drummelt started here too."},
    /*  7 2:5     */ {"キーが合わないならキーコンフィグへGO", "You can change the key in the config."},
    /*  8 2:7     */ {"セーブ機能があるのでGAMEOVERでも途中からやり直せます", "Progress is saved automatically."},
    /*  9 3:6     */ {"割り切れる数だとちょっと簡単ですね", "It's a little easier with divisible numbers."},
    // 10-19
    /* 10 3:4     */ {"3:4は１小節を12等分したリズム。\nここからが本番です", "3:4 splits the measure into 12.\nNow it gets real."},
    /* 11 3:5     */ {"3:5は15等分。\n素数どうしは小節の頭でしか重なりません", "3:5 splits it into 15.\nPrimes only meet at the top of the measure."},
    /* 12 4:5     */ {"4:5は20等分。\n難しければ片方ずつ聴いてみましょう", "4:5 makes 20 slices.\nIf it's hard, listen to one shape at a time."},
    /* 13 5:6     */ {"実はキーコンフィグから図形の順番を変えられます", "You can change the order of the shapes\nin the config."},
    /* 14 3:7     */ {"7は素数。3とは小節の頭でしか揃いません", "7 is a prime. It only meets the 3 at the top."},
    /* 15 5:7     */ {"5:7はイージーモードで一番手強い組み合わせかも", "5:7 may be the toughest pair in Easy Mode."},
    /* 16 2:2:8   */ {"図形が３個になりました。\n2が２つあるのは見間違いではありません", "Three shapes now.\nNo, you're not seeing double: there are two 2s."},
    /* 17 2:4:8   */ {"2:4:8は約分すると1:2:4。倍々で増えていきます", "2:4:8 reduces to 1:2:4. Each one doubles the last."},
    /* 18 2:4:6   */ {"３本の指を使います。準備はいいですか？", "This one takes three fingers. Ready?"},
    /* 19 2:3:4   */ {"2:3:4。QorvanDrummeltはこれに5と6を足して\n片手で叩きます", "2:3:4. Qorvan Drummelt adds a 5 and a 6\nand plays it with one hand."},
    // 20-26
    /* 20 2:3:6   */ {"6は2とも3とも重なります", "The 6 lines up with both the 2 and the 3."},
    /* 21 2:4:5   */ {"2と4は仲良し。5だけが仲間外れです", "The 2 and 4 get along. The 5 is the odd one out."},
    /* 22 2:3:5   */ {"2:3:5は最初の素数３つ。30等分です", "2:3:5: the first three primes, 30 slices."},
    /* 23 3:6:9   */ {"約分すると1:2:3。でも１小節に18回押します", "It reduces to 1:2:3,\nbut that's still 18 presses a measure."},
    /* 24 3:4:6   */ {"もうすぐイージーモードも終わりです", "Easy Mode is almost over."},
    /* 25 3:4:5   */ {"3:4:5は60等分。あと一息！", "3:4:5 takes 60 slices. One last push!"},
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
    /*  6 2:3     */ {"2:3。これがポリリズムです", "2:3. This is a polyrhythm."},
    /*  7 2:5     */ kSong0[7],
    /*  8 2:7     */ {"スコアは到達した小節の数です", "Your score is the number of measures you reach."},
    /*  9 2:12    */ {"１からやり直したい人は「設定」からセーブ消去！", "To start from the beginning, go to Settings."},
    // 10-19
    /* 10 3:6     */ kSong0[9],
    /* 11 3:4     */ {"3:4は12等分のグリッドに乗っています", "3:4 sits on a grid of 12 slices."},
    /* 12 3:5     */ {"3:5。3と5、どちらの音を聴いて押しますか？", "3:5. Which one are you listening to?"},
    /* 13 4:5     */ {"4:5。重なるのは小節の頭だけです", "4:5. They only meet at the top of the measure."},
    /* 14 5:6     */ {"5:6。隣り合う数が少しずつずれていくのが聞こえます", "5:6. You can hear neighboring numbers drift apart."},
    /* 15 3:7     */ {"3:7は21等分。\nだんだん数えられなくなってきましたね", "3:7 makes 21 slices.\nGetting hard to count, isn't it?"},
    /* 16 5:7     */ {"5:7は35等分。もう感覚で押すしかない", "5:7 is 35 slices. Time to play by feel."},
    /* 17 2:2:8   */ {"図形は３つでも、2が２つなので実質2:8です", "Three shapes, but with two 2s it's really just 2:8."},
    /* 18 2:4:8   */ {"３本指からはマニア向けです。\n詰まったら別のステージも試してみましょう。", "It is for maniacs from 3 fingers.\nIf you get stuck, go to next stage."},
    /* 19 2:4:6   */ {"約分すると1:2:3ですね", "That's 1:2:3."},
    // 20-29
    /* 20 2:3:4   */ {"2:3:4。2と4を片手で、3をもう片方の手でどうぞ", "2:3:4. Try the 2 and 4 with one hand, the 3 with the other."},
    /* 21 2:3:6   */ {"このゲームは基本的にクリアがありません\n永遠に続きます", "This is essentially an endless game.\nIt goes on forever."},
    /* 22 2:4:5   */ {"2:4:5。5がひとりだけ浮いています", "2:4:5. The 5 is the one that doesn't fit."},
    /* 23 2:3:5   */ {"2、3、5、全部素数。\n揃うのは小節の頭だけです", "2, 3 and 5: all primes.\nThey only meet on the first beat."},
    /* 24 3:6:9   */ {"3:6:9は全部3の倍数。見た目ほど怖くありません", "3:6:9 are all multiples of 3.\nLess scary than it looks."},
    /* 25 3:4:6   */ {"3:4:6。3は6に収まりますが、4は収まりません", "3:4:6. The 3 fits inside the 6; the 4 doesn't."},
    /* 26 3:4:5   */ {"3:4:5は60等分。開発者はここで詰まりました", "3:4:5 takes 60 slices.\nThe developer got stuck here."},
    /* 27 4:5:6   */ {"4:5:6。イージーモードの最後はこれでした", "4:5:6. This was the last stage of Easy Mode."},
    /* 28 2:3:7   */ {"7が入ると途端に難しくなります", "Add a 7 and it suddenly gets tough."},
    /* 29 3:6:8   */ {"3:6:8。8だけが24等分の世界を持ち込みます", "3:6:8. The 8 alone drags in a grid of 24."},
    // 30-39
    /* 30 3:5:7   */ {"3:5:7。奇数の素数が３つで105等分です", "3:5:7: three odd primes, 105 slices."},
    /* 31 2:3:4:6 */ {"４本指の世界へようこそ", "Welcome to the four-finger world."},
    /* 32 2:4:6:8 */ {"2:4:6:8は約分すると1:2:3:4。きれいですね", "2:4:6:8 reduces to 1:2:3:4. Neat, isn't it?"},
    /* 33 2:3:6:9 */ {"2:3:6:9はこれ以上約分できません。18等分です", "2:3:6:9 won't reduce any further. 18 slices."},
    /* 34 2:4:8:12 */ {"2:4:8:12は約分すると1:2:4:6", "2:4:8:12 reduces to 1:2:4:6."},
    /* 35 2:3:4:5 */ {"2:3:4:5。あと6を足せば\nQorvanDrummeltの伝説のリズムです", "2:3:4:5. Add a 6 and you have\nQorvan Drummelt's legendary rhythm."},
    /* 36 3:4:5:6 */ {"3:4:5:6。開発者はもう叩けません", "3:4:5:6. The developer can't play this anymore."},
    /* 37 3:4:8:12 */ {"3:4:8:12は24等分。4の倍数が３つ並びます", "3:4:8:12 runs on 24 slices:\nthree multiples of 4 and a 3."},
    /* 38 2:3:6:7 */ {"2、3、6はきれいに揃うのに、7が全てを台無しに", "The 2, 3 and 6 line up nicely.\nThen the 7 ruins everything."},
    /* 39 2:3:5:7 */ {"2:3:5:7、最初の素数４つ。210等分です", "2:3:5:7: the first four primes. 210 slices."},
    // 40-43
    /* 40 3:5:7:11 */ {"3:5:7:11。11が出てきました。もう意味がわかりません", "3:5:7:11. Now there's an 11. I've lost track."},
    /* 41 2:3:4:5:6 */ {"５本指。QorvanDrummeltの伝説のリズム、2:3:4:5:6", "Five fingers. Qorvan Drummelt's legendary 2:3:4:5:6."},
    /* 42 2:4:6:8:10 */ {"約分すると1:2:3:4:5。偶数だけの５本指", "It reduces to 1:2:3:4:5.\nFive fingers, all even."},
    /* 43 2:3:5:7:11 */ {"2:3:5:7:11、最初の素数５つ。2310等分です", "2:3:5:7:11: the first five primes.\n2310 slices."},
};

// ---------------------------------------------------------------------------------------------
// Song 2: Gyrelnue / Gyreluneophobia (HARD, tempo 110, strict judgment).
constexpr TextPair kSong2[] = {
    // 0-9
    /*  0 2:3     */ {"ハードモードへようこそ", "Welcome to Hard Mode."},
    /*  1 2:5     */ {"曲の速度も上がっています", "The tempo is faster, too."},
    /*  2 2:7     */ {"ここでは判定が2分の1になります。\n嘘だろ", "Judgement time is reduced by one-half.\nAre you serious?"},
    /*  3 2:9     */ {"9は3×3。2とは小節の頭でしか重なりません", "9 is 3 times 3.\nIt only meets the 2 at the top of the measure."},
    /*  4 2:11    */ {"2:11。いきなり11が来ました", "2:11. An 11, already."},
    /*  5 3:6     */ {"3:6は1:2。ここはひと休みです", "3:6 is just 1:2. Take a breather."},
    /*  6 3:4     */ {"判定が厳しいので、いつもより丁寧に", "Judgment is strict, so play more carefully than usual."},
    /*  7 3:5     */ {"3:5。見ないで叩けたら一人前です", "3:5. Play it without looking and you've made it."},
    /*  8 4:5     */ {"4:5。この速さだと20等分がとても細かく感じます", "4:5. At this speed, 20 slices feel very fine."},
    /*  9 5:6     */ {"5:6は30等分。\nほとんど同時に聞こえる所があります", "5:6 is 30 slices.\nSome beats sound almost simultaneous."},
    // 10-19
    /* 10 6:7     */ {"6:7。隣り合う数はずれが小さくて厄介です", "6:7. Neighboring numbers are tricky: the gaps are tiny."},
    /* 11 4:7     */ {"4:7は28等分。手が震えてきました", "4:7 is 28 slices. My hands are shaking."},
    /* 12 5:7     */ {"5:7。ここまで来たら\nQorvanDrummeltに一歩近づきました", "5:7. Getting this far puts you\none step closer to Qorvan Drummelt."},
    /* 13 2:4:8   */ {"３本指です。2:4:8は倍々なので落ち着いて", "Three fingers. 2:4:8 just doubles, so stay calm."},
    /* 14 2:4:6   */ {"2:4:6。1:2:3を速く叩くだけです。だけ…", "2:4:6. Just 1:2:3, only faster. Just..."},
    /* 15 2:3:4   */ {"2:3:4。12等分のうち音が鳴るのは６か所だけ", "2:3:4. Only 6 of the 12 slices make a sound."},
    /* 16 2:3:6   */ {"2:3:6は実は６等分に収まります", "2:3:6 actually fits into just 6 slices."},
    /* 17 2:4:5   */ {"2:4:5は20等分。5を押す指が迷子になりがち", "2:4:5 runs on 20 slices.\nThe finger on the 5 tends to get lost."},
    /* 18 2:3:5   */ {"2:3:5。この速さで素数３つは反則では？", "2:3:5. Three primes at this speed? That's cheating."},
    /* 19 3:6:9   */ {"3:6:9は18等分。9が速い", "3:6:9 on 18 slices. That 9 is fast."},
    // 20-29
    /* 20 3:4:6   */ {"3:4:6。12等分のうち８か所で音が鳴ります", "3:4:6. Sound falls on 8 of the 12 slices."},
    /* 21 3:4:5   */ {"3:4:5。ハードモードもそろそろ中盤です", "3:4:5. Hard Mode is getting into its middle stretch."},
    /* 22 4:5:6   */ {"4:5:6は60等分。指が絡まりそう", "4:5:6 is 60 slices. My fingers are tangling."},
    /* 23 2:3:7   */ {"2:3:7は42等分。7が入ると急に遠く感じます", "2:3:7 is 42 slices.\nThe 7 makes it feel far away."},
    /* 24 2:5:10  */ {"2:5:10は約分できませんが、10等分で揃います", "2:5:10 won't reduce, but it all fits into 10 slices."},
    /* 25 3:6:8   */ {"3:6:8は24等分。8の速さに飲まれないで", "3:6:8 is 24 slices. Don't let the 8 sweep you away."},
    /* 26 2:5:7   */ {"2:5:7は70等分。全部素数です", "2:5:7: 70 slices, and all primes."},
    /* 27 3:5:7   */ {"3:5:7。これを速くする意味とは…", "3:5:7. What's the point of making this faster..."},
    /* 28 5:6:7   */ {"5:6:7は210等分。\n隣り合う数が３つ並ぶと地獄です", "5:6:7 is 210 slices.\nThree neighboring numbers in a row is pure hell."},
    /* 29 2:3:4:6 */ {"４本指。2:3:4:6は12等分に収まります", "Four fingers. 2:3:4:6 fits in 12 slices."},
    // 30-39
    /* 30 2:4:6:8 */ {"2:4:6:8は24等分。全部偶数なので怖くない", "2:4:6:8 on 24 slices. All even, nothing to fear."},
    /* 31 2:3:6:9 */ {"2:3:6:9。3の一家に2が混ざっています", "2:3:6:9. The family of 3, with a 2 mixed in."},
    /* 32 2:4:8:12 */ {"2:4:8:12。12が速すぎて目で追えません", "2:4:8:12. The 12 is too fast to follow with your eyes."},
    /* 33 2:3:4:5 */ {"2:3:4:5は60等分。数えている人はいません", "2:3:4:5 takes 60 slices. Nobody's counting."},
    /* 34 3:4:5:6 */ {"3:4:5:6。ハードで４本指は正気の沙汰ではない", "3:4:5:6. Four fingers in Hard Mode is madness."},
    /* 35 3:4:8:12 */ {"3:4:8:12。開発者はテストプレイで諦めました", "3:4:8:12. The developer gave up while testing it."},
    /* 36 2:3:6:7 */ {"2:3:6:7。7さえいなければ…", "2:3:6:7. If only there were no 7..."},
    /* 37 2:4:5:10 */ {"2:4:5:10は20等分。5と10は親子です", "2:4:5:10 runs on 20 slices.\nThe 5 and the 10 are parent and child."},
    /* 38 2:3:5:7 */ {"2:3:5:7。素数４つをこの速さで", "2:3:5:7. Four primes, at this speed."},
    /* 39 3:5:7:11 */ {"3:5:7:11は1155等分。もはや理論上の話です", "3:5:7:11: 1155 slices. Purely theoretical now."},
    // 40-49
    /* 40 2:3:4:5:6 */ {"５本指。QorvanDrummeltはこれを片手で、\nしかも涼しい顔で叩きます", "Five fingers. Qorvan Drummelt plays this\none-handed, without breaking a sweat."},
    /* 41 2:3:4:6:12 */ {"2:3:4:6:12はどれも12の約数です", "2:3:4:6:12: every one of them divides 12."},
    /* 42 2:4:6:8:10 */ {"2:4:6:8:10。偶数が５つ並ぶ姿は美しい", "2:4:6:8:10. Five even numbers in a row. Beautiful."},
    /* 43 3:4:6:8:12 */ {"3:4:6:8:12は24等分。\nハードモードの終わりが見えてきました", "3:4:6:8:12 on 24 slices.\nThe end of Hard Mode is in sight."},
    /* 44 2:3:4:6:8 */ {"実は倍数は似た色になるようになってます\n今更そんな豆知識を…", "The multiples are supposed to be similar colors.\nOh, what fascinating trivia!"},
    /* 45 2:4:5:8:10 */ {"2:4:5:8:10は40等分。奇数は5だけです", "2:4:5:8:10 on 40 slices. Only the 5 is odd."},
    /* 46 2:3:5:7:11 */ {"2:3:5:7:11。素数５つ、ハード版", "2:3:5:7:11. Five primes, Hard Mode edition."},
    /* 47 3:5:7:9:11 */ {"3:5:7:9:11。奇数ばかり。偶数が恋しい", "3:5:7:9:11. Odd numbers only. I miss the even ones."},
    /* 48 4:5:7:9:11 */ {"4:5:7:9:11。あなたの指はどうなっているんですか", "4:5:7:9:11. What are your fingers made of?"},
    /* 49 5:7:8:9:11 */ {"5:7:8:9:11。ハードモード最後の固定ステージです", "5:7:8:9:11. The last fixed stage of Hard Mode."},
};

// ---------------------------------------------------------------------------------------------
// Song 3: Lurvane / Gyreluneosis (UNREAL, tempo 120, strict judgment). A measure lasts two seconds.
constexpr TextPair kSong3[] = {
    // 0-9
    /*  0 3:5     */ {"エクストラハードモードへようこそ\nえ、これ最初？", "Welcome to Extra Hard Mode.\nWhat, is this the first one?"},
    /*  1 5:6     */ {"判定は厳しく、速度は120。容赦はありません", "Strict judgment, tempo 120. No mercy."},
    /*  2 6:7     */ {"6:7。まだ３ステージ目でこれです", "6:7. And this is only the third stage."},
    /*  3 8:9     */ {"8:9は72等分。\nほとんど同時に鳴る瞬間があります", "8:9 is 72 slices.\nSome beats almost land together."},
    /*  4 11:12   */ {"11:12。１小節に23回押します", "11:12. That's 23 presses per measure."},
    /*  5 4:10    */ {"4:10は約分すると2:5。ちょっと休憩", "4:10 reduces to 2:5. A short breather."},
    /*  6 3:7     */ {"3:7。普通のポリリズムが恋しくなってきました？", "3:7. Starting to miss normal polyrhythms?"},
    /*  7 5:7     */ {"5:7。速くて細かい35等分", "5:7. Fast and fine: 35 slices."},
    /*  8 5:8     */ {"5:8は40等分。フィボナッチ数どうしです", "5:8 is 40 slices. Two Fibonacci numbers."},
    /*  9 5:12    */ {"5:12。12のほうだけで１秒に６回です", "5:12. The 12 alone is six presses a second."},
    // 10-19
    /* 10 2:13    */ {"2:13。13の初登場です。もちろん素数", "2:13. Meet the 13. A prime, of course."},
    /* 11 4:13    */ {"4:13は52等分。人間に叩けるんですか？", "4:13 is 52 slices. Can a human even play this?"},
    /* 12 7:11    */ {"7:11。素数と素数で77等分", "7:11. Prime against prime, 77 slices."},
    /* 13 7:12    */ {"7:12は84等分。\nQorvanDrummeltなら笑って叩きそう", "7:12 is 84 slices.\nQorvan Drummelt would play it with a smile."},
    /* 14 7:13    */ {"7:13は91等分。\n開発者は一度もクリアしたことがありません", "7:13 is 91 slices.\nThe developer has never cleared it."},
    /* 15 2:3:4   */ {"2:3:4。ここから３本指。一息つけますね", "2:3:4. Three fingers from here. Catch your breath."},
    /* 16 3:4:5   */ {"3:4:5をこの速さで…計算したくありません", "3:4:5 at this speed... I'd rather not do the math."},
    /* 17 4:5:6   */ {"4:5:6。２秒の間に15回押します", "4:5:6. Fifteen presses in two seconds."},
    /* 18 5:6:7   */ {"5:6:7。連続する数が３つ", "5:6:7: three numbers in a row."},
    /* 19 6:7:8   */ {"6:7:8。5:6:7の次はこれ。当然ですね", "6:7:8. After 5:6:7 comes this. Naturally."},
    // 20-29
    /* 20 3:6:12  */ {"3:6:12は約分すると1:2:4。見た目だけは優しい", "3:6:12 reduces to 1:2:4. Gentle, at least on paper."},
    /* 21 3:6:13  */ {"3:6:13。さっきの12が13になっただけ…だけ？", "3:6:13. The 12 just became a 13. Just?"},
    /* 22 2:3:5   */ {"2:3:5。素数の基本に立ち返りましょう", "2:3:5. Back to the basic primes."},
    /* 23 3:5:7   */ {"3:5:7。105等分を２秒で", "3:5:7. 105 slices in two seconds."},
    /* 24 3:5:8   */ {"3:5:8は120等分。テンポと同じ数ですね", "3:5:8 is 120 slices. Same number as the tempo."},
    /* 25 4:5:7   */ {"4:5:7は140等分。細かすぎてもはや粉です", "4:5:7 is 140 slices. It's practically dust."},
    /* 26 4:7:9   */ {"4:7:9は252等分。9は3の二乗です", "4:7:9: 252 slices. 9 is 3 squared."},
    /* 27 5:7:11  */ {"5:7:11は385等分。素数しかいない", "5:7:11: 385 slices. Nothing but primes."},
    /* 28 7:11:13 */ {"7:11:13は1001等分。千夜一夜物語です", "7:11:13 is 1001 slices.\nOne Thousand and One Nights."},
    /* 29 9:11:13 */ {"9:11:13。１小節に33回。指が追いつきません", "9:11:13. 33 presses a measure. My fingers can't keep up."},
    // 30-39
    /* 30 3:4:6:8 */ {"４本指です。3:4:6:8は24等分", "Four fingers. 3:4:6:8 runs on 24 slices."},
    /* 31 2:4:5:7 */ {"2:4:5:7は140等分。2と4だけが味方です", "2:4:5:7: 140 slices. Only the 2 and 4 are on your side."},
    /* 32 4:5:6:7 */ {"4:5:6:7。連続する数が４つ。正気ですか？", "4:5:6:7. Four numbers in a row. Are you sane?"},
    /* 33 4:5:7:8 */ {"4:5:7:8。6はどこへ行ったんでしょう", "4:5:7:8. Where did the 6 go?"},
    /* 34 5:6:8:10 */ {"5:6:8:10は120等分。またテンポと同じ", "5:6:8:10: 120 slices. The tempo again."},
    /* 35 3:6:8:13 */ {"3:6:8:13。13だけ別の世界の住人です", "3:6:8:13. The 13 lives in another world."},
    /* 36 3:5:7:13 */ {"3:5:7:13。奇数の素数４つで1365等分", "3:5:7:13: four odd primes, 1365 slices."},
    /* 37 5:7:9:11 */ {"5:7:9:11。QorvanDrummeltでも\n練習が必要かもしれません", "5:7:9:11. Even Qorvan Drummelt\nmight need to practice this."},
    /* 38 7:9:11:13 */ {"7:9:11:13。１小節に40回押します", "7:9:11:13. Forty presses per measure."},
    /* 39 3:4:6:8:12 */ {"５本指。3:4:6:8:12は24等分で、\nこれでもまだ優しい方です", "Five fingers. 3:4:6:8:12 on 24 slices.\nThe kind one, relatively speaking."},
    // 40-42
    /* 40 3:4:5:6:7 */ {"3:4:5:6:7は420等分。もう笑うしかない", "3:4:5:6:7: 420 slices. All you can do is laugh."},
    /* 41 5:7:9:11:13 */ {"5:7:9:11:13。奇数が５つ、１小節に45回", "5:7:9:11:13. Five odd numbers, 45 presses a measure."},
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
    /*  4 2:4     */ {"2:4。油断した人から消えていきます", "2:4. The careless go first."},
    /*  5 2:6     */ {"あなたのHPは100です。\nちなみにワンミスのダメージは10000です。", "Your HP is 100.\nBy the way, the damage is 10000."},
    /*  6 2:3     */ {"2:3。たった一回ずれたら終わりです", "2:3. One slip and it's over."},
    /*  7 2:5     */ {"2:5。深呼吸してから押しましょう", "2:5. Take a deep breath first."},
    /*  8 2:7     */ {"2:7。セーブがあるのがせめてもの救いです", "2:7. At least your progress is saved."},
    /*  9 2:12    */ {"2:12。12の速さに焦らないで", "2:12. Don't let the speed of the 12 rush you."},
    // 10-19
    /* 10 3:6     */ {"3:6は1:2。簡単なステージほど怖い", "3:6 is 1:2. The easy ones are the scariest."},
    /* 11 3:4     */ {"3:4。ここで散った人をたくさん見てきました", "3:4. I've seen plenty of runs end here."},
    /* 12 3:5     */ {"3:5。QorvanDrummeltはミスをしません。たぶん", "3:5. Qorvan Drummelt never misses. Probably."},
    /* 13 4:5     */ {"4:5。HPゲージを見ても意味はありません", "4:5. No point watching the HP gauge."},
    /* 14 5:6     */ {"5:6。手汗は大丈夫ですか", "5:6. Sweaty palms yet?"},
    /* 15 3:7     */ {"3:7。21等分の一発勝負", "3:7. 21 slices, one chance."},
    /* 16 5:7     */ {"5:7。開発者はこのモードをクリアできません", "5:7. The developer can't clear this mode."},
    /* 17 2:2:8   */ {"2:2:8。３本指になってもミスは１回まで…\nいえ、０回です", "2:2:8. Three fingers, one miss allowed...\nNo, make that zero."},
    /* 18 2:4:8   */ {"2:4:8。倍々のリズムです。落ち着いて", "2:4:8. It just doubles. Keep calm."},
    /* 19 2:4:6   */ kSong1[19],
    // 20-29
    /* 20 2:3:4   */ {"2:3:4。ノーミスでここまで来たんですね", "2:3:4. You've come this far without a miss."},
    /* 21 2:3:6   */ {"2:3:6。ここでミスしたら…考えないでおきましょう", "2:3:6. If you miss here... let's not think about it."},
    /* 22 2:4:5   */ {"2:4:5。5だけに気を取られないように", "2:4:5. Don't let the 5 steal your focus."},
    /* 23 2:3:5   */ {"2:3:5。一つのミスで全てが水の泡", "2:3:5. One miss and it all goes down the drain."},
    /* 24 3:6:9   */ {"3:6:9。押す回数が多いほどリスクも増えます", "3:6:9. More presses, more chances to fail."},
    /* 25 3:4:6   */ {"3:4:6。まだ一度もミスしていない？本当に？", "3:4:6. Still no misses? Really?"},
    /* 26 3:4:5   */ {"3:4:5。60等分のどこにも逃げ場はありません", "3:4:5. Nowhere to hide in 60 slices."},
    /* 27 4:5:6   */ {"4:5:6。ノーミスで３本指を越えられるか", "4:5:6. Can you get through three fingers clean?"},
    /* 28 2:3:7   */ {"2:3:7。7が来ても動じないこと", "2:3:7. Don't flinch when the 7 shows up."},
    /* 29 3:6:8   */ {"3:6:8。8の拍の隙間に指を滑らせないで", "3:6:8. Don't let a finger slip between the 8's beats."},
    // 30-39
    /* 30 3:5:7   */ {"3:5:7。105等分、許されるミスは０回", "3:5:7. 105 slices, zero misses allowed."},
    /* 31 2:3:4:6 */ {"４本指。ミスの可能性も４倍です", "Four fingers. Four times the chances to miss."},
    /* 32 2:4:6:8 */ {"2:4:6:8は1:2:3:4。素直な分、油断は禁物", "2:4:6:8 is 1:2:3:4. Simple, so stay alert."},
    /* 33 2:3:6:9 */ {"2:3:6:9。あなたはきっとミスをしない人なのでしょう", "2:3:6:9. You must be someone who simply doesn't miss."},
    /* 34 2:4:8:12 */ {"2:4:8:12。12の速さで事故が起きがちです", "2:4:8:12. Accidents happen at the speed of the 12."},
    /* 35 2:3:4:5 */ {"2:3:4:5。心臓の音がうるさくないですか", "2:3:4:5. Is your heartbeat getting loud?"},
    /* 36 3:4:5:6 */ {"3:4:5:6。ここまでノーミスなんて人間業ではない", "3:4:5:6. No misses so far? That's not human."},
    /* 37 3:4:8:12 */ {"3:4:8:12。一瞬でも気を抜いたら終わり", "3:4:8:12. Relax for a moment and it's over."},
    /* 38 2:3:6:7 */ {"2:3:6:7。7に惑わされないで", "2:3:6:7. Don't let the 7 throw you."},
    /* 39 2:3:5:7 */ {"2:3:5:7。素数４つを無傷で", "2:3:5:7. Four primes, without a scratch."},
    // 40-43
    /* 40 3:5:7:11 */ {"3:5:7:11。ここで落ちても誰も責めません", "3:5:7:11. No one will blame you if you fall here."},
    /* 41 2:3:4:5:6 */ {"５本指。QorvanDrummeltでも\nこれをノーミスで叩けるでしょうか", "Five fingers. Could even Qorvan Drummelt\nplay this without a miss?"},
    /* 42 2:4:6:8:10 */ {"2:4:6:8:10。完璧な偶数を、完璧な演奏で", "2:4:6:8:10. Perfect evens; play them perfectly."},
    /* 43 2:3:5:7:11 */ {"2:3:5:7:11。最後の固定ステージ。一度も外さずに", "2:3:5:7:11. The last fixed stage. Don't miss once."},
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
    /*  8 2:5(3)         */ {"2:5。五角形の休符を踏まないように", "2:5. Mind the rest in the pentagon."},
    /*  9 2:8(3,5):8(0-7) */ {"全部休符の八角形は…押さないでください。絶対に", "The 8-gon that's all rests...\ndon't touch it. Ever."},
    // 10-19
    /* 10 2:8(2,6)       */ {"八角形の休符は、2の拍のちょうど間にあります", "The 8-gon's rests fall right between the 2's beats."},
    /* 11 3:9(0,3,6)     */ {"九角形は、三角形が鳴る所で休みます", "The 9-gon rests exactly where the triangle plays."},
    /* 12 2:9(0,3,6)     */ {"今度は2と。休符の位置は同じです", "Now with a 2. The rests stay put."},
    /* 13 4:8(5,7)       */ {"八角形の後半に休符が２つ", "Two rests in the second half of the 8-gon."},
    /* 14 4:8(2,5,7)     */ {"休符がひとつ増えました。気づきましたか？", "One more rest than before. Did you notice?"},
    /* 15 4:12(1,4,7,10) */ {"十二角形の休符は、四角形の拍のすぐ後ろです", "The 12-gon rests sit just behind the square's beats."},
    /* 16 3:4(2)         */ {"3:4にも休符。四角形は３回押せばOK", "3:4, with a rest. The square needs only three presses."},
    /* 17 3:5(2,3)       */ {"五角形の下の２つが休符です", "The pentagon's two bottom corners are rests."},
    /* 18 4:6(3,5)       */ {"六角形の真下は休符。\n代わりに四角形が鳴ります", "The hexagon's bottom corner rests;\nthe square sounds there instead."},
    /* 19 6:8(1,7)       */ {"八角形のてっぺんの両隣が休符です", "The 8-gon rests on either side of its top corner."},
    // 20-27
    /* 20 5:10(1,3,5)    */ {"十角形の休符は、どれも五角形が鳴らない所です", "Every 10-gon rest falls where the pentagon is silent."},
    /* 21 5(3):6(4)      */ {"五角形と六角形、どちらにも休符がひとつずつ", "One rest in the pentagon, one in the hexagon."},
    /* 22 5(3):7(4)      */ {"六角形が七角形に。休符はやっぱり片方ずつ", "The hexagon became a heptagon.\nStill one rest each."},
    /* 23 6(1,4):6(2,5)  */ {"２つの六角形を合わせると、\nちょうど一つの六角形になります", "Put together, the two hexagons\nmake exactly one full hexagon."},
    /* 24 7(2,4,6):7(1,3,5) */ {"七角形でも同じ仕掛け。２つで１つの七角形です", "Same trick with heptagons: two halves of one."},
    /* 25 6:9(0,3,6)     */ {"九角形の休符は、全部六角形の拍と重なります", "Every 9-gon rest lands on a hexagon beat."},
    /* 26 3:12(1,4,7,10) */ {"3:12。休符だらけのイージーモードもあと少し", "3:12. The restful Easy Mode is nearly over."},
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
    /* 13 4:12(1,4,7,10) */ {"4:12。十二角形は休符を抜くと８回です", "4:12. Leave out the rests and the 12-gon plays eight."},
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
    /* 24 3:12(1,4,7,10) */ {"3:12。三角形の２拍目は十二角形の休符と重なります", "3:12. The triangle's second beat lands on a 12-gon rest."},
    /* 25 3:8(3,7)       */ {"3:8。八角形の休符は右下と左上です", "3:8. The 8-gon rests at the bottom right and top left."},
    /* 26 2:4:8(5,7)     */ {"休符つきで３本指。休符があるのは八角形だけです", "Three fingers with rests. Only the 8-gon has any."},
    /* 27 2:4(2):4(3)    */ {"四角形が２つ。休符の場所が違います", "Two squares with their rests in different places."},
    /* 28 2:3:4(2)       */ {"2:3:4。四角形の一番下の拍は2が鳴らしてくれます", "2:3:4. The 2 covers the square's bottom beat."},
    /* 29 4(1):4(2):4(3) */ {"四角形が３つ。それぞれ違う角が休符です", "Three squares, each missing a different corner."},
    // 30-39
    /* 30 2:4(2):6(2)    */ {"休符入りの2:4:6。約分すれば1:2:3でも、押す所はまばら", "A 2:4:6 with rests. Still 1:2:3, just sparser."},
    /* 31 2:3:6(2)       */ {"2:3:6。六角形の休符は三角形の拍と重なります", "2:3:6. The hexagon's rest lands on a triangle beat."},
    /* 32 3(1):3(2):6(2,4) */ {"３つ合わせると、ぴったり一つの六角形になります", "All three together make exactly one hexagon."},
    /* 33 3:4:6(1,5)     */ {"3:4:6。六角形はてっぺんの両隣を抜いて４回", "3:4:6. Skip the corners beside the hexagon's top:\nfour presses."},
    /* 34 3(1):4(1):5(1) */ {"どの図形も、てっぺんの次の頂点が休符です", "Every shape rests on the corner right after its top."},
    /* 35 3(2):4(1):5(1) */ {"三角形の休符だけ位置が変わりました", "Only the triangle's rest has moved."},
    /* 36 3:6:9(0,3,6)   */ {"3:6:9。九角形の休符は他の２つが埋めてくれます", "3:6:9. The other two fill in the 9-gon's rests."},
    /* 37 3:6:9(0,4)     */ {"九角形の休符は２つに。しかも位置がバラバラ", "Now the 9-gon has only two rests, in odd places."},
    /* 38 4(1):4(2,3):5  */ {"四角形２つと五角形。四角形の休符の数が違います", "Two squares and a pentagon.\nThe squares have different numbers of rests."},
    /* 39 3:5(1,3):6     */ {"3:5:6。五角形は３回だけ押します", "3:5:6. The pentagon needs only three presses."},
    // 40-49
    /* 40 4:5:6(1,4)     */ {"六角形の休符は向かい合わせの２か所", "The hexagon's two rests sit opposite each other."},
    /* 41 5(1,3):5(2,4):6 */ {"２つの五角形を合わせると一つの五角形になります", "The two pentagons add up to one whole pentagon."},
    /* 42 6(1,5):6(1,4):6(1,3) */ {"六角形が３つ。てっぺんの次はみんなお休み", "Three hexagons, and none of them plays\nthe corner after the top."},
    /* 43 7(1):7(2):7(3) */ {"七角形が３つ。休符がひとつずつずれていきます", "Three heptagons, the rest moving one step each time."},
    /* 44 7(1):7(3):7(5) */ {"今度は休符が２つずつ進みます", "Now the rest moves two corners at a time."},
    /* 45 3:6:8(3,5)     */ {"3:6:8。八角形の下半分に休符が２つ", "3:6:8. Two rests in the bottom half of the 8-gon."},
    /* 46 3(2):5(3,4):7(1,2,3) */ {"休符だらけ。押す所より押さない所を覚えましょう", "Rests everywhere.\nRemember where not to press."},
    /* 47 3:5(3):7(1,5)  */ {"休符入りの3:5:7。素数は休んでも素数です", "3:5:7 with rests. Primes are still primes at rest."},
    /* 48 2(1):2:4(1):4(2) */ {"４本指です。2の片方は１回しか鳴りません", "Four fingers. One of the 2s sounds only once."},
    /* 49 2:3:4(2):6(3)  */ {"四角形と六角形は同じ瞬間に休みます。\nそこは2だけ", "The square and the hexagon rest at the same moment.\nThere, only the 2 plays."},
    // 50-59
    /* 50 2:4:4(1):8(2,4) */ {"四角形が２つ。休符があるのは片方だけです", "Two squares, but only one of them has a rest."},
    /* 51 2:4:6:8(2,4)   */ {"2:4:6:8。休符は八角形だけ", "2:4:6:8. Only the 8-gon has rests."},
    /* 52 2:3:6:9(1,4,7) */ {"九角形の休符は、三角形の拍の直後にあります", "The 9-gon rests come right after each triangle beat."},
    /* 53 2:4(3):8(6,7):12(9,10,11) */ {"小節の最後の４分の１は完全な無音です", "The last quarter of every measure is pure silence."},
    /* 54 3:4:5(1,3):5(2,4) */ {"3:4:5:5。２つの五角形で一つの五角形", "3:4:5:5. Two pentagons doing one pentagon's work."},
    /* 55 3:4(2):5(2):6(2) */ {"三角形以外は、てっぺんから３つ目の頂点が休符", "All but the triangle rest on the third corner from the top."},
    /* 56 3:4:8:12(0,3,6,9) */ {"十二角形はてっぺんが休符。１拍目は他の図形で", "The 12-gon rests on its top.\nTake the downbeat on the others."},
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
    /*  2 8b      */ {"8b。８つの音がすべて半拍ずれています", "8b. All eight sounds are shifted by half a beat."},
    /*  3 3:3b    */ {"オモテがあればウラもあります", "If there is a front beat, there is also a back beat."},
    /*  4 4:4b    */ {"4と4bを合わせると８等分。八角形と同じ音です", "4 and 4b together make 8 even beats,\njust like an 8-gon."},
    /*  5 2b:3    */ {"2bの音は、3の拍と一度も重なりません", "The 2b never lands on a beat of the 3."},
    /*  6 2b:3b   */ {"両方とも裏拍。でも、ずれる幅はそれぞれ違います", "Both offbeat, but each shifts by half of its own beat."},
    /*  7 2:4b    */ {"2:4b。四角形の裏拍は８等分の奇数番目", "2:4b. The offbeat square plays the odd eighths."},
    /*  8 2:8b    */ {"2:8b。細かい裏拍は16等分で考えます", "2:8b. Fine offbeats live on a grid of 16."},
    /*  9 2:12b   */ {"2:12b。12の裏拍は24等分の世界", "2:12b. An offbeat 12 lives in a world of 24 slices."},
    // 10-19
    /* 10 2:5b    */ {"2:5b。五角形の裏拍のひとつが2と重なります", "2:5b. One of the pentagon's offbeats lands on the 2."},
    /* 11 2b:5b   */ {"2b:5b。今度は2も裏拍です", "2b:5b. Now the 2 is offbeat too."},
    /* 12 3b:6    */ {"3b:6。三角形の裏拍は六角形の拍と重なります", "3b:6. The offbeat triangle lands on the hexagon's beats."},
    /* 13 3:6b    */ {"3:6b。今度は一度も重なりません", "3:6b. This time they never meet."},
    /* 14 3:4b    */ {"3:4bは24等分。表の3と裏の4", "3:4b runs on 24 slices: 3 on the beat, 4 off it."},
    /* 15 4:6b    */ {"4:6b。六角形の裏拍のうち２つが四角形と重なります", "4:6b. Two of the hexagon's offbeats land on the square."},
    /* 16 4b:6    */ {"4b:6。裏返す方を変えると、一度も重なりません", "4b:6. Swap which one is offbeat and they never meet."},
    /* 17 3b:4    */ {"3b:4。三角形の裏拍のひとつは小節のど真ん中", "3b:4. One triangle offbeat falls dead center\nin the measure."},
    /* 18 3b:5b   */ {"3b:5b。両方とも裏拍で、重なるのは小節の真ん中だけ", "3b:5b. Both offbeat; they meet only at mid-measure."},
    /* 19 3b:5    */ {"3b:5。五角形は表に戻りました", "3b:5. The pentagon is back on the beat."},
    // 20-29
    /* 20 4:8b    */ {"4:8b。16等分の裏側を叩きます", "4:8b. You're playing the back side of 16 slices."},
    /* 21 5:10b   */ {"5:10bは20等分。十角形の裏拍は五角形に触れません", "5:10b on 20 slices. The 10b never touches the 5."},
    /* 22 3:7b    */ {"3:7b。素数の裏拍で42等分になります", "3:7b. An offbeat prime puts you on 42 slices."},
    /* 23 5:7b    */ {"5:7b。QorvanDrummeltなら裏拍でも平気でしょう", "5:7b. Qorvan Drummelt wouldn't mind the offbeat."},
    /* 24 2:2b:4  */ {"2:2b:4。2bの音は四角形とまったく同じ所で鳴ります", "2:2b:4. The 2b sounds exactly where the square does."},
    /* 25 2:3:6b  */ {"2:3:6b。六角形の裏拍だけが宙に浮いています", "2:3:6b. Only the hexagon's offbeats float free."},
    /* 26 2:4:6b  */ {"2:4:6b。1:2:3の3だけを裏返しました", "2:4:6b. It's 1:2:3 with only the 3 flipped over."},
    /* 27 2b:4b:6b */ {"2b:4b:6b。全員裏拍。表はどこへ？", "2b:4b:6b. Everyone's offbeat. Where did the beat go?"},
    /* 28 2b:3:4  */ {"2b:3:4。音だけ聞くと、ほぼ3:4です", "2b:3:4. By ear, it's basically 3:4."},
    /* 29 2b:3b:4b */ {"2b:3b:4b。３つとも裏拍。\nここを越えたら裏拍マスターです", "2b:3b:4b. All three offbeat.\nClear this and you're an offbeat master."},
}};

// Song 7 ends on its stage 30.
constexpr std::array<TextPair, 1> kSong7Tail = {{
    /* 30 3:4b:6  */ {"3:4b:6。裏拍のイージーモードはここまで。\nノーマルで待っています！", "3:4b:6. That's it for offbeat Easy Mode.\nSee you in Normal!"},
}};

// Song 8 goes on from stage 30.
constexpr std::array<TextPair, 24> kSong8Tail = {{
    // 30-39
    /* 30 3:4b:6  */ {"3:4b:6。四角形だけ裏返った3:4:6です", "3:4b:6. A 3:4:6 with only the square flipped."},
    /* 31 2:4b:5  */ {"2:4b:5。4bと5の音が紙一重まで近づきます", "2:4b:5. The 4b and the 5 come within a hair\nof each other."},
    /* 32 2:3b:5  */ {"2:3b:5。三角形の裏拍のひとつは2と同時です", "2:3b:5. One triangle offbeat lands with the 2."},
    /* 33 2:3:7b  */ {"2:3:7b。7bの真ん中の音は小節のど真ん中", "2:3:7b. The 7b's middle beat is dead center\nof the measure."},
    /* 34 2:4:8b  */ {"2:4:8b。８つの裏拍は、どれも誰とも重なりません", "2:4:8b. None of the eight offbeats meets anyone."},
    /* 35 3:6:9b  */ {"3:6:9b。9bが鳴るのは18等分の奇数番目", "3:6:9b. The 9b plays the odd slices of 18."},
    /* 36 3:4b:5  */ {"3:4b:5は120等分。開発者も数えるのをやめました", "3:4b:5 on 120 slices. Even the developer\nstopped counting."},
    /* 37 4b:5b:6b */ {"4b:5b:6b。全部裏拍なので、小節の頭は静かです", "4b:5b:6b. All offbeat, so the downbeat stays silent."},
    /* 38 3:6b:8  */ {"3:6b:8。六角形の裏拍は八角形と２回重なります", "3:6b:8. The 6b meets the 8 twice a measure."},
    /* 39 3:5b:7  */ {"3:5b:7。素数３つ、ひとつだけ裏", "3:5b:7. Three primes, one of them flipped."},
    // 40-49
    /* 40 2:2b:4:4b */ {"４本指。合わせると８等分のきれいなリズムです", "Four fingers. Together they make a neat grid of 8."},
    /* 41 2:4:8:8b */ {"2:4:8:8b。表と裏の八角形で、合わせて16等分", "2:4:8:8b. The two 8-gons together make 16 even beats."},
    /* 42 2:3:4b:6 */ {"2:3:4b:6。4bだけが12等分の外にいます", "2:3:4b:6. Only the 4b steps off the 12-slice grid."},
    /* 43 2:3b:4:5b */ {"2:3b:4:5b。表、裏、表、裏", "2:3b:4:5b. On, off, on, off."},
    /* 44 2:4b:8:12 */ {"2:4b:8:12。四角形の裏拍は八角形の拍と重なります", "2:4b:8:12. The 4b lands right on the 8-gon's beats."},
    /* 45 2:4b:4:12 */ {"2:4b:4:12。裏の四角形と表の四角形", "2:4b:4:12. A square off the beat and a square on it."},
    /* 46 3b:4b:5b:6b */ {"3b:4b:5b:6b。４つ全部裏拍です", "3b:4b:5b:6b. All four offbeat."},
    /* 47 2b:3:6b:9 */ {"2b:3:6b:9。QorvanDrummeltでも\n一度は聞き返しそう", "2b:3:6b:9. Even Qorvan Drummelt\nmight need to hear it twice."},
    /* 48 2b:3b:5:7 */ {"2b:3b:5:7。裏が２つ、表が２つ、全部素数", "2b:3b:5:7. Two off, two on, all primes."},
    /* 49 3b:5b:7:11 */ {"3b:5b:7:11。11が出てきました。せめて表で", "3b:5b:7:11. Here comes an 11. On the beat, at least."},
    // 50-53
    /* 50 2:2b:4b:8:8b */ {"５本指。2:2b:4b:8:8bは全部16等分に収まります", "Five fingers. 2:2b:4b:8:8b all fits into 16 slices."},
    /* 51 2b:3b:4b:5b:6b */ {"QorvanDrummeltの伝説の2:3:4:5:6を、\n全部裏返しました", "Qorvan Drummelt's legendary 2:3:4:5:6,\nflipped inside out."},
    /* 52 2b:3b:4b:5b:6b */ {"もう一回。今度はさっきより上手に", "Once more. Better than last time, please."},
    /* 53 2b:3b:5b:7b:11b */ {"これで最後です", "This is the last one."},
}};

constexpr std::array kSong7 = join(kOffbeatShared, kSong7Tail);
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
    /*  5 2:7     */ {"2:7。見えないなら、数えるしかありません", "2:7. If you can't see it, you'll have to count."},
    /*  6 2:12    */ {"2:12。目を閉じて12回数えられますか", "2:12. Can you count twelve with your eyes closed?"},
    /*  7 3:6     */ {"3:6は1:2。目に見えなくても体が覚えています", "3:6 is 1:2. Your body remembers\neven if your eyes can't see."},
    /*  8 3:4     */ {"3:4。見えないほうが集中できるかも", "3:4. Maybe you focus better without seeing."},
    /*  9 3:5     */ {"3:5。QorvanDrummeltは何も見ずにこれを叩きます", "3:5. Qorvan Drummelt plays this\nwithout looking at anything."},
    // 10-19
    /* 10 4:5     */ {"4:5。見えない図形は心の目で", "4:5. See the invisible shapes with your mind's eye."},
    /* 11 5:6     */ {"5:6。頼れるのは耳だけです", "5:6. Your ears are all you've got."},
    /* 12 3:7     */ {"3:7。７つ目の頂点はどこでしたっけ", "3:7. Where was that seventh corner again?"},
    /* 13 5:7     */ {"5:7。見えない35等分", "5:7. 35 invisible slices."},
    /* 14 2:4:6   */ {"３本指。見えないと急に難しくなりますね", "Three fingers. Without sight it suddenly gets hard."},
    /* 15 2:3:4   */ {"2:3:4。円の上の点をよく見て", "2:3:4. Keep your eyes on the dot on the circle."},
    /* 16 2:3:6   */ {"2:3:6は６等分。頭の中に六角形を描きましょう", "2:3:6 fits in 6 slices. Draw a hexagon in your head."},
    /* 17 2:4:5   */ {"2:4:5。5を見失わないように", "2:4:5. Don't lose track of the 5."},
    /* 18 2:3:5   */ {"2:3:5。迷って押さなければ、そこは無音です", "2:3:5. Hesitate and there's only silence."},
    /* 19 3:6:9   */ {"開発初期段階では円もありませんでしたが\nあまりにも難しすぎたので付け足しました", "In the early stages of development, there was no circle, \nbut we added it because it was too difficult."},
    // 20-29
    /* 20 3:4:6   */ {"3:4:6。目に頼らず、指に任せて", "3:4:6. Don't rely on your eyes; trust your fingers."},
    /* 21 3:4:5   */ {"3:4:5。開発者は見えれば叩けますが、\n見えないと無理です", "3:4:5. The developer can play it when it's visible,\nbut not like this."},
    /* 22 4:5:6   */ {"4:5:6。QorvanDrummeltなら目隠しでもできるのでしょうか", "4:5:6. Could Qorvan Drummelt do it blindfolded?"},
    /* 23 2:3:7   */ {"2:3:7。白い画面に、見えない７つの頂点", "2:3:7. Seven invisible corners on a white screen."},
    /* 24 3:6:8   */ {"3:6:8。8だけは別の流れで数えます", "3:6:8. Count the 8 in a stream of its own."},
    /* 25 3:5:7   */ {"3:5:7。見えない素数が３つ", "3:5:7. Three invisible primes."},
    /* 26 2:3:4:6 */ {"４本指。図形がないと、どの指がどれだか迷いますね", "Four fingers. Without shapes,\nit's easy to mix up which is which."},
    /* 27 2:4:6:8 */ {"練習２小節は少なすぎる…", "Too little time for practice."},
    /* 28 2:3:6:9 */ {"2:3:6:9。練習の間に形を目に焼きつけて", "2:3:6:9. Burn the shapes into memory during practice."},
    /* 29 2:4:8:12 */ {"2:4:8:12。見えない12は速すぎる", "2:4:8:12. An invisible 12 is just too fast."},
    // 30-38
    /* 30 2:3:4:5 */ {"2:3:4:5。もうすぐエンドロールです", "2:3:4:5. The end credits are coming soon."},
    /* 31 3:4:5:6 */ {"3:4:5:6。見えないのに押せるあなたは何者ですか", "3:4:5:6. Who are you, playing what you can't see?"},
    /* 32 3:4:8:12 */ {"3:4:8:12。24等分を音だけで", "3:4:8:12. 24 slices, by ear alone."},
    /* 33 2:3:6:7 */ {"2:3:6:7。7だけは見えていても難しい", "2:3:6:7. The 7 is hard even when you can see it."},
    /* 34 2:3:5:7 */ {"2:3:5:7。素数４つと、このゲームを作った人", "2:3:5:7. Four primes, and the person who made this game."},
    /* 35 3:5:7:11 */ {"3:5:7:11。今鳴っている音を作った人です", "3:5:7:11. Meet the one who made these sounds."},
    /* 36 2:3:4:5:6 */ {"2:3:4:5:6。ロゴを描いてくれた人に感謝を", "2:3:4:5:6. Thanks to the one who drew the logo."},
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
    /*  3 2:7     */ {"2:7。見えない、速い、厳しい。三重苦です", "2:7. Invisible, fast and strict. Triple trouble."},
    /*  4 2:9     */ {"2:9。9を数えているうちに次の小節が来ます", "2:9. By the time you count to nine,\nthe next measure is here."},
    /*  5 2:11    */ {"2:11。見えない十一角形。ほぼ円です", "2:11. An invisible 11-gon. It might as well be a circle."},
    /*  6 3:4     */ {"3:4。慣れたリズムでも、見えないと別物です", "3:4. A familiar rhythm feels new when you can't see it."},
    /*  7 3:5     */ {"3:5。これでQorvanDrummeltと同じ条件です", "3:5. Now you're playing it unseen,\njust like Qorvan Drummelt."},
    /*  8 4:5     */ {"4:5。判定が厳しいので、迷った指は許されません", "4:5. With strict judgment, hesitant fingers don't survive."},
    /*  9 3:7     */ {"3:7。見えない21等分", "3:7. 21 invisible slices."},
    // 10-19
    /* 10 5:7     */ {"5:7。あなたの耳はどこまで細かく聴き分けられますか", "5:7. How finely can your ears tell them apart?"},
    /* 11 5:6     */ {"5:6。隣り合う数は、見えないとさらに厄介", "5:6. Neighboring numbers are even worse unseen."},
    /* 12 7:8     */ {"7:8は56等分。見えていても難しいやつです", "7:8 is 56 slices. Hard even when you can see it."},
    /* 13 9:10    */ {"9:10。１小節に19回、見えないまま", "9:10. Nineteen presses a measure, all unseen."},
    /* 14 11:12   */ {"11:12。開発者はこれを作りながら笑っていました", "11:12. The developer laughed while making this."},
    /* 15 2:4:8   */ {"３本指。2:4:8で一息つきましょう", "Three fingers. Take a breath on 2:4:8."},
    /* 16 2:4:6   */ {"2:4:6。見えなくても1:2:3は1:2:3", "2:4:6. Unseen, 1:2:3 is still 1:2:3."},
    /* 17 2:3:4   */ {"2:3:4。円の上の点だけが頼りです", "2:3:4. The dot on the circle is all you have."},
    /* 18 2:3:6   */ {"2:3:6。６等分に収まる、数少ない優しいステージ", "2:3:6. It fits in 6 slices: one of the few kind stages."},
    /* 19 4:10    */ {"4:10は約分すると2:5。\n見えないので関係ありませんが", "4:10 reduces to 2:5.\nNot that it helps when you can't see."},
    // 20-29
    /* 20 7:11    */ {"7:11。見えない素数の組み合わせ", "7:11. A pair of invisible primes."},
    /* 21 5:8     */ {"5:8。8の拍の間に5をはめ込みます", "5:8. Slot the 5 in between the beats of the 8."},
    /* 22 5:12    */ {"5:12。見えない12は、ほぼ連打です", "5:12. An invisible 12 is practically a drumroll."},
    /* 23 2:13    */ {"2:13。13が見えない。見えていても数えられない", "2:13. You can't see the 13.\nYou couldn't count it anyway."},
    /* 24 4:13    */ {"4:13。QorvanDrummeltでも\nこれは目を開けるかもしれません", "4:13. Even Qorvan Drummelt\nmight open his eyes for this."},
    /* 25 7:12    */ {"7:12は84等分。音だけで区別できたら天才です", "7:12 is 84 slices. Tell them apart by ear\nand you're a genius."},
    /* 26 7:13    */ {"7:13。これでまだ３分の１です", "7:13. And you're only a third of the way."},
    /* 27 2:4:5   */ {"2:4:5。4と5の隙間を耳で探して", "2:4:5. Find the gap between the 4 and the 5 by ear."},
    /* 28 2:3:5   */ {"2:3:5。素数が３つ、姿は見えず", "2:3:5. Three primes, none of them visible."},
    /* 29 3:6:9   */ {"3:6:9。全部3の倍数なので、3を感じて", "3:6:9. All multiples of 3. Feel the 3."},
    // 30-39
    /* 30 3:4:6   */ {"3:4:6。見えない12等分", "3:4:6. Twelve invisible slices."},
    /* 31 3:4:5   */ {"3:4:5。ここまで来たら、もう見えなくても平気ですか", "3:4:5. By now, do you even need to see?"},
    /* 32 4:5:6   */ {"4:5:6。あなたの頭の中に、今図形はありますか", "4:5:6. Are the shapes in your head right now?"},
    /* 33 2:3:7   */ {"2:3:7。7を見失ったら終わりです", "2:3:7. Lose the 7 and it's over."},
    /* 34 3:6:8   */ {"3:6:8。3と6はひとまとめ、8は別枠で", "3:6:8. Group the 3 and 6; keep the 8 apart."},
    /* 35 3:5:7   */ {"3:5:7。見えない105等分。意味がわかりません", "3:5:7. 105 invisible slices. Makes no sense."},
    /* 36 5:6:7   */ {"5:6:7。隣り合う３つの数、見えないまま", "5:6:7. Three neighbors in a row, all unseen."},
    /* 37 6:7:8   */ {"6:7:8。１小節に21回", "6:7:8. 21 presses per measure."},
    /* 38 3:6:13  */ {"3:6:13。13がまた来ました", "3:6:13. The 13 is back."},
    /* 39 4:5:7   */ {"4:5:7は140等分。細かすぎて笑えてきます", "4:5:7 is 140 slices. So fine it's funny."},
    // 40-49
    /* 40 4:7:9   */ {"4:7:9。１小節に20回、ひとつも見えません", "4:7:9. Twenty presses a measure, none of them visible."},
    /* 41 5:7:11  */ {"5:7:11。素数しかいないのに、誰も見えない", "5:7:11. Nothing but primes, and none in sight."},
    /* 42 7:11:13 */ {"7:11:13。開発者はこのステージをテストできていません", "7:11:13. The developer never managed to test this stage."},
    /* 43 9:11:13 */ {"9:11:13。奇数が３つ、どれも大きい", "9:11:13. Three odd numbers, all of them big."},
    /* 44 2:4:8:12 */ {"４本指。まずは2:4:8:12から", "Four fingers. Let's start with 2:4:8:12."},
    /* 45 2:4:6:8 */ {"2:4:6:8は1:2:3:4。見えなくても数えやすい", "2:4:6:8 is 1:2:3:4. Easy to count, even unseen."},
    /* 46 2:3:4:6 */ {"2:3:4:6。12等分に収まる優しいリズム", "2:3:4:6. A gentle one that fits into 12 slices."},
    /* 47 3:4:5:6 */ {"3:4:5:6。優しさはここまでです", "3:4:5:6. That's the end of the kindness."},
    /* 48 2:3:6:9 */ {"2:3:6:9。3と9は同じ家族だと思い出して", "2:3:6:9. Remember the 3 and the 9 are family."},
    /* 49 3:4:6:8 */ {"3:4:6:8。４本の指がバラバラに動きます", "3:4:6:8. Four fingers, each going its own way."},
    // 50-59
    /* 50 3:4:8:12 */ {"3:4:8:12。あなたは本当に人間ですか", "3:4:8:12. Are you really human?"},
    /* 51 2:3:6:7 */ {"2:3:6:7。見えない7が一番うるさい", "2:3:6:7. The invisible 7 is the loudest one."},
    /* 52 2:4:5:10 */ {"2:4:5:10。20等分に収まりますが、どれも見えません", "2:4:5:10. It fits in 20 slices,\nbut you can't see any of them."},
    /* 53 2:3:5:7 */ {"2:3:5:7。最初の素数４つ、見えない版", "2:3:5:7. The first four primes, invisible edition."},
    /* 54 4:5:6:7 */ {"4:5:6:7。見えない４つのお隣さん", "4:5:6:7. Four invisible neighbors."},
    /* 55 5:6:8:10 */ {"5:6:8:10は120等分。テンポは100なのに", "5:6:8:10 is 120 slices, though the tempo is only 100."},
    /* 56 3:6:8:13 */ {"3:6:8:13。13だけは見えても見えなくても同じ", "3:6:8:13. The 13 is just as hard seen or unseen."},
    /* 57 3:5:7:13 */ {"3:5:7:13。1365等分を音だけで", "3:5:7:13. 1365 slices, by ear alone."},
    /* 58 5:7:9:11 */ {"5:7:9:11。QorvanDrummeltにも見せてあげたい", "5:7:9:11. I'd love to show this to Qorvan Drummelt."},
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
constexpr TextPair kEnjoyedRhythm = {"あなたはリズムを楽しんだ", "You enjoyed the rhythm."};
constexpr TextPair kEnjoyedOffbeat = {"あなたは裏拍を楽しんだ", "You enjoyed the offbeat."};
constexpr TextPair kLearnedRests = {"あなたは休符の大事さを学んだ", "You learned the importance of rests."};
constexpr TextPair kOffbeatInitiated = {"あなたは裏拍ポリリズムの世界に入門した", "You have been initiated into the world of polyrhythmic offbeat."};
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

static_assert(std::size(kCaptions) == std::size(kShareTexts));

}  // namespace

std::span<const TextPair> stageCaptions(int songIndex) {
    if (songIndex < 0 || songIndex >= static_cast<int>(std::size(kCaptions))) return {};
    return kCaptions[songIndex];
}

std::span<const TextPair> shareTexts(int songIndex) {
    if (songIndex < 0 || songIndex >= static_cast<int>(std::size(kShareTexts))) return {};
    return kShareTexts[songIndex];
}
