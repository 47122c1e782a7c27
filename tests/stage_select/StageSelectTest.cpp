// Stage select as a player drives it: into it from the title and out again, the carousel over
// every stage type in both directions, the difficulty list, the card texts, the remembered
// selection, the decide into the game scene from the resume point and from the beginning, every
// song and training reached this way, and a clear earned in the game shown on its card back on
// the title.
#include <algorithm>
#include <cmath>

#include "GameController.h"
#include "StageSelectFixture.h"
#include "engine/Camera.h"
#include "engine/SaveStore.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Autoplay.h"

using namespace engine;

namespace {

// The lookup runs afresh on each call, since a scene change replaces the controller and a kept
// pointer would go stale. It gives null while no object carries the tag, which is what the
// runUntil predicates below use to notice that the game scene has arrived.
GameController* game() {
    GameObject* o = FindWithTag(GameController::kTag);
    return o ? o->GetComponent<GameController>() : nullptr;
}

std::vector<float> labelYs(SongPrefab* c) {
    std::vector<float> ys;
    for (Transform* t : c->Difficulty->transform().parent()->children())
        if (t->gameObject()->activeSelf()) ys.push_back(t->localPosition().y);
    return ys;
}

}  // namespace

class CarouselTest : public StageSelectTest {
protected:
    // The three cards at rest: the top one shows the type at select_num, its neighbours the
    // types beside it, and only the top one shows its texts.
    void expectCardsAt(int selectNum) {
        // octagon_point is the vertex now on top, 0 to 7, while select_num runs on without
        // wrapping, so the two are stepped separately. With vertex 7 on top, get_octagon_point
        // turns top + 1 into 0, but the type beside it is still looked up as selectNum + 1.
        const int top = tc().octagon_point;
        ASSERT_EQ(cards().size(), 3u);
        EXPECT_EQ(titleOn(cardAt(top)), titleOfType(selectNum));
        EXPECT_EQ(titleOn(cardAt(tc().get_octagon_point(top + 1))), titleOfType(selectNum + 1));
        EXPECT_EQ(titleOn(cardAt(tc().get_octagon_point(top - 1))), titleOfType(selectNum - 1));
        EXPECT_TRUE(cardAt(top)->タイトル->activeSelf());
        EXPECT_FALSE(cardAt(tc().get_octagon_point(top + 1))->タイトル->activeSelf());
    }
    // Accepts positions outside the type list, as select_num does: with five types, 8 gives type 3
    // and -6 gives type 4. The song returned is the one currently selected within that type, so
    // the expected title follows the difficulty scroll.
    std::string titleOfType(int selectNum) {
        const SongDate& sd = *db().get_SongDate(selectNum);
        return sd.タイトル;
    }
};

TEST_F(CarouselTest, OpeningTurnsThePolygonsAndBringsTheCardsThenTheControls) {
    openTitle();
    ASSERT_TRUE(h->click("PlayButton"));
    EXPECT_TRUE(tc().is_dontpush);
    EXPECT_TRUE(h->find("left_button") && h->find("right_button") && h->find("play_button"));
    EXPECT_FALSE(h->find("はじめから")) << "the decide buttons wait for the end of the turn";
    h->advance(0.5);
    EXPECT_TRUE(cards().empty()) << "the cards come at two thirds of the turn";
    h->advance(0.25);
    EXPECT_EQ(cards().size(), 3u);
    h->advance(0.35);
    EXPECT_FALSE(tc().is_dontpush);
    EXPECT_TRUE(h->find("はじめから") && h->find("とちゅうから") && h->find("ステージセレクト練習ボタン"));
    EXPECT_FALSE(h->find("PlayButton")) << "the title buttons are hidden";
    EXPECT_FALSE(tc().Shape_ob[0]->activeSelf()) << "the 12-gon fades out";
    Camera* cam = Camera::main();
    EXPECT_NEAR(cam->transform()->position().x, -8, 1e-3);
    EXPECT_NEAR(cam->transform()->position().y, 6.6f, 1e-3);
    EXPECT_NEAR(cam->orthographicSize, 3.2f, 1e-3);
    auto* octagon = tc().Shape_ob[1]->GetComponent<LineRenderer>();
    EXPECT_FLOAT_EQ(octagon->startWidth, 0.08f);
    EXPECT_FLOAT_EQ(octagon->startColor().b, 1.0f);
    expectCardsAt(0);
    // The card at the top stands 6.9 above the octagon's centre, upright.
    EXPECT_NEAR(topCard()->transform()->position().y, 6.9f, 1e-3);
    EXPECT_NEAR(topCard()->transform()->position().x, -8, 1e-3);
}

