// Handing a run on: the total measure score for the web scoreboard, the leaderboard steps and
// rank texts, and the share text. Stand-ins play the outside parties.
#include "ControllerFixture.h"
#include "HandOffs.h"
#include "engine/Camera.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

// Keeps the board number along with each score, so a total sent to the wrong board is noticed too.
class RecordingScoreboard : public ComponentT<RecordingScoreboard, WebScoreboardLink> {
public:
    std::vector<std::pair<int, float>> sent;
    void SendScore(int board, float score) override { sent.emplace_back(board, score); }
};

// Writes each call into one list, arguments included. Comparing the whole list checks the order,
// the values and the absence of extra calls at once.
class RecordingRanking : public ComponentT<RecordingRanking, RankingViewLink> {
public:
    std::vector<std::string> calls;
    void UpdateScore(int score) override { calls.push_back("score " + std::to_string(score)); }
    void GetPlayerRank() override { calls.push_back("rank"); }
    void OnNameUpdate() override { calls.push_back("name"); }
};

// Keeps the share texts only. The hashtags that the tests read are not declared here; they are a
// member of the link it derives from.
class RecordingShare : public ComponentT<RecordingShare, ScreenshotShareLink> {
public:
    std::vector<std::string> texts;
    void Share(const std::string& text) override { texts.push_back(text); }
};

// The size check has to come first: both sizes are unsigned, so for a tail longer than s the
// subtraction would wrap to a huge position.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST_F(GameSceneTest, TotalMeasureScoreLeavesOutAccuracyRankedSongs) {
    SaveKeys::save(SaveKeys::High_Total_BeatCnt, "FVWDBTN8NK", 30);
    SaveKeys::save(SaveKeys::High_Total_BeatCnt, "ZVT2DMT9MW", 50);
    SaveKeys::save(SaveKeys::High_Total_BeatCnt, "RUBEEMZ9CW", 24);
    openSong(1);
    auto* board = standInOfType<RecordingScoreboard, WebScoreboardLink>();
    gc().scored_all_highscore();
    ASSERT_EQ(board->sent.size(), 1u);
    EXPECT_EQ(board->sent[0].first, 2);
    // 30 + 50; counting the accuracy-ranked song's 24 as well would give 104.
    EXPECT_FLOAT_EQ(board->sent[0].second, 80);
}

TEST_F(GameSceneTest, WithNoOutsideServiceSetTheEndScreenSendsAndOpensNothing) {
    openSong(1);
    engine::Debug::clearCaptured();  // the scene load's own line
    gc().scored_all_highscore();
    gc().scored_all_highscore();
    gc().tweet();
    // Gives work that was started but not finished by these calls time to show up in the log
    // before it is read.
    h->advance(5);
    for (const LogLine& line : h->log()) {
        EXPECT_EQ(line.level, LogLevel::Info) << line.text;
        EXPECT_EQ(line.text.find("open URL"), std::string::npos) << line.text;
    }
    // Guards against an empty pass: the loop above would also succeed on an empty log, and this
    // line proves that something was reported.
    EXPECT_TRUE(h->logged("no host is set"));
}

// Follows the three steps of setRanking. The score -1 goes out at once, the rank request and the
// stored best follow after two seconds, and after two more come the name, the rank and the visible
// view. The waits have to run on real time, since the end screen leaves the time scale at 0.
TEST_F(GameSceneTest, LeaderboardStepsTwoSecondsApartOnRealTime) {
    SaveKeys::save(SaveKeys::Accuracy, "RUBEEMZ9CW", 9876);
    openSong(11);
    GameObject* viewOb = World::get().create("RankingView");
    auto* view = viewOb->AddComponent<RecordingRanking>();
    // Hidden at first so that the last step can be seen to show it. The earlier calls must reach
    // the view while it is still inactive.
    viewOb->SetActive(false);
    gc().rankingView = view;
    Time::setTimeScale(0);  // the end screen has paused the game
    gc().setRanking();
    EXPECT_EQ(view->calls, (std::vector<std::string>{"score -1"}));
    // Slightly more than one wait: 2.05 s passes the first step only, and the further 2.0 s makes
    // 4.05 s, just past the second.
    h->advance(2.05);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"score -1", "rank", "score 9876"}));
    EXPECT_FALSE(viewOb->activeSelf());
    h->advance(2.0);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"score -1", "rank", "score 9876", "name", "rank"}));
    EXPECT_TRUE(viewOb->activeSelf());
    EXPECT_FALSE(gc().ランキング読み込み中->activeSelf());
}

