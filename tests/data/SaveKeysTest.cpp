/*
 * Guards the names, defaults and storage of the save keys. The first tests work on the key table
 * alone: they build names from a prefix and a suffix, expand the table to concrete keys and look
 * for collisions. The later ones use a fixture with an empty save folder, read the defaults, then
 * write values of several types and read them back after a reset of the store. Key names are what
 * ties existing save files to the game, so a renamed key would no longer find its old value.
 */
#include <gtest/gtest.h>

#include <set>

#include "DataTestSupport.h"
#include "SaveKeys.h"

namespace {

using SaveKeys::Suffix;

// Every concrete key the game can write: plain keys, per song, per slot and per stage type.
std::vector<std::string> everyConcreteKey(const std::vector<std::string>& songIDs) {
    // Expands each table row by its kind of suffix: a plain key gives one name, a song key one per
    // given ID, a slot key one per slot and a stage type key one per type number.
    std::vector<std::string> out;
    for (const SaveKeys::KeyInfo& k : SaveKeys::allKeys()) {
        const std::string p(k.text);
        switch (k.suffix) {
            case Suffix::None:
                out.push_back(p);
                break;
            case Suffix::SongID:
                for (const auto& id : songIDs) out.push_back(p + id);
                break;
            case Suffix::Slot:
                for (int s = 0; s < SaveKeys::kSlots; ++s) out.push_back(p + std::to_string(s));
                break;
            case Suffix::StageType:
                // These must be the type numbers the database groups by, because the number itself
                // becomes part of the key.
                for (int t : {0, 40, 50, 60, 90}) out.push_back(p + std::to_string(t));
                break;
        }
    }
    return out;
}

TEST(SaveKeysTest, SuffixesAreAppendedWithoutSeparator) {
    EXPECT_EQ(SaveKeys::SavedStage.name("CG3HMQAVHL"), "SavedStageCG3HMQAVHL");
    EXPECT_EQ(SaveKeys::isクリア.name("RUBEEMZ9CW"), "isクリアRUBEEMZ9CW");
    // Suffix 0 is written out like any other number and is not treated as "no suffix".
    EXPECT_EQ(SaveKeys::SetBeat.name(0), "SetBeat0");
    EXPECT_EQ(SaveKeys::PlayKey.name(4), "Key4");
    EXPECT_EQ(SaveKeys::StageTypeSelectNum.name(40), "StageTypeSelectNum40");
    EXPECT_EQ(SaveKeys::StageTypeSelectNum.name(0), "StageTypeSelectNum0");
    // The legacy key is the bare prefix of the per-song key, so the two differ only as long as a
    // song ID is not empty.
    EXPECT_EQ(SaveKeys::SavedStageLegacy.name(), "SavedStage");
    EXPECT_EQ(SaveKeys::Offset_判定.name(), "Offset_判定");
}

TEST(SaveKeysTest, NoTwoKeysOfTheGameShareAName) {
    std::vector<std::string> ids;
    // Twelve different IDs, as many as the catalogue has songs.
    for (int i = 0; i < 12; ++i) ids.push_back("SONG" + std::to_string(100000 + i));
    const auto keys = everyConcreteKey(ids);
    const std::set<std::string> distinct(keys.begin(), keys.end());
    // The set drops repeated names, so a smaller size means that two keys would overwrite each
    // other in the save file.
    EXPECT_EQ(distinct.size(), keys.size());
    // The table lists every key exactly once (only the legacy resume point shares its text with
    // the per-song prefix, with no suffix).
    std::set<std::pair<std::string_view, Suffix>> rows;
    // insert reports false in second when the pair of text and suffix kind is already there, and
    // the message then names the key.
    for (const auto& k : SaveKeys::allKeys()) EXPECT_TRUE(rows.insert({k.text, k.suffix}).second) << k.text;
    // A key added to or removed from the table needs this number changed too.
    EXPECT_EQ(SaveKeys::allKeys().size(), 37u);
}

TEST(SaveKeysTest, PlayKeysDefaultToZXCVB) {
    // The character codes of z, x, c, v and b in slot order. The array has five entries, so the
    // loop relies on kSlots not being larger.
    const engine::KeyCode expected[] = {122, 120, 99, 118, 98};
    for (int s = 0; s < SaveKeys::kSlots; ++s) EXPECT_EQ(SaveKeys::PlayKey.def(s).code, expected[s]);
    // The stored default for a drum slot is -1, while the editor has a separate table in which
    // slot 3 starts at 3.
    EXPECT_EQ(SaveKeys::SetDrum.def(3), -1);
    EXPECT_EQ(SaveKeys::SetDrumEditorDefaults[3], 3);
}

// Takes the temporary save folder from DataFixture, so these tests neither see nor leave saved
// values of others.
class SaveKeysStoreTest : public DataFixture {};

TEST_F(SaveKeysStoreTest, EmptySaveFileReadsEveryDefault) {
    EXPECT_EQ(SaveKeys::load(SaveKeys::LangNum), 0);
    EXPECT_FALSE(SaveKeys::load(SaveKeys::is判定難));
    EXPECT_FALSE(SaveKeys::load(SaveKeys::isランダム配置));
    EXPECT_FALSE(SaveKeys::load(SaveKeys::is拍子表示));
    EXPECT_FALSE(SaveKeys::load(SaveKeys::is大きい順));
    EXPECT_FALSE(SaveKeys::load(SaveKeys::is星型表示));
    EXPECT_FALSE(SaveKeys::load(SaveKeys::isDrum));
    EXPECT_FALSE(SaveKeys::load(SaveKeys::isMobile));
    EXPECT_EQ(SaveKeys::load(SaveKeys::SESize), 0.1f);
    EXPECT_EQ(SaveKeys::load(SaveKeys::CameraSize), 5.0f);
    EXPECT_EQ(SaveKeys::load(SaveKeys::SongDateNum), 0);
    EXPECT_EQ(SaveKeys::load(SaveKeys::UserName), "未登録");
    EXPECT_EQ(SaveKeys::load(SaveKeys::SetBeat, 2), -1);
    EXPECT_EQ(SaveKeys::load(SaveKeys::SavedStage, "FVWDBTN8NK"), 0);
    EXPECT_EQ(SaveKeys::load(SaveKeys::BPM_value), 6);
    // An absent rest list reads as no value, which is different from a saved list that is empty.
    EXPECT_FALSE(SaveKeys::load(SaveKeys::SetRest, 0).has_value());
    const engine::KeyCode keys[] = {'z', 'x', 'c', 'v', 'b'};
    for (int s = 0; s < SaveKeys::kSlots; ++s) EXPECT_EQ(SaveKeys::load(SaveKeys::PlayKey, s), keys[s]);
    // Presence is asked separately because a saved 0 is a valid selection and has to be told apart
    // from no selection.
    EXPECT_FALSE(SaveKeys::exists(SaveKeys::StageTypeSelectNum, 0));
    EXPECT_TRUE(engine::Debug::captured().empty());
}

TEST_F(SaveKeysStoreTest, EveryValueTypeGoesThroughTheStore) {
    EXPECT_TRUE(SaveKeys::save(SaveKeys::isMobile, true));
    EXPECT_TRUE(SaveKeys::save(SaveKeys::Offset_判定, -12.5f));
    EXPECT_TRUE(SaveKeys::save(SaveKeys::UserName, std::string("ゆう")));
    EXPECT_TRUE(SaveKeys::save(SaveKeys::PlayKey, 2, engine::Key::Space));
    EXPECT_TRUE(SaveKeys::save(SaveKeys::SetRest, 1, std::vector<bool>{true, false, true}));
    EXPECT_TRUE(SaveKeys::save(SaveKeys::High_Total_BeatCnt, "ZVT2DMT9MW", 321));
    EXPECT_TRUE(SaveKeys::save(SaveKeys::StageTypeSelectNum, 60, 1));

    // The reads come after the reset so that they do not just return what the store still held
    // from the saves above.
    engine::SaveStore::resetForTests();  // as after a restart
    EXPECT_TRUE(SaveKeys::load(SaveKeys::isMobile));
    EXPECT_EQ(SaveKeys::load(SaveKeys::Offset_判定), -12.5f);
    EXPECT_TRUE(SaveKeys::exists(SaveKeys::UserName));
    EXPECT_EQ(SaveKeys::loadExisting(SaveKeys::UserName), "ゆう");
    EXPECT_EQ(SaveKeys::load(SaveKeys::PlayKey, 2), engine::Key::Space);
    // Saving slot 2 leaves slot 1 on its own default, X.
    EXPECT_EQ(SaveKeys::load(SaveKeys::PlayKey, 1), engine::Key::X);
    EXPECT_EQ(SaveKeys::load(SaveKeys::SetRest, 1), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(SaveKeys::load(SaveKeys::High_Total_BeatCnt, "ZVT2DMT9MW"), 321);
    EXPECT_EQ(SaveKeys::loadExisting(SaveKeys::StageTypeSelectNum, 60), 1);
    // Reads through the raw store by the full name, which confirms both the text of the key and
    // that the value is kept as an int. The -5 would show up if the key were missing.
    EXPECT_EQ(engine::SaveStore::get().load<int>("StageTypeSelectNum60", -5), 1);

    EXPECT_TRUE(SaveKeys::remove(SaveKeys::SetRest, 1));
    // Removing an absent key also returns true, so callers need not check for it first.
    EXPECT_TRUE(SaveKeys::remove(SaveKeys::SetRest, 1));  // absent keys too
    EXPECT_FALSE(SaveKeys::exists(SaveKeys::SetRest, 1));
    EXPECT_TRUE(engine::Debug::captured().empty());
}

}  // namespace