TEST_F(CarouselTest, WrapsBothWaysOverEveryStageType) {
    openStageSelect();
    const int types = static_cast<int>(db().SongTypeList.size());
    ASSERT_EQ(types, 5);
    // Right with the mouse, eight steps: vertex 0 is at the top again, the type has moved on.
    for (int i = 1; i <= 8; ++i) {
        // Each step starts with four cards, the three on show plus the incoming one, and
        // expectCardsAt wants three again after 0.62 s, so the card that left must be gone by
        // then.
        ASSERT_TRUE(h->click("right_button"));
        EXPECT_EQ(cards().size(), 4u) << "the new neighbour comes at the start of the step";
        h->advance(0.62);
        EXPECT_EQ(tc().select_num, i);
        // The position is saved as it stands, not reduced to a type index: the eighth step stores
        // 8, not 3.
        EXPECT_EQ(SaveKeys::load(SaveKeys::select_num_saved), i);
        expectCardsAt(i);
    }
    EXPECT_EQ(tc().octagon_point, 0);
    EXPECT_EQ(titleOn(topCard()), titleOfType(3)) << "8 mod 5";
    // Left with the keys, past zero into the negative positions.
    for (int i = 7; i >= -6; --i) {
        h->pressKey(Key::LeftArrow);
        h->frame();
        h->advance(0.62);
        ASSERT_EQ(tc().select_num, i);
        expectCardsAt(i);
    }
    // Eight steps right brought vertex 0 back on top. Of the fourteen steps left, eight return to
    // it at select_num 0 and six more go through 7, 6, 5, 4, 3 and 2.
    EXPECT_EQ(tc().octagon_point, 2) << "0 stepped left wraps to 7";
    EXPECT_EQ(titleOn(topCard()), titleOfType(4)) << "-6 shows the last type";
}

TEST_F(CarouselTest, AStepIsRefusedWhileTheLastOneRuns) {
    openStageSelect();
    ASSERT_TRUE(h->click("right_button"));
    h->advance(0.3);
    EXPECT_FALSE(h->find("とちゅうから")) << "the decide buttons hide during a step";
    // Called on the controller directly, so the refusal is its own and not that of a hidden
    // button. The waits total 0.65 s, enough for the first step; an accepted push_right would have
    // left select_num at 2, an accepted push_left at 0.
    tc().push_right();
    tc().push_left();
    tc().stage_up();
    h->advance(0.35);
    EXPECT_EQ(tc().select_num, 1);
    EXPECT_TRUE(h->find("とちゅうから"));
}

TEST_F(CarouselTest, DifficultyScrollSlidesTheLabelsAndIsRememberedAfterARestart) {
    openStageSelect();
    SongPrefab* card = topCard();
    // Heights go by distance from the selected entry: one above sits at 25, the selected one at 0,
    // then -25, -45 and -60 for one, two and three below. NORMAL has index 1, so the list starts
    // at 25 and its last entry is three below.
    ASSERT_EQ(labelYs(card), (std::vector<float>{25, 0, -25, -45, -60})) << "NORMAL, second of five";
    ASSERT_TRUE(h->click("stage_up"));
    EXPECT_TRUE(tc().is_dontpush);
    h->frame();
    card = topCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(titleOn(card), db().SongList[0]->タイトル) << "EASY is selected";
    h->advance(0.32);
    EXPECT_FALSE(tc().is_dontpush);
    EXPECT_EQ(labelYs(card), (std::vector<float>{0, -25, -45, -60, 0}))
        << "the fifth, four below, is invisible";
    // With nothing above the first entry no slide starts, so is_dontpush stays false and the key
    // press that follows is accepted at once.
    tc().stage_up();  // already the first entry
    EXPECT_FALSE(tc().is_dontpush);
    h->pressKey(Key::DownArrow);
    h->frame();
    h->advance(0.32);
    h->pressKey(Key::DownArrow);
    h->frame();
    h->advance(0.32);
    EXPECT_EQ(titleOn(topCard()), db().SongList[2]->タイトル);
    h->pressKey(Key::RightArrow);
    h->frame();
    h->advance(0.62);

    // A fresh start of the game: the carousel position and the selection per type come back.
    SaveStore::resetForTests();
    h->open("newTitle");
    h->frame();
    ASSERT_TRUE(h->click("PlayButton"));
    h->advance(1.1);
    EXPECT_EQ(tc().select_num, 1);
    tc().push_left();
    h->advance(0.62);
    EXPECT_EQ(titleOn(topCard()), db().SongList[2]->タイトル) << "HARD stays selected";
}