TEST_F(GameSceneTest, RankTextsInBothLanguages) {
    openSong(1);
    GameController& g = gc();
    // Rank 3 of 12 players is 3 / 12 = 25.00%.
    g.TotalPlayerCount = 12;
    g.set_あなたは現在(3);
    EXPECT_EQ(textOf(g.あなたは現在), "あなたは現在…3位");
    EXPECT_EQ(textOf(g.あなたは上位), "上位25.00%のプレイヤーです。");
    // The language is changed on the running controller, so the texts must choose it at each call
    // and not once at scene start.
    g.lang_num = 1;
    g.set_あなたは現在(3);
    EXPECT_EQ(textOf(g.あなたは現在), "Your Rank: 3");
    EXPECT_EQ(textOf(g.あなたは上位), "You are a top 25.00% player.");
    // With no players the share cannot be divided out, so the line is left empty.
    g.TotalPlayerCount = 0;
    g.set_あなたは現在(3);
    EXPECT_EQ(textOf(g.あなたは上位), "");
    g.setRankingMistake();
    EXPECT_EQ(textOn(g.ランキング読み込み中.get()), "読み込み失敗");
}

TEST_F(GameSceneTest, ShareTextAfterAClearAndOnARandomStage) {
    SaveKeys::save(SaveKeys::LangNum, 1);
    openSong(0);
    GameController& g = gc();
    auto* share = standIn<RecordingShare, ScreenshotShareLink>(g.TweetManagerOb.get());
    g.Total_BeatCnt = 163;
    g.tweet(true);
    ASSERT_EQ(share->texts.size(), 1u);
    // A reference into the recorder's vector: it must not be read after the next tweet, whose
    // push_back may move the strings.
    const std::string& clear = share->texts[0];
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means
    // that the text starts with this string.
    EXPECT_EQ(clear.rfind(g.ThisSongDate->tweet_message_eng[0] + "\nThe high score is 163 measures.\n", 0), 0u);
    EXPECT_TRUE(endsWith(clear, "/gyrelune/"));
    EXPECT_EQ(clear.find("polyrhythm is"), std::string::npos);
    // The two title tags, once each (equal titles give one tag).
    const size_t tags = g.ThisSongDate->タイトル == g.ThisSongDate->タイトル_eng ? 1u : 2u;
    EXPECT_EQ(share->hashtags.size(), tags);
    g.tweet(true);
    EXPECT_EQ(share->hashtags.size(), tags) << "a second share adds no second copy";

    g.isRandomNow = true;
    g.stage_Size = 4;
    g.tweet(false);
    // On a random stage the message is still followed by a line break. Only the start of the text
    // is checked, on the newest entry of the list.
    EXPECT_EQ(share->texts.back().rfind(g.ThisSongDate->tweet_message_eng[0] + "\n", 0), 0u);
}

TEST_F(GameSceneTest, SongOneAddsNoTitleHashtags) {
    openSong(1);
    auto* share = standIn<RecordingShare, ScreenshotShareLink>(gc().TweetManagerOb.get());
    gc().tweet();
    EXPECT_TRUE(share->hashtags.empty());
    ASSERT_EQ(share->texts.size(), 1u);
    EXPECT_NE(share->texts[0].find("\n最後のポリリズム 2"), std::string::npos);
}

