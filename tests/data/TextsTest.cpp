// The written texts of the catalogue: every fixed-stage caption and share text in both
// languages, with the equalities and the quoted wordings the game relies on.
#include <gtest/gtest.h>

#include <string>

#include "SongCatalogue.h"
#include "catalogue/Texts.h"
#include "engine/Log.h"

namespace {

const int kStages[12] = {27, 44, 50, 43, 44, 28, 61, 31, 54, 39, 76, 1};

class TextsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Debug::setQuiet(true);
        catalogue_ = new SongCatalogue;
        catalogue_->buildCatalogue(false);
    }
    static void TearDownTestSuite() { delete catalogue_; }
    static const SongDate& song(int k) { return *catalogue_->SongList.at(k); }
    static SongCatalogue* catalogue_;
};
SongCatalogue* TextsTest::catalogue_ = nullptr;

bool mentionsTheMusician(const RhythmsData& r) {
    return r.説明.find("QorvanDrummelt") != std::string::npos ||
           r.説明.find("Qorvan・Drummelt") != std::string::npos;
}

TEST_F(TextsTest, OneCaptionPerFixedStage) {
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(static_cast<int>(stageCaptions(k).size()), kStages[k]) << "song " << k;
    EXPECT_TRUE(stageCaptions(12).empty());
    EXPECT_TRUE(stageCaptions(-1).empty());
}

TEST_F(TextsTest, EveryCaptionIsWrittenInBothLanguages) {
    for (int k = 0; k < 12; ++k)
        for (size_t i = 0; i < song(k).rhythm.size(); ++i) {
            const RhythmsData& r = song(k).rhythm[i];
            EXPECT_FALSE(r.説明.empty()) << "song " << k << " stage " << i;
            if (k == 3 && i == 42) {
                EXPECT_TRUE(r.説明_eng.empty());  // the error message nobody is meant to read
            } else {
                EXPECT_FALSE(r.説明_eng.empty()) << "song " << k << " stage " << i;
            }
            for (const std::string* t : {&r.説明, &r.説明_eng})
                for (const char* filler : {"TODO", "TBD", "placeholder", "Lorem", "???"})
                    EXPECT_EQ(t->find(filler), std::string::npos)
                        << "song " << k << " stage " << i << ": " << *t;
        }
    EXPECT_EQ(song(3).rhythm[42].説明, "エラー！この文章に到達する人間がいるはずが…\nえ、本当に？");
}