TEST_F(CarouselTest, ASingleEntryTypeIgnoresBothScrolls) {
    // -1 wraps to the last of the five types, whose list holds a single song, index 11 of
    // SongList.
    SaveKeys::save(SaveKeys::select_num_saved, -1);
    openStageSelect();
    EXPECT_EQ(titleOn(topCard()), db().SongList[11]->タイトル);
    tc().stage_up();
    EXPECT_FALSE(tc().is_dontpush);
    tc().stage_lower();
    EXPECT_FALSE(tc().is_dontpush);
}

TEST_F(CarouselTest, LeavingTurnsBackToTheTitleSide) {
    openStageSelect();
    // Three steps put vertex 3 on top, so the turn back has a real angle to undo; from vertex 0
    // the check for a z angle of 0 would prove little.
    for (int i = 0; i < 3; ++i) {
        tc().push_right();
        h->advance(0.62);
    }
    ASSERT_TRUE(h->click("ステージセレクトback"));
    EXPECT_TRUE(tc().is_dontpush);
    EXPECT_FALSE(h->find("right_button"));
    h->advance(0.3);
    EXPECT_FALSE(h->find("PlayButton")) << "the title buttons come after a third of a second";
    h->advance(0.1);
    EXPECT_TRUE(h->find("PlayButton"));
    h->advance(0.7);
    EXPECT_FALSE(tc().is_dontpush);
    EXPECT_TRUE(cards().empty());
    EXPECT_TRUE(tc().Shape_ob[0]->activeSelf());
    EXPECT_NEAR(tc().Shape_ob[1]->transform().eulerAngles().z, 0, 1e-2);
    EXPECT_NEAR(Camera::main()->orthographicSize, 4.5f, 1e-3);
    EXPECT_FLOAT_EQ(tc().Shape_ob[1]->GetComponent<LineRenderer>()->startWidth, 0.25f);
}

// Opening stage select fades the backdrop out, leaving it fades it back in to white: the title
// starts at that white, so a visit changes nothing of its look.
TEST_F(CarouselTest, TheBackdropComesBackAsTheTitleFirstShowedIt) {
    openTitle();
    auto backdrop = [&] { return tc().背景->GetComponent<ui::Image>()->color; };
    const Color first = backdrop();
    ASSERT_TRUE(h->click("PlayButton"));
    h->advance(1.1);
    EXPECT_FLOAT_EQ(backdrop().a, 0);
    ASSERT_TRUE(h->click("ステージセレクトback"));
    h->advance(1.1);
    const Color back = backdrop();
    EXPECT_FLOAT_EQ(back.r, first.r);
    EXPECT_FLOAT_EQ(back.g, first.g);
    EXPECT_FLOAT_EQ(back.b, first.b);
    EXPECT_FLOAT_EQ(back.a, first.a);
}

TEST_F(CarouselTest, SkippingTheAnimationOpensAtOnce) {
    openTitle();
    tc().GameStart(true);
    h->frames(2);
    EXPECT_FALSE(tc().is_dontpush);
    EXPECT_EQ(cards().size(), 3u);
    EXPECT_TRUE(h->find("とちゅうから") && h->find("right_button"));
    EXPECT_FLOAT_EQ(tc().Shape_ob[4]->GetComponent<LineRenderer>()->startColor().g, 1.0f)
        << "the triangle's colour";
    EXPECT_NEAR(Camera::main()->orthographicSize, 3.2f, 1e-3);
}