TEST_F(GameSceneTest, ChallengeShareWritesTheResultIntoTheCaption) {
    SaveKeys::save(SaveKeys::isQorvan, true);
    openSong(11);
    GameController& g = gc();
    auto* share = standIn<RecordingShare, ScreenshotShareLink>(g.TweetManagerOb.get());
    g.good_count = 3;
    g.miss_count = 1;
    g.tweet();
    // 3 of 4 judgements are good, which gives 75.00. The same figure must appear in the on-screen
    // caption and in the shared text.
    EXPECT_EQ(textOf(g.説明text), "QorvanDrummeltチャレンジ　成功率75.00パーセント");
    ASSERT_EQ(share->texts.size(), 1u);
    EXPECT_EQ(share->texts[0].rfind("あなたは2:3:4:5:6のポリリズムを75.00パーセントの精度で押しました\n", 0), 0u);
}

TEST_F(GameSceneTest, HashtagsDropMarksAndJoinWords) {
    openSong(2);
    GameController& g = gc();
    // The titles are replaced on a copy, so the song data held elsewhere keeps its real titles.
    g.ThisSongDate = std::make_shared<SongDate>(*g.ThisSongDate);
    g.ThisSongDate->タイトル = "ポリ！リズム？";
    g.ThisSongDate->タイトル_eng = "Poly Rhythm! It's ok?";
    auto* share = standIn<RecordingShare, ScreenshotShareLink>(g.TweetManagerOb.get());
    g.tweet();
    // Full-width and ASCII marks both vanish, the apostrophe too, and spaces become underscores:
    // "It's ok?" turns into "Its_ok". The Japanese title comes before the English one.
    EXPECT_EQ(share->hashtags, (std::vector<std::string>{"ポリリズム", "Poly_Rhythm_Its_ok"}));
}

TEST_F(GameSceneTest, EndlessSongSendsItsMeasureHighScoreToTheLeaderboard) {
    SaveKeys::save(SaveKeys::Accuracy, "FVWDBTN8NK", 9876);  // not read for a song ranked by measures
    openSong(1);
    GameObject* viewOb = World::get().create("RankingView");
    auto* view = viewOb->AddComponent<RecordingRanking>();
    gc().rankingView = view;
    // Set on the controller and different from the stored 9876, so the last call tells which of
    // the two values was sent.
    gc().High_Total_BeatCnt = 42;
    gc().setRanking();
    h->advance(2.05);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"score -1", "rank", "score 42"}));
}

namespace {
// The engine reports a mobile platform while one of these lives.
struct MobileFacts : Platform {
    MobileFacts() { Platform::install(this); }
    // Runs on every way out of the test, an early return from a failed ASSERT included, so no
    // later test still sees a mobile platform. Two of these must not overlap: the first to go
    // would remove the other as well.
    ~MobileFacts() override { Platform::install(nullptr); }
    bool isMobilePlatform() const override { return true; }
};
}  // namespace

TEST_F(GameSceneTest, ShareOnAMobilePlatformHasNoLineBreaks) {
    // Declared ahead of the loop so that it covers both restarts and is in place before either
    // scene opens.
    MobileFacts facts;
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        restart();
        SaveKeys::save(SaveKeys::LangNum, lang);
        openSong(1);
        GameController& g = gc();
        auto* share = standIn<RecordingShare, ScreenshotShareLink>(g.TweetManagerOb.get());
        g.Total_BeatCnt = 7;
        g.tweet();
        ASSERT_EQ(share->texts.size(), 1u);
        const std::string& text = share->texts[0];
        EXPECT_EQ(text.find('\n'), std::string::npos);
        // Where other platforms get a line break, this text has a separator: a full-width space in
        // Japanese and an ordinary space in English. Both expected strings begin with it, so a
        // dropped separator fails as well.
        const std::string score = lang == 0 ? "　ハイスコア 7小節　最後のポリリズム " : " The high score is 7 measures. The last polyrhythm is ";
        EXPECT_NE(text.find(score), std::string::npos) << text;
        EXPECT_TRUE(endsWith(text, (lang == 0 ? "　" : " ") + std::string("/gyrelune/"))) << text;
    }
}
