// The built-in catalogue as the song database builds it: songs, fixed stages, rules, thumbnails,
// backgrounds, extra rule lines and the structure of the share texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "SongCatalogue.h"
#include "engine/Log.h"

namespace {

// Builds the catalogue once per device mode and shares both results among the tests, which only
// read them. A test that changed a song would change it for those after it, so tests that build or
// alter records use a SongCatalogue of their own.
class CatalogueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Debug::setQuiet(true);
        // The capture is started and emptied before the first build so that lines logged earlier
        // by other tests are not counted against it.
        engine::Debug::startCapture();
        engine::Debug::clearCaptured();
        pc_ = new SongCatalogue;
        pc_->buildCatalogue(false);
        // Copied between the two builds: it holds the lines of the build with false only, and
        // later logging cannot alter it.
        buildLog_ = new std::vector<engine::LogLine>(engine::Debug::captured());
        mobile_ = new SongCatalogue;
        mobile_->buildCatalogue(true);
    }
    static void TearDownTestSuite() {
        delete pc_;
        delete mobile_;
        delete buildLog_;
    }
    // Songs are addressed by their place in the list, the same 0 to 11 as the rows of
    // SongsInCatalogueOrder. It reads from pc_, so tests of the other mode go through mobile_
    // themselves. The reference is good until TearDownTestSuite deletes the catalogue.
    static const SongDate& song(int k) { return *pc_->SongList.at(k); }

    static SongCatalogue* pc_;
    static SongCatalogue* mobile_;
    static std::vector<engine::LogLine>* buildLog_;
};
// Static members need a definition outside the class. They stay null until SetUpTestSuite runs, so
// nothing may use them during static initialisation.
SongCatalogue* CatalogueTest::pc_ = nullptr;
SongCatalogue* CatalogueTest::mobile_ = nullptr;
std::vector<engine::LogLine>* CatalogueTest::buildLog_ = nullptr;