TEST_F(CarouselTest, LeavingInMobileModeKeepsTheKeyConfigButtonHidden) {
    SaveKeys::save(SaveKeys::Device_num, 0);
    openStageSelect();
    tc().SelectEnd();
    h->advance(0.4);
    // PlayButton is checked first to show that the title buttons are already back; before that
    // point an inactive key config button would say nothing about mobile mode.
    EXPECT_TRUE(h->find("PlayButton"));
    EXPECT_FALSE(tc().NewTitleButtons[newTitleController::kKeyConfigSlot]->activeSelf());
}

// ---- card texts --------------------------------------------------------------------------------

TEST_F(StageSelectTest, DetailsAndProgressTextsInBothLanguages) {
    openTitle();
    const auto& songs = db().SongList;
    const SongDate& normal = *songs[1];
    const SongDate& accuracy = *songs[11];
    // The text functions are called on the controller directly and read LangNum at each call, so
    // switching the language between two assertions needs no frame and no reopened screen.
    EXPECT_EQ(tc().make詳細(normal), "BPM: 80\nセーブ: 4ステージ前\n練習: 2小節\n本番: 4小節\n");
    EXPECT_EQ(tc().make詳細(*songs[0]),
              "BPM: 60\nセーブ: 2ステージ前\n練習: 2小節\n本番: "
              "4小節\nステージクリアあり\n失敗時のダメージ少なめ\n");
    SaveKeys::save(SaveKeys::LangNum, 1);
    EXPECT_EQ(tc().make詳細(normal),
              "BPM: 80\nSave: the 4 stage before last\nPractice: 2measures\nPerformance : 4measures\n");
    EXPECT_EQ(tc().make詳細(accuracy),
              "BPM: 80\nPractice: 2measures\nPerformance : 22measures\nRanked by accuracy\n")
        << "no save line and no clear line";

    // This loose Text takes the place of a card's label and starts white, so a red component of
    // 78/255 after the clear shows that make進行度 recoloured it.
    ui::Text t;
    t.color = {1, 1, 1, 1};
    EXPECT_EQ(tc().make進行度(normal, &t), "") << "nothing saved yet";
    // Saved values pile up without being removed, so each new text shows which one takes
    // precedence: the clear replaces the 37 measures, and for the accuracy-ranked song the
    // accuracy outranks the clear.
    SaveKeys::save(SaveKeys::High_Total_BeatCnt, normal.ID, 37);
    EXPECT_EQ(tc().make進行度(normal, &t), "37measures");
    SaveKeys::save(SaveKeys::isクリア, normal.ID, true);
    EXPECT_EQ(tc().make進行度(normal, &t), "CLEAR") << "a clear wins over the high score";
    EXPECT_FLOAT_EQ(t.color.r, 78 / 255.0f);
    SaveKeys::save(SaveKeys::LangNum, 0);
    EXPECT_EQ(tc().make進行度(normal, &t), "クリア済");
    // Accuracy is stored as a whole number of hundredths of a percent: 9876 reads 98.76%.
    SaveKeys::save(SaveKeys::Accuracy, accuracy.ID, 9876);
    SaveKeys::save(SaveKeys::isクリア, accuracy.ID, true);
    EXPECT_EQ(tc().make進行度(accuracy, &t), "98.76%") << "the accuracy even when cleared";
}

// ---- the decide and the road into every song ----------------------------------------------------

class DecideTest : public StageSelectTest {
protected:
    // Turns the carousel and scrolls the list with the keys until the top card shows `song`.
    void select(int song) {
        const SongDate& target = *db().SongList[static_cast<size_t>(song)];
        // Compares StageType rather than positions, because select_num is not wrapped and many
        // positions show the same type. Twelve steps pass each of the five types at least twice,
        // and the guard turns a type that does not come up into a failed assertion below instead
        // of an endless loop.
        for (int guard = 0; guard < 12 && db().get_SongDate(tc().select_num)->StageType != target.StageType;
             ++guard) {
            h->pressKey(Key::RightArrow);
            h->frame();
            h->advance(0.62);
        }
        for (int guard = 0; guard < 6 && db().get_SongDate_int(tc().select_num) != song; ++guard) {
            // Entries lie in SongList order, so a selected index below the wanted one means
            // scrolling down: from 1 to 3 takes two DownArrow presses.
            h->pressKey(db().get_SongDate_int(tc().select_num) < song ? Key::DownArrow : Key::UpArrow);
            h->frame();
            h->advance(0.32);
        }
        ASSERT_EQ(db().get_SongDate_int(tc().select_num), song);
        ASSERT_EQ(titleOn(topCard()), titleOf(song));
    }
    // Decides with a click and waits for the game scene.
    void decide(const std::string& button) {
        ASSERT_TRUE(h->click(button));
        ASSERT_TRUE(h->runUntil([] { return game() != nullptr; }, 2.0));
        h->frame();
    }
};

