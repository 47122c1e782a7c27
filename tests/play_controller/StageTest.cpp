// The stage builder: resume points, slot order, the judgement marks across stages, the training
// slots and the end of a clearable course.
#include <set>

#include "ControllerFixture.h"

using namespace engine;

namespace {
// Also the ID under which the resume point of song 1 is saved, so the tests can set it before the
// scene opens and read it back.
constexpr const char* kSong1 = "FVWDBTN8NK";  // endless, 44 fixed stages, resume distance 4
}

TEST_F(GameSceneTest, ResumePointFromTheBeginningTrailsByTheResumeDistance) {
    openSong(1, true);
    // The measures run without key presses; the misses would otherwise end the run before the
    // later stages.
    noDamage();
    // Stage 0 is built; stages 1 to 4 follow, each after six measures.
    for (int stage = 1; stage <= 4; ++stage) {
        measures(6);
        // StageCnt names the stage to be built next, so it is one ahead of the stage on the field.
        EXPECT_EQ(gc().StageCnt, stage + 1);
        // Nothing at all is stored yet, which is different from a stored 0.
        EXPECT_FALSE(SaveKeys::exists(SaveKeys::SavedStage, kSong1)) << "stage " << stage;
    }
    measures(6);  // stage 5
    // Stage 5 less the distance of 4 gives 1, the first resume point that is written.
    EXPECT_EQ(SaveKeys::load(SaveKeys::SavedStage, kSong1), 1);
    measures(6);  // stage 6
    EXPECT_EQ(SaveKeys::load(SaveKeys::SavedStage, kSong1), 2);
}

TEST_F(GameSceneTest, ResumePointContinuedFromThreeMovesFirstAtStageEight) {
    SaveKeys::save(SaveKeys::SavedStage, kSong1, 3);
    openSong(1, false);
    noDamage();
    // Stages 4 to 7 less 4 give 0 to 3, none of them beyond the 3 that the player started from, so
    // the stored point must not fall back.
    for (int stage = 4; stage <= 7; ++stage) {
        measures(6);
        EXPECT_EQ(SaveKeys::load(SaveKeys::SavedStage, kSong1), 3) << "stage " << stage;
    }
    measures(6);
    EXPECT_EQ(gc().StageCnt, 9);
    // 8 - 4 = 4 is the first value past the starting point.
    EXPECT_EQ(SaveKeys::load(SaveKeys::SavedStage, kSong1), 4);
}

TEST_F(GameSceneTest, ResumePointStopsAtTheFirstRandomStage) {
    // The last of the 44 fixed stages, which count from 0. The stage after it is random.
    SaveKeys::save(SaveKeys::SavedStage, kSong1, 43);
    openSong(1, false);
    noDamage();
    for (int stage = 44; stage <= 47; ++stage) {
        measures(6);
        EXPECT_TRUE(gc().isRandomNow);
        EXPECT_EQ(SaveKeys::load(SaveKeys::SavedStage, kSong1), 43) << "stage " << stage;
    }
    measures(6);  // random stage 48
    // 48 - 4 = 44, the first random stage and the furthest point that is stored.
    EXPECT_EQ(SaveKeys::load(SaveKeys::SavedStage, kSong1), 44);
    // Two more stages, 49 and 50. The distance alone would give 45 and 46, but the point stays at
    // 44.
    measures(12);
    EXPECT_EQ(gc().StageCnt, 51);
    EXPECT_EQ(SaveKeys::load(SaveKeys::SavedStage, kSong1), 44);
}

TEST_F(GameSceneTest, DescendingOrderReversesTheStageList) {
    SaveKeys::save(SaveKeys::is大きい順, true);
    SaveKeys::save(SaveKeys::SavedStage, kSong1, 26);  // 3:4:5
    openSong(1, false);
    EXPECT_EQ(counts(), (std::vector<int>{5, 4, 3}));
    // The label slots are reversed together with the shapes, so text and field keep the same
    // order.
    EXPECT_EQ(gc().s_現在のポリリズム[0], "5");
    EXPECT_EQ(gc().s_現在のポリリズム[2], "3");
    h->frame();
    EXPECT_EQ(textOf(gc().現在のポリリズムTMP), "5:4:3");
}

TEST_F(GameSceneTest, RandomPlacementWinsOverDescendingOrder) {
    // Collects the distinct orders seen; three shapes allow 3 * 2 * 1 = 6 of them.
    std::set<std::vector<int>> orders;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // A given seed draws the same order again, so the number of distinct orders does not
        // change from run to run.
        restart(seed);
        SaveKeys::save(SaveKeys::is大きい順, true);
        SaveKeys::save(SaveKeys::isランダム配置, true);
        SaveKeys::save(SaveKeys::SavedStage, kSong1, 26);
        openSong(1, false);
        std::vector<int> c = counts();
        std::vector<int> sorted = c;
        std::sort(sorted.begin(), sorted.end());
        // Sorting removes the order and shows that no count was lost or doubled by the shuffle.
        EXPECT_EQ(sorted, (std::vector<int>{3, 4, 5}));
        // The slots describe the field from the left.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(gc().現在のポリリズムBeat[i], c[i]);
        orders.insert(c);
    }
    // An order that is fixed, or only switches between ascending and descending, would give at
    // most two.
    EXPECT_GT(orders.size(), 2u) << "the permutation is drawn, not the descending order";
}

