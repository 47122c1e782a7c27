// Shape layout and order: the columns and radii, the five sort keys, the alternative sounds, the
// polyrhythm label of rest stages and the mobile-mode tap columns.
#include <optional>

#include "ControllerFixture.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// One training slot. rests holds one flag per vertex, true for a silent one; an empty list means
// that no rest list is saved for the slot.
struct Slot {
    int count;
    std::vector<bool> rests = {};
};

}  // namespace

// Shapes are set up through the saved training slots, because these allow any mix of counts and
// rests, which the fixed stages of a song do not.
class ShapeOrderTest : public GameSceneTest {
protected:
    // Training slots filled left to right, then the scene opened and the order applied.
    void openSlots(const std::vector<Slot>& slots, bool descending = false) {
        SaveKeys::save(SaveKeys::isTraining, true);
        SaveKeys::save(SaveKeys::is大きい順, descending);
        // All five slots are written, with -1 for an empty one, so the field holds just the shapes
        // that the test asked for.
        for (int i = 0; i < 5; ++i) {
            const bool filled = i < static_cast<int>(slots.size());
            SaveKeys::save(SaveKeys::SetBeat, i, filled ? slots[i].count : -1);
            if (filled && !slots[i].rests.empty()) SaveKeys::save(SaveKeys::SetRest, i, slots[i].rests);
        }
        openScene();
        // The order numbers and alternative sounds are read after this extra frame.
        h->frame();
    }
    // Read from the left of the field, with 1 for the shape that comes first in the order. {3, 1,
    // 2} means that the leftmost shape is last.
    std::vector<int> numbers() {
        std::vector<int> n;
        for (CreateShape* s : shapes()) n.push_back(s->shape_num);
        return n;
    }
    // -1 means that the shape keeps the sound of its own count; another value is the count whose
    // sound it borrows.
    std::vector<int> alternatives() {
        std::vector<int> a;
        for (CreateShape* s : shapes()) a.push_back(s->alternative_sound);
        return a;
    }
};

TEST_F(ShapeOrderTest, AlternativeSoundsOfEqualCounts) {
    struct Case {
        std::vector<int> counts;
        std::vector<int> numbers;
        std::vector<int> alternatives;
    };
    // The first shape in the order keeps its sound and a later one with the same sound moves up to
    // a free one. In 4, 4, 6 the second 4 takes 5, which leaves 6 alone. In 6, 4, 4 the smaller
    // counts are numbered first, so the 6 on the left gets number 3 and the rightmost 4 takes 5.
    const Case cases[] = {
        {{4, 4, 6}, {1, 2, 3}, {-1, 5, -1}},
        {{4, 4, 5, 6}, {1, 2, 3, 4}, {-1, 5, 6, 8}},  // 5 moves to 6, and 6 skips 7 for 8
        {{6, 6}, {1, 2}, {-1, 8}},
        {{7, 7}, {1, 2}, {-1, 9}},  // after a 7 the 8 is skipped too
        {{31, 31}, {1, 2}, {-1, -1}},  // nothing left above 31
        {{6, 4, 4}, {3, 1, 2}, {-1, -1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.counts));
        // Starts over before new slots are saved, so that a case does not build on the scene of
        // the one before.
        restart();
        std::vector<Slot> slots;
        for (int n : c.counts) slots.push_back({n});
        openSlots(slots);
        EXPECT_EQ(counts(), c.counts);
        EXPECT_EQ(numbers(), c.numbers);
        EXPECT_EQ(alternatives(), c.alternatives);
    }
}

TEST_F(ShapeOrderTest, RestsOrderEqualCounts) {
    // The shape with more rests first.
    openSlots({{4}, {4, {true, false, false, false}}});
    // The right shape has one rest against none, so it gets number 1 and keeps the sound of 4. The
    // left one comes second and moves to 5: the sound follows the order, not the position.
    EXPECT_EQ(numbers(), (std::vector<int>{2, 1}));
    EXPECT_EQ(alternatives(), (std::vector<int>{5, -1}));

    // Equal rest counts: the later first sounding vertex first (rest on vertex 0 beats vertex 2).
    restart();
    // Both have one rest. The left shape first sounds on vertex 0, the right one on vertex 1, so
    // the right one goes first.
    openSlots({{4, {false, false, true, false}}, {4, {true, false, false, false}}});
    EXPECT_EQ(numbers(), (std::vector<int>{2, 1}));
}

TEST_F(ShapeOrderTest, EqualShapesGoLeftToRightOrRightToLeftWhenDescending) {
    struct Case {
        bool descending;
        bool randomPlacement;
        std::vector<int> numbers;
    };
    // The two shapes are identical in count and rests, which leaves the position as the only key
    // that can decide.
    const Case cases[] = {
        {false, false, {1, 2}},
        {true, false, {2, 1}},
        {true, true, {1, 2}},  // random placement turns the descending tie-break off
        {false, true, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "descending " << c.descending << ", random " << c.randomPlacement);
        restart();
        // Has to be saved before openSlots, which opens the scene and reads the options.
        SaveKeys::save(SaveKeys::isランダム配置, c.randomPlacement);
        openSlots({{5}, {5}}, c.descending);
        EXPECT_EQ(numbers(), c.numbers);
    }
}