TEST_F(TextsTest, QuotedCaptions) {
    struct Quoted {
        int song, stage;
        const char* jp;
        const char* en;
    };
    // clang-format off
    const Quoted quoted[] = {
        {0, 1, "最初の２小節は練習なので得点はありません",
         "The first two measures are practice sessions.\nNo scoring involved."},  // 3
        {0, 4, "図形が２個になりました。両方押しましょう。",
         "Now there are two figures.\nLet's press both."},  // 2:4
        {0, 5, "HPがなくなったらゲームオーバー",
         "Game over when you have no HP left."},  // 2:6
        {0, 8, "セーブ機能があるのでGAMEOVERでも途中からやり直せます",
         "Progress is saved automatically."},  // 2:7
        {0, 13, "実はキーコンフィグから図形の順番を変えられます",
         "You can change the order of the shapes\nin the config."},  // 5:6
        {0, 26, "イージーモードはここでクリアです。\nノーマルモードでお会いしましょう！",
         "Easy mode ends here.\nLet's try normal mode!"},  // 4:5:6
        {1, 9, "１からやり直したい人は「設定」からセーブ消去！",
         "To start from the beginning, go to Settings."},  // 2:12
        {1, 18, "３本指からはマニア向けです。\n詰まったら別のステージも試してみましょう。",
         "It is for maniacs from 3 fingers.\nIf you get stuck, go to next stage."},  // 2:4:8
        {1, 21, "このゲームは基本的にクリアがありません\n永遠に続きます",
         "This is essentially an endless game.\nIt goes on forever."},  // 2:3:6
        {2, 0, "ハードモードへようこそ",
         "Welcome to Hard Mode."},  // 2:3
        {2, 2, "ここでは判定が2分の1になります。\n嘘だろ",
         "Judgement time is reduced by one-half.\nAre you serious?"},  // 2:7
        {2, 44, "実は倍数は似た色になるようになってます\n今更そんな豆知識を…",
         "The multiples are supposed to be similar colors.\nOh, what fascinating trivia!"},  // 2:3:4:6:8
        {3, 0, "エクストラハードモードへようこそ\nえ、これ最初？",
         "Welcome to Extra Hard Mode.\nWhat, is this the first one?"},  // 3:5
        {4, 0, "頂点に来たときにリズムよく図形を…\nおっと、チュートリアルは不要ですかね？",
         "Press the key when the dot reaches...\nOops, you don't need a tutorial, do you?"},  // 2
        {4, 5, "あなたのHPは100です。\nちなみにワンミスのダメージは10000です。",
         "Your HP is 100.\nBy the way, the damage is 10000."},  // 2:6
        {5, 0, "休符モードへようこそ\n禁止マークのときは押しちゃいけません",
         "Welcome to Rest Mode\nDo not press when marked forbidden!"},  // 4(1)
        {5, 27, "イージーモードはここでクリアです。\nノーマルモードでお会いしましょう",
         "Easy mode ends here.\nLet's try normal mode!"},  // 3:8(3,7)
        {6, 60, "おつかれさまでした",
         "Thank you for your hard work."},  // 2:3:5(4):7(6):11(9,10)
        {7, 0, "図形が半回転すると…なんと裏拍になりました！",
         "When the figure was half-turned, it became a offbeat."},  // 4b
        {8, 0, "図形が半回転すると…なんと裏拍になりました！",
         "When the figure was half-turned, it became a offbeat."},  // 4b
        {7, 3, "オモテがあればウラもあります",
         "If there is a front beat, there is also a back beat."},  // 3:3b
        {8, 3, "オモテがあればウラもあります",
         "If there is a front beat, there is also a back beat."},  // 3:3b
        {8, 53, "これで最後です",
         "This is the last one."},  // 2b:3b:5b:7b:11b
        {9, 0, "図形が見えなくなるモードです\n音もあなたが押さないと鳴りません",
         "In this mode, you cannot see figures.\nA sound will play when you press the button."},  // 4
        {10, 0, "図形が見えなくなるモードです\n音もあなたが押さないと鳴りません",
         "In this mode, you cannot see figures.\nA sound will play when you press the button."},  // 4
        {9, 19, "開発初期段階では円もありませんでしたが\nあまりにも難しすぎたので付け足しました",
         "In the early stages of development, there was no circle, \nbut we added it because it was too difficult."},  // 3:6:9
        {9, 27, "練習２小節は少なすぎる…",
         "Too little time for practice."},  // 2:4:6:8
        {10, 2, "判定も厳しくなります",
         "Judgment becomes more severe"},  // 2:5
        {10, 60, "Gyreluneというゲームの着想元は\nQorvanDrummeltという音楽家によるポリリズム演奏です",
         "The inspiration for gyrelune came from\na polyrhythmic performance by a musician named Qorvan Drummelt."},  // 7:9:11:13
        {10, 75, "ここまで来てくれてありがとう\nそしておめでとうございます",
         "Thanks for playing.\nAnd congratulations!"},  // 9:10:11:12:13
        {11, 0, "Qorvan・Drummeltは片手でこれができます。",
         "Qorvan Drummelt can do this."},  // 2:3:4:5:6
    };
    // clang-format on
    for (const Quoted& q : quoted) {
        SCOPED_TRACE("song " + std::to_string(q.song) + " stage " + std::to_string(q.stage));
        const RhythmsData& r = song(q.song).rhythm.at(q.stage);
        EXPECT_EQ(r.説明, q.jp);
        EXPECT_EQ(r.説明_eng, q.en);
    }
}

TEST_F(TextsTest, TwentyFourCaptionsNameTheMusician) {
    int named = 0;
    for (int k = 0; k < 12; ++k)
        for (const RhythmsData& r : song(k).rhythm)
            if (mentionsTheMusician(r)) {
                ++named;
                EXPECT_NE(r.説明_eng.find("Qorvan Drummelt"), std::string::npos) << r.説明_eng;
            }
    EXPECT_EQ(named, 24);
}

TEST_F(TextsTest, CaptionsSharedBetweenSongs) {
    auto same = [](const RhythmsData& a, const RhythmsData& b) {
        return a.説明 == b.説明 && a.説明_eng == b.説明_eng;
    };
    // The easy offbeat song speaks like the normal one up to stage 29.
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(same(song(7).rhythm[i], song(8).rhythm[i])) << i;
    EXPECT_FALSE(same(song(7).rhythm[30], song(8).rhythm[30]));
    // Song 4 comments on song 1's stages in its own words, except stage 19.
    for (int i = 0; i < 44; ++i) EXPECT_EQ(same(song(1).rhythm[i], song(4).rhythm[i]), i == 19) << i;
    EXPECT_EQ(song(4).rhythm[19].説明, "約分すると1:2:3ですね");
    EXPECT_EQ(song(4).rhythm[19].説明_eng, "That's 1:2:3.");
    // 20 of the 25 stages song 5 shares with song 6 keep their caption there.
    auto sameShapes = [](const RhythmsData& a, const RhythmsData& b) {
        if (a.shape.size() != b.shape.size()) return false;
        for (size_t s = 0; s < a.shape.size(); ++s)
            if (a.shape[s].Count != b.shape[s].Count || !(a.shape[s].rest == b.shape[s].rest)) return false;
        return true;
    };
    int shared = 0, sameCaption = 0;
    for (const RhythmsData& a : song(5).rhythm)
        for (const RhythmsData& b : song(6).rhythm)
            if (sameShapes(a, b)) {
                ++shared;
                sameCaption += same(a, b);
            }
    EXPECT_EQ(shared, 25);
    EXPECT_EQ(sameCaption, 20);
}