TEST_F(GameSceneTest, JudgementMarksStayOnlyWhenTheShapeCountStays) {
    SaveKeys::save(SaveKeys::SavedStage, kSong1, 10);  // 3:6, then 3:4
    openSong(1, false);
    noDamage();
    // Five of the stage's six measures, so that the mark is made before the change and the next
    // measure brings the new stage.
    measures(5);
    Ref<GameObject> kept(World::get().create("mark"));
    // Gives the object the tag of a judgement mark, so the stage change treats it as one.
    kept->setTag("ox");
    measures(1);  // stage 11: two shapes again
    // One more frame, so that a mark removed at the change would be gone by the check. The Ref
    // turns false once its object is destroyed.
    h->frame();
    EXPECT_TRUE(kept);

    restart();
    SaveKeys::save(SaveKeys::SavedStage, kSong1, 16);
    openSong(1, false);
    noDamage();
    measures(5);
    Ref<GameObject> gone(World::get().create("mark"));
    gone->setTag("ox");
    measures(1);  // 5:7, then 2:2:8
    h->frame();
    // The field went from two shapes to three, so the columns moved and the old marks no longer
    // belong to a shape.
    EXPECT_FALSE(gone);
    EXPECT_EQ(counts(), (std::vector<int>{2, 2, 8}));
}

TEST_F(GameSceneTest, FirstTrainingVisitMakesOneTwoVertexShapeInSlotOne) {
    SaveKeys::save(SaveKeys::isTraining, true);
    openScene();
    ASSERT_EQ(shapes().size(), 1u);
    EXPECT_EQ(shapes()[0]->Count, 2);
    EXPECT_EQ(shapes()[0]->training_num, 1);
    // The default shape is also written back to the save. The saved slots count from 0, while
    // training_num counts from 1.
    EXPECT_EQ(SaveKeys::load(SaveKeys::SetBeat, 0), 2);
    EXPECT_EQ(gc().stage_Size, 1);
    // Training places its shapes 1 lower than the stages of a song, where y is 0.
    EXPECT_EQ(shapes()[0]->transform()->position(), (Vec3{0, -1, 0}));
    EXPECT_EQ(textOf(gc().説明text), "");
}

TEST_F(GameSceneTest, TrainingSlotsWithAGapLeaveNoGapOnTheField) {
    SaveKeys::save(SaveKeys::isTraining, true);
    SaveKeys::save(SaveKeys::SetBeat, 0, 3);
    // -1 is an empty slot between two filled ones.
    SaveKeys::save(SaveKeys::SetBeat, 1, -1);
    SaveKeys::save(SaveKeys::SetBeat, 2, 5);
    SaveKeys::save(SaveKeys::SetBackBeat, 2, true);
    SaveKeys::save(SaveKeys::SetRest, 0, std::vector<bool>{false, true, false});
    SaveKeys::save(SaveKeys::SetDrum, 2, 4);
    openScene();
    std::vector<CreateShape*> s = shapes();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(gc().stage_Size, 2);
    EXPECT_EQ(s[0]->Count, 3);
    // The number stays tied to the slot that the shape was saved in, here 1 and below 3, even
    // though the shapes stand side by side.
    EXPECT_EQ(s[0]->training_num, 1);
    // Placed as the first of two columns, at -4 and 4, not as the first of three.
    EXPECT_FLOAT_EQ(s[0]->transform()->position().x, -4);
    EXPECT_EQ(s[0]->rest_flag.values(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(s[1]->Count, 5);
    EXPECT_EQ(s[1]->training_num, 3);
    EXPECT_TRUE(s[1]->isBackbeat);
    EXPECT_FLOAT_EQ(s[1]->transform()->position().x, 4);
    EXPECT_FLOAT_EQ(s[1]->radius, 1.8f);
    EXPECT_EQ(s[0]->key, 'z');
    // Keys follow the position on the field: the second shape gets the second key, although it
    // comes from the third slot.
    EXPECT_EQ(s[1]->key, 'x');
}

TEST_F(GameSceneTest, ClearableSongEndsOnTheClearScreenWithItsLastStageInPlace) {
    SaveKeys::save(SaveKeys::SavedStage, "CG3HMQAVHL", 26);  // the last stage: 4:5:6
    openSong(0, false);
    noDamage();
    measures(6);
    GameController& g = gc();
    EXPECT_TRUE(g.GameClearOb->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // No further stage is built over the last one; it stays visible behind the clear screen.
    EXPECT_EQ(counts(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(g.現在のポリリズムBeat[2], 6);
    // Frames go on while game time is stopped, so a late refresh of the label would show up here.
    h->frames(3);
    EXPECT_EQ(textOf(g.現在のポリリズムTMP), "4:5:6");
    EXPECT_TRUE(SaveKeys::load(SaveKeys::isクリア, "CG3HMQAVHL"));
    EXPECT_FALSE(g.MenuButton->activeSelf());
    // Building stage 26 left the count at 27. The end of the course moves it on once more,
    // although there is no stage 27 to build.
    EXPECT_EQ(g.StageCnt, 28);
}
