/*
 * Pins the default values of the song data records and the ownership of rest lists. A shape copies
 * the vector it is built from, but copies of the shape or of its RestList handle then refer to one
 * common list. The log is captured because a rest list of the wrong length is reported there and
 * does not stop construction.
 */
#include <gtest/gtest.h>

#include "SongRecords.h"
#include "engine/Log.h"

namespace {

class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing comes last so that lines captured by an earlier test are not counted in this
        // one.
        engine::Debug::setQuiet(true);
        engine::Debug::startCapture();
        engine::Debug::clearCaptured();
    }
    // Counts only lines with exactly this text at error level, so a reworded message would read as
    // zero reports.
    int mismatchLines() const {
        int n = 0;
        for (const auto& l : engine::Debug::captured())
            if (l.text == "頂点数があってないよ" && l.level == engine::LogLevel::Error) ++n;
        return n;
    }
};

TEST_F(RecordsTest, ShapeFromCountHasOneFalseFlagPerVertex) {
    c_shape s(5);
    EXPECT_EQ(s.Count, 5);
    EXPECT_FALSE(s.backbeat);
    EXPECT_EQ(s.rest.values(), std::vector<bool>(5, false));
    // A shape made without arguments has two vertices, not zero, and its rest list matches.
    EXPECT_EQ(c_shape().Count, 2);
    EXPECT_EQ(c_shape().rest.size(), 2);
    EXPECT_TRUE(engine::Debug::captured().empty());
}

TEST_F(RecordsTest, RestListOfWrongLengthIsReportedOnceAndKept) {
    // Two flags for three vertices give one error, and the list stays two long. It is neither
    // padded nor cut, so code that walks it must not rely on Count alone.
    c_shape s(3, false, {true, false});
    EXPECT_EQ(mismatchLines(), 1);
    EXPECT_EQ(s.rest.values(), (std::vector<bool>{true, false}));

    engine::Debug::clearCaptured();
    c_shape ok(3, true, {false, true, false});
    EXPECT_EQ(mismatchLines(), 0);
    EXPECT_TRUE(ok.backbeat);
    // restCount counts the true flags, here only the middle one.
    EXPECT_EQ(ok.rest.restCount(), 1);
}

TEST_F(RecordsTest, RestListIsCopiedBothWays) {
    std::vector<bool> given{false, true, false, false};
    c_shape s(4, false, given);
    // Changes each side after construction and looks at the other, which would reveal a shared
    // list in either direction.
    given[0] = true;
    EXPECT_FALSE(s.rest[0]);
    s.rest.set(2, true);
    EXPECT_FALSE(given[2]);
}

TEST_F(RecordsTest, RestListHandlesShareOneListUntilCopied) {
    c_shape s(3);
    // Copying a handle does not copy the flags: a write through slot shows up in s.rest.
    RestList slot = s.rest;  // what the game's slot arrays and the shape on the field hold
    slot.set(1, true);
    EXPECT_TRUE(s.rest[1]);
    EXPECT_TRUE(slot.isSameListAs(s.rest));

    // copyOf is the way to get an independent list, so a write to own leaves the shape unchanged.
    RestList own = RestList::copyOf(s.rest.values());
    own.set(0, true);
    EXPECT_FALSE(s.rest[0]);
    EXPECT_FALSE(own.isSameListAs(s.rest));

    // A copied shape shares its rest list, as a record handed on by reference does.
    c_shape copy = s;
    EXPECT_TRUE(copy.rest.isSameListAs(s.rest));
    // A negative count gives an empty list.
    EXPECT_EQ(RestList::allFalse(-3).size(), 0);
}

TEST_F(RecordsTest, NewStageShowsNoCreditLineAndHasNoCaption) {
    RhythmsData r;
    EXPECT_TRUE(r.shape.empty());
    EXPECT_EQ(r.staff_roll, "");
    EXPECT_EQ(r.staff_roll_eng, "");
    EXPECT_EQ(r.staff_name, "");
    EXPECT_EQ(r.staff_name_eng, "");
    EXPECT_TRUE(r.説明.empty());
    EXPECT_TRUE(r.説明_eng.empty());
}

TEST_F(RecordsTest, NewSongHasTheGameDefaults) {
    SongDate s;
    EXPECT_EQ(s.練習, 2);
    EXPECT_EQ(s.小節数, 6);
    EXPECT_EQ(s.セーブMAX, 3);
    EXPECT_EQ(s.BPM, 80);
    // The literal is 5/12 rounded to float, and it is compared exactly.
    EXPECT_EQ(s.HP_restore, 0.41666666f);
    EXPECT_EQ(s.HP_damage, 5.0f);
    EXPECT_EQ(s.HP_stage_restore, 30.0f);
    EXPECT_FALSE(s.isクリア || s.is判定難 || s.is精度ランキング || s.isステルス || s.isWhiteMode);
    EXPECT_EQ(s.StageType, 0);
    EXPECT_EQ(s.difficulty, 0);
    EXPECT_EQ(s.Background_type, 0);
    EXPECT_TRUE(s.rhythm.empty() && s.random.empty() && s.song_shape.empty() && s.tweet_message.empty() &&
                s.tweet_message_eng.empty() && s.plus説明.empty() && s.plus説明_eng.empty() &&
                s.BackgroundColor.empty());
}

TEST_F(RecordsTest, ThumbnailPolygonDefaults) {
    c_shape_graph g(7);
    EXPECT_EQ(g.Count, 7);
    EXPECT_EQ(g.size, 1.0f);
    // The colour is optional, so "not set" stays distinct from every real colour, even the
    // all-zero one used below.
    EXPECT_FALSE(g.col.has_value());
    EXPECT_EQ(g.angle, 0.0f);
    EXPECT_EQ(g.width, 0.05f);
    // Black is a colour of its own, not "no colour".
    c_shape_graph black(3, 1.0f, engine::Color(0, 0, 0, 0));
    EXPECT_TRUE(black.col.has_value());
}

TEST_F(RecordsTest, RuleAndGroupRecordsStartEmpty) {
    RhythmsRandomData r;
    EXPECT_EQ(r.duration, 0);
    EXPECT_EQ(r.個数, 0);
    EXPECT_EQ(r.MIN, 0);
    EXPECT_EQ(r.MAX, 0);
    EXPECT_FALSE(r.isAllowOverlap || r.rest_flag || r.backbeat_flag);
    EXPECT_EQ(r.damageIncrease, 0.0f);
    SongType t;
    EXPECT_EQ(t.select_num, 0);
    // 0 is also the number of a real stage type, so a fresh group cannot be recognised as unset by
    // type_num.
    EXPECT_EQ(t.type_num, 0);
    EXPECT_TRUE(t.typeList.empty());
}

}  // namespace
