// Random stages: the rule of a stage, the caption with the rule's ranges, offbeat pairs, rests,
// the order of the counts, the damage rise, and a song whose rules run out.
#include <map>

#include "ControllerFixture.h"

using namespace engine;

// Builds random stages from hand-made rules and from every song's own rules, then checks the
// slots, labels, shapes, caption and damage that come out. A test fills in a rule, puts it into a
// private copy of song 1 and lets GoNextStage draw the stage from it. StageCnt decides which rule
// applies, counted from the end of the fixed stages, so it must be set before GoNextStage is
// called. The draws are random, so the checks hold for ranges and relations, and several tests
// repeat them over a run of seeds.
class RandomStageTest : public GameSceneTest {
protected:
    // Song 1 with its random rules replaced, standing just before random stage `index`.
    GameController& songWithRules(std::vector<RhythmsRandomData> rules, int index = 0) {
        openSong(1);
        GameController& g = gc();
        // The song is held by shared pointer, so the rules are replaced in a copy; writing through
        // the old pointer would change the song for every other holder.
        g.ThisSongDate = std::make_shared<SongDate>(*g.ThisSongDate);
        g.ThisSongDate->random = std::move(rules);
        // Fixed stages come first in the count, so index 0 is the stage right after the last entry
        // of rhythm.
        g.StageCnt = static_cast<int>(g.ThisSongDate->rhythm.size()) + index;
        return g;
    }
    // A duration of -1 makes a rule that never runs out. Rest, offbeat, overlap and damage fields
    // keep their defaults, and a test sets the ones it needs afterwards.
    static RhythmsRandomData rule(int duration, int shapes, int MIN, int MAX) {
        RhythmsRandomData r;
        r.duration = duration;
        r.個数 = shapes;
        r.MIN = MIN;
        r.MAX = MAX;
        r.説明 = "rule " + std::to_string(duration);
        r.説明_eng = r.説明;
        return r;
    }
};

TEST_F(RandomStageTest, RuleSelectionWalksTheDurations) {
    std::vector<RhythmsRandomData> rules;
    for (int d : {2, 1, 1, 1, 10, 3, 2, 20, -1}) rules.push_back(rule(d, 2, 2, 8));
    GameController& g = songWithRules(rules);
    // Each rule covers as many stages as its duration, starting where the previous one ended: 2
    // covers stages 0 and 1, the three 1s cover 2, 3 and 4, 10 covers 5 to 14, 3 covers 15 to 17.
    // The last rule starts at 40 and still holds at 500.
    const std::map<int, int> expected{{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {14, 4}, {15, 5},
                                      {17, 5}, {18, 6}, {19, 6}, {20, 7}, {39, 7}, {40, 8}, {500, 8}};
    const int fixed = static_cast<int>(g.ThisSongDate->rhythm.size());
    for (auto [index, ruleIndex] : expected) {
        g.StageCnt = fixed + index;
        // Compares addresses, because the rules share the same shape count and range and several
        // share a duration too.
        EXPECT_EQ(g.getRandomRhythmData(), &g.ThisSongDate->random[ruleIndex]) << "random stage " << index;
    }
}

TEST_F(RandomStageTest, RestCaptionCarriesTheRuleRanges) {
    for (int lang : {0, 1}) {
        restart();
        SaveKeys::save(SaveKeys::LangNum, lang);
        RhythmsRandomData r = rule(-1, 3, 2, 8);
        r.rest_flag = true;
        r.rest_MIN = 1;
        r.rest_MAX = 2;
        r.isAllowOverlap = true;
        // The [RandomRest] mark is what GoNextStage replaces with the line of ranges; the text
        // before it must stay as it is.
        r.説明 = "拍も休符もランダムで生成されます。\n[RandomRest]";
        r.説明_eng = "Beats and rests are random.\n[RandomRest]";
        GameController& g = songWithRules({r});
        g.GoNextStage();
        EXPECT_EQ(textOf(g.説明text), lang == 0 ? "拍も休符もランダムで生成されます。\n拍: 2-8  休符: 1-2"
                                                : "Beats and rests are random.\nBeat: 2-8  Rest: 1-2");
        EXPECT_TRUE(g.isRandomNow);
    }
}

TEST_F(RandomStageTest, EqualCountsOfAnOffbeatRuleSoundOneOnAndOneOffTheBeat) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        restart(seed);
        // Four counts from the three values 2 to 4 must repeat at least one, as in 2, 3, 3, 4, so
        // every seed reaches the check on pairs.
        RhythmsRandomData r = rule(-1, 4, 2, 4);
        r.backbeat_flag = true;
        GameController& g = songWithRules({r});
        g.GoNextStage();
        std::map<int, std::vector<bool>> byCount;
        for (int i = 0; i < 4; ++i) byCount[g.現在のポリリズムBeat[i]].push_back(g.現在のポリリズムbackbeat[i]);
        for (auto& [count, flags] : byCount) {
            ASSERT_LE(flags.size(), 2u) << "no count more than twice";
            if (flags.size() == 2) {
                EXPECT_NE(flags[0], flags[1]) << "count " << count << ", seed " << seed;
            }
        }
        // The label marks the offbeat shapes, and the field holds what the slots say.
        for (int i = 0; i < 4; ++i) {
            const std::string label = g.s_現在のポリリズム[i];
            EXPECT_EQ(label.find('b') != std::string::npos, g.現在のポリリズムbackbeat[i]);
            CreateShape* cs = g.現在のポリリズムOb[i]->GetComponent<CreateShape>();
            EXPECT_EQ(cs->isBackbeat, g.現在のポリリズムbackbeat[i]);
            EXPECT_EQ(cs->Count, g.現在のポリリズムBeat[i]);
        }
    }
}

