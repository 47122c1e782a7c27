// The key-config scene: assigning the five play keys and refusing equal ones, the sort order,
// the language, the old resume point and the ways on, with the save file read back after a
// restart.
#include "KeyConfig.h"
#include "SettingsFixture.h"

using namespace engine;

class KeyConfigTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        open("KeyConfig");
    }
    std::string keyText(int i) { return textOf("KeyButton" + std::to_string(i)); }
    void assign(int slot, KeyCode k) {
        click("KeyButton" + std::to_string(slot));
        h->pressKey(k);
        h->frames(2);
    }
};

TEST_F(KeyConfigTest, AssignedKeysAreSavedAndShownAfterARestart) {
    EXPECT_EQ(keyText(0), "Z");
    EXPECT_EQ(keyText(4), "B");
    click("KeyButton2");
    EXPECT_TRUE(shown("割当Ob"));
    h->pressKey('q');
    h->frames(2);
    EXPECT_FALSE(shown("割当Ob"));
    EXPECT_EQ(keyText(2), "Q");
    EXPECT_FALSE(SaveKeys::exists(SaveKeys::PlayKey, 2)) << "the capture saves nothing";

    assign(4, Key::Space);
    click("SaveKeyButton");
    EXPECT_TRUE(shown("Text保存"));
    EXPECT_FALSE(shown("Text失敗"));
    EXPECT_EQ(SaveKeys::load(SaveKeys::PlayKey, 2), 'q');

    reopen("KeyConfig");
    EXPECT_EQ(keyText(2), "Q");
    EXPECT_EQ(keyText(4), "Space");
    EXPECT_EQ(keyText(0), "Z");
}

TEST_F(KeyConfigTest, EqualKeysSaveNoneOfTheFive) {
    assign(3, 'a');  // differs from every other key
    assign(1, 'z');  // the same as slot 0
    click("SaveKeyButton");
    EXPECT_TRUE(shown("Text失敗"));
    EXPECT_FALSE(shown("Text保存"));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(SaveKeys::exists(SaveKeys::PlayKey, i)) << i;

    // The edited keys stay and can be corrected.
    assign(1, 'x');
    click("SaveKeyButton");
    EXPECT_TRUE(shown("Text保存"));
    EXPECT_EQ(SaveKeys::load(SaveKeys::PlayKey, 3), 'a');
}

TEST_F(KeyConfigTest, CaptureTakesTheLowestKeyCutsLongNamesAndEndsOnAClick) {
    // Two keys in one frame: the lower code.
    click("KeyButton0");
    h->pressKey('w');
    h->pressKey('e');
    h->frames(2);
    EXPECT_EQ(keyText(0), "E");

    // A name of more than ten characters shows its first ten; the code is kept whole.
    assign(1, Key::RightControl);
    EXPECT_EQ(keyText(1), "RightContr");
    EXPECT_EQ(h->world().findObjectOfType<KeyConfig>()->key[1], Key::RightControl);

    // A click ends the waiting and keeps the slot's key: on another key button it starts the
    // capture for that slot, anywhere else it only ends it.
    click("KeyButton2");
    click("KeyButton3");
    EXPECT_TRUE(shown("割当Ob"));
    h->pressKey('k');
    h->frames(2);
    EXPECT_EQ(keyText(2), "C");
    EXPECT_EQ(keyText(3), "K");
    click("KeyButton4");
    click("Heading");
    EXPECT_FALSE(shown("割当Ob"));
    h->pressKey('m');
    h->frames(2);
    EXPECT_EQ(keyText(4), "B") << "no capture is waiting any more";
}

TEST_F(KeyConfigTest, SortOrderFlipsTheStoredChoiceAndReadsBackInItsLanguage) {
    EXPECT_EQ(textOf("左からOb"), "現在：拍子を左から小さい順に並べる");
    click("左からOb");
    EXPECT_EQ(textOf("左からOb"), "現在：拍子を左から大きい順に並べる");
    EXPECT_TRUE(SaveKeys::load(SaveKeys::is大きい順));

    SaveKeys::save(SaveKeys::LangNum, 1);
    reopen("KeyConfig");
    EXPECT_EQ(textOf("左からOb"), "Sort beats in descending order from left to right");
    click("左からOb");
    EXPECT_EQ(textOf("左からOb"), "Sort beats in ascending order from left to right");
    EXPECT_FALSE(SaveKeys::load(SaveKeys::is大きい順));
}

