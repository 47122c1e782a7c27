// The training editor as the scene starts it, its slot handlers, rest mode, practise-now and
// the offset sliders of calibration.
#include "ControllerFixture.h"
#include "engine/Camera.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Climbs from the beat dropdown to its slot row and takes the row's fourth child, so it depends on
// the order of the children in the row: a control put in before the drum dropdown breaks each test
// that reads drums.
Dropdown* drumOf(const Ref<Dropdown>& beat) {
    return beat->gameObject()->transform().parent()->child(3)->gameObject()->GetComponent<Dropdown>();
}
}  // namespace

// The scene takes its mode, language and slots from saved keys as it starts, so a test writes the
// keys it needs before openTraining. Handlers called after that act on the running controller.
class TrainingTest : public GameSceneTest {
protected:
    void openTraining() {
        SaveKeys::save(SaveKeys::isTraining, true);
        openScene();
        h->frames(3);  // the start-up frames in which the slot handlers ignore their events
    }
    // The training button opens the set-up panel.
    void openPanel() {
        // A failed ASSERT here leaves only this helper, not the test that called it, so the
        // calling test runs on with the panel closed and may fail again further down.
        ASSERT_TRUE(h->click("TrainingSettingButton"));
        ASSERT_TRUE(gc().TrainingSettingCanvas->activeSelf());
    }
};

TEST_F(TrainingTest, FreshEditorShowsSlotOneWithTwoVerticesAndTheDefaults) {
    openTraining();
    GameController& g = gc();
    EXPECT_EQ(g.BPMList.size(), 255u);
    // Tempo 80 is in the list twice, at 6 and at 94. The default has to be the first of them,
    // since code that looks a tempo up by value lands there.
    EXPECT_EQ(g.BPMList[6], 80);
    EXPECT_EQ(g.BPMList[94], 80);
    EXPECT_EQ(g.BPM_default, 6);
    EXPECT_EQ(g.BPM_dropdown->value(), 6);
    // BPM holds a quarter of the listed tempo, that is, measures of four beats per minute: 80 / 4
    // = 20, which makes a measure of 60 / 20 = 3 s.
    EXPECT_FLOAT_EQ(g.BPM, 20) << "tempo 80";
    // Entry 0 empties the slot and entry n above it means n + 1 vertices, so value 1 is the 2-gon.
    // Keep the two numberings apart when adding cases.
    ASSERT_EQ(g.set[0]->options.size(), 31u);
    EXPECT_EQ(g.set[0]->options[0].text, "なし");
    EXPECT_EQ(g.set[0]->options[1].text, "2拍子");
    EXPECT_EQ(g.set[0]->value(), 1);
    EXPECT_EQ(g.set[0]->captionText->text, "2拍子");
    EXPECT_EQ(g.set[1]->value(), 0);
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(drumOf(g.set[s])->value(), s) << "slot default drum";
        EXPECT_EQ(SaveKeys::load(SaveKeys::SetDrum, s), s);
    }
    EXPECT_EQ(drumOf(g.set[0])->options[4].text, "ハイハット");
    EXPECT_EQ(g.metronome_beat_dropdown->value(), 0);
    EXPECT_EQ(counts(), (std::vector<int>{2}));
    // The shape's drum number is one more than the value of the dropdown: value 0 gives 1 here,
    // and value 4 gives 5 for the hi-hat.
    EXPECT_EQ(shapes()[0]->training_drum_num, 1) << "slot 1 takes the snare";
    // Labels show while drum sounds are off.
    GameObject* row = g.set[0]->gameObject()->transform().parent()->gameObject();
    EXPECT_TRUE(row->transform().child(0)->gameObject()->activeSelf());
    EXPECT_EQ(textOn(row->transform().child(0)->gameObject()), "1個め");
    EXPECT_FALSE(row->transform().child(3)->gameObject()->activeSelf());
    EXPECT_TRUE(g.TrainingOb->activeSelf());
    EXPECT_TRUE(g.Back->activeSelf());
    EXPECT_FALSE(g.MenuButton->activeSelf());
}

