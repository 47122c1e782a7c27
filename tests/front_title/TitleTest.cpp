// The title scene played through the harness: start-up from the save file, the title polygons and
// the buttons riding them, the intro and the input lock, every settings panel changed by the
// pointer and read back after a restart, the key assignment, deleting the progress, the language
// switch and the routes to training and offset calibration.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CreateShape.h"
#include "DataBase.h"
#include "GameController.h"
#include "KeyCapture.h"
#include "LanguageChange.h"
#include "SELoader.h"
#include "SaveKeys.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/SaveStore.h"
#include "engine/ServiceSettings.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "newTitleController.h"
#include "support/Harness.h"

using namespace engine;

namespace {

class TitleTest : public ::testing::Test {
protected:
    std::unique_ptr<harness::Harness> h = std::make_unique<harness::Harness>();

    newTitleController& tc() { return *World::get().findObjectOfType<newTitleController>(); }
    Camera& cam() { return *Camera::main(); }

    // A fresh world and save directory (the old harness goes first: it resets the world).
    void restart() {
        h.reset();
        h = std::make_unique<harness::Harness>();
    }
    void open() {
        h->open("newTitle");
        h->frame();
    }
    // The game as started again: the save file read afresh from disk, the title opened anew.
    void reopen() {
        SaveStore::resetForTests();
        open();
    }
    // Turns to the settings side and flies to the panel behind one of its buttons.
    void toPanel(const std::string& button) {
        ASSERT_TRUE(h->click("SettingsButton"));
        h->advance(1.1);
        ASSERT_TRUE(h->click(button));
        h->advance(0.6);
    }
    Vec3 at(const Ref<GameObject>& o) { return o->transform().position(); }
    static Color colorOf(const Ref<GameObject>& o) { return o->GetComponent<ui::Text>()->color; }
};

void expectNear(Vec3 got, float x, float y, const std::string& what) {
    EXPECT_NEAR(got.x, x, 0.01f) << what;
    EXPECT_NEAR(got.y, y, 0.01f) << what;
}

// ---- start-up -----------------------------------------------------------------------------------

TEST_F(TitleTest, FivePolygonsTurnSlowlyAndSoundThroughTheSoundLoader) {
    open();
    const int counts[] = {12, 8, 6, 4, 3};
    const float radii[] = {6.0f, 5.4f, 4.8f, 4.2f, 3.6f};
    for (int i = 0; i < 5; ++i) {
        auto* cs = tc().Shape_ob[static_cast<size_t>(i)]->GetComponent<CreateShape>();
        ASSERT_NE(cs, nullptr);
        EXPECT_EQ(cs->Count, counts[i]);
        EXPECT_FLOAT_EQ(cs->radius, radii[i]);
        EXPECT_EQ(cs->shape_num, 5 - i);
        EXPECT_FALSE(cs->isGame);
        expectNear(at(tc().Shape_ob[static_cast<size_t>(i)]), -8, 0, "polygon centre");
        EXPECT_FLOAT_EQ(cs->gameObject()->GetComponent<LineRenderer>()->startWidth, 0.25f);
    }
    ASSERT_NE(FindWithTag("SE"), nullptr);
    EXPECT_FLOAT_EQ(FindWithTag("DB")->GetComponent<DataBase>()->BPM, 6);

    // In ten seconds (one turn) the 12:8:6:4:3 polyrhythm sounds 33 vertices.
    const size_t before = h->soundStarts().size();
    h->advance(10);
    EXPECT_NEAR(static_cast<double>(h->soundStarts().size() - before), 33, 2);
}

TEST_F(TitleTest, DeviceChoiceDecidesTheKeyConfigControls) {
    struct Case {
        int deviceNum;  // -1: none saved
        int shown;
        bool keyConfig;
    };
    for (Case c : {Case{-1, 1, true}, Case{0, 0, false}, Case{1, 1, true}}) {
        restart();
        if (c.deviceNum >= 0) SaveKeys::save(SaveKeys::Device_num, c.deviceNum);
        open();
        SCOPED_TRACE(c.deviceNum);
        EXPECT_EQ(tc().device->value(), c.shown);
        EXPECT_EQ(SaveKeys::load(SaveKeys::isMobile), c.deviceNum == 0);
        EXPECT_EQ(tc().NewTitleButtons[8]->activeSelf(), c.keyConfig);
        EXPECT_EQ(tc().KeyconfigUIOb->activeSelf(), c.keyConfig);
        EXPECT_EQ(tc().isKeyconfig飛ばし, !c.keyConfig);
    }
}

TEST_F(TitleTest, ButtonsRideTheTwelveGonOnBothSides) {
    open();
    expectNear(at(tc().NewTitleButtons[2]), -0.004f, 3.0f, "slot 2");
    expectNear(at(tc().NewTitleButtons[3]), 1.3f, 0, "slot 3");
    expectNear(at(tc().NewTitleButtons[4]), -0.004f, -3.0f, "slot 4");

    ASSERT_TRUE(h->click("SettingsButton"));
    h->advance(0.5);
    EXPECT_TRUE(tc().is_dontpush);
    h->advance(0.6);
    EXPECT_FALSE(tc().is_dontpush);
    const float expected[][2] = {
        {-0.004f, 3.0f}, {0.398f, 1.5f}, {0.8f, 0}, {0.398f, -1.5f}, {-0.004f, -3.0f}};
    for (int k = 5; k <= 9; ++k)
        expectNear(at(tc().NewTitleButtons[static_cast<size_t>(k)]), expected[k - 5][0], expected[k - 5][1],
                   "slot " + std::to_string(k));

    ASSERT_TRUE(h->click("SettingsBackButton"));
    h->advance(1.1);
    expectNear(at(tc().NewTitleButtons[3]), 1.3f, 0, "slot 3 back on the title side");
}

// The scene is drawn first right after it is built, before any frame of its own, and the 12-gon
// makes its points only in its own first frame: from that first picture on, every button stands
// where it stands once the title has settled.
TEST_F(TitleTest, NoFrameShowsATitleButtonOffItsSlot) {
    struct Route {
        const char* scene;
        const char* button;  // the button there that leads to the title
    };
    for (Route r : {Route{"KeyConfig", "BackToTitleButton"}, Route{"UserName", "SkipButton"}}) {
        SCOPED_TRACE(r.scene);
        restart();
        h->open(r.scene);
        h->frame();
        ASSERT_TRUE(h->pointerDown(r.button));
        h->pointerUp();  // the title is built at the end of this frame, and drawn
        ASSERT_EQ(h->world().activeScene(), "newTitle");
        std::vector<std::vector<Vec3>> seen;
        auto record = [&] {
            std::vector<Vec3> frame;
            for (const auto& b : tc().NewTitleButtons) frame.push_back(b ? at(b) : Vec3{});
            seen.push_back(frame);
        };
        record();
        for (int i = 0; i < 4; ++i) {
            h->frame();
            record();
        }
        h->advance(0.5);
        record();
        const std::vector<Vec3>& settled = seen.back();
        expectNear(settled[3], 1.3f, 0, "play button");
        for (size_t f = 0; f + 1 < seen.size(); ++f)
            for (size_t k = 0; k < settled.size(); ++k)
                if (tc().NewTitleButtons[k])
                    expectNear(seen[f][k], settled[k].x, settled[k].y,
                               "frame " + std::to_string(f) + ", slot " + std::to_string(k));
    }
}

TEST_F(TitleTest, TheIntroLocksInputUntilTheCameraArrives) {
    SaveKeys::save(SaveKeys::isスタート直後, true);
    SaveKeys::save(SaveKeys::isNow練習直後, true);
    open();
    EXPECT_FALSE(SaveKeys::load(SaveKeys::isスタート直後));
    EXPECT_FALSE(SaveKeys::load(SaveKeys::isNow練習直後));
    EXPECT_TRUE(tc().is_dontpush);
    EXPECT_FALSE(tc().Credit_ob->activeSelf());
    tc().push_setting();  // locked: nothing turns
    h->advance(1.5);
    EXPECT_NEAR(tc().Shape_ob[0]->transform().eulerAngles().z, 0, 0.01f);
    h->advance(0.6);
    EXPECT_FALSE(tc().is_dontpush);
    EXPECT_TRUE(tc().Credit_ob->activeSelf());
    expectNear(cam().transform()->position(), 0, 0, "camera");
    h->advance(1.2);
    EXPECT_NEAR(cam().orthographicSize, 4.5f, 0.01f);
}

TEST_F(TitleTest, ALaterVisitStartsInTheTitleViewWithInputFree) {
    open();
    EXPECT_FALSE(tc().is_dontpush);
    expectNear(cam().transform()->position(), 0, 0, "camera");
    EXPECT_FLOAT_EQ(cam().orthographicSize, 4.5f);
    EXPECT_TRUE(tc().Credit_ob->activeSelf());
    EXPECT_FLOAT_EQ(tc().Credit_ob->transform().child(0)->gameObject()->GetComponent<ui::Text>()->color.a, 1);
}

TEST_F(TitleTest, ANarrowerWindowWidensTheTitleViewToKeepItsSides) {
    // The camera size the language scene saves is the 16:9 one; the camera fits it to the window.
    SaveKeys::save(SaveKeys::CameraSize, 5.0f);
    h->setScreenSize({1024, 768});
    open();
    EXPECT_NEAR(cam().orthographicSize, 4.5f, 1e-4f);
    EXPECT_NEAR(cam().visibleWorldRect().w / 2, 8.0f, 1e-3f);
    tc().Camera_Move_to(h->find("DataPanel"));
    h->advance(0.6);
    EXPECT_NEAR(cam().visibleWorldRect().w / 2, 8.888889f, 1e-3f);
    tc().Camera_back();
    h->advance(0.6);
    EXPECT_NEAR(cam().visibleWorldRect().w / 2, 8.0f, 1e-3f);
    // A window made narrower still keeps the sides in view.
    h->setScreenSize({600, 800});
    h->frame();
    EXPECT_NEAR(cam().visibleWorldRect().w / 2, 8.0f, 1e-3f);
}

// On a 4:3 window the settings side's buttons ride the 12-gon below the title: they are neither
// drawn nor pressed there, only inside the 16:9 band.
TEST_F(TitleTest, OnATallerWindowTheSideNotShownStaysOutOfSight) {
    SaveKeys::save(SaveKeys::CameraSize, 5.0f);
    h->setScreenSize({1024, 768});
    open();
    const float bandBottom = (768 - 1024 * 9.0f / 16) / 2;
    Vec2 data;
    ASSERT_TRUE(h->centreOf("DataSettingsButton", data));
    ASSERT_LT(data.y, bandBottom) << "the data button lies below the band";
    ASSERT_GT(data.y, 0) << "and inside the window";
    for (const auto& layer : ui::collectCanvasLayers({1024, 768}, false))
        for (const auto& e : layer.elements)
            if (e.graphic->gameObject() == h->find("DataSettingsButton")) {
                EXPECT_TRUE(e.clipped && !e.clip.contains(data)) << "drawn outside the band";
            }
    const Vec3 before = cam().transform()->position();
    const float turn = tc().Shape_ob[0]->transform().eulerAngles().z;
    ASSERT_TRUE(h->click("DataSettingsButton"));
    h->advance(0.8);
    expectNear(cam().transform()->position(), before.x, before.y, "camera");
    EXPECT_FLOAT_EQ(tc().Shape_ob[0]->transform().eulerAngles().z, turn) << "the 12-gon turned";
    // Inside the band the title's own buttons still answer.
    ASSERT_TRUE(h->click("SettingsButton"));
    h->advance(0.8);
    EXPECT_NE(tc().Shape_ob[0]->transform().eulerAngles().z, turn);
}

TEST_F(TitleTest, APanelMoveDoesNotReleaseALockItDidNotTake) {
    open();
    tc().Camera_Move_to(h->find("DisplayPanel"));
    h->advance(0.2);
    tc().push_setting();  // not locked by the camera: the turn starts and locks
    EXPECT_TRUE(tc().is_dontpush);
    h->advance(0.45);  // the camera has arrived
    EXPECT_TRUE(tc().is_dontpush);
    tc().GoTraining();  // still locked: ignored
    EXPECT_FALSE(SaveKeys::load(SaveKeys::isTraining));
    h->advance(0.6);  // the turn has ended
    EXPECT_FALSE(tc().is_dontpush);
}

TEST_F(TitleTest, LinkButtonOnlyWithAMakerPageHost) {
    open();
    EXPECT_FALSE(tc().リンクボタン->activeSelf());
    EXPECT_FALSE(tc().広告ボタン->activeSelf());

    struct Browser : Platform {
        std::string opened;
        void openURL(const std::string& url) override { opened = url; }
    } browser;
    setenv("GYRELUNE_MAKER_PAGE_HOST", "https://maker.example", 1);
    ServiceSettings::reload();
    Platform::install(&browser);
    restart();
    open();
    EXPECT_TRUE(tc().リンクボタン->activeSelf());
    // d - 1.8 with d half the visible width.
    EXPECT_NEAR(at(tc().リンクボタン).x, 4.5f * 16 / 9 - 1.8f, 0.01f);
    EXPECT_TRUE(h->click("LinkButton"));
    EXPECT_EQ(browser.opened, "https://maker.example/gyrelune/");
    Platform::install(nullptr);
    unsetenv("GYRELUNE_MAKER_PAGE_HOST");
    ServiceSettings::reload();
}

// ---- settings panels ----------------------------------------------------------------------------

TEST_F(TitleTest, EverySettingIsSavedAtOnceAndReadBackAfterARestart) {
    open();
    toPanel("DisplaySettingsButton");
    ASSERT_TRUE(h->setToggle("拍子表示Toggle", true));
    ASSERT_TRUE(h->setToggle("順番Toggle", true));
    ASSERT_TRUE(h->setToggle("左から表示Toggle", true));
    EXPECT_TRUE(SaveKeys::load(SaveKeys::is拍子表示));
    EXPECT_TRUE(SaveKeys::load(SaveKeys::isランダム配置));
    EXPECT_TRUE(SaveKeys::load(SaveKeys::is大きい順));
    ASSERT_TRUE(h->click("DisplayPanelBack"));
    h->advance(0.6);

    ASSERT_TRUE(h->click("PlaySettingsButton"));
    h->advance(0.6);
    ASSERT_TRUE(h->setToggle("判定難Toggle", true));
    ASSERT_TRUE(h->setToggle("ドラムToggle", true));
    EXPECT_TRUE(SaveKeys::load(SaveKeys::is判定難));
    EXPECT_TRUE(SaveKeys::load(SaveKeys::isDrum));
    EXPECT_TRUE(FindWithTag("SE")->GetComponent<SELoader>()->isDrum);
    ASSERT_TRUE(h->slide("volume_slider", 0.6f));
    const float v = SaveKeys::load(SaveKeys::SESize);
    EXPECT_NEAR(v, 0.6f, 0.02f);
    EXPECT_FLOAT_EQ(tc().Shape_ob[2]->GetComponent<AudioSource>()->volume(), v);
    EXPECT_FLOAT_EQ(FindWithTag("SE")->GetComponent<AudioSource>()->volume(), v);

    reopen();
    EXPECT_TRUE(tc().拍子表示Toggle->isOn());
    EXPECT_TRUE(tc().順番Toggle->isOn());
    EXPECT_TRUE(tc().左から表示Toggle->isOn());
    EXPECT_TRUE(tc().判定難Toggle->isOn());
    EXPECT_TRUE(tc().ドラムToggle->isOn());
    EXPECT_FLOAT_EQ(tc().volume_slider->GetComponent<ui::Slider>()->value(), v);
}

TEST_F(TitleTest, DeviceSettingSwitchesTheKeyConfigAndTheCameraTarget) {
    open();
    toPanel("PlaySettingsButton");
    expectNear(cam().transform()->position(), 30.2f, -12, "play panel beside the play keys");
    ASSERT_TRUE(h->choose("device", 0));
    EXPECT_EQ(SaveKeys::load(SaveKeys::Device_num), 0);
    EXPECT_TRUE(SaveKeys::load(SaveKeys::isMobile));
    EXPECT_FALSE(tc().KeyconfigUIOb->activeSelf());
    EXPECT_FALSE(tc().NewTitleButtons[8]->activeSelf());
    ASSERT_TRUE(h->click("PlayPanelBack"));
    h->advance(0.6);
    ASSERT_TRUE(h->click("PlaySettingsButton"));
    h->advance(0.6);
    expectNear(cam().transform()->position(), 26, -12, "play panel alone");

    ASSERT_TRUE(h->choose("device", 1));
    EXPECT_EQ(SaveKeys::load(SaveKeys::Device_num), 1);
    EXPECT_FALSE(SaveKeys::load(SaveKeys::isMobile));
    EXPECT_TRUE(tc().KeyconfigUIOb->activeSelf());
    reopen();
    EXPECT_EQ(tc().device->value(), 1);
}

// The device dropdown sits on the play panel, which is seen beside the play keys in PC mode and
// alone in mobile mode: a change of mode there takes the camera to the new mode's view at once,
// from either button that leads there.
TEST_F(TitleTest, ChangingTheDeviceOnThePlayPanelMovesTheCameraToItsNewView) {
    for (const char* button : {"PlaySettingsButton", "KeyConfigButton"}) {
        SCOPED_TRACE(button);
        restart();
        SaveKeys::save(SaveKeys::Device_num, 1);
        open();
        toPanel(button);
        expectNear(cam().transform()->position(), 30.2f, -12, "the play panel beside the play keys");
        ASSERT_TRUE(h->choose("device", 0));
        h->advance(0.6);
        expectNear(cam().transform()->position(), 26, -12, "the play panel alone");
        ASSERT_TRUE(h->choose("device", 1));
        h->advance(0.6);
        expectNear(cam().transform()->position(), 30.2f, -12, "the pair again");
        // Back on the title the choice moves nothing: the camera stays in the title view.
        ASSERT_TRUE(h->click("PlayPanelBack"));
        h->advance(0.6);
        tc().device->setValue(0);
        h->advance(0.6);
        expectNear(cam().transform()->position(), 0, 0, "the title view");
    }
}

TEST_F(TitleTest, KeysAreCapturedCheckedAndSavedOnlyByTheSaveButton) {
    open();
    toPanel("KeyConfigButton");
    ASSERT_TRUE(h->click("KeyButton0"));
    EXPECT_TRUE(tc().割当Ob->activeSelf());
    h->pressKey('q');
    h->frame();
    EXPECT_FALSE(tc().割当Ob->activeSelf());
    EXPECT_EQ(h->text("KeyButton0"), "Q");
    EXPECT_EQ(SaveKeys::load(SaveKeys::PlayKey, 0), Key::Z);  // not saved yet

    // A second key equal to the first: the red message and nothing saved, not even slot 0.
    ASSERT_TRUE(h->click("KeyButton1"));
    h->pressKey('q');
    h->frame();
    ASSERT_TRUE(h->click("SaveKeyButton"));
    h->advance(0.55);
    EXPECT_FLOAT_EQ(colorOf(tc().Text失敗).a, 1);
    EXPECT_FLOAT_EQ(colorOf(tc().Text保存).a, 0);
    EXPECT_EQ(SaveKeys::load(SaveKeys::PlayKey, 0), Key::Z);
    EXPECT_EQ(SaveKeys::load(SaveKeys::PlayKey, 1), Key::X);
    h->advance(3.5);
    EXPECT_FLOAT_EQ(colorOf(tc().Text失敗).a, 0);

    // Corrected: saved, with the blue message.
    ASSERT_TRUE(h->click("KeyButton1"));
    h->pressKey(Key::Space);
    h->frame();
    ASSERT_TRUE(h->click("SaveKeyButton"));
    h->advance(0.55);
    EXPECT_FLOAT_EQ(colorOf(tc().Text保存).a, 1);
    EXPECT_EQ(colorOf(tc().Text保存).b, 1);
    EXPECT_EQ(SaveKeys::load(SaveKeys::PlayKey, 0), 'q');
    EXPECT_EQ(SaveKeys::load(SaveKeys::PlayKey, 1), Key::Space);

    // Leaving the panel clears the message at once.
    ASSERT_TRUE(h->click("PlayPanelBack"));
    EXPECT_FLOAT_EQ(colorOf(tc().Text保存).a, 0);
    h->advance(0.3);
    EXPECT_FLOAT_EQ(colorOf(tc().Text保存).a, 0);

    reopen();
    EXPECT_EQ(tc().key[0], 'q');
    EXPECT_EQ(h->text("KeyButton1"), "Space");
}

TEST_F(TitleTest, ClickingAnotherKeyButtonWhileWaitingMovesTheCapture) {
    open();
    toPanel("KeyConfigButton");
    ASSERT_TRUE(h->click("KeyButton0"));
    ASSERT_TRUE(h->click("KeyButton3"));
    EXPECT_EQ(tc().待機num, 3);
    h->pressKey('m');
    h->frame();
    EXPECT_EQ(tc().key[0], Key::Z);
    EXPECT_EQ(tc().key[3], 'm');
}

TEST_F(TitleTest, DeletingProgressKeepsClearsAndSettings) {
    const std::string id = "FVWDBTN8NK";
    SaveKeys::save(SaveKeys::SavedStage, id, 4);
    SaveKeys::save(SaveKeys::High_Total_BeatCnt, id, 37);
    SaveKeys::save(SaveKeys::Accuracy, id, 9876);
    SaveKeys::save(SaveKeys::isクリア, id, true);
    SaveKeys::save(SaveKeys::SavedStageLegacy, 2);
    SaveKeys::save(SaveKeys::is判定難, true);
    open();
    toPanel("DataSettingsButton");
    EXPECT_EQ(h->text("ユーザー名"), "未登録");
    ASSERT_TRUE(h->click("DeleteButton"));
    ASSERT_TRUE(h->click("DeleteCancel"));
    EXPECT_TRUE(SaveKeys::exists(SaveKeys::SavedStage, id));
    ASSERT_TRUE(h->click("DeleteButton"));
    ASSERT_TRUE(h->click("DeleteConfirm"));
    EXPECT_FALSE(SaveKeys::exists(SaveKeys::SavedStage, id));
    EXPECT_FALSE(SaveKeys::exists(SaveKeys::High_Total_BeatCnt, id));
    EXPECT_FALSE(SaveKeys::exists(SaveKeys::Accuracy, id));
    EXPECT_TRUE(SaveKeys::load(SaveKeys::isクリア, id));
    EXPECT_EQ(SaveKeys::load(SaveKeys::SavedStageLegacy), 2);
    EXPECT_TRUE(SaveKeys::load(SaveKeys::is判定難));
    EXPECT_TRUE(tc().save_text->activeSelf());
    EXPECT_FALSE(tc().save_UI->activeSelf());
}

TEST_F(TitleTest, SwitchingTheLanguageChangesEveryShownTextAtOnce) {
    open();
    auto shownIn = [](int lang) {
        int checked = 0;
        for (LanguageChange* lc : World::get().findObjectsOfType<LanguageChange>()) {
            if (lc->text.size() < 2) continue;
            EXPECT_EQ(lc->gameObject()->GetComponent<ui::Text>()->text, lc->text[static_cast<size_t>(lang)])
                << lc->gameObject()->name;
            ++checked;
        }
        return checked;
    };
    EXPECT_GT(shownIn(0), 0);
    EXPECT_EQ(h->text("PlayButton"), "プレイ");
    toPanel("DisplaySettingsButton");
    ASSERT_TRUE(h->choose("Lang_dropdown", 1));
    EXPECT_EQ(SaveKeys::load(SaveKeys::LangNum), 1);
    shownIn(1);
    EXPECT_EQ(h->text("PlayButton"), "Play");
    EXPECT_EQ(h->text("DisplayPanelHeading"), "Display & language");
    ASSERT_TRUE(h->choose("Lang_dropdown", 0));
    shownIn(0);
    EXPECT_EQ(h->text("PlayButton"), "プレイ");

    // Hidden texts pick the language up when they wake; the next visit starts in it.
    ASSERT_TRUE(h->choose("Lang_dropdown", 1));
    reopen();
    EXPECT_EQ(tc().Lang_dropdown->value(), 1);
    shownIn(1);
}

// The key prompt, the delete dialog and the stage-select controls, each shown once and hidden
// again, are hidden while the language changes: each shows in the new language when it comes back.
TEST_F(TitleTest, TextsHiddenAtALanguageSwitchShowInTheNewLanguage) {
    SaveKeys::save(SaveKeys::Device_num, 1);
    open();
    ASSERT_TRUE(h->click("PlayButton"));
    h->advance(1.1);
    EXPECT_EQ(h->text("はじめから"), "はじめから");
    ASSERT_TRUE(h->click("ステージセレクトback"));
    h->advance(1.1);
    toPanel("KeyConfigButton");
    ASSERT_TRUE(h->click("KeyButton0"));
    EXPECT_EQ(h->text("割当Text"), "割り当てるキーを押してください");
    h->pressKey('q');
    h->frame();
    ASSERT_TRUE(h->click("PlayPanelBack"));
    h->advance(0.6);
    ASSERT_TRUE(h->click("DataSettingsButton"));
    h->advance(0.6);
    ASSERT_TRUE(h->click("DeleteButton"));
    ASSERT_TRUE(h->click("DeleteCancel"));
    ASSERT_TRUE(h->click("DataPanelBack"));
    h->advance(0.6);

    ASSERT_TRUE(h->click("DisplaySettingsButton"));
    h->advance(0.6);
    ASSERT_TRUE(h->choose("Lang_dropdown", 1));
    ASSERT_TRUE(h->click("DisplayPanelBack"));
    h->advance(0.6);

    ASSERT_TRUE(h->click("KeyConfigButton"));
    h->advance(0.6);
    ASSERT_TRUE(h->click("KeyButton1"));
    EXPECT_EQ(h->text("割当Text"), "Press the key to assign");
    h->pressKey('w');
    h->frame();
    ASSERT_TRUE(h->click("PlayPanelBack"));
    h->advance(0.6);
    ASSERT_TRUE(h->click("DataSettingsButton"));
    h->advance(0.6);
    ASSERT_TRUE(h->click("DeleteButton"));
    EXPECT_EQ(h->text("save_UIText"), "Delete your progress?\nThis cannot be undone.");
    EXPECT_EQ(h->text("DeleteConfirm"), "Delete");
    ASSERT_TRUE(h->click("DeleteConfirm"));
    EXPECT_EQ(h->text("save_text"), "Progress deleted");
    ASSERT_TRUE(h->click("DataPanelBack"));
    h->advance(0.6);
    ASSERT_TRUE(h->click("SettingsBackButton"));
    h->advance(1.1);
    ASSERT_TRUE(h->click("PlayButton"));
    h->advance(1.1);
    EXPECT_EQ(h->text("はじめから"), "From the start");
    EXPECT_EQ(h->text("ステージセレクトback"), "← Back");
}

// ---- routes out and back ------------------------------------------------------------------------

TEST_F(TitleTest, TrainingIsReachedThroughTheWipeAndComesBack) {
    SaveKeys::save(SaveKeys::isOffset, true);  // left over from a calibration
    open();
    ASSERT_TRUE(h->click("TrainingButton"));
    EXPECT_TRUE(SaveKeys::load(SaveKeys::isTraining));
    EXPECT_TRUE(tc().is_dontpush);
    h->advance(0.3);
    EXPECT_EQ(h->world().activeScene(), "newTitle");
    ASSERT_TRUE(h->runUntil([&] { return h->world().activeScene() == "Game"; }, 0.5));
    h->frame();
    auto* gc = FindWithTag(GameController::kTag)->GetComponent<GameController>();
    EXPECT_TRUE(gc->isTraining);
    gc->home();
    h->frame();
    h->frame();
    EXPECT_EQ(h->world().activeScene(), "newTitle");
}

TEST_F(TitleTest, OffsetCalibrationIsReachedFromThePlayPanelAndComesBack) {
    SaveKeys::save(SaveKeys::isTraining, true);
    open();
    toPanel("PlaySettingsButton");
    ASSERT_TRUE(h->click("OffsetButton"));
    EXPECT_FALSE(SaveKeys::load(SaveKeys::isTraining));
    EXPECT_FALSE(SaveKeys::load(SaveKeys::isQorvan));
    EXPECT_TRUE(SaveKeys::load(SaveKeys::isOffset));
    h->frame();
    EXPECT_EQ(h->world().activeScene(), "Game");
    auto* gc = FindWithTag(GameController::kTag)->GetComponent<GameController>();
    EXPECT_TRUE(gc->isOffset);
    gc->home();
    h->frame();
    h->frame();
    EXPECT_EQ(h->world().activeScene(), "newTitle");
}

TEST_F(TitleTest, LegacyResumePointMovesToTheNormalMainSong) {
    open();
    tc().load_save_from_previous_stage();
    EXPECT_FALSE(SaveKeys::exists(SaveKeys::SavedStage, "FVWDBTN8NK"));
    SaveKeys::save(SaveKeys::SavedStageLegacy, 5);
    tc().load_save_from_previous_stage();
    EXPECT_EQ(SaveKeys::load(SaveKeys::SavedStage, "FVWDBTN8NK"), 5);
    EXPECT_FALSE(SaveKeys::exists(SaveKeys::SavedStageLegacy));
}

}  // namespace
