// The song database component: its wake, the grouping with remembered selections, the
// stage-select queries and the preview clock.
#include <climits>

#include "DataTestSupport.h"
#include "SaveKeys.h"

namespace {

// Adds one helper to the shared fixture, whose SetUp gives the tests an empty save folder and a
// fresh world. A selection therefore has to be saved before makeDatabase is called if the new
// database is to see it.
class DataBaseTest : public DataFixture {
protected:
    // Asks for the song at each carousel position in turn, so the result has one catalogue index
    // per stage type, in the order of SongTypeList.
    std::vector<int> selectedSongs(const DataBase& db) {
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(db.SongTypeList.size()); ++i)
            out.push_back(db.get_SongDate_int(i));
        return out;
    }
};

TEST_F(DataBaseTest, WakeBuildsEverythingBeforeCreationReturnsAndLogsNothing) {
    DataBase* db = makeDatabase();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->gameObject()->tag(), "DB");
    EXPECT_EQ(engine::FindWithTag("DB"), db->gameObject());
    EXPECT_EQ(db->ColorList.size(), 33u);
    EXPECT_EQ(db->SongList.size(), 12u);
    ASSERT_EQ(db->SongTypeList.size(), 5u);
    // The twelve songs are grouped in catalogue order, so a type's first song index is the sum of
    // the sizes before it: 0, 5, 7, 9 and 11.
    const int types[] = {0, 40, 50, 60, 90};
    const size_t entries[] = {5, 2, 2, 2, 1};
    for (int t = 0; t < 5; ++t) {
        EXPECT_EQ(db->SongTypeList[t].type_num, types[t]);
        EXPECT_EQ(db->SongTypeList[t].typeList.size(), entries[t]);
    }
    EXPECT_EQ(db->SongTypeList[0].typeList[3].difficulty_txt, "UNREAL");
    EXPECT_EQ(db->SongTypeList[0].typeList[3].SongDate_num, 3);
    // Position 3 is type 60, which starts at song 5 + 2 + 2 = 9, so its entry 1 is song 10.
    EXPECT_EQ(db->SongTypeList[3].typeList[1].SongDate_num, 10);
    EXPECT_TRUE(engine::Debug::captured().empty());
    // The template itself holds no catalogue; each database builds its own.
    EXPECT_TRUE(engine::Resources::Load("Database")->GetComponent<DataBase>()->SongList.empty());
}