TEST_F(TrainingTest, EnglishBeatEntriesAreBareNumbers) {
    // The language is saved first because the entry texts are built while the scene starts.
    SaveKeys::save(SaveKeys::LangNum, 1);
    openTraining();
    EXPECT_EQ(gc().set[2]->options[0].text, "none");
    EXPECT_EQ(gc().set[2]->options[5].text, "6");
    EXPECT_EQ(drumOf(gc().set[2])->options[1].text, "Kick");
}

TEST_F(TrainingTest, ChangingSlotsBuildsAndClosesUpTheShapes) {
    openTraining();
    GameController& g = gc();
    // setValue also runs the slot's handler, as a choice by the player would, so the shapes and
    // the saved keys can be checked straight after it.
    g.set[1]->setValue(3);  // slot 2: 4 vertices
    g.set[2]->setValue(4);  // slot 3: 5 vertices
    EXPECT_EQ(counts(), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(g.stage_Size, 3);
    // The key stores the vertex count and not the dropdown's value: entry 3 is saved as 4.
    EXPECT_EQ(SaveKeys::load(SaveKeys::SetBeat, 1), 4);
    // Gives slot 2 a saved rest list with one flag for each of its 4 vertices. Without it the
    // check below, that emptying the slot removes the list, would prove nothing.
    SaveKeys::save(SaveKeys::SetRest, 1, std::vector<bool>{true, false, false, false});
    g.set[1]->setValue(0);  // empty slot 2 again
    EXPECT_EQ(counts(), (std::vector<int>{2, 5}));
    EXPECT_FALSE(SaveKeys::exists(SaveKeys::SetRest, 1)) << "the old rests of the slot go";
    std::vector<CreateShape*> s = shapes();
    // training_num stays the slot's own number, counted from 1, while the play key and the
    // position follow the place among the filled slots. With slot 2 empty, slot 3 is the second
    // shape and moves to the right-hand place of two.
    EXPECT_EQ(s[1]->training_num, 3);
    EXPECT_EQ(s[1]->key, g.KeyCodeList[1]) << "slot 3 takes the second play key";
    EXPECT_FLOAT_EQ(s[1]->transform()->position().x, 4);
    h->frame();
    EXPECT_EQ(s[1]->shape_num, 2);
}

TEST_F(TrainingTest, OffbeatToggleTurnsTheShapeOfItsSlot) {
    openTraining();
    GameController& g = gc();
    g.backbeatOb[0]->setIsOn(true);
    EXPECT_TRUE(shapes()[0]->isBackbeat);
    EXPECT_TRUE(SaveKeys::load(SaveKeys::SetBackBeat, 0));
}

TEST_F(TrainingTest, TempoDropdownChangesTheMeasure) {
    openTraining();
    GameController& g = gc();
    g.BPM_dropdown->setValue(10);  // 120
    EXPECT_FLOAT_EQ(g.BPM, 30);
    // Two keys are written for one choice: the index in the list, 10, and the quartered tempo, 120
    // / 4 = 30.
    EXPECT_EQ(SaveKeys::load(SaveKeys::BPM_value), 10);
    EXPECT_FLOAT_EQ(SaveKeys::load(SaveKeys::TrainingBPM), 30);
}

TEST_F(TrainingTest, RestModeClickTogglesTheNearestVertex) {
    openTraining();
    GameController& g = gc();
    g.push_休符();
    EXPECT_TRUE(g.is休符中);
    EXPECT_TRUE(g.休符説明Ob->activeSelf());
    EXPECT_EQ(textOn(g.休符説明Text.get()), "現在、休符モードです\nクリックした頂点が休符になります");
    CreateShape* s = shapes()[0];
    // The shape's positions are in its own space. They go to world space here and to screen pixels
    // in click, because the game reads the pointer in pixels.
    const Vec3 top = s->transform()->transformPoint(s->positions[0]);
    auto click = [&](Vec3 world) {
        h->nextInput().mousePosition = Camera::main()->worldToScreen(world);
        h->pressKey(Key::Mouse0);
        h->frame();
    };
    // About 0.22 units off the vertex, so the click need not hit it exactly. The last click, 2
    // units off, has to change nothing.
    click(top + Vec3{0.2f, 0.1f, 0});
    EXPECT_TRUE(s->rest_flag[0]);
    EXPECT_EQ(*SaveKeys::load(SaveKeys::SetRest, 0), (std::vector<bool>{true, false}));
    EXPECT_TRUE(h->logged("add_stage(\"\", \"\", {2, {true, false}});"));
    h->frame();
    click(top);
    EXPECT_FALSE(s->rest_flag[0]);
    click(top + Vec3{2, 0, 0});  // too far from every vertex
    EXPECT_FALSE(s->rest_flag[0]);
    g.push_休符();
    EXPECT_FALSE(g.is休符中);
}

TEST_F(TrainingTest, PractiseNowCarriesTheStageIntoTheEditor) {
    SaveKeys::save(SaveKeys::isDrum, true);
    SaveKeys::save(SaveKeys::SavedStage, "FVWDBTN8NK", 11);  // 3:4
    openSong(1, false);
    h->frame();
    gc().GoNow練習();
    h->frames(3);
    EXPECT_EQ(SaveKeys::load(SaveKeys::SetBeat, 0), 3);
    EXPECT_EQ(SaveKeys::load(SaveKeys::SetBeat, 1), 4);
    // An empty slot is saved as -1, not as 0 or as a removed key.
    EXPECT_EQ(SaveKeys::load(SaveKeys::SetBeat, 2), -1);
    EXPECT_EQ(SaveKeys::load(SaveKeys::SetDrum, 0), 0);
    EXPECT_EQ(SaveKeys::load(SaveKeys::SetDrum, 1), 1);
    EXPECT_EQ(SaveKeys::load(SaveKeys::BPM_value), 6) << "the first 80 of the tempo list";
    EXPECT_TRUE(SaveKeys::load(SaveKeys::isNow練習直後));
    // The controller is fetched only after the frames, so that the reference is to the one running
    // the editor and not to the one that ran the song.
    GameController& g = gc();
    EXPECT_TRUE(g.isTraining);
    EXPECT_EQ(counts(), (std::vector<int>{3, 4}));
    EXPECT_EQ(g.set[0]->value(), 2);
    EXPECT_EQ(g.set[1]->value(), 3);
}

TEST_F(TrainingTest, SoundOffsetSliderRestartsTheMeasure) {
    SaveKeys::save(SaveKeys::isOffset, true);
    openSong(1);
    h->frames(30);
    GameController& g = gc();
    // One step of the slider is 10 ms: 3 gives +30 ms, which the clock offset holds in seconds as
    // 0.03, and -4 gives -40 ms.
    g.Offset_music_slider->setValue(3);
    EXPECT_FLOAT_EQ(g.Offset_music, 30);
    EXPECT_FLOAT_EQ(SaveKeys::load(SaveKeys::Offset_music), 30);
    EXPECT_EQ(textOf(g.Offset_music_TMP), "+30ms");
    EXPECT_FLOAT_EQ(g.game_time, 0);
    EXPECT_FLOAT_EQ(g.game_time_offset_音, 0.03f);
    const float before = g.game_time;
    g.Offset_判定_slider->setValue(-4);
    EXPECT_EQ(textOf(g.Offset_判定_TMP), "-40ms");
    EXPECT_FLOAT_EQ(g.game_time, before) << "the judgement offset leaves the measure alone";
}

TEST_F(TrainingTest, OpenedTempoListColoursTheDefaultTempo) {
    openTraining();
    GameController& g = gc();
    g.TrainingSettingCanvas->SetActive(true);
    h->frame();
    g.BPM_dropdown->show();
    h->frame();
    ASSERT_TRUE(g.BPM_dropdown->isExpanded());
    auto labelColour = [&](int k) {
        // The opened list hangs under the dropdown as its fourth child. Child 0 of the list's
        // content is not an entry, so entry k is found at k + 1, and the entry's label is its
        // third child.
        GameObject* list = g.BPM_dropdown->gameObject()->transform().child(3)->gameObject();
        GameObject* entry = list->transform().child(0)->child(0)->child(k + 1)->gameObject();
        return entry->transform().child(2)->gameObject()->GetComponent<ui::Text>()->color;
    };
    EXPECT_EQ(labelColour(6), (Color{1, 28 / 255.0f, 0, 1})) << "tempo 80 stands out";
    EXPECT_EQ(labelColour(0), (Color{1, 1, 136 / 255.0f, 1}));
    EXPECT_EQ(labelColour(20), Color::white());
    g.BPM_dropdown->hide();

    g.metronome_beat_dropdown->show();
    h->frame();
    GameObject* list = g.metronome_beat_dropdown->gameObject()->transform().child(3)->gameObject();
    auto metColour = [&](int k) {
        GameObject* entry = list->transform().child(0)->child(0)->child(k + 1)->gameObject();
        return entry->transform().child(2)->gameObject()->GetComponent<ui::Text>()->color;
    };
    EXPECT_EQ(metColour(0), (Color{1, 165 / 255.0f, 173 / 255.0f, 1}));
    EXPECT_EQ(metColour(1), (Color{168 / 255.0f, 1, 165 / 255.0f, 1}));
    EXPECT_EQ(metColour(4), (Color{168 / 255.0f, 1, 165 / 255.0f, 1}));
}

TEST_F(TrainingTest, EachRestModePressStopsTheFadesOfTheOneBefore) {
    // Every click takes two frames: all presses of a case fall within 0.1 s, inside the fades.
    struct Case {
        int presses;
        bool on;
    };
    // Odd counts end with the mode on and even ones with it off. Each case restarts the game, so
    // the count begins from off and no fade carries over from the case before.
    for (Case c : {Case{3, true}, Case{2, false}, Case{4, false}, Case{1, true}}) {
        SCOPED_TRACE(c.presses);
        restart();
        openTraining();
        openPanel();
        for (int i = 0; i < c.presses; ++i) ASSERT_TRUE(h->click("休符Button"));
        // Half a second outlasts the fades, so what is read next is their final state. A fade left
        // over from an earlier press would show here as a wrong alpha or a wrongly hidden object.
        h->advance(0.5);
        GameController& g = gc();
        EXPECT_EQ(g.is休符中, c.on);
        EXPECT_EQ(g.休符説明Ob->activeSelf(), c.on) << "the explanation shows exactly while the mode is on";
        for (GameObject* o : {g.休符説明Ob.get(), g.休符説明Back.get(), g.休符説明Text.get()})
            EXPECT_FLOAT_EQ(o->GetComponent<ui::Graphic>()->color.a, c.on ? 1.0f : 0.0f) << o->name;
    }
}

TEST_F(TrainingTest, WithRestModeOnSlotOneAndTheTempoStillTakeTheirClicks) {
    openTraining();
    openPanel();
    ASSERT_TRUE(h->click("休符Button"));
    h->advance(0.3);
    // The explanation has to be on the screen first, otherwise the choices below would not show
    // that it lets clicks through.
    ASSERT_TRUE(gc().休符説明Ob->activeSelf());
    ASSERT_TRUE(h->choose("Slot1/Beat", 4));
    EXPECT_EQ(counts(), (std::vector<int>{5}));
    ASSERT_TRUE(h->choose("BPM_dropdown", 10));
    EXPECT_FLOAT_EQ(gc().BPM, 30) << "tempo 120";
    EXPECT_TRUE(gc().is休符中);
}

TEST_F(TrainingTest, EditorControlsLieApartInBothLanguagesAndWindowShapes) {
    // What lies on the set-up panel, and what lies around it on the screen.
    std::vector<std::string> onPanel{"TrainingTitle",       "TempoLabel",
                                     "BPM_dropdown",        "ドラムToggle",
                                     "MetronomeLabel",      "metronome_beat_dropdown",
                                     "MetronomeSoundLabel", "metronome_sound_dropdown",
                                     "休符Button",          "TrainingClose"};
    // Four names for each of five rows bring the list to 10 + 20 = 30.
    for (int s = 1; s <= 5; ++s)
        for (const char* child : {"Label", "Beat", "Offbeat", "Drum"})
            onPanel.push_back("Slot" + std::to_string(s) + "/" + child);
    const std::vector<std::string> around{
        "TrainingSettingCanvas", "休符説明Ob", "TrainingSettingButton", "Back", "MissTMP", "GoodTMP"};
    struct Rect {
        std::string name;
        Vec2 lo, hi;
    };
    // Two rectangles are apart when one ends before the other begins on either axis. Touching
    // edges count as apart: one ending at x = 100 beside one starting at 100 passes.
    auto apart = [](const Rect& a, const Rect& b) {
        return a.hi.x <= b.lo.x || b.hi.x <= a.lo.x || a.hi.y <= b.lo.y || b.hi.y <= a.lo.y;
    };
    auto rects = [&](const std::vector<std::string>& names) {
        std::vector<Rect> out;
        for (const std::string& n : names) {
            Rect r{n, {}, {}};
            // A name that is not found or has no rectangle is left out silently, so the callers
            // compare the size of the result with what they expect. Otherwise a renamed control
            // would drop out of the test unnoticed.
            if (h->findPath(n) && h->rectOf(n, r.lo, r.hi)) out.push_back(r);
        }
        return out;
    };
    auto expectApart = [&](const std::vector<Rect>& rs) {
        for (size_t i = 0; i < rs.size(); ++i)
            for (size_t j = i + 1; j < rs.size(); ++j)
                EXPECT_TRUE(apart(rs[i], rs[j])) << rs[i].name << " meets " << rs[j].name;
    };
    // Two sizes of 16:9, then 4:3, 21:9 and an upright window, each with both languages and with
    // drums off and on: 20 layouts, each from a fresh game.
    for (Vec2 screen :
         {Vec2{1920, 1080}, Vec2{1280, 720}, Vec2{1440, 1080}, Vec2{2520, 1080}, Vec2{600, 1000}}) {
        for (int lang : {0, 1}) {
            for (bool drums : {false, true}) {
                SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + " lang " +
                             std::to_string(lang) + (drums ? " drums" : ""));
                restart();
                h->setScreenSize(screen);
                SaveKeys::save(SaveKeys::LangNum, lang);
                openTraining();
                openPanel();
                ASSERT_TRUE(h->setToggle("ドラムToggle", drums));
                ASSERT_TRUE(h->click("休符Button"));
                h->advance(0.3);
                const std::vector<Rect> panel = rects(onPanel);
                // Of the 30 names 25 remain, since each of the five rows hides either its label or
                // its drum dropdown.
                EXPECT_EQ(panel.size(), onPanel.size() - 5) << "each row shows its label or its drum";
                expectApart(panel);
                const std::vector<Rect> screenRects = rects(around);
                ASSERT_EQ(screenRects.size(), around.size());
                expectApart(screenRects);
            }
        }
    }
}

