// The training setup scene: its entries in both languages, the slots and tempo read from and
// written to the save file, the measure click at the chosen tempo, and the hand-over to the game
// scene's training editor, which opens on the same tempo and slots.
#include "CreateShape.h"
#include "GameController.h"
#include "SettingsFixture.h"
#include "TrainingController.h"
#include "TrainingTempo.h"
#include "Widgets.h"

using namespace engine;

namespace {

std::string slot(int s) {
    return "SetDropdown" + std::to_string(s);
}
std::string offbeat(int s) {
    return "BackbeatToggle" + std::to_string(s);
}

}  // namespace

class TrainingSetupTest : public SettingsTest {
protected:
    ui::Dropdown* dd(int s) { return comp<ui::Dropdown>(slot(s)); }
    GameController& gc() { return *FindWithTag(GameController::kTag)->GetComponent<GameController>(); }
    int editorTempo() { return gc().BPMList[widgets::dropdownValue(gc().BPM_dropdown)]; }
};

TEST_F(TrainingSetupTest, EntriesInBothLanguages) {
    for (int lang : {0, 1}) {
        SaveKeys::save(SaveKeys::LangNum, lang);
        reopen("Training");
        ASSERT_EQ(dd(0)->options.size(), 30u);
        ASSERT_EQ(dd(1)->options.size(), 31u);
        EXPECT_EQ(dd(0)->options[0].text, lang ? "２" : "２拍子");
        EXPECT_EQ(dd(0)->options[29].text, lang ? "３１" : "３１拍子");
        EXPECT_EQ(dd(1)->options[0].text, lang ? "none" : "なし");
        EXPECT_EQ(dd(4)->options[30].text, lang ? "３１" : "３１拍子");
        EXPECT_EQ(comp<ui::Dropdown>("BPM")->options.size(), 240u);
        EXPECT_EQ(caption("BPM"), "80");
    }
}

TEST_F(TrainingSetupTest, FullWidthNumbers) {
    EXPECT_EQ(TrainingController::ConvertToFullWidth("2031"), "２０３１");
    struct Case {
        const char* in;
        int out;
    } cases[] = {{"２", 2}, {"３１", 31}, {"17", 17}, {"なし", -1}, {"none", -1}, {"", -1}, {"１x", -1}};
    for (auto c : cases)
        EXPECT_EQ(TrainingController::ConvertFullWidthToHalfWidthNumbersToInt(c.in), c.out) << c.in;
}

TEST_F(TrainingSetupTest, SavedSlotsSelectTheirCountsAndStartSavesThemInEitherLanguage) {
    for (int lang : {0, 1}) {
        SaveStore::get().deleteFile();
        SaveKeys::save(SaveKeys::LangNum, lang);
        for (int s = 0; s < 5; ++s) SaveKeys::save(SaveKeys::SetBeat, s, 5);
        SaveKeys::save(SaveKeys::SetBackBeat, 3, true);
        reopen("Training");
        EXPECT_EQ(dropdownValue(slot(0)), 3);
        for (int s = 1; s < 5; ++s) EXPECT_EQ(dropdownValue(slot(s)), 4) << s;
        EXPECT_TRUE(toggleOn(offbeat(3)));
        choose(slot(2), 0);   // none
        choose(slot(4), 30);  // 31 vertices
        click("StartButton");
        const int expected[] = {5, 5, -1, 5, 31};
        for (int s = 0; s < 5; ++s)
            EXPECT_EQ(SaveKeys::load(SaveKeys::SetBeat, s), expected[s]) << lang << " " << s;
        EXPECT_TRUE(SaveKeys::load(SaveKeys::SetBackBeat, 3));
        EXPECT_TRUE(SaveKeys::load(SaveKeys::isTraining));
    }
}

TEST_F(TrainingSetupTest, SlotOneHasNoEmptyEntry) {
    open("Training");
    EXPECT_EQ(caption(slot(0)), "２拍子") << "a saved -1 shows two vertices";
    EXPECT_EQ(caption(slot(1)), "なし");
    SaveKeys::save(SaveKeys::BPM_value, 10);  // left as it is by the reset
    click("ResetButton");
    EXPECT_EQ(SaveKeys::load(SaveKeys::SetBeat, 0), 2);
    for (int s = 1; s < 5; ++s) EXPECT_EQ(SaveKeys::load(SaveKeys::SetBeat, s), -1);
    EXPECT_EQ(caption("BPM"), "80");
}