// Turns channels of 0 to 255 into the 0 to 1 that Color takes: an alpha of 100 becomes 100 / 255,
// about 0.39.
engine::Color rgba(int r, int g, int b, int a) {
    return engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

// Lists each shape as vertex count and offbeat flag, which lets a test write a stage as {{2, 1},
// {3, 0}}. Rests are not part of it and have to be compared separately.
std::vector<std::pair<int, bool>> shapesOf(const RhythmsData& r) {
    std::vector<std::pair<int, bool>> out;
    for (const c_shape& s : r.shape) out.push_back({s.Count, s.backbeat});
    return out;
}

// Compares vertex counts, offbeat flags and the contents of the rest lists, in order. Captions and
// credits are ignored, so two stages that differ only in text count as the same.
bool sameShapes(const RhythmsData& a, const RhythmsData& b) {
    if (a.shape.size() != b.shape.size()) return false;
    for (size_t i = 0; i < a.shape.size(); ++i)
        if (a.shape[i].Count != b.shape[i].Count || a.shape[i].backbeat != b.shape[i].backbeat ||
            !(a.shape[i].rest == b.shape[i].rest))
            return false;
    return true;
}

TEST_F(CatalogueTest, BuildingLogsNothing) {
    // The stage builder logs an error line when a rest list does not have one flag per vertex, so
    // an empty log also says that no fixed stage has that mistake.
    EXPECT_TRUE(buildLog_->empty());
}

TEST_F(CatalogueTest, SongsInCatalogueOrder) {
    // The fields follow the columns of the table. The five flags are written as 0 and 1 there, and
    // the last three numbers are the background type, the count of fixed stages and the count of
    // random rules, 0 meaning the song has no random part.
    struct Row {
        const char* id;
        int type, difficulty;
        const char* label;
        const char* title;
        const char* title_eng;
        int bpm, measures, saveMax;
        float damage;
        bool clear, strict, accuracy, stealth, white;
        int background, stages, rules;
    };
    const float easy = 10.0f / 3.0f;
    // The row number is the song index used by the other tests, so moving a song means changing
    // them too. The stage counts add up to the 498 and the rule counts to the 48 that are checked
    // further down.
    const Row rows[] = {
        {"CG3HMQAVHL", 0, -1, "EASY", "gyrelune", "gyrelune", 60, 6, 2, easy, 1, 0, 0, 0, 0, 0, 27, 0},
        {"FVWDBTN8NK", 0, 0, "NORMAL", "Gyrelune", "Gyrelune", 80, 6, 4, 5, 0, 0, 0, 0, 0, 0, 44, 9},
        {"ZVT2DMT9MW", 0, 1, "HARD", "Gyrelnue", "Gyreluneophobia", 110, 6, 4, 5, 0, 1, 0, 0, 0, 2, 50, 5},
        {"7YCF9LGYYR", 0, 2, "UNREAL", "Lurvane", "Gyreluneosis", 120, 6, 6, 5, 0, 1, 0, 0, 0, 2, 43, 6},
        {"EQM7SGD4WR", 0, 3, "FLAWLESS", "Gyrelデス", "Gyreldeath", 80, 6, 6, 10000, 0, 0, 0, 0, 0, 0, 44, 5},
        {"2Z9PGKG76S", 40, -1, "EASY", "gy・re・ne", "It's Time For Rest!", 60, 6, 2, easy, 1, 0, 0, 0, 0, 1,
         28, 0},
        {"HMEBZ2M6WA", 40, 0, "NORMAL", "Gy・rel・ne", "It's Time For Rests!", 80, 6, 4, 5, 0, 0, 0, 0, 0, 1,
         61, 7},
        {"PK8B7LZCKN", 50, -1, "EASY", "gyreluneのおもてうら", "gyreluneic offbeat", 60, 6, 2, easy, 1, 0, 0,
         0, 0, 3, 31, 0},
        {"58X8MC2F6G", 50, 0, "NORMAL", "Gyreluneのウラオモテ", "Gyreluneic Offbeat", 80, 6, 3, 5, 0, 0, 0, 0,
         0, 3, 54, 5},
        {"PGDNRDNRDY", 60, 0, "NORMAL", "Quillmere", "Quillmere", 80, 6, 4, 5, 0, 0, 0, 1, 1, 5, 39, 5},
        {"5RC54DEW3Y", 60, 1, "UNREAL", "Vellquill", "Quillmerenesia", 100, 6, 4, 5, 0, 1, 0, 1, 1, 4, 76, 6},
        {"RUBEEMZ9CW", 90, 0, "NORMAL?", "QorvanDrummeltチャレンジ", "QorvanDrummeltChallenge", 80, 24, 3, 0,
         1, 0, 1, 0, 0, 4, 1, 0},
    };
    ASSERT_EQ(pc_->SongList.size(), 12u);
    for (int k = 0; k < 12; ++k) {
        // Adds the song number to the message of every check that fails inside the loop, since the
        // checks themselves show only the two values.
        SCOPED_TRACE("song " + std::to_string(k));
        const Row& r = rows[k];
        const SongDate& s = song(k);
        EXPECT_EQ(s.ID, r.id);
        EXPECT_EQ(s.StageType, r.type);
        EXPECT_EQ(s.difficulty, r.difficulty);
        EXPECT_EQ(s.difficultyText, r.label);
        EXPECT_EQ(s.タイトル, r.title);
        EXPECT_EQ(s.タイトル_eng, r.title_eng);
        EXPECT_EQ(s.BPM, r.bpm);
        EXPECT_EQ(s.小節数, r.measures);
        EXPECT_EQ(s.セーブMAX, r.saveMax);
        EXPECT_EQ(s.HP_damage, r.damage);
        EXPECT_EQ(s.isクリア, r.clear);
        EXPECT_EQ(s.is判定難, r.strict);
        EXPECT_EQ(s.is精度ランキング, r.accuracy);
        EXPECT_EQ(s.isステルス, r.stealth);
        EXPECT_EQ(s.isWhiteMode, r.white);
        EXPECT_EQ(s.Background_type, r.background);
        EXPECT_EQ(static_cast<int>(s.rhythm.size()), r.stages);
        EXPECT_EQ(static_cast<int>(s.random.size()), r.rules);
        // Every song keeps the record's defaults for these.
        EXPECT_EQ(s.練習, 2);
        EXPECT_EQ(s.HP_restore, 0.41666666f);
        EXPECT_EQ(s.HP_stage_restore, 30.0f);
    }
    // The table computes 10 / 3 in float; the written-out decimal rounds to the same float, so
    // both comparisons can be exact.
    EXPECT_EQ(song(0).HP_damage, 3.3333333f);
}

TEST_F(CatalogueTest, IdsAreTenDistinctUpperCaseLettersOrDigits) {
    std::set<std::string> ids;
    for (const auto& s : pc_->SongList) {
        EXPECT_EQ(s->ID.size(), 10u) << s->ID;
        // Plain range comparisons keep lower case and non-ASCII characters out whatever the
        // locale, which isupper would not promise.
        EXPECT_TRUE(std::all_of(s->ID.begin(), s->ID.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        })) << s->ID;
        ids.insert(s->ID);
    }
    // A set drops duplicates, so 12 entries for 12 songs means that no two share an id.
    EXPECT_EQ(ids.size(), 12u);
}

TEST_F(CatalogueTest, FixedStageTotals) {
    // Sums over the whole table serve as a fingerprint: a stage lost, doubled or mistyped shifts
    // at least one of them in most cases, without every stage being listed here. Whoever edits
    // stages on purpose has to recount.
    int total = 0;
    std::map<int, int> byShapes;  // songs without rests and offbeats
    // The minimum starts above and the maximum below any real vertex count, so the first shape
    // replaces both.
    int otherStages = 0, minCount = 100, maxCount = 0;
    int restSongShapes = 0, shapesWithRests = 0, restSongFlags = 0, offbeatShapes = 0;
    for (int k = 0; k < 12; ++k) {
        // Songs 5 and 6 are the ones with rests, 7 and 8 the ones with offbeats. The checks below
        // also hold the other songs to having neither.
        const bool rests = k == 5 || k == 6, offbeats = k == 7 || k == 8;
        for (const RhythmsData& r : song(k).rhythm) {
            ++total;
            ASSERT_GE(r.shape.size(), 1u);
            ASSERT_LE(r.shape.size(), 5u);
            if (rests || offbeats)
                ++otherStages;
            else
                ++byShapes[static_cast<int>(r.shape.size())];
            for (const c_shape& s : r.shape) {
                minCount = std::min(minCount, s.Count);
                maxCount = std::max(maxCount, s.Count);
                EXPECT_EQ(s.rest.size(), s.Count);  // one flag per vertex everywhere
                if (s.backbeat) ++offbeatShapes;
                if (!rests) {
                    EXPECT_EQ(s.rest.restCount(), 0);
                }
                if (!offbeats) {
                    EXPECT_FALSE(s.backbeat);
                }
                if (rests) {
                    ++restSongShapes;
                    // As each shape has one flag per vertex, this sum is also the number of
                    // vertices in songs 5 and 6.
                    restSongFlags += s.rest.size();
                    if (s.rest.restCount() > 0) ++shapesWithRests;
                }
            }
        }
    }
    EXPECT_EQ(total, 498);
    // The groups add up to 14 + 101 + 103 + 67 + 39 = 324 stages, and with the 174 of songs 5 to 8
    // (28 + 61 + 31 + 54) that gives the total of 498.
    EXPECT_EQ(byShapes, (std::map<int, int>{{1, 14}, {2, 101}, {3, 103}, {4, 67}, {5, 39}}));
    EXPECT_EQ(otherStages, 174);
    EXPECT_EQ(minCount, 2);
    EXPECT_EQ(maxCount, 13);
    EXPECT_EQ(restSongShapes, 219);
    EXPECT_EQ(shapesWithRests, 137);
    EXPECT_EQ(restSongFlags, 1185);
    EXPECT_EQ(offbeatShapes, 123);
}

