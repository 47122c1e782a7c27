// Pictures of the title scene drawn by the SDL renderer into screens/ under the build directory
// (a real window: run under xvfb-run): the title, its settings side and each settings panel, in
// both languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "data/SaveKeys.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/ServiceSettings.h"
#include "engine/World.h"
#include "newTitleController.h"
#include "platform/sdl/SdlBackend.h"
#include "support/Harness.h"
#include "support/Screens.h"

using namespace engine;

// Drives the title scene through the harness and captures a named picture at chosen moments;
// nothing here compares the pictures, so a test fails only when a step such as a click finds no
// target. Language and device go into the save before the scene opens, then simulated time is
// advanced past each turn or camera flight before the capture. One fixture takes its harness from
// WindowTest and calls the controller directly, while the other opens its own 1920x1080 window and
// mostly clicks through the interface.
class TitleScreens : public harness::WindowTest {
protected:
    newTitleController& tc() { return *World::get().findObjectOfType<newTitleController>(); }

    void open(int lang, bool pcMode) {
        // Both keys must be saved before the scene opens, because the title reads them as it
        // starts. Device_num 1 is PC mode, 0 is touch.
        SaveKeys::save(SaveKeys::LangNum, lang);
        SaveKeys::save(SaveKeys::Device_num, pcMode ? 1 : 0);
        h->open("newTitle");
        h->advance(0.5);
    }

    // The title, its settings side and every panel.
    void tour(int lang) {
        const std::string suffix = lang == 0 ? "_ja" : "_en";
        open(lang, true);
        shot("title" + suffix);
        tc().push_setting();
        // The turn to the settings side takes about a second, so 1.2 s lets it finish first.
        h->advance(1.2);
        shot("title_settings_side" + suffix);
        // Each pair is the scene object to fly to and its part of the picture name: "DataPanel"
        // with lang 1 gives title_panel_data_en.
        const char* views[][2] = {
            {"DisplayPanel", "display"}, {"PlayAndKeysView", "play_keys"}, {"DataPanel", "data"}};
        for (auto& v : views) {
            tc().Camera_Move_to(h->find(v[0]));
            h->advance(0.7);
            shot(std::string("title_panel_") + v[1] + suffix);
            // Wrapped in std::string because == on two char pointers would compare addresses, not
            // text.
            if (std::string(v[1]) == "play_keys") {
                // Waiting for a key, then the refusal of two equal keys.
                tc().push割当ボタン(0);
                h->frame();
                shot("title_panel_play_keys_waiting" + suffix);
                // Copying slot 0 into slot 1 makes the duplicate without a key press. save_key
                // then stores neither key and fades in the red message, fully visible after 0.6 s.
                tc().key[1] = tc().key[0];
                tc().save_key();
                h->advance(0.6);
                shot("title_panel_play_keys_refused" + suffix);
            }
            if (std::string(v[1]) == "data") {
                tc().open_save_UI();
                h->frame();
                shot("title_panel_data_dialog" + suffix);
                tc().disable_save_UI();
            }
            tc().Camera_back();
            h->advance(0.7);
        }
    }
};

TEST_F(TitleScreens, Japanese) {
    tour(0);
}
TEST_F(TitleScreens, English) {
    tour(1);
}

TEST_F(TitleScreens, TheIntroWithTheLinkButton) {
    setenv("GYRELUNE_MAKER_PAGE_HOST", "https://maker.example", 1);
    // The settings are held after reading, so a changed environment variable counts only after a
    // reload.
    ServiceSettings::reload();
    // This flag makes the next opening play the intro. The pictures fall at 1.0, 2.2 and 4.2 s,
    // the last after the camera has settled.
    SaveKeys::save(SaveKeys::isスタート直後, true);
    h->open("newTitle");
    h->advance(1.0);
    shot("title_intro_1s");
    h->advance(1.2);
    shot("title_intro_corner_buttons");
    h->advance(2.0);
    shot("title_after_intro");
    unsetenv("GYRELUNE_MAKER_PAGE_HOST");
    // Reloaded once more so that later tests in this process do not inherit the host.
    ServiceSettings::reload();
}

TEST_F(TitleScreens, TheTrainingWipe) {
    open(0, true);
    tc().GoTraining();
    // At 0.3 s the wipe is under way and the Game scene has not yet replaced the title.
    h->advance(0.3);
    shot("title_training_wipe");
}