TEST_F(KeyConfigTest, EnglishIsSavedButTheScreenChangesOnlyWhenASceneOpens) {
    const std::string heading = textOf("Heading");
    choose("Lang_dropdown", 1);
    EXPECT_EQ(SaveKeys::load(SaveKeys::LangNum), 1);
    EXPECT_EQ(textOf("Heading"), heading);
    EXPECT_EQ(textOf("左からOb"), "現在：拍子を左から小さい順に並べる");
    click("左からOb");  // only the sort-order text turns English, at its next press
    EXPECT_EQ(textOf("左からOb"), "Sort beats in descending order from left to right");

    reopen("KeyConfig");
    EXPECT_EQ(textOf("Heading"), "Key config");
    EXPECT_EQ(dropdownValue("Lang_dropdown"), 1);
}

TEST_F(KeyConfigTest, DeletingRemovesOnlyTheOldResumePoint) {
    SaveKeys::save(SaveKeys::SavedStageLegacy, 7);
    SaveKeys::save(SaveKeys::SavedStage, "FVWDBTN8NK", 12);
    SaveKeys::save(SaveKeys::High_Total_BeatCnt, "FVWDBTN8NK", 90);
    SaveKeys::save(SaveKeys::Accuracy, "RUBEEMZ9CW", 9100);
    click("SaveKeyButton");
    click("DeleteSaveButton");
    EXPECT_TRUE(shown("SaveDeleteText"));
    EXPECT_FALSE(shown("Text保存")) << "one message at a time";

    reopen("KeyConfig");
    EXPECT_FALSE(SaveKeys::exists(SaveKeys::SavedStageLegacy));
    EXPECT_EQ(SaveKeys::load(SaveKeys::SavedStage, "FVWDBTN8NK"), 12);
    EXPECT_EQ(SaveKeys::load(SaveKeys::High_Total_BeatCnt, "FVWDBTN8NK"), 90);
    EXPECT_EQ(SaveKeys::load(SaveKeys::Accuracy, "RUBEEMZ9CW"), 9100);
}

// In mobile mode the play-keys panel holds no keys: the rows and their save button go, and a
// note says that touch play has none and where keys are chosen. The other buttons work on.
TEST_F(KeyConfigTest, MobileModeShowsTouchPlayInPlaceOfTheKeys) {
    EXPECT_TRUE(shown("SaveKeyButton"));
    EXPECT_FALSE(shown("TouchNote"));
    SaveKeys::save(SaveKeys::isMobile, true);
    reopen("KeyConfig");
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(shown("KeyRow" + std::to_string(i))) << i;
    EXPECT_FALSE(shown("SaveKeyButton"));
    EXPECT_TRUE(shown("TouchNote"));
    EXPECT_TRUE(shown("KeysPanelCaption"));
    click("左からOb");
    EXPECT_TRUE(SaveKeys::load(SaveKeys::is大きい順));
    click("GoAdvancedSettingButton");
    EXPECT_EQ(scene(), "AdvancedSetting");
}

TEST_F(KeyConfigTest, ButtonsLeadToOffsetCalibrationAndTheTitle) {
    SaveKeys::save(SaveKeys::isTraining, true);
    SaveKeys::save(SaveKeys::isQorvan, true);
    click("GoOffsetButton");
    EXPECT_EQ(scene(), "Game");
    EXPECT_FALSE(SaveKeys::load(SaveKeys::isTraining));
    EXPECT_FALSE(SaveKeys::load(SaveKeys::isQorvan));
    EXPECT_TRUE(SaveKeys::load(SaveKeys::isOffset));
    EXPECT_TRUE(shown("Offset_music_Ob")) << "the game opens in offset calibration";

    open("KeyConfig");
    click("BackToTitleButton");
    EXPECT_EQ(scene(), "newTitle");
}