TEST_F(TrainingTest, PractiseNowWithEmptySlotsStoresDrumsTheEditorReadsBack) {
    SaveKeys::save(SaveKeys::isDrum, true);
    SaveKeys::save(SaveKeys::SavedStage, "FVWDBTN8NK", 11);  // 3:4, slots 3 to 5 empty
    openSong(1, false);
    h->frame();
    gc().GoNow練習();
    h->frames(3);
    auto drums = [&] {
        std::vector<int> d;
        for (int s = 0; s < 5; ++s) d.push_back(SaveKeys::load(SaveKeys::SetDrum, s));
        return d;
    };
    // The song's snare and kick, then the next slot's drum for the empty ones, the last slot
    // keeping the last drum.
    EXPECT_EQ(drums(), (std::vector<int>{0, 1, 3, 4, 4}));
    // For the empty slots the dropdown differs from the saved number: slot 3 has 3 saved but shows
    // 2, and slot 4 has 4 saved but shows 3.
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(drumOf(gc().set[s])->value(), s) << "filled and free drums in slot order";

    // Slot 5 filled in the editor, then the scene again: its shape plays the drum its dropdown
    // shows, and no start finds a drum outside the dropdown's entries.
    openPanel();
    ASSERT_TRUE(h->choose("Slot5/Beat", 1));
    gc().retry();
    h->frames(3);
    // Slots 3 and 4 are still empty, so slot 5 becomes the third shape and is read as shapes()[2]
    // below, while its dropdown stays at index 4.
    EXPECT_EQ(counts(), (std::vector<int>{3, 4, 2}));
    EXPECT_EQ(drumOf(gc().set[4])->value(), 4);
    EXPECT_EQ(shapes()[2]->training_drum_num, 5) << "hi-hat";
    // Goes through the whole log, so a line quoting a SetDrum key from any of the scene starts in
    // this test fails it, not just one from the last start.
    for (const LogLine& line : h->log())
        EXPECT_EQ(line.text.find("\"SetDrum"), std::string::npos) << line.text;
}