TEST_F(RandomStageTest, RestStagesHaveNoOffbeatsAndMarkEveryShapeWithARest) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        restart(seed);
        // Four shapes of at least 2 vertices give 8 or more places, so even the maximum of 6 rests
        // always fits.
        RhythmsRandomData r = rule(-1, 4, 2, 8);
        r.rest_flag = true;
        r.rest_MIN = 3;
        r.rest_MAX = 6;
        r.isAllowOverlap = true;
        GameController& g = songWithRules({r});
        g.GoNextStage();
        int rests = 0;
        for (int i = 0; i < 4; ++i) {
            // The slot's list is held by pointer, so this must stop the test before the
            // dereference below.
            ASSERT_TRUE(g.現在のポリリズムrestlist[i]);
            const RestList& list = *g.現在のポリリズムrestlist[i];
            EXPECT_EQ(list.size(), g.現在のポリリズムBeat[i]);
            EXPECT_FALSE(g.現在のポリリズムbackbeat[i]);
            rests += list.restCount();
            EXPECT_EQ(g.s_現在のポリリズム[i].find('r') != std::string::npos, list.restCount() > 0);
            // The shape sounds and judges from the slot's own list.
            EXPECT_TRUE(g.現在のポリリズムOb[i]->GetComponent<CreateShape>()->rest_flag.isSameListAs(list));
        }
        // The rule's range limits the rests of the whole stage, not those of each shape.
        EXPECT_GE(rests, 3);
        EXPECT_LE(rests, 6);
    }
}

TEST_F(RandomStageTest, MoreRestsThanVerticesMakeEveryVertexARest) {
    // Both ranges are closed to one value, so the outcome is fixed: 5 rests asked of 2 vertices
    // gives 2 rests, and the other 3 are dropped.
    RhythmsRandomData r = rule(-1, 1, 2, 2);
    r.rest_flag = true;
    r.rest_MIN = 5;
    r.rest_MAX = 5;
    r.isAllowOverlap = true;
    GameController& g = songWithRules({r});
    g.GoNextStage();
    ASSERT_TRUE(g.現在のポリリズムrestlist[0]);
    EXPECT_EQ(g.現在のポリリズムrestlist[0]->values(), (std::vector<bool>{true, true}));
    EXPECT_EQ(g.s_現在のポリリズム[0], "2r");
}

TEST_F(RandomStageTest, DescendingOrderSortsTheCountsAndRandomPlacementShufflesThem) {
    SaveKeys::save(SaveKeys::is大きい順, true);
    GameController& g = songWithRules({rule(-1, 3, 2, 9)});
    g.GoNextStage();
    // The strict comparison also requires the three counts to differ.
    EXPECT_GT(g.現在のポリリズムBeat[0], g.現在のポリリズムBeat[1]);
    EXPECT_GT(g.現在のポリリズムBeat[1], g.現在のポリリズムBeat[2]);
    EXPECT_EQ(counts(), (std::vector<int>{g.現在のポリリズムBeat[0], g.現在のポリリズムBeat[1], g.現在のポリリズムBeat[2]}));

    // A shuffle can leave three counts descending by chance, one time in six if it is even, so one
    // seed proves nothing; a single unsorted stage among twelve is enough.
    int unsorted = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        restart(seed);
        SaveKeys::save(SaveKeys::is大きい順, true);
        SaveKeys::save(SaveKeys::isランダム配置, true);
        GameController& r = songWithRules({rule(-1, 3, 2, 9)});
        r.GoNextStage();
        if (!(r.現在のポリリズムBeat[0] > r.現在のポリリズムBeat[1] && r.現在のポリリズムBeat[1] > r.現在のポリリズムBeat[2]))
            ++unsorted;
    }
    EXPECT_GT(unsorted, 0);
}