// The reference window, 1920x1080: the title as a player comes back to it, the play panel alone
// once touch is chosen there, and the texts shown after a language switch (the key prompt, the
// delete dialog and its notice), in both languages.
class TitleScreensFullHD : public ::testing::Test {
protected:
    std::unique_ptr<harness::Harness> h;
    std::unique_ptr<platform::SdlBackend> backend;

    void SetUp() override {
        h = std::make_unique<harness::Harness>();
        std::string problem;
        backend = harness::openWindow(problem, 1920, 1080);
        // Without a window the test is skipped, not failed, and SetUp returns here before the null
        // backend is used.
        if (!backend) GTEST_SKIP() << problem;
        h->setScreenSize(backend->pixelSize());
    }
    void TearDown() override {
        // TearDown also runs after a skip, when backend is empty; reset does nothing then.
        backend.reset();
        h.reset();
    }
    newTitleController& tc() { return *World::get().findObjectOfType<newTitleController>(); }
    void shot(const std::string& name) { harness::shot(*backend, name); }
};

TEST_F(TitleScreensFullHD, AfterAVisitToStageSelect) {
    for (int lang : {0, 1}) {
        const std::string suffix = lang == 0 ? "_ja" : "_en";
        SaveKeys::save(SaveKeys::LangNum, lang);
        h->open("newTitle");
        h->advance(0.5);
        shot("title_1080" + suffix);
        ASSERT_TRUE(h->click("PlayButton"));
        h->advance(1.2);
        ASSERT_TRUE(h->click("ステージセレクトback"));
        h->advance(1.2);
        shot("title_1080_back_from_select" + suffix);
    }
}

TEST_F(TitleScreensFullHD, ThePlayPanelOnceTouchIsChosen) {
    for (int lang : {0, 1}) {
        SaveKeys::save(SaveKeys::LangNum, lang);
        // Set again on each pass, since choosing touch below saves 0 and the second pass would
        // otherwise start without a change to make.
        SaveKeys::save(SaveKeys::Device_num, 1);
        h->open("newTitle");
        h->frame();
        ASSERT_TRUE(h->click("SettingsButton"));
        h->advance(1.1);
        ASSERT_TRUE(h->click("PlaySettingsButton"));
        h->advance(0.6);
        ASSERT_TRUE(h->choose("device", 0));
        // The choice sends the camera from the view shared with the play keys to the panel alone;
        // this waits for it to arrive.
        h->advance(0.6);
        shot(std::string("title_1080_play_touch") + (lang == 0 ? "_ja" : "_en"));
    }
}

TEST_F(TitleScreensFullHD, HiddenTextsShownAfterALanguageSwitch) {
    for (int lang : {1, 0}) {
        const std::string suffix = lang == 0 ? "_ja" : "_en";
        // lang is the language switched to, so the scene opens in the other one: for lang 1, 0 is
        // saved first and the pictures end in _en.
        SaveKeys::save(SaveKeys::LangNum, 1 - lang);
        SaveKeys::save(SaveKeys::Device_num, 1);
        h->open("newTitle");
        h->frame();
        // Each shown once in the first language, then hidden while the language changes.
        tc().push割当ボタン(0);
        // Ends the wait for a key by hand, so the prompt is hidden with no key assigned.
        tc().is_待機中 = false;
        tc().割当Ob->SetActive(false);
        tc().open_save_UI();
        tc().disable_save_UI();
        ASSERT_TRUE(h->click("SettingsButton"));
        h->advance(1.1);
        ASSERT_TRUE(h->click("DisplaySettingsButton"));
        h->advance(0.6);
        ASSERT_TRUE(h->choose("Lang_dropdown", lang));
        ASSERT_TRUE(h->click("DisplayPanelBack"));
        h->advance(0.6);
        ASSERT_TRUE(h->click("KeyConfigButton"));
        h->advance(0.6);
        ASSERT_TRUE(h->click("KeyButton2"));
        h->frame();
        shot("title_1080_key_prompt_after_switch" + suffix);
        h->pressKey(Key::Escape);
        h->frame();
        ASSERT_TRUE(h->click("PlayPanelBack"));
        h->advance(0.6);
        ASSERT_TRUE(h->click("DataSettingsButton"));
        h->advance(0.6);
        ASSERT_TRUE(h->click("DeleteButton"));
        h->frame();
        shot("title_1080_delete_dialog_after_switch" + suffix);
        ASSERT_TRUE(h->click("DeleteConfirm"));
        h->frame();
        shot("title_1080_deleted_after_switch" + suffix);
    }
}