TEST_F(ShapeOrderTest, RestStageOfSongFive) {
    // Song 5, stage 9: 2, 8 with rests on 3 and 5, and 8 with every vertex a rest.
    SaveKeys::save(SaveKeys::SavedStage, "2Z9PGKG76S", 9);
    openSong(5, false);
    h->frame();
    EXPECT_EQ(counts(), (std::vector<int>{2, 8, 8}));
    // The 8 made of rests alone has more of them than the middle one, so it is number 2 and keeps
    // its sound. The middle 8 is number 3 and has to borrow 9.
    EXPECT_EQ(numbers(), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(alternatives(), (std::vector<int>{-1, 9, -1}));
    // The r marks a shape with rests; the 2 has none and stays plain.
    EXPECT_EQ(textOf(gc().現在のポリリズムTMP), "2:8r:8r");
    // The shape on the field holds the stage's own rest list.
    EXPECT_TRUE(shapes()[1]->rest_flag.isSameListAs(*gc().現在のポリリズムrestlist[1]));
}

TEST_F(ShapeOrderTest, ColumnsAndRadiiOfFiveShapes) {
    SaveKeys::save(SaveKeys::SavedStage, "FVWDBTN8NK", 41);  // 2:3:4:5:6
    openSong(1, false);
    // The field is 16 wide and centred on 0, so five columns are 16 / 5 = 3.2 apart and the first
    // centre is -8 + 1.6 = -6.4.
    const float xs[] = {-6.4f, -3.2f, 0, 3.2f, 6.4f};
    std::vector<CreateShape*> s = shapes();
    ASSERT_EQ(s.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(s[i]->transform()->position().x, xs[i], 1e-5);
        EXPECT_FLOAT_EQ(s[i]->transform()->position().y, 0);
        EXPECT_FLOAT_EQ(s[i]->radius, 1.2f);
        // The key goes by the column, while the colour goes by the vertex count, so a shape keeps
        // its colour wherever it stands.
        EXPECT_EQ(s[i]->key, gc().KeyCodeList[i]);
        EXPECT_EQ(s[i]->col, gc().ColorList[s[i]->Count]);
    }
}

TEST_F(ShapeOrderTest, TapColumnsInMobileMode) {
    struct Case {
        int stage;  // of song 1
        std::vector<float> dividers;
        std::vector<std::pair<float, float>> columns;  // (x, width)
    };
    // Dividers lie half-way between two shapes: (-6.4 - 3.2) / 2 = -4.8. Columns stop 0.02 short
    // of them on both sides, so an inner one is 3.2 - 0.04 = 3.16 wide. With more than one shape,
    // the outer columns reach out to 20.8 from the centre, less the same margin: 20.8 - 4.8 - 0.04
    // = 15.96.
    const Case cases[] = {
        {4, {0}, {{-10.4f, 20.76f}, {10.4f, 20.76f}}},
        {41,
         {-4.8f, -1.6f, 1.6f, 4.8f},
         {{-12.8f, 15.96f}, {-3.2f, 3.16f}, {0, 3.16f}, {3.2f, 3.16f}, {12.8f, 15.96f}}},
        {0, {}, {{0, 28.76f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        restart();
        SaveKeys::save(SaveKeys::isMobile, true);
        SaveKeys::save(SaveKeys::SavedStage, "FVWDBTN8NK", c.stage);
        openSong(1, false);
        h->frame();
        std::vector<float> dividers;
        for (GameObject* o : FindGameObjectsWithTag("GridLine")) dividers.push_back(o->transform().position().x);
        // The order of a tag search is not relied on, so the dividers are sorted before they are
        // compared by index.
        std::sort(dividers.begin(), dividers.end());
        // Stops the case on a wrong number of dividers, since the loop below indexes both lists
        // with one counter.
        ASSERT_EQ(dividers.size(), c.dividers.size());
        for (size_t i = 0; i < dividers.size(); ++i) EXPECT_NEAR(dividers[i], c.dividers[i], 1e-4);

        std::vector<GameObject*> columns = FindGameObjectsWithTag("GridEffect");
        ASSERT_EQ(columns.size(), c.columns.size());
        for (GameObject* col : columns) {
            // On a tap column this number counts from 0 and serves as the index from the left,
            // unlike the shape_num of a shape, which starts at 1.
            const int i = col->GetComponent<GridEffect>()->shape_num;
            EXPECT_NEAR(col->transform().position().x, c.columns[i].first, 1e-4);
            EXPECT_NEAR(col->transform().localScale().x, c.columns[i].second, 1e-4);
            EXPECT_FLOAT_EQ(col->transform().localScale().y, 15);
            if (auto* sprite = col->GetComponent<SpriteRenderer>()) {
                // White with alpha 0: the column is there to be tapped but cannot be seen.
                EXPECT_EQ(sprite->color, (Color{1, 1, 1, 0}));
            }
        }
    }
}

TEST_F(ShapeOrderTest, PcModeHasNoTapColumns) {
    // The same stage has five columns and four dividers in mobile mode, so their absence here
    // comes from the mode and not from the stage.
    SaveKeys::save(SaveKeys::SavedStage, "FVWDBTN8NK", 41);
    openSong(1, false);
    h->frame();
    EXPECT_TRUE(FindGameObjectsWithTag("GridEffect").empty());
    EXPECT_TRUE(FindGameObjectsWithTag("GridLine").empty());
}