// ---- thumbnails -----------------------------------------------------------------------------------

namespace {

// Relative luminance and contrast ratio of two opaque colours, as WCAG defines them.
double luminance(Color c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(Color a, Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Color over(Color top, Color under) {
    return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
            top.b * top.a + under.b * (1 - top.a), 1};
}

}  // namespace

// Every line of every song's thumbnail, in the colour the card draws it, against what lies behind
// it there: the card's plate where it shows one, else the dark of stage select. WCAG asks 3:1 of
// graphics; the easy song's brown segment (125, 75, 0) reaches 2.75 on this dark and could not
// reach 3 on any dark, so 2.5 is the floor, and the stealth songs' greys must clear it too.
TEST_F(DecideTest, EveryThumbnailLineStandsOutFromWhatLiesBehindIt) {
    constexpr double kFloor = 2.5;
    openStageSelect();
    const Color stage = Camera::main()->backgroundColor.withAlpha(1);
    for (int song = 0; song < static_cast<int>(db().SongList.size()); ++song) {
        select(song);
        SCOPED_TRACE(db().SongList[static_cast<size_t>(song)]->ID);
        SongPrefab* card = topCard();
        Color behind = stage;
        if (GameObject* plate = card->ThumbnailBack.get(); plate && plate->activeInHierarchy())
            behind = over(plate->GetComponent<SpriteRenderer>()->color, stage);
        int lines = 0;
        for (LineRenderer* line : card->ShapeRoot->GetComponentsInChildren<LineRenderer>()) {
            const double c = contrast(over(line->startColor(), behind), behind);
            EXPECT_GE(c, kFloor) << "line " << lines << " of song " << song;
            ++lines;
        }
        EXPECT_EQ(lines, static_cast<int>(db().SongList[static_cast<size_t>(song)]->song_shape.size()));
    }
}

TEST_F(DecideTest, ContinueArrivesAtTheResumePoint) {
    SaveKeys::save(SaveKeys::SavedStage, "FVWDBTN8NK", 11);  // the 3:4 stage of NORMAL
    SaveKeys::save(SaveKeys::isOffset, true);                // last visit was the calibration
    openStageSelect();
    select(1);
    ASSERT_TRUE(h->click("とちゅうから"));
    h->advance(0.6);
    // The effect: bloom and depth of field, the black cover, the camera closing in.
    auto* volume = tc().PPV_decide->GetComponent<PostProcessVolume>();
    EXPECT_TRUE(tc().PPV_decide->activeSelf());
    EXPECT_FALSE(tc().PPV_StageSelect->activeSelf());
    EXPECT_GT(volume->bloom.intensity, 16);
    EXPECT_LT(volume->depthOfField.aperture, 32);
    EXPECT_TRUE(tc().DecideBlack->activeSelf());
    EXPECT_NEAR(Camera::main()->orthographicSize, 1.5f, 1e-3);
    EXPECT_NEAR(Camera::main()->transform()->position().x, -8, 1e-3) << "continue keeps the camera's place";
    // If this press counted, the run would begin at the first stage and the later checks for
    // StageCnt 12 and measure 67 would fail.
    tc().push_play_from_beggining();  // a second press during the effect does nothing
    ASSERT_TRUE(h->runUntil([] { return game() != nullptr; }, 1.2));
    h->frame();
    GameController& g = *game();
    EXPECT_EQ(SaveKeys::load(SaveKeys::SongDateNum), 1);
    EXPECT_FALSE(g.isOffset) << "the decide writes the mode flags";
    EXPECT_EQ(g.ThisSongDate->ID, "FVWDBTN8NK");
    EXPECT_EQ(g.StageCnt, 12) << "stage 11 was built";
    // NORMAL has 2 practice and 4 performance measures a stage, so six for each of the 11 stages
    // before this one, 66 in total, and the count stands at 67 in the first measure of the resumed
    // stage.
    EXPECT_EQ(g.Total_BeatCnt, 11 * 6 + 1);
    EXPECT_EQ(g.現在のポリリズムBeat[0], 3);
    EXPECT_EQ(g.現在のポリリズムBeat[1], 4);
}

TEST_F(DecideTest, FromTheBeginningStartsAtTheFirstStage) {
    SaveKeys::save(SaveKeys::SavedStage, "FVWDBTN8NK", 11);
    openStageSelect();
    select(1);
    const Vec3 button = h->find("はじめから")->transform().position();
    ASSERT_TRUE(h->click("はじめから"));
    h->advance(0.55);
    EXPECT_NEAR(Camera::main()->transform()->position().x, button.x, 1e-3)
        << "the camera closes in on the button";
    EXPECT_NEAR(Camera::main()->transform()->position().y, button.y, 1e-3);
    ASSERT_TRUE(h->runUntil([] { return game() != nullptr; }, 1.2));
    h->frame();
    GameController& g = *game();
    EXPECT_TRUE(g.isはじめから);
    EXPECT_FALSE(SaveKeys::load(SaveKeys::isはじめから)) << "the game scene resets the flag";
    EXPECT_EQ(g.StageCnt, 1);
    EXPECT_EQ(g.Total_BeatCnt, 1);
}

TEST_F(DecideTest, EverySongAndTrainingAreReachable) {
    for (int song = 0; song < 12; ++song) {
        SCOPED_TRACE("song " + std::to_string(song));
        openStageSelect();
        select(song);
        decide(song % 2 ? "とちゅうから" : "はじめから");
        // A fatal failure inside select or decide returns from that helper alone, so this check
        // keeps the lines below from dereferencing a missing controller.
        ASSERT_NE(game(), nullptr);
        EXPECT_EQ(game()->ThisSongDate->ID, db().SongList[static_cast<size_t>(song)]->ID);
        EXPECT_FALSE(game()->isTraining);
        const SongDate& sd = *game()->ThisSongDate;
        EXPECT_EQ(sd.is精度ランキング, song == 11);
        EXPECT_EQ(sd.isステルス, song == 9 || song == 10);
    }
    openStageSelect();
    decide("ステージセレクト練習ボタン");
    EXPECT_TRUE(game()->isTraining);
}

TEST_F(DecideTest, AClearEarnedInTheGameShowsOnItsCardBackOnTheTitle) {
    SaveKeys::save(SaveKeys::SavedStage, "CG3HMQAVHL", 25);  // two stages before EASY's clear
    openStageSelect();
    select(0);
    // Empty before the run, so the text at the end must come from the clear earned in between.
    EXPECT_EQ(textOf(topCard()->進行度_text), "");
    decide("とちゅうから");
    // From here to the clear, frames have to go through play, which presses each due vertex before
    // it steps the harness; plain harness frames would leave the shapes unpressed.
    harness::Autoplay play(*h);
    ASSERT_TRUE(play.runUntil([] { return game()->GameClearOb->activeSelf(); }, 60));
    h->frames(5);
    ASSERT_TRUE(h->click("ClearHome"));
    h->frame();
    ASSERT_EQ(World::get().activeScene(), "newTitle") << "Title goes back to the title";
    h->frame();
    EXPECT_FALSE(tc().is_dontpush) << "back from a game the title takes input at once";
    ASSERT_TRUE(h->click("PlayButton"));
    h->advance(1.1);
    EXPECT_EQ(titleOn(topCard()), titleOf(0)) << "the carousel and the selection are as they were";
    EXPECT_EQ(textOf(topCard()->進行度_text), "クリア済");
}

TEST_F(DecideTest, TheMenuTakesTheRunBackToTheTitle) {
    openStageSelect();
    decide("とちゅうから");
    ASSERT_TRUE(h->click("MenuButtonBody"));
    // Gives the menu time to open before its home button is looked up, as a click fails when no
    // active object has that name.
    h->advance(0.3);
    ASSERT_TRUE(h->click("MenuHome"));
    h->frame();
    EXPECT_EQ(World::get().activeScene(), "newTitle");
}