TEST_F(RandomStageTest, DamageRisesWithEveryStageOfItsRule) {
    RhythmsRandomData r = rule(-1, 2, 2, 8);
    r.damageIncrease = 0.05f;
    GameController& g = songWithRules({r});
    for (int i = 0; i < 20; ++i) g.GoNextStage();
    // Twenty stages at 0.05 each add up to 1.0; the tolerance absorbs the rounding of the repeated
    // float sum.
    EXPECT_NEAR(g.damage_補正, 1.0f, 1e-5);
    g.is_訓練中 = false;
    g.HP = 50;
    g.set_miss();
    g.plus_score(0);
    // The miss costs the base 5 plus the accumulated 1, which takes HP from 50 to 44.
    EXPECT_NEAR(g.HP, 50 - 5 - 1.0f, 1e-4);
}

TEST_F(RandomStageTest, RulesThatRunOutEndTheRunOnTheGameOverScreen) {
    // A duration of 1 covers random stage 0 alone, so the second GoNextStage finds no rule.
    GameController& g = songWithRules({rule(1, 2, 2, 8)});
    g.GoNextStage();  // random stage 0: covered
    ASSERT_EQ(counts().size(), 2u);
    const std::vector<int> last = counts();
    g.GoNextStage();  // random stage 1: no rule
    EXPECT_TRUE(h->logged("ランダムが取得できてない"));
    EXPECT_TRUE(g.GameOverOb->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(counts(), last) << "the last stage stays behind the end screen";
    h->advance(2.0);  // nothing more happens, nothing fails
    EXPECT_TRUE(g.GameOverOb->activeSelf());
}

TEST_F(RandomStageTest, EveryCatalogueRuleBuildsTheStageItAsksFor) {
    for (int song = 0; song < 12; ++song) {
        restart(static_cast<uint64_t>(song) + 1);
        openSong(song);
        GameController& g = gc();
        // Holding the pointer keeps the song alive while R refers into it, and the address check
        // below needs this same object.
        const std::shared_ptr<SongDate> s = g.ThisSongDate;
        const int fixed = static_cast<int>(s->rhythm.size());
        // First random stage of the current rule, the sum of the durations before it: durations 2,
        // 1, 10 start at 0, 2 and 3. Only that first stage of each rule is built.
        int start = 0;
        for (size_t r = 0; r < s->random.size(); ++r) {
            const RhythmsRandomData& R = s->random[r];
            SCOPED_TRACE("song " + std::to_string(song) + " rule " + std::to_string(r));
            g.StageCnt = fixed + start;
            ASSERT_EQ(g.getRandomRhythmData(), &R);
            g.GoNextStage();
            ASSERT_EQ(g.stage_Size, R.個数);
            std::map<int, int> seen;
            int rests = 0;
            for (int i = 0; i < R.個数; ++i) {
                const int count = g.現在のポリリズムBeat[i];
                EXPECT_GE(count, R.MIN);
                EXPECT_LE(count, R.MAX);
                ++seen[count];
                ASSERT_TRUE(g.現在のポリリズムrestlist[i]);
                rests += g.現在のポリリズムrestlist[i]->restCount();
            }
            for (auto [count, times] : seen)
                EXPECT_LE(times, R.isAllowOverlap ? R.個数 : R.backbeat_flag ? 2 : 1) << "count " << count;
            // The rules ask for fewer rests than any stage of theirs has vertices: none is dropped.
            if (R.rest_flag) {
                EXPECT_GE(rests, R.rest_MIN);
                EXPECT_LE(rests, R.rest_MAX);
            } else {
                EXPECT_EQ(rests, 0);
            }
            // An endless rule has no stage after it, and adding its -1 would move start backwards.
            if (R.duration == -1) break;
            start += R.duration;
        }
    }
}

TEST(RandomHelpers, DrawsAndShuffles) {
    harness::Harness h(3);
    std::vector<int> one{7};
    EXPECT_EQ(GameController::ShuffleArray(one), (std::vector<int>{7}));
    // Both ends of the range are included, so five draws without repeats from 0 to 4 must use each
    // value once, whatever their order.
    std::vector<int> perm = GameController::CreateRandomArray(0, 4, 5);
    std::vector<int> sorted = perm;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
    std::vector<int> distinct = GameController::GenerateRandomArray(2, 8, 4);
    EXPECT_TRUE(std::is_sorted(distinct.begin(), distinct.end()));
    EXPECT_EQ(std::adjacent_find(distinct.begin(), distinct.end()), distinct.end());
    // Each value may come twice, so four draws from 3 and 4 leave just one possible result once
    // sorted.
    std::vector<int> twice = GameController::GenerateRandomArray_backbeat(3, 4, 4);
    EXPECT_EQ(twice, (std::vector<int>{3, 3, 4, 4}));
    // Asking for more than the range holds stops at what it holds instead of running forever.
    EXPECT_EQ(GameController::CreateRandomArray(1, 3, 5).size(), 3u);
    // The single value 5 can be given twice at most, so 2 of the 4 asked for come back.
    EXPECT_EQ(GameController::GenerateRandomArray_backbeat(5, 5, 4).size(), 2u);
}
