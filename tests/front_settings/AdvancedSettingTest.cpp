// The advanced-settings scene: the device mode, the four options saved at once and read back
// after a restart, and the star outline reaching the shapes of the game scene.
#include <cmath>

#include "CreateShape.h"
#include "SettingsFixture.h"

using namespace engine;

// Operates the advanced-settings scene through its dropdown and toggles and checks the saved keys,
// the widgets after a reopen and the effect in other scenes. Device_num and isMobile work as a
// pair: the dropdown shows the first if it exists and otherwise derives its value from the second,
// while a choice writes both. KeyConfig and Game pick the settings up from the save when they
// open, so the tests change a setting first and open the scene afterwards.
TEST_F(SettingsTest, DeviceDropdownShowsTheChoiceOrTheModeWithoutRecordingIt) {
    struct Case {
        int deviceNum;  // -1: absent
        bool mobile;
        int shown;
    };
    for (Case c : {Case{-1, true, 0}, Case{-1, false, 1}, Case{1, true, 1}, Case{0, false, 0}}) {
        engine::SaveStore::get().deleteFile();
        if (c.deviceNum >= 0) SaveKeys::save(SaveKeys::Device_num, c.deviceNum);
        SaveKeys::save(SaveKeys::isMobile, c.mobile);
        reopen("AdvancedSetting");
        EXPECT_EQ(dropdownValue("device"), c.shown) << c.deviceNum << " " << c.mobile;
        EXPECT_EQ(SaveKeys::exists(SaveKeys::Device_num), c.deviceNum >= 0) << "opening records no choice";
    }
}

TEST_F(SettingsTest, ChoosingADeviceDecidesTheKeyRowsOfTheKeyConfig) {
    SaveKeys::save(SaveKeys::isMobile, true);
    open("AdvancedSetting");
    choose("device", 1);
    EXPECT_EQ(SaveKeys::load(SaveKeys::Device_num), 1);
    EXPECT_FALSE(SaveKeys::load(SaveKeys::isMobile));
    click("GoSettingButton");
    EXPECT_EQ(scene(), "KeyConfig");
    EXPECT_TRUE(shown("KeyRow0"));

    click("GoAdvancedSettingButton");
    choose("device", 0);
    EXPECT_EQ(SaveKeys::load(SaveKeys::Device_num), 0);
    EXPECT_TRUE(SaveKeys::load(SaveKeys::isMobile));
    // Opening the scene afresh shows that the hidden rows follow from the saved mode.
    reopen("KeyConfig");
    EXPECT_FALSE(shown("KeyRow0"));
}

TEST_F(SettingsTest, EachOptionIsSavedAtOnceAndShownAfterARestart) {
    const std::pair<const char*, SaveKeys::Key<bool>> options[] = {
        {"判定難Toggle", SaveKeys::is判定難},
        {"順番Toggle", SaveKeys::isランダム配置},
        {"拍子表示Toggle", SaveKeys::is拍子表示},
        {"星型表示Toggle", SaveKeys::is星型表示},
    };
    open("AdvancedSetting");
    for (auto& [name, key] : options) {
        // With nothing saved each option starts off, so a single click has to turn it on.
        EXPECT_FALSE(toggleOn(name)) << name;
        click(name);
        EXPECT_TRUE(SaveKeys::load(key)) << name;
    }
    reopen("AdvancedSetting");
    for (auto& [name, key] : options) EXPECT_TRUE(toggleOn(name)) << name;
    click("拍子表示Toggle");
    reopen("AdvancedSetting");
    EXPECT_FALSE(toggleOn("拍子表示Toggle"));
    // Switching one option off must leave the others as they were saved.
    EXPECT_TRUE(toggleOn("星型表示Toggle"));
}

TEST_F(SettingsTest, StarOutlineReachesTheShapesOfTheGame) {
    // A 16-vertex shape in training: drawn as a star, every second vertex stands at half the
    // radius.
    auto innerRatio = [&] {
        SaveKeys::save(SaveKeys::isTraining, true);
        SaveKeys::save(SaveKeys::SetBeat, 0, 16);
        h->open("Game");
        h->frames(3);
        GameObject* line = FindWithTag("Line");
        EXPECT_NE(line, nullptr);
        CreateShape* cs = line ? line->GetComponent<CreateShape>() : nullptr;
        // A failed EXPECT does not stop the lambda, so a missing shape is caught here. The 0
        // returned matches neither expected ratio.
        if (!cs || cs->positions.size() < 2) return 0.0f;
        auto len = [](Vec3 p) { return std::sqrt(p.x * p.x + p.y * p.y); };
        // Vertex 0 is an outer one and vertex 1 an inner one in a star. Dividing their distances
        // from the centre makes the result independent of the shape's size: 1 for a plain polygon,
        // 0.5 for a star.
        return len(cs->positions[1]) / len(cs->positions[0]);
    };
    EXPECT_NEAR(innerRatio(), 1.0f, 1e-4f);
    open("AdvancedSetting");
    click("星型表示Toggle");
    // The lambda opens the game again, so the shape is built with the option now on.
    EXPECT_NEAR(innerRatio(), 0.5f, 1e-4f);
}
