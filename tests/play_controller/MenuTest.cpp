// The in-game menu: the button's morph into the panel and back, its timing when a close or the
// game-over screen comes during the opening, its place beside the gauge and the caption, and its
// controls; and presses that land on controls (the menu, the training panel), which the shapes
// behind them must not take.
#include "ControllerFixture.h"
#include "Menu.h"
#include "whitemoder.h"
#include "engine/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

bool near(Vec3 a, Vec3 b, float eps = 0.5f) {
    return (a - b).length() < eps;
}

// The rectangle a UI object covers on screen, as the event system sees it.
Rect screenRect(GameObject* o) {
    Vec2 q[4];
    EXPECT_TRUE(o && ui::EventSystem::get().screenQuadOf(*o, q));
    const float x0 = std::min({q[0].x, q[1].x, q[2].x, q[3].x}),
                x1 = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
    const float y0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y}),
                y1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}
bool overlap(Rect a, Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

class MenuTest : public GameSceneTest {
protected:
    Menu& menu() { return *World::get().findObjectOfType<Menu>(); }
    bool opened() { return menu().GraphRootOb->activeSelf() && !menu().ButtonRootOb->activeSelf(); }
    bool collapsed() { return menu().ButtonRootOb->activeSelf() && !menu().GraphRootOb->activeSelf(); }
    Vec3 body() { return menu().ButtonOb->transform().position(); }
    Vec2 bodySize() { return menu().ButtonOb->GetComponent<ui::RectTransform>()->sizeDelta; }
    Vec3 panelPlace() { return menu().GraphOb->transform().position(); }
};

TEST_F(MenuTest, OpensAfterTheMorphWhilePlayGoesOnAndClosesAtOnce) {
    openSong(1);
    h->frame();
    GameController& g = gc();
    const Vec3 home = body();
    const Vec2 homeSize = bodySize();
    const float clock = g.game_time;

    ASSERT_TRUE(h->click("MenuButtonBody"));
    EXPECT_TRUE(collapsed()) << "the button slides first";
    h->advance(0.1);
    EXPECT_TRUE(collapsed());
    EXPECT_LT((body() - panelPlace()).length(), (home - panelPlace()).length());
    EXPECT_GT(bodySize().x, homeSize.x);
    h->advance(0.12);
    EXPECT_TRUE(opened()) << "the panel takes the button's place when the body arrives";
    EXPECT_TRUE(near(body(), panelPlace()));
    EXPECT_EQ(h->text("PlayingTitle"), g.PlayingTitle());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the menu does not pause the run";
    EXPECT_GT(g.game_time, clock);
    // The open panel leaves the HP gauge and the stage caption in view.
    EXPECT_FALSE(overlap(screenRect(h->find("MenuPanel")), screenRect(h->find("HPGauge"))));
    EXPECT_FALSE(overlap(screenRect(h->find("MenuPanel")), screenRect(g.説明text->gameObject())));

    ASSERT_TRUE(h->click("MenuBack"));
    EXPECT_TRUE(collapsed()) << "closing shows the button at once";
    EXPECT_FALSE(near(body(), home)) << "and it shrinks back from the panel's place";
    h->advance(0.25);
    EXPECT_TRUE(near(body(), home));
    EXPECT_NEAR(bodySize().x, homeSize.x, 0.5f);
    EXPECT_TRUE(collapsed());
}

TEST_F(MenuTest, CloseDuringTheOpeningStaysClosedAndReopeningDuringTheCloseOpens) {
    openSong(1);
    h->frame();
    const Vec3 home = body();
    ASSERT_TRUE(h->click("MenuButtonBody"));
    h->advance(0.05);
    menu().back_menu();  // before the opening's 0.2 s are over
    h->advance(0.4);
    EXPECT_TRUE(collapsed()) << "the opening's end does not swap the panel in after a close";
    EXPECT_TRUE(near(body(), home)) << "the opening's move no longer pulls the button";

    ASSERT_TRUE(h->click("MenuButtonBody"));
    h->advance(0.3);
    ASSERT_TRUE(opened());
    ASSERT_TRUE(h->click("MenuBack"));
    ASSERT_TRUE(h->click("MenuButtonBody"));  // caught while it shrinks back
    h->advance(0.3);
    EXPECT_TRUE(opened());
    EXPECT_TRUE(near(body(), panelPlace())) << "the close's tweens stopped";
}

TEST_F(MenuTest, GameOverDuringTheOpeningKeepsTheMenuOff) {
    openSong(1);
    GameController& g = gc();
    g.is_訓練中 = false;
    ASSERT_TRUE(h->click("MenuButtonBody"));
    g.HP = 1;
    g.set_miss();
    g.plus_score(0);
    ASSERT_TRUE(g.GameOverOb->activeSelf());
    h->advance(0.5);
    EXPECT_FALSE(g.MenuCanvas->activeSelf());
    EXPECT_FALSE(g.MenuButton->activeSelf());
}

TEST_F(MenuTest, OnlyAWhiteModeSongRecolorsTheButtonBorder) {
    for (int song : {1, 9}) {  // NORMAL, and the white-mode stealth song
        SCOPED_TRACE("song " + std::to_string(song));
        restart();
        openSong(song);
        h->frame();
        auto* border = menu().ButtonBorderOb->GetComponent<ui::Image>();
        const Color editor = border->color;
        const Color white = menu().ButtonBorderOb->GetComponent<whitemoder>()->col;
        ASSERT_TRUE(h->click("MenuButtonBody"));
        h->advance(0.3);
        ASSERT_TRUE(h->click("MenuBack"));
        const Color want = song == 9 ? white : editor;
        EXPECT_EQ(border->color.r, want.r);
        EXPECT_EQ(border->color.a, want.a);
    }
}

TEST_F(MenuTest, RetryAndPractiseNowLeaveFromThePanel) {
    SaveKeys::save(SaveKeys::SavedStage, "FVWDBTN8NK", 11);  // song 1 at its 3:4 stage
    openSong(1, false);
    h->frame();
    ASSERT_TRUE(h->click("MenuButtonBody"));
    h->advance(0.3);
    ASSERT_TRUE(h->click("MenuPractise"));
    h->frame();
    EXPECT_TRUE(gc().isTraining) << "practise-now reloads the game in training mode";
    EXPECT_EQ(SaveKeys::load(SaveKeys::SetBeat, 0), 3);
    EXPECT_EQ(SaveKeys::load(SaveKeys::SetBeat, 1), 4);
    EXPECT_EQ(counts(), (std::vector<int>{3, 4}));

    SaveKeys::save(SaveKeys::isTraining, false);
    openSong(1);
    h->frame();
    GameObject* before = FindWithTag(GameController::kTag);
    ASSERT_TRUE(h->click("MenuButtonBody"));
    h->advance(0.3);
    ASSERT_TRUE(h->click("MenuRetry"));
    h->frame();
    EXPECT_NE(FindWithTag(GameController::kTag), before) << "the scene was loaded again";
    EXPECT_FALSE(gc().isTraining);
}

// ---- presses on controls ------------------------------------------------------------------

class PressOnControlTest : public GameSceneTest, public ::testing::WithParamInterface<bool> {
protected:
    bool mobile() const { return GetParam(); }
    int marks() { return static_cast<int>(FindGameObjectsWithTag("ox").size()); }
    // A player's press at a screen point: a tap in mobile mode, a click of the left button
    // (the first play key here) in PC mode.
    void pressAt(Vec2 p) {
        if (mobile()) {
            h->tap(p);
            h->frames(2);
        } else {
            h->pointerTo(p);
            h->nextInput().press(Key::Mouse0);
            h->frame();
            h->nextInput().release(Key::Mouse0);
            h->frame();
        }
    }
    Vec2 centre(const std::string& name) {
        Vec2 p;
        EXPECT_TRUE(h->centreOf(name, p));
        return p;
    }
};

TEST_P(PressOnControlTest, APressOnTheMenuButtonIsNotJudgedOnTheShapeBehind) {
    SaveKeys::save(SaveKeys::isMobile, mobile());
    SaveKeys::save(SaveKeys::PlayKey, 0, Key::Mouse0);  // PC mode: the left button plays the first shape
    openSong(0);                                        // its first stage is one 2-gon
    h->frame();
    const int before = marks();
    pressAt(centre("MenuButtonBody"));
    EXPECT_EQ(marks(), before) << "the press belonged to the menu";
    h->advance(0.3);
    EXPECT_TRUE(gc().MenuCanvas->activeSelf()) << "and it opened the menu";

    // A press on the open panel's background is the panel's too.
    pressAt(centre("MenuPanel"));
    EXPECT_EQ(marks(), before);

    // The same press on the open field is judged.
    pressAt(Camera::main()->worldToScreen({0, -3.5f, 0}));
    EXPECT_EQ(marks(), before + 1);
}

TEST_P(PressOnControlTest, RestModeMarksNothingThroughTheOpenTrainingPanel) {
    SaveKeys::save(SaveKeys::isMobile, mobile());
    SaveKeys::save(SaveKeys::isTraining, true);
    openScene();
    h->frames(3);
    GameController& g = gc();
    ASSERT_TRUE(h->click("TrainingSettingButton"));
    ASSERT_TRUE(h->click("休符Button"));
    ASSERT_TRUE(g.is休符中);
    ASSERT_TRUE(g.TrainingSettingCanvas->activeSelf());

    CreateShape* s = shapes().at(0);
    const Vec2 vertex = Camera::main()->worldToScreen(s->transform()->transformPoint(s->positions[0]));
    ASSERT_EQ(ui::EventSystem::get().raycast(vertex, {1920, 1080}) != nullptr, true)
        << "the panel lies over the vertex";
    pressAt(vertex);
    EXPECT_FALSE(s->rest_flag[0]) << "a press on the open panel marks nothing behind it";
    EXPECT_FALSE(SaveKeys::exists(SaveKeys::SetRest, 0));

    ASSERT_TRUE(h->click("TrainingSettingButton"));  // closes the panel
    ASSERT_FALSE(g.TrainingSettingCanvas->activeSelf());
    pressAt(vertex);
    EXPECT_TRUE(s->rest_flag[0]) << "with the panel closed the same press marks the rest";
}

INSTANTIATE_TEST_SUITE_P(BothDeviceModes, PressOnControlTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mobile" : "PC"; });