TEST_F(CatalogueTest, SharedStageLists) {
    ASSERT_EQ(song(1).rhythm.size(), 44u);
    ASSERT_EQ(song(4).rhythm.size(), 44u);
    // Song 4 repeats all 44 stages of song 1. Songs 7 and 8 below share only the 31 stages of the
    // shorter one, after which song 8 goes on to 54.
    for (size_t i = 0; i < 44; ++i) EXPECT_TRUE(sameShapes(song(1).rhythm[i], song(4).rhythm[i])) << i;
    ASSERT_EQ(song(7).rhythm.size(), 31u);
    for (size_t i = 0; i < 31; ++i) EXPECT_TRUE(sameShapes(song(7).rhythm[i], song(8).rhythm[i])) << i;
    // Index 31 is the first stage that song 8 has beyond the shared part, and it must not just
    // repeat the last shared one.
    EXPECT_FALSE(sameShapes(song(8).rhythm[30], song(8).rhythm[31]));
    // Separate records: a change to one song's stage does not reach the other.
    EXPECT_FALSE(song(1).rhythm[0].shape[0].rest.isSameListAs(song(4).rhythm[0].shape[0].rest));
}

TEST_F(CatalogueTest, TellingStages) {
    // Three shapes with 2, 8 and 8 vertices: one without rests, one with two and one made of rests
    // only. That gives 0 + 2 + 8 = 10 rests among 18 vertices.
    const RhythmsData& s5_9 = song(5).rhythm[9];
    ASSERT_EQ(s5_9.shape.size(), 3u);
    // Round brackets mean count and value, here two times false. The braces used elsewhere list
    // the flags themselves, so swapping the two forms would change what is expected.
    EXPECT_EQ(s5_9.shape[0].rest.values(), std::vector<bool>(2, false));
    EXPECT_EQ(s5_9.shape[1].rest.values(), (std::vector<bool>{0, 0, 0, 1, 0, 1, 0, 0}));
    EXPECT_EQ(s5_9.shape[2].rest.values(), std::vector<bool>(8, true));
    int rests = 0, vertices = 0;
    for (const c_shape& s : s5_9.shape) rests += s.rest.restCount(), vertices += s.Count;
    EXPECT_EQ(rests, 10);
    EXPECT_EQ(vertices, 18);

    const RhythmsData& s5_6 = song(5).rhythm[6];
    ASSERT_EQ(s5_6.shape.size(), 2u);
    EXPECT_EQ(s5_6.shape[0].rest.values(), (std::vector<bool>{false, true}));
    EXPECT_EQ(s5_6.shape[1].rest.values(), std::vector<bool>(4, false));

    // Each pair is vertex count and offbeat flag. Song 11 has this single fixed stage, one shape
    // each from 2 to 6 vertices.
    EXPECT_EQ(shapesOf(song(11).rhythm[0]),
              (std::vector<std::pair<int, bool>>{{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
    // Index 53 is the last of song 8's 54 stages. The last stages of song 6 (60 of 61) and song 3
    // (42 of 43) are checked the same way below, which would show a list that ends too early or is
    // shifted.
    EXPECT_EQ(shapesOf(song(8).rhythm[53]),
              (std::vector<std::pair<int, bool>>{{2, 1}, {3, 1}, {5, 1}, {7, 1}, {11, 1}}));
    EXPECT_EQ(shapesOf(song(8).rhythm[5]), (std::vector<std::pair<int, bool>>{{2, 1}, {3, 0}}));
    EXPECT_EQ(shapesOf(song(6).rhythm[60]),
              (std::vector<std::pair<int, bool>>{{2, 0}, {3, 0}, {5, 0}, {7, 0}, {11, 0}}));
    // shapesOf leaves rests out, so the flags of the 11-vertex shape are checked on their own:
    // only its last two vertices are rests.
    EXPECT_EQ(song(6).rhythm[60].shape[4].rest.values(),
              (std::vector<bool>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(shapesOf(song(3).rhythm[42]),
              (std::vector<std::pair<int, bool>>{{9, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}}));
}

TEST_F(CatalogueTest, CreditLinesOnTheClosingStealthStages) {
    // Song and stage are indexes from 0. The texts come in the order role, name, then the same two
    // in English.
    struct Credit {
        int song, stage;
        const char *roll, *name, *roll_eng, *name_eng;
    };
    const Credit credits[] = {
        {9, 34, "デベロッパー", "Korvessa", "Developer", "Korvessa"},
        {9, 35, "サウンドデザイン", "Mirtash", "Sound Designer", "Mirtash"},
        {9, 36, "ロゴデザイン", "Ondrel", "Logo Designer", "Ondrel"},
        {9, 37, "スペシャルサンクス", "QorvanDrummelt", "Special Thanks", "Qorvan Drummelt"},
        {9, 38, "And...", "You!", "And...", "You!"},
        {10, 70, "デベロッパー", "Korvessa", "Developer", "Korvessa"},
        {10, 71, "サウンドデザイン", "Mirtash", "Sound Designer", "Mirtash"},
        {10, 72, "ロゴデザイン", "Ondrel", "Logo Designer", "Ondrel"},
        {10, 73, "スペシャルサンクス", "QorvanDrummelt", "Special Thanks", "Qorvan Drummelt"},
        {10, 74, "ポリリズム", "ぜんじんるい", "Polyrhythm", "All Humanity"},
        {10, 75, "ポリリズム", "あなた", "Polyrhythm", "And You"},
    };
    for (const Credit& c : credits) {
        SCOPED_TRACE(std::to_string(c.song) + "/" + std::to_string(c.stage));
        const RhythmsData& r = song(c.song).rhythm.at(c.stage);
        EXPECT_EQ(r.staff_roll, c.roll);
        EXPECT_EQ(r.staff_name, c.name);
        EXPECT_EQ(r.staff_roll_eng, c.roll_eng);
        EXPECT_EQ(r.staff_name_eng, c.name_eng);
    }
    // The table proves that the listed credits are there; this pass over all songs proves there
    // are no others. A stage without a role must not carry a name or an English text either, as
    // that would be half a credit.
    int withCredit = 0;
    for (const auto& s : pc_->SongList)
        for (const RhythmsData& r : s->rhythm) {
            if (!r.staff_roll.empty()) {
                ++withCredit;
                continue;
            }
            EXPECT_TRUE(r.staff_name.empty() && r.staff_roll_eng.empty() && r.staff_name_eng.empty());
        }
    // Five credits in song 9 and six in song 10.
    EXPECT_EQ(withCredit, 11);
    // Ties the table to the length of the songs: 39 - 5 = 34 and 76 - 6 = 70 are the first credit
    // stages above, so a stage added at the end without moving the credits fails here.
    EXPECT_EQ(song(9).rhythm.size() - 5, 34u);   // the last five of song 9
    EXPECT_EQ(song(10).rhythm.size() - 6, 70u);  // the last six of song 10
}

TEST_F(CatalogueTest, CaptionsThatFollowTheDeviceMode) {
    const SongDate& pc0 = *pc_->SongList[0];
    const SongDate& pc1 = *pc_->SongList[1];
    const SongDate& m0 = *mobile_->SongList[0];
    const SongDate& m1 = *mobile_->SongList[1];
    EXPECT_EQ(pc0.rhythm[0].説明, "頂点に来たときにリズムよくキーを押そう");
    // Song 0 breaks this English caption over two lines and song 1 does not, while the Japanese
    // text is the same in both. For mobile_ the two songs agree in both languages.
    EXPECT_EQ(pc0.rhythm[0].説明_eng, "Press the key\nwhen the dot reaches the corner.");
    EXPECT_EQ(pc1.rhythm[0].説明, "頂点に来たときにリズムよくキーを押そう");
    EXPECT_EQ(pc1.rhythm[0].説明_eng, "Press the key when the dot reaches the corner.");
    for (const SongDate* m : {&m0, &m1}) {
        EXPECT_EQ(m->rhythm[0].説明, "頂点に来たときにリズムよく図形をタップしよう");
        EXPECT_EQ(m->rhythm[0].説明_eng, "Tap the shape when the dot reaches the corner.");
        EXPECT_EQ(m->rhythm[7].説明, "図形の真上や真下を押しても反応します。");
        EXPECT_EQ(m->rhythm[7].説明_eng, "Pressing above or below the shape also responds.");
    }
    for (const SongDate* p : {&pc0, &pc1}) {
        EXPECT_EQ(p->rhythm[7].説明, "キーが合わないならキーコンフィグへGO");
        EXPECT_EQ(p->rhythm[7].説明_eng, "You can change the key in the config.");
    }
    // The same hint sits at index 9 in song 0 but at index 10 in song 1. Each song is spot-checked
    // in one language; the count at the end covers the rest.
    EXPECT_EQ(pc0.rhythm[9].説明, "割り切れる数だとちょっと簡単ですね");
    EXPECT_EQ(pc1.rhythm[10].説明_eng, "It's a little easier with divisible numbers.");
    EXPECT_EQ(m0.rhythm[9].説明, "自分の指で見にくいなら下の方を押しましょう");
    EXPECT_EQ(m1.rhythm[10].説明_eng,
              "If it's hard to see with your own fingers,\npress the bottom of the shape.");
    // Only those six stages differ between the two builds.
    int differing = 0;
    // Compares captions only and counts a stage once even if both languages differ: stages 0, 7
    // and 9 of song 0 and 0, 7 and 10 of song 1 make six. The loop runs over the stages of pc_, so
    // both builds must have the same number of them.
    for (int k = 0; k < 12; ++k)
        for (size_t i = 0; i < song(k).rhythm.size(); ++i)
            if (song(k).rhythm[i].説明 != mobile_->SongList[k]->rhythm[i].説明 ||
                song(k).rhythm[i].説明_eng != mobile_->SongList[k]->rhythm[i].説明_eng)
                ++differing;
    EXPECT_EQ(differing, 6);
}

// Which rule of a song builds random stage `index` (0 = the first random stage).
int ruleFor(const SongDate& s, int index) {
    int start = 0;
    for (size_t r = 0; r < s.random.size(); ++r) {
        // A duration of -1 means without end, and it has to be tested first: used as a number it
        // would make the range empty and the search would run past the rule.
        if (s.random[r].duration == -1 || index < start + s.random[r].duration) return static_cast<int>(r);
        start += s.random[r].duration;
    }
    return -1;
}

TEST_F(CatalogueTest, RandomStagesPickTheirRules) {
    struct Case {
        int song, index, rule;
    };
    // Most cases sit right at a change of rule, on its last or first index, where an error of one
    // would show. Song 1's limited rules last 40 stages together, so 39 is rule 7 and 40 rule 8,
    // and 5000 shows that the last rule has no end.
    const Case cases[] = {
        {1, 0, 0},  {1, 1, 0},  {1, 2, 1},  {1, 3, 2},   {1, 4, 3},  {1, 5, 4},  {1, 14, 4},   {1, 15, 5},
        {1, 17, 5}, {1, 18, 6}, {1, 19, 6}, {1, 20, 7},  {1, 39, 7}, {1, 40, 8}, {1, 5000, 8}, {9, 0, 0},
        {9, 1, 1},  {9, 4, 1},  {9, 5, 2},  {9, 40, 4},  {6, 0, 0},  {6, 2, 0},  {6, 3, 1},    {6, 5, 1},
        {6, 55, 6}, {2, 40, 4}, {3, 35, 5}, {10, 35, 5}, {4, 20, 4}, {8, 40, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ruleFor(song(c.song), c.index), c.rule) << "song " << c.song << " random stage " << c.index;
    // Song 6's first three random stages: three shapes with one or two rests; then three or four.
    const auto& r6 = song(6).random;
    EXPECT_EQ(r6[0].個数, 3);
    EXPECT_EQ(r6[0].rest_MIN, 1);
    EXPECT_EQ(r6[0].rest_MAX, 2);
    EXPECT_EQ(r6[1].個数, 3);
    EXPECT_EQ(r6[1].rest_MIN, 3);
    EXPECT_EQ(r6[1].rest_MAX, 4);
}

TEST_F(CatalogueTest, RuleProperties) {
    int rules = 0;
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE("song " + std::to_string(k));
        const SongDate& s = song(k);
        rules += static_cast<int>(s.random.size());
        EXPECT_EQ(s.random.empty(), k == 0 || k == 5 || k == 7 || k == 11);
        for (size_t r = 0; r < s.random.size(); ++r) {
            const RhythmsRandomData& d = s.random[r];
            const bool last = r + 1 == s.random.size();
            // Exactly the last rule is open-ended. An earlier one without end would hide all rules
            // after it, and a limited last one would leave later stages without a rule.
            EXPECT_EQ(d.duration == -1, last);
            EXPECT_EQ(d.MIN, 2);
            EXPECT_TRUE(d.MAX == 8 || d.MAX == 12 || (d.MAX >= 13 && d.MAX <= 16)) << d.MAX;
            EXPECT_EQ(d.rest_flag, k == 6);
            // Overlap is allowed in the rules with rests and in no others, so only song 6 has it.
            EXPECT_EQ(d.isAllowOverlap, d.rest_flag);
            EXPECT_EQ(d.backbeat_flag, k == 8);
            EXPECT_EQ(d.BPM, 0);
            // Only the final, endless rule raises the damage, by 0.05. Song 4 is left out; its
            // damage is 10000 from the start.
            EXPECT_EQ(d.damageIncrease, last && k != 4 ? 0.05f : 0.0f);
            if (!d.rest_flag) {
                EXPECT_EQ(d.rest_MIN + d.rest_MAX, 0);
            }
            EXPECT_FALSE(d.説明.empty());
            EXPECT_FALSE(d.説明_eng.empty());
            // The captions of rules with rests end in this tag on a line of its own. The other
            // rules must not contain it anywhere in their Japanese caption.
            const std::string tail = "\n[RandomRest]";
            if (d.rest_flag) {
                EXPECT_TRUE(d.説明.ends_with(tail)) << d.説明;
                EXPECT_TRUE(d.説明_eng.ends_with(tail)) << d.説明_eng;
            } else {
                EXPECT_EQ(d.説明.find("[RandomRest]"), std::string::npos);
            }
        }
    }
    EXPECT_EQ(rules, 48);
    // Compares what a rule generates and leaves the captions out, because songs may share rules
    // and still word them differently. The offbeat flag is optional for the pair 2 and 8: all
    // rules of song 8 set it and none of song 2 do.
    auto sameFields = [](const RhythmsRandomData& a, const RhythmsRandomData& b, bool offbeatToo) {
        return a.duration == b.duration && a.個数 == b.個数 && a.MIN == b.MIN && a.MAX == b.MAX &&
               a.isAllowOverlap == b.isAllowOverlap && a.rest_flag == b.rest_flag &&
               a.rest_MIN == b.rest_MIN && a.rest_MAX == b.rest_MAX &&
               (!offbeatToo || a.backbeat_flag == b.backbeat_flag) && a.damageIncrease == b.damageIncrease;
    };
    ASSERT_EQ(song(3).random.size(), song(10).random.size());
    for (size_t r = 0; r < song(3).random.size(); ++r)
        EXPECT_TRUE(sameFields(song(3).random[r], song(10).random[r], true)) << r;
    ASSERT_EQ(song(2).random.size(), song(8).random.size());
    for (size_t r = 0; r < song(2).random.size(); ++r)
        EXPECT_TRUE(sameFields(song(2).random[r], song(8).random[r], false)) << r;
    // Guards against the two songs sharing whole records: the rules match field by field, but the
    // first caption is song 10's own.
    EXPECT_EQ(song(3).random[0].説明 == song(10).random[0].説明, false);
    // The one caption that opens with a line break.
    EXPECT_EQ(song(9).random[4].説明_eng, "\nFrom now on, the damage will continue to increase slightly.");
    EXPECT_EQ(song(6).random[0].説明, "拍も休符もランダムで生成されます。\n[RandomRest]");
}

TEST_F(CatalogueTest, BackgroundsAreTwoColoursEach) {
    const engine::Color g32 = rgba(32, 32, 32, 255), g14 = rgba(14, 14, 14, 255);
    // Entry k belongs to song k. Songs of one kind often share a pair, so a changed shade may have
    // to be corrected in several rows.
    const std::pair<engine::Color, engine::Color> expected[] = {
        {g32, g14},
        {g32, g14},
        {rgba(0, 0, 8, 255), rgba(0, 0, 23, 255)},
        {rgba(0, 0, 13, 255), rgba(0, 0, 30, 255)},
        {rgba(13, 0, 0, 255), rgba(0, 0, 0, 255)},
        {g32, g14},
        {g32, g14},
        {rgba(24, 24, 24, 255), g14},
        {rgba(24, 24, 24, 255), g14},
        {rgba(244, 244, 244, 255), rgba(230, 230, 230, 255)},
        {rgba(244, 244, 244, 255), rgba(210, 210, 210, 255)},
        {rgba(22, 22, 22, 255), rgba(0, 0, 0, 255)},
    };
    for (int k = 0; k < 12; ++k) {
        ASSERT_EQ(song(k).BackgroundColor.size(), 2u) << k;
        EXPECT_EQ(song(k).BackgroundColor[0], expected[k].first) << k;
        EXPECT_EQ(song(k).BackgroundColor[1], expected[k].second) << k;
    }
}

TEST_F(CatalogueTest, Thumbnails) {
    int polygons = 0, coloured = 0;
    for (const auto& s : pc_->SongList)
        for (const c_shape_graph& g : s->song_shape) ++polygons, coloured += g.col.has_value();
    EXPECT_EQ(polygons, 40);
    EXPECT_EQ(coloured, 27);
    const auto& t1 = song(1).song_shape;
    ASSERT_EQ(t1.size(), 4u);
    EXPECT_EQ(t1[0].Count, 8);
    EXPECT_FALSE(t1[0].col);
    EXPECT_FALSE(t1[1].col);
    // The colour is optional, so its presence is asserted before it is read; reading an empty one
    // would be undefined behaviour.
    ASSERT_TRUE(t1[2].col);
    EXPECT_EQ(*t1[2].col, rgba(150, 230, 230, 255));
    EXPECT_FALSE(t1[3].col);
    EXPECT_EQ(t1[3].size, 0.46f);
    // The forbidden sign of the rest songs: a circle crossed by a turned segment.
    const auto& t5 = song(5).song_shape;
    ASSERT_EQ(t5.size(), 2u);
    // Thirty corners pass for a circle, and a polygon of two corners is a plain line, turned here
    // by 45 and drawn with a width of 0.1.
    EXPECT_EQ(t5[0].Count, 30);
    EXPECT_EQ(t5[1].Count, 2);
    EXPECT_EQ(t5[1].angle, 45.0f);
    EXPECT_EQ(t5[1].width, 0.1f);
    // Stealth songs: translucent.
    ASSERT_TRUE(song(9).song_shape[0].col);
    EXPECT_EQ(song(9).song_shape[0].col->a, 100 / 255.0f);
    EXPECT_EQ(song(8).song_shape[2].angle, 45.0f);
    EXPECT_EQ(song(7).song_shape[1].angle, 180.0f);
    EXPECT_EQ(song(11).song_shape.size(), 5u);
}

TEST_F(CatalogueTest, ExtraRuleLines) {
    // Lines per song, by index. Both languages must have the same number, or a line would be
    // missing after switching the language.
    const size_t lines[] = {1, 0, 1, 2, 1, 1, 0, 0, 0, 1, 3, 1};
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(song(k).plus説明.size(), lines[k]) << k;
        EXPECT_EQ(song(k).plus説明_eng.size(), lines[k]) << k;
    }
    EXPECT_EQ(song(10).plus説明,
              (std::vector<std::string>{"図形が見えない", "判定がやや厳しい", "タブーを犯している"}));
    EXPECT_EQ(song(10).plus説明_eng,
              (std::vector<std::string>{"Invisible Figures", "Judgment becomes a little more severe",
                                        "Violating a taboo"}));
    EXPECT_EQ(song(4).plus説明_eng[0], "Sudden Death");
    EXPECT_EQ(song(11).plus説明[0], "精度でランク付け");
}

TEST_F(CatalogueTest, ShareTextStructure) {
    for (int k = 0; k < 12; ++k) {
        // Song 5 has three share messages per language, all other songs six. Code that picks a
        // message should go by the size of the list, not by a fixed six.
        const size_t n = k == 5 ? 3 : 6;
        EXPECT_EQ(song(k).tweet_message.size(), n) << k;
        EXPECT_EQ(song(k).tweet_message_eng.size(), n) << k;
    }
    // Songs 3 and 10 use the same texts in both languages, so an edit to one has to be made to the
    // other as well.
    EXPECT_EQ(song(10).tweet_message, song(3).tweet_message);
    EXPECT_EQ(song(10).tweet_message_eng, song(3).tweet_message_eng);
}

TEST_F(CatalogueTest, Descriptions) {
    EXPECT_EQ(song(0).説明, "Gyreluneのイージーモードです。ポリリズムの世界にようこそ！");
    EXPECT_EQ(song(3).説明_eng, "This is the EXTRA HARD mode of gyrelune. It's sick.");
    // Song 11 separates its note with an ideographic space in both languages.
    EXPECT_NE(song(11).説明.find("\u3000注"), std::string::npos);
    EXPECT_NE(song(11).説明_eng.find("\u3000*There"), std::string::npos);
    for (const auto& s : pc_->SongList) EXPECT_FALSE(s->説明.empty() || s->説明_eng.empty()) << s->ID;
}

// Every rule of every endless song, field by field: duration, shapes, vertex range, rest range.
// (Overlap, offbeat and the damage step follow from the song and the rule's place, checked above.)
TEST_F(CatalogueTest, EveryRuleFieldByField) {
    // One row per rule. {10, 4, 2, 12, 0, 0} reads: for ten stages, four shapes of 2 to 12
    // vertices without rests. A duration of -1 has no end.
    struct Rule {
        int duration, shapes, min, max, restMin, restMax;
    };
    // Keyed by song index. Songs 0, 5, 7 and 11 are absent because they have no random part.
    const std::map<int, std::vector<Rule>> expected = {
        {1, {{2, 4, 2, 8, 0, 0}, {1, 4, 2, 8, 0, 0}, {1, 4, 2, 8, 0, 0}, {1, 4, 2, 8, 0, 0}, {10, 4, 2, 12, 0, 0},
             {3, 5, 2, 12, 0, 0}, {2, 5, 2, 12, 0, 0}, {20, 5, 2, 12, 0, 0}, {-1, 5, 2, 12, 0, 0}}},
        {2, {{2, 4, 2, 8, 0, 0}, {3, 4, 2, 8, 0, 0}, {10, 4, 2, 12, 0, 0}, {25, 5, 2, 12, 0, 0}, {-1, 5, 2, 12, 0, 0}}},
        {3, {{10, 4, 2, 13, 0, 0}, {10, 5, 2, 13, 0, 0}, {5, 5, 2, 14, 0, 0}, {5, 5, 2, 15, 0, 0}, {5, 5, 2, 16, 0, 0},
             {-1, 5, 2, 16, 0, 0}}},
        {4, {{5, 4, 2, 8, 0, 0}, {10, 4, 2, 12, 0, 0}, {3, 5, 2, 12, 0, 0}, {2, 5, 2, 12, 0, 0}, {-1, 5, 2, 12, 0, 0}}},
        {6, {{3, 3, 2, 8, 1, 2}, {3, 3, 2, 8, 3, 4}, {9, 3, 2, 12, 1, 4}, {5, 4, 2, 12, 1, 4}, {10, 4, 2, 12, 1, 6},
             {25, 5, 2, 12, 1, 8}, {-1, 5, 2, 12, 1, 8}}},
        {8, {{2, 4, 2, 8, 0, 0}, {3, 4, 2, 8, 0, 0}, {10, 4, 2, 12, 0, 0}, {25, 5, 2, 12, 0, 0}, {-1, 5, 2, 12, 0, 0}}},
        {9, {{1, 4, 2, 8, 0, 0}, {4, 4, 2, 8, 0, 0}, {10, 4, 2, 12, 0, 0}, {25, 5, 2, 12, 0, 0}, {-1, 5, 2, 16, 0, 0}}},
        {10, {{10, 4, 2, 13, 0, 0}, {10, 5, 2, 13, 0, 0}, {5, 5, 2, 14, 0, 0}, {5, 5, 2, 15, 0, 0}, {5, 5, 2, 16, 0, 0},
              {-1, 5, 2, 16, 0, 0}}},
    };
    for (const auto& [k, rules] : expected) {
        const auto& got = song(k).random;
        // Must stop the test on a mismatch, since the loop indexes the built rules by the length
        // of the expected list.
        ASSERT_EQ(got.size(), rules.size()) << "song " << k;
        for (size_t r = 0; r < rules.size(); ++r) {
            SCOPED_TRACE("song " + std::to_string(k) + " rule " + std::to_string(r));
            EXPECT_EQ(got[r].duration, rules[r].duration);
            EXPECT_EQ(got[r].個数, rules[r].shapes);
            EXPECT_EQ(got[r].MIN, rules[r].min);
            EXPECT_EQ(got[r].MAX, rules[r].max);
            EXPECT_EQ(got[r].rest_MIN, rules[r].restMin);
            EXPECT_EQ(got[r].rest_MAX, rules[r].restMax);
        }
    }
    // The first random stage of each song follows its fixed stages.
    const std::map<int, size_t> firstRandomStage = {{1, 44}, {2, 50}, {3, 43}, {4, 44},
                                                    {6, 61}, {8, 54}, {9, 39}, {10, 76}};
    for (const auto& [k, stage] : firstRandomStage) EXPECT_EQ(song(k).rhythm.size(), stage) << "song " << k;
}

TEST(CatalogueBuilderTest, RuleBuilderDefaults) {
    SongCatalogue b;
    // The add functions append to the song in nowSD, so a song has to be set before they are
    // called without buildCatalogue.
    b.nowSD = std::make_shared<SongDate>();
    b.add_random();
    b.add_random_with_rest();
    // With no arguments a rule lasts one stage and makes one shape of 2 to 12 vertices. Callers
    // that leave arguments out rely on these values, so a changed default changes catalogue rules
    // silently.
    const RhythmsRandomData& plain = b.nowSD->random[0];
    EXPECT_EQ(plain.duration, 1);
    EXPECT_EQ(plain.個数, 1);
    EXPECT_EQ(plain.MIN, 2);
    EXPECT_EQ(plain.MAX, 12);
    EXPECT_FALSE(plain.isAllowOverlap);
    EXPECT_FALSE(plain.rest_flag);
    EXPECT_EQ(plain.rest_MIN, 0);
    EXPECT_EQ(plain.rest_MAX, 0);
    EXPECT_FALSE(plain.backbeat_flag);
    EXPECT_EQ(plain.説明, "");
    // The variant with rests differs in more than its flag: it defaults to 1 to 4 rests and also
    // allows overlap, which the plain one does not.
    const RhythmsRandomData& rest = b.nowSD->random[1];
    EXPECT_TRUE(rest.rest_flag);
    EXPECT_EQ(rest.rest_MIN, 1);
    EXPECT_EQ(rest.rest_MAX, 4);
    EXPECT_TRUE(rest.isAllowOverlap);
    EXPECT_FALSE(rest.backbeat_flag);
}

TEST(CatalogueBuilderTest, StageBuilderForms) {
    engine::Debug::setQuiet(true);
    engine::Debug::startCapture();
    // The captured lines are shared by the whole program, so they are emptied here; otherwise
    // leftovers from another test would spoil the check for an empty log below.
    engine::Debug::clearCaptured();
    SongCatalogue b;
    b.nowSD = std::make_shared<SongDate>();
    b.add_stage(3);
    // Four vertex counts followed by six texts: caption, English caption, then role and name,
    // first Japanese and then English. Every text is different, so two swapped arguments would be
    // noticed.
    b.add_stage(2, 3, 4, 5, "four", "four_eng", "roll", "name", "roll_eng", "name_eng");
    // Naming the vector type chooses the form of add_stage: BeatShape is count and offbeat flag,
    // RestShape count and rest flags, FullShape count, offbeat flag and rest flags.
    b.add_stage("beats", "beats_eng", std::vector<BeatShape>{{4, true}, {3, false}});
    b.add_stage("rests", "rests_eng", std::vector<RestShape>{{2, {false, true}}, {3, {false, false, false}}});
    b.add_stage("full", "full_eng", std::vector<FullShape>{{3, true, {true, false, false}}});
    const auto& r = b.nowSD->rhythm;
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].説明, "");
    EXPECT_EQ(r[0].staff_roll, "");
    EXPECT_EQ(r[1].staff_roll, "roll");
    EXPECT_EQ(r[1].staff_name, "name");
    EXPECT_EQ(r[1].staff_roll_eng, "roll_eng");
    EXPECT_EQ(r[1].staff_name_eng, "name_eng");
    EXPECT_EQ(r[1].説明_eng, "four_eng");
    EXPECT_EQ(shapesOf(r[2]), (std::vector<std::pair<int, bool>>{{4, true}, {3, false}}));
    EXPECT_EQ(r[3].shape[0].rest.values(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(r[4].shape[0].backbeat);
    EXPECT_TRUE(r[4].shape[0].rest[0]);
    // Has to come before the faulty stage below, which logs a line on purpose. Up to here every
    // rest list has as many flags as its shape has vertices.
    EXPECT_TRUE(engine::Debug::captured().empty());

    // A rest list of the wrong length goes in as given, with the error line.
    b.add_stage("bad", "bad", std::vector<RestShape>{{4, {true}}});
    EXPECT_TRUE(engine::Debug::capturedContains("頂点数があってないよ"));
    EXPECT_EQ(b.nowSD->rhythm.back().shape[0].rest.size(), 1);
}

TEST(CatalogueBuilderTest, ThumbnailIsANewCopy) {
    SongCatalogue b;
    // Count, size, colour, angle and width, in this order; the second shape gives only its count
    // and so has no colour.
    std::vector<c_shape_graph> given{c_shape_graph(3, 0.5f, engine::Color(1, 0, 0, 1), 30, 0.2f),
                                     c_shape_graph(4)};
    std::vector<c_shape_graph> copy = b.set_thumbnail(given);
    // The original is changed after the copy was taken. If the two shared storage, the checks
    // below would see 9 corners and no colour instead of 3 and red.
    given[0].Count = 9;
    given[0].col.reset();
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[0].Count, 3);
    EXPECT_EQ(copy[0].size, 0.5f);
    EXPECT_EQ(copy[0].col, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(copy[0].angle, 30.0f);
    EXPECT_EQ(copy[0].width, 0.2f);
    EXPECT_FALSE(copy[1].col);
}

}  // namespace
