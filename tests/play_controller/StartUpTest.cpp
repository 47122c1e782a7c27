// Start-up of the game scene: the four modes, the resume point, the measure text, the settings
// read at start and the polyrhythm label.
#include "ControllerFixture.h"
#include "engine/Camera.h"
#include "engine/ui/Slider.h"

using namespace engine;

// Several mode flags can be saved at once, and start-up has to settle on one. Training is tried
// here against calibration with song 3 chosen, and even the choice of song gives way to it.
TEST_F(GameSceneTest, TrainingWinsOverCalibrationAndCalibrationOverChallenge) {
    SaveKeys::save(SaveKeys::isTraining, true);
    SaveKeys::save(SaveKeys::isOffset, true);
    openSong(3);
    EXPECT_TRUE(gc().isTraining);
    EXPECT_EQ(gc().ThisSongDate->ID, "CG3HMQAVHL") << "training plays the first song of the list";
    EXPECT_EQ(counts(), (std::vector<int>{2})) << "a fresh editor makes one 2-vertex shape";
    // Training has no practice measures: judgements count from the start.
    EXPECT_FALSE(gc().is_訓練中);
}

TEST_F(GameSceneTest, CalibrationWinsOverChallenge) {
    SaveKeys::save(SaveKeys::isOffset, true);
    SaveKeys::save(SaveKeys::isQorvan, true);
    openSong(1);
    EXPECT_TRUE(gc().isOffset);
    // BPM counts measures, not beats: 20 per minute makes a measure of 60 / 20 = 3 s.
    EXPECT_FLOAT_EQ(gc().BPM, 20);
    EXPECT_EQ(counts(), (std::vector<int>{2, 8}));
    // Set to 4 although two shapes are built, since it gives the number of columns. Each is 16 / 4
    // = 4 wide, which puts the first centre at -8 + 2 = -6.
    EXPECT_EQ(gc().stage_Size, 4);
    // Four columns of which the two shapes take the first two.
    std::vector<CreateShape*> s = shapes();
    EXPECT_FLOAT_EQ(s[0]->transform()->position().x, -6);
    EXPECT_FLOAT_EQ(s[1]->transform()->position().x, -2);
}

TEST_F(GameSceneTest, FromTheBeginningStartsAtStageZeroAndClearsTheFlag) {
    // A stored resume point that starting from the beginning has to ignore.
    SaveKeys::save(SaveKeys::SavedStage, "FVWDBTN8NK", 5);
    openSong(1, true);
    EXPECT_EQ(gc().StageCnt, 1) << "stage 0 was built";
    EXPECT_EQ(gc().Total_BeatCnt, 1);
    EXPECT_EQ(counts(), (std::vector<int>{2}));
    // The flag is used up by this start, so opening the scene again continues from the resume
    // point.
    EXPECT_FALSE(SaveKeys::load(SaveKeys::isはじめから));
}

TEST_F(GameSceneTest, ContinuingFromResumePointThreeShowsMeasureNineteen) {
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        restart();
        // The language is saved before the scene opens because the measure text is written during
        // start-up.
        SaveKeys::save(SaveKeys::LangNum, lang);
        SaveKeys::save(SaveKeys::SavedStage, "FVWDBTN8NK", 3);
        openSong(1, false);
        EXPECT_EQ(gc().StageCnt, 4) << "stage 3 was built";
        // Three stages of six measures have gone by, so the run continues in measure 3 * 6 + 1 =
        // 19.
        EXPECT_EQ(gc().Total_BeatCnt, 19);
        EXPECT_EQ(counts(), (std::vector<int>{5}));
        EXPECT_EQ(textOf(gc().小節text), lang == 0 ? "19小節" : "19 measures");
    }
}

TEST_F(GameSceneTest, AccuracyRankedSongShowsMeasureOneOfItsMeasures) {
    openSong(11);
    EXPECT_EQ(gc().ThisSongDate->小節数, 24);
    // A song of fixed length shows its total next to the current measure, where an endless one
    // shows the current measure alone.
    EXPECT_EQ(textOf(gc().小節text), "1小節／24小節");
}

TEST_F(GameSceneTest, EmptySaveFileGivesTheDefaults) {
    // Nothing is saved first, so the values below are what the reads fall back to.
    openScene();
    GameController& g = gc();
    EXPECT_EQ(g.KeyCodeList, (std::vector<KeyCode>{'z', 'x', 'c', 'v', 'b'}));
    EXPECT_FLOAT_EQ(g.Camera_size, 5);
    // Stops the test before the next line would go through a null camera.
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 5);
    EXPECT_FLOAT_EQ(g.Offset_music, 0);
    EXPECT_FLOAT_EQ(g.Offset_判定, 0);
    EXPECT_EQ(g.ThisSongDate->ID, "CG3HMQAVHL") << "song 0";
    // Colours are looked up by vertex count, so 33 entries cover the indices 0 to 32.
    EXPECT_EQ(g.ColorList.size(), 33u);
    EXPECT_FLOAT_EQ(g.BPM, 15) << "tempo 60 is 15 measures per minute";
    EXPECT_FALSE(g.is左から大きい順) << "the saved default (false) replaces the field's";
    // One frame has run: the sound clock started at 0 and moved with the measure clock.
    EXPECT_FLOAT_EQ(g.game_time_offset_音, g.game_time);
}