TEST_F(DataBaseTest, DefaultSelectionsAreTheSongsOfDifficultyZero) {
    DataBase* db = makeDatabase();
    std::vector<int> selects;
    for (const SongType& t : db->SongTypeList) selects.push_back(t.select_num);
    // These are positions inside each type, not song indices. Added to the first song of each type
    // (0, 5, 7, 9, 11) they give the songs 1, 6, 8, 9 and 11 expected next.
    EXPECT_EQ(selects, (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_EQ(selectedSongs(*db), (std::vector<int>{1, 6, 8, 9, 11}));
    EXPECT_EQ(db->get_SongDate(0)->ID, "FVWDBTN8NK");
    EXPECT_EQ(db->get_SongDate(4)->ID, "RUBEEMZ9CW");
}

TEST_F(DataBaseTest, SavedSelectionWinsOverDifficultyZero) {
    // The key is the type number, not the carousel position: 60 is position 3 and 40 is position
    // 1. Type 40 gets a saved 0, which must count as a choice and not as "nothing saved"; its
    // default would be entry 1.
    SaveKeys::save(SaveKeys::StageTypeSelectNum, 0, 3);
    SaveKeys::save(SaveKeys::StageTypeSelectNum, 60, 1);
    SaveKeys::save(SaveKeys::StageTypeSelectNum, 40, 0);
    DataBase* db = makeDatabase();
    // Type 0 keeps its fourth entry although song 1, later in the type, has difficulty 0.
    EXPECT_EQ(selectedSongs(*db), (std::vector<int>{3, 5, 8, 10, 11}));
    EXPECT_TRUE(engine::Debug::captured().empty());
}

TEST_F(DataBaseTest, SavedSelectionOutsideItsTypeFallsBackToTheDefault) {
    SaveKeys::save(SaveKeys::StageTypeSelectNum, 0, 5);  // one past the last entry
    SaveKeys::save(SaveKeys::StageTypeSelectNum, 40, -1);
    SaveKeys::save(SaveKeys::StageTypeSelectNum, 90, 1000);
    DataBase* db = makeDatabase();
    EXPECT_EQ(selectedSongs(*db), (std::vector<int>{1, 6, 8, 9, 11}));
    // Stepping on from the default entry 1 must give 2, which shows that the rejected value 5 was
    // not left behind in select_num. The -7 makes an unwritten result visible.
    int sel = -7;
    EXPECT_TRUE(db->Stage_lower(0, sel));
    EXPECT_EQ(sel, 2);
}

TEST_F(DataBaseTest, CarouselPositionWrapsIntoTheStageTypes) {
    DataBase* db = makeDatabase();
    struct Case {
        int num, type;
    };
    // Wrapping is modulo the five types with a result that is never negative. C++ remainders keep
    // the sign of the dividend, so INT_MIN leaves -3 and needs 5 added to reach 2, while INT_MAX
    // leaves 2 directly.
    const Case cases[] = {
        {0, 0}, {4, 4},       {5, 0},        {-1, 4},      {-5, 0},      {-6, 4},
        {7, 2}, {1000003, 3}, {-1000003, 2}, {INT_MAX, 2}, {INT_MIN, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(db->wrapIndex(c.num), c.type) << c.num;
        EXPECT_EQ(db->get_SongDate_int(c.num), db->get_SongDate_int(c.type)) << c.num;
        int sel = -1;
        const auto& list = db->get_SongEachType(c.num, sel);
        // Comparing addresses proves that the caller gets the database's own list and not a copy.
        EXPECT_EQ(&list, &db->SongTypeList[c.type].typeList) << c.num;
        EXPECT_EQ(sel, db->SongTypeList[c.type].select_num);
    }
    EXPECT_EQ(db->get_SongDate_int(5), db->get_SongDate_int(0));
    EXPECT_EQ(db->get_SongDate_int(-1), db->get_SongDate_int(4));
}

TEST_F(DataBaseTest, UpperAndLowerStopAtTheEndsAndDoNotSave) {
    DataBase* db = makeDatabase();
    int sel = -1;
    // Type 0 starts on entry 1.
    EXPECT_TRUE(db->Stage_upper(0, sel));
    // Upper moves towards entry 0 and lower towards the last entry. The return value tells whether
    // the selection moved.
    EXPECT_EQ(sel, 0);
    EXPECT_FALSE(db->Stage_upper(5, sel));  // the same type, through the wrap
    EXPECT_EQ(sel, 0);
    EXPECT_EQ(db->SongTypeList[0].select_num, 0);
    EXPECT_EQ(db->get_SongDate_int(0), 0);
    for (int expected = 1; expected <= 4; ++expected) {
        EXPECT_TRUE(db->Stage_lower(0, sel));
        EXPECT_EQ(sel, expected);
    }
    EXPECT_FALSE(db->Stage_lower(0, sel));
    EXPECT_EQ(sel, 4);
    EXPECT_EQ(db->get_SongDate(0)->ID, "EQM7SGD4WR");
    // The challenge type has one entry: both directions refuse.
    EXPECT_FALSE(db->Stage_upper(4, sel));
    // sel still held 4 from type 0, so the 0 shows that a refused step also writes the current
    // selection of the type asked for.
    EXPECT_EQ(sel, 0);
    EXPECT_FALSE(db->Stage_lower(-1, sel));
    EXPECT_EQ(sel, 0);
    // Stepping changes only the database in memory; save_selectnum has to be called to write the
    // choice.
    EXPECT_FALSE(SaveKeys::exists(SaveKeys::StageTypeSelectNum, 0));
}

TEST_F(DataBaseTest, SavedSelectionReachesTheNextDatabase) {
    DataBase* db = makeDatabase();
    // Position -4 wraps to 1, which is type 40. The refused step down leaves entry 1, the step up
    // reaches entry 0, and the save goes under the type number 40.
    int sel = 0;
    db->Stage_lower(-4, sel);  // type 40: entry 1 has no successor
    db->Stage_upper(-4, sel);
    db->save_selectnum(-4);
    EXPECT_EQ(SaveKeys::load(SaveKeys::StageTypeSelectNum, 40), 0);
    engine::DestroyImmediate(db->gameObject());
    DataBase* next = makeDatabase();
    // Song 5 is entry 0 of type 40. Without the saved value the new database would select its
    // default, entry 1, which is song 6.
    EXPECT_EQ(next->get_SongDate_int(1), 5);
}

TEST_F(DataBaseTest, MobileModeCaptionsComeFromTheSaveFile) {
    // The flag has to be saved first, because the catalogue is built while the database is being
    // created.
    SaveKeys::save(SaveKeys::isMobile, true);
    DataBase* db = makeDatabase();
    EXPECT_EQ(db->SongList[1]->rhythm[0].説明_eng, "Tap the shape when the dot reaches the corner.");
}

TEST_F(DataBaseTest, PreviewClock) {
    DataBase* db = makeDatabase();
    db->BPM = 6;  // the title's: a ten-second preview measure
    db->game_time = 9.99f;
    // A measure lasts 60 / BPM seconds, here 10. The clock reaches 10.01 and keeps the 0.01 beyond
    // the measure instead of restarting at zero, so no time is lost at the wrap.
    db->advancePreviewClock(0.02f);
    EXPECT_NEAR(db->game_time, 0.01f, 1e-5f);
    db->advancePreviewClock(5.0f);
    EXPECT_NEAR(db->game_time, 5.01f, 1e-5f);

    // Driven by the frame time of the world; the default tempo gives one-second measures.
    db->BPM = 60;
    db->game_time = 0;
    engine::InputState none;
    // Three steps of 0.4 add up to 1.2 seconds, which wraps once at 1 and leaves 0.2.
    for (int i = 0; i < 3; ++i) engine::World::get().step(0.4f, none);
    EXPECT_NEAR(db->game_time, 0.2f, 1e-5f);
}

TEST_F(DataBaseTest, ShapeColourLookup) {
    DataBase* db = makeDatabase();
    EXPECT_EQ(db->get_shape_col(-1), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(db->get_shape_col(33), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(db->get_shape_col(6), engine::Color(1, 1, 0.57599998f, 1));
    float r = 0.9f, g = 0.9f, b = 0.9f;
    // 3 divides 12 once, so green is multiplied by 1.2 a single time.
    db->change_color(12, 3, r, g, b);
    EXPECT_EQ(g, 0.9f * 1.2f);
}

TEST_F(DataBaseTest, QueriesOnADatabaseWithoutTypesAreHarmless) {
    // Constructed directly, the object has an empty SongTypeList, so there is no type count to
    // wrap by. The queries have to answer with an empty list, selection 0, index -1 or null, and
    // saving must write no key.
    DataBase empty;  // never woken
    int sel = 9;
    EXPECT_TRUE(empty.get_SongEachType(3, sel).empty());
    EXPECT_EQ(sel, 0);
    EXPECT_FALSE(empty.Stage_upper(0, sel));
    EXPECT_FALSE(empty.Stage_lower(0, sel));
    EXPECT_EQ(empty.get_SongDate_int(0), -1);
    EXPECT_EQ(empty.get_SongDate(0), nullptr);
    empty.save_selectnum(0);
    EXPECT_FALSE(SaveKeys::exists(SaveKeys::StageTypeSelectNum, 0));
}

}  // namespace