TEST_F(TextsTest, EveryShareTextIsWrittenInBothLanguages) {
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(shareTexts(k).size(), k == 5 ? 3u : 6u) << "song " << k;
        for (size_t e = 0; e < song(k).tweet_message.size(); ++e) {
            EXPECT_FALSE(song(k).tweet_message[e].empty()) << "song " << k << " entry " << e;
            EXPECT_FALSE(song(k).tweet_message_eng[e].empty()) << "song " << k << " entry " << e;
        }
    }
}

TEST_F(TextsTest, QuotedShareTexts) {
    struct Quoted {
        int song, entry;
        const char* jp;
        const char* en;
    };
    // clang-format off
    const Quoted quoted[] = {
        {0, 0, "Gyrelune始めました", "I started playing Gyrelune."},
        {0, 2, "Gyrelune始めました", "I started playing Gyrelune."},
        {0, 3, "Gyrelune始めました", "I started playing Gyrelune."},
        {0, 4, "Gyrelune始めました", "I started playing Gyrelune."},
        {0, 5, "Gyrelune始めました", "I started playing Gyrelune."},
        {0, 1, "なぜ？", "Why?"},
        {1, 0, "あなたはGyreluneの極致に達している", "You are a polyrhythmic superhuman."},
        {1, 1, "あなたはリズムを楽しんだ", "You enjoyed the rhythm."},
        {1, 5, "あなたはGyreluneの超人", "You are a polyrhythmic superhero."},
        {4, 1, "あなたはGyrelデスを覗いた", "You get a flavor of Gyreldeath."},
        {6, 1, "あなたは休符を学んだ", "You enjoyed the rhythm."},
        {5, 0, "あなたは休符の大事さを学んだ", "You learned the importance of rests."},
        {5, 2, "あなたは休符の大事さを学んだ", "You learned the importance of rests."},
        {5, 1, "休符モード始めました", "You started rest mode."},
        {7, 0, "あなたは裏拍ポリリズムの世界に入門した", "You have been initiated into the world of polyrhythmic offbeat."},
        {7, 2, "あなたは裏拍ポリリズムの世界に入門した", "You have been initiated into the world of polyrhythmic offbeat."},
        {7, 3, "あなたは裏拍ポリリズムの世界に入門した", "You have been initiated into the world of polyrhythmic offbeat."},
        {7, 4, "あなたは裏拍ポリリズムの世界に入門した", "You have been initiated into the world of polyrhythmic offbeat."},
        {7, 5, "あなたは裏拍ポリリズムの世界に入門した", "You have been initiated into the world of polyrhythmic offbeat."},
        {7, 1, "あなたは裏拍を楽しんだ", "You enjoyed the offbeat."},
        {11, 0, "あなたは2:3:4:5:6のポリリズムを[percent]パーセントの精度で押しました", "You played the 2:3:4:5:6 polyrhythm with [percent] percent accuracy."},
        {11, 1, "あなたは2:3:4:5:6のポリリズムを[percent]パーセントの精度で押しました", "You played the 2:3:4:5:6 polyrhythm with [percent] percent accuracy."},
        {11, 2, "あなたは2:3:4:5:6のポリリズムを[percent]パーセントの精度で押しました", "You played the 2:3:4:5:6 polyrhythm with [percent] percent accuracy."},
        {11, 3, "あなたは2:3:4:5:6のポリリズムを[percent]パーセントの精度で押しました", "You played the 2:3:4:5:6 polyrhythm with [percent] percent accuracy."},
        {11, 4, "あなたは2:3:4:5:6のポリリズムを[percent]パーセントの精度で押しました", "You played the 2:3:4:5:6 polyrhythm with [percent] percent accuracy."},
        {11, 5, "あなたは2:3:4:5:6のポリリズムを[percent]パーセントの精度で押しました", "You played the 2:3:4:5:6 polyrhythm with [percent] percent accuracy."},
        {2, 1, "あなたはリズムを楽しんだ", "You enjoyed the rhythm."},
        {3, 1, "あなたはリズムを楽しんだ", "You enjoyed the rhythm."},
        {9, 1, "あなたはリズムを楽しんだ", "You enjoyed the rhythm."},
        {10, 1, "あなたはリズムを楽しんだ", "You enjoyed the rhythm."},
        {8, 1, "あなたは裏拍を楽しんだ", "You enjoyed the offbeat."},
    };
    // clang-format on
    for (const Quoted& q : quoted) {
        SCOPED_TRACE("song " + std::to_string(q.song) + " entry " + std::to_string(q.entry));
        EXPECT_EQ(song(q.song).tweet_message.at(q.entry), q.jp);
        EXPECT_EQ(song(q.song).tweet_message_eng.at(q.entry), q.en);
    }
    EXPECT_EQ(song(2).tweet_message_eng[2], "You started Gyreluneophobia.");
    EXPECT_EQ(song(3).tweet_message_eng[2], "You started Gyreluneosis.");
    EXPECT_EQ(song(9).tweet_message_eng[2], "You started Quillmere.");
    // Song 10 carries song 3's texts, entry for entry.
    EXPECT_EQ(song(10).tweet_message, song(3).tweet_message);
    EXPECT_EQ(song(10).tweet_message_eng, song(3).tweet_message_eng);
}

}  // namespace