TEST_F(GameSceneTest, NegativeSoundOffsetInCalibrationStartsTheSoundClockEarly) {
    SaveKeys::save(SaveKeys::isOffset, true);
    // Offsets are saved in milliseconds, while the clocks run in seconds: -30 becomes -0.03.
    SaveKeys::save(SaveKeys::Offset_music, -30.0f);
    SaveKeys::save(SaveKeys::Offset_判定, 20.0f);
    openSong(1);
    GameController& g = gc();
    // Both clocks have moved since the start, so the distance between them is checked and not the
    // value of one.
    EXPECT_NEAR(g.game_time_offset_音 - g.game_time, -0.03f, 1e-5);
    EXPECT_EQ(textOf(g.Offset_music_TMP), "-30ms");
    ASSERT_TRUE(g.Offset_music_slider);
    // One step of the slider is 10 ms: -30 ms stands at -3, and the 20 ms of the judgement offset
    // at 2.
    EXPECT_FLOAT_EQ(g.Offset_music_slider->value(), -3);
    EXPECT_FLOAT_EQ(g.Offset_判定_slider->value(), 2);
    EXPECT_TRUE(g.Offset_music_Ob->activeSelf());
    // Calibration brings up its own controls and hides the menu button.
    EXPECT_FALSE(g.MenuButton->activeSelf());
    EXPECT_EQ(textOf(g.Offset_判定_TMP), "20ms");
}

TEST_F(GameSceneTest, PolyrhythmLabelJoinsNeighbouringFilledSlots) {
    openScene();
    GameController& g = gc();
    struct Case {
        std::array<std::string, 5> slots;
        std::string label;
    };
    // Both an empty string and "0" mean an unfilled slot and add nothing to the label. In 2, 3, 4,
    // 0, 0 the colon after 4 is left out because the slot to its right is unfilled.
    const Case cases[] = {
        {{"3", "4b", "", "", ""}, "3:4b"},
        {{"", "", "", "", ""}, ""},
        {{"2", "3", "4", "0", "0"}, "2:3:4"},
        {{"3", "", "5r", "", ""}, "35r"},  // a gap in the slots leaves no separator
    };
    for (const Case& c : cases) {
        // The label is built from the slots at the call, so writing them directly is enough and no
        // stage has to be built.
        g.s_現在のポリリズム = c.slots;
        EXPECT_EQ(g.現在のポリリズム(), c.label);
    }
}

TEST_F(GameSceneTest, FirstStageFillsTheSlotsAndTheLabelShowsAfterTheDelayedRefresh) {
    SaveKeys::save(SaveKeys::SavedStage, "FVWDBTN8NK", 11);  // stage 11 of song 1: 3:4
    openSong(1, false);
    GameController& g = gc();
    EXPECT_EQ(g.s_現在のポリリズム[0], "3");
    EXPECT_EQ(g.s_現在のポリリズム[1], "4");
    // An unused slot of a stage holds 0 here, not the -1 of the saved training slots.
    EXPECT_EQ(g.現在のポリリズムBeat[2], 0);
    EXPECT_EQ(textOf(g.現在のポリリズムTMP), "3:4");
    // The slot also keeps hold of the object built for it, so the text, the count and the shape
    // can be checked against each other.
    EXPECT_TRUE(g.現在のポリリズムOb[0]);
    EXPECT_EQ(g.現在のポリリズムOb[0]->GetComponent<CreateShape>()->Count, 3);
}

TEST_F(GameSceneTest, BackgroundOfTheSongIsShownWithItsColours) {
    openSong(2);
    GameController& g = gc();
    // The background whose index equals the song's type is on; the check covers the other indices
    // as well, so one left active from before would fail.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g.BackGrounds[i]->activeSelf(), i == g.ThisSongDate->Background_type) << i;
    EXPECT_FALSE(g.BackEffect->activeSelf());
    EXPECT_FALSE(g.練習BackEffect->activeSelf());
}

TEST_F(GameSceneTest, BackgroundTypeOutsideTheSixShowsNone) {
    openSong(0);
    GameController& g = gc();
    for (auto& bg : g.BackGrounds) bg->SetActive(false);
    // The song is copied before its type is changed, so that the change stays in this test and
    // does not reach the entry that the controller was given.
    g.ThisSongDate = std::make_shared<SongDate>(*g.ThisSongDate);
    // One past the last valid index: the six backgrounds are numbered 0 to 5.
    g.ThisSongDate->Background_type = 6;
    // Switched on beforehand, so that finding it off afterwards proves that SetBackground did it.
    g.BackEffect->SetActive(true);
    g.SetBackground();
    for (auto& bg : g.BackGrounds) EXPECT_FALSE(bg->activeSelf());
    EXPECT_FALSE(g.BackEffect->activeSelf());
}

TEST_F(GameSceneTest, SongNumberOutsideTheCatalogueFallsBackToSongZero) {
    // 12 is just past song 11, -1 lies below the first song and 1000 is far outside.
    for (int stale : {12, -1, 1000}) {
        SCOPED_TRACE(stale);
        restart();
        SaveKeys::save(SaveKeys::SongDateNum, stale);
        openScene();
        EXPECT_EQ(gc().ThisSongDate->ID, "CG3HMQAVHL");
        // The log line names the rejected number, so the wrong value in the save can be found from
        // it.
        EXPECT_TRUE(h->logged("SongDateNum " + std::to_string(stale) + " is not a song of the catalogue; playing song 0"));
        // The run is playable after the fallback: the first stage of song 0, a single 2-gon, is on
        // the field.
        EXPECT_EQ(counts(), (std::vector<int>{2}));
    }
}

TEST_F(GameSceneTest, OptionBadgesFollowTheSavedOptions) {
    // One option is saved and the other is not, so the two badges must differ; a start-up that
    // switched both together would fail.
    SaveKeys::save(SaveKeys::isランダム配置, true);
    openSong(1);
    EXPECT_TRUE(gc().randomOb->activeSelf());
    EXPECT_FALSE(gc().hardOb->activeSelf());
    EXPECT_TRUE(gc().MenuButton->activeSelf());
    EXPECT_FALSE(gc().Back->activeSelf());
}