TEST_F(TrainingSetupTest, MeasureClickFollowsTheTempo) {
    h->setDt(0.01f);
    open("Training");
    // The saved tempo (80) is set as the scene starts, which sounds a click; then one every 3 s.
    h->advance(6.2);
    ASSERT_EQ(measureClicks().size(), 3u);
    EXPECT_NEAR(measureClicks()[2] - measureClicks()[0], 6.0, 0.03);
    struct Case {
        int entry;
        double interval;
    };
    for (Case c : {Case{239, 1.0}, Case{119, 2.0}, Case{0, 240.0}}) {
        choose("BPM", c.entry);
        const auto clicks = measureClicks();
        ASSERT_FALSE(clicks.empty());
        const double at = clicks.back();
        EXPECT_NEAR(at, h->elapsed(), 0.05) << "a click at once";
        h->advance(c.interval * 1.02, 0.05f);
        ASSERT_EQ(measureClicks().size(), clicks.size() + 1) << c.entry;
        EXPECT_NEAR(measureClicks().back() - at, c.interval, 0.06) << c.entry;
    }
}

TEST_F(TrainingSetupTest, ChoicesArriveInTheTrainingEditor) {
    open("Training");
    choose("BPM", 119);  // tempo 120
    choose(slot(0), 1);  // 3 vertices
    choose(slot(1), 3);  // 4 vertices
    click(offbeat(1));
    choose(slot(3), 4);  // 5 vertices; slot 2 stays empty
    click("StartButton");
    ASSERT_EQ(scene(), "Game");
    h->frames(3);
    ASSERT_TRUE(gc().isTraining);
    EXPECT_EQ(editorTempo(), 120);
    EXPECT_FLOAT_EQ(gc().BPM, 30);
    std::vector<std::pair<int, bool>> shapes;
    for (GameObject* o : FindGameObjectsWithTag("Line"))
        if (auto* cs = o->GetComponent<CreateShape>()) shapes.emplace_back(cs->Count, cs->isBackbeat);
    std::sort(shapes.begin(), shapes.end());
    EXPECT_EQ(shapes, (std::vector<std::pair<int, bool>>{{3, false}, {4, true}, {5, false}}));
    EXPECT_EQ(widgets::dropdownValue(gc().set[2]), 0) << "slot 3 of the editor is empty";
}

TEST_F(TrainingSetupTest, TempoKeyMeansTheSameInBothScenes) {
    // The editor's choice reads back in the setup scene ...
    SaveKeys::save(SaveKeys::isTraining, true);
    h->open("Game");
    h->frames(3);
    EXPECT_EQ(editorTempo(), 80) << "a fresh save";
    widgets::setDropdownValue(gc().BPM_dropdown, TrainingTempo::indexOf(100));
    h->frame();
    reopen("Training");
    EXPECT_EQ(caption("BPM"), "100");

    // ... and the setup scene's in the editor, after a restart too.
    choose("BPM", 64);  // tempo 65
    click("StartButton");
    SaveStore::resetForTests();
    h->open("Game");
    h->frames(3);
    EXPECT_EQ(editorTempo(), 65);
    reopen("Training");
    EXPECT_EQ(caption("BPM"), "65");
}

TEST_F(TrainingSetupTest, OlderSavesOfTheSetupSceneStillReadAsTheirTempo) {
    // The setup scene used to store tempo - 1 beside the tempo / 4.
    SaveKeys::save(SaveKeys::BPM_value, 79);
    SaveKeys::save(SaveKeys::TrainingBPM, 20.0f);
    reopen("Training");
    EXPECT_EQ(caption("BPM"), "80");
    SaveKeys::save(SaveKeys::isTraining, true);
    h->open("Game");
    h->frames(3);
    EXPECT_EQ(editorTempo(), 80);

    // The editor's own index 79 is tempo 65, stored with 16.25 beside it.
    SaveKeys::save(SaveKeys::BPM_value, 79);
    SaveKeys::save(SaveKeys::TrainingBPM, 16.25f);
    reopen("Training");
    EXPECT_EQ(caption("BPM"), "65");
}
