// Pictures of the title scene drawn by the SDL renderer into screens/ under the build directory
// (a real window: run under xvfb-run): the title, its settings side and each settings panel, in
// both languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "data/SaveKeys.h"
#include "engine/Camera.h"
#include "engine/ServiceSettings.h"
#include "engine/World.h"
#include "newTitleController.h"
#include "platform/sdl/SdlBackend.h"
#include "support/Harness.h"
#include "support/Screens.h"

using namespace engine;

class TitleScreens : public harness::WindowTest {
protected:
    newTitleController& tc() { return *World::get().findObjectOfType<newTitleController>(); }

    void open(int lang, bool pcMode) {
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
        h->advance(1.2);
        shot("title_settings_side" + suffix);
        const char* views[][2] = {
            {"DisplayPanel", "display"}, {"PlayAndKeysView", "play_keys"}, {"DataPanel", "data"}};
        for (auto& v : views) {
            tc().Camera_Move_to(h->find(v[0]));
            h->advance(0.7);
            shot(std::string("title_panel_") + v[1] + suffix);
            if (std::string(v[1]) == "play_keys") {
                // Waiting for a key, then the refusal of two equal keys.
                tc().push割当ボタン(0);
                h->frame();
                shot("title_panel_play_keys_waiting" + suffix);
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
    ServiceSettings::reload();
    SaveKeys::save(SaveKeys::isスタート直後, true);
    h->open("newTitle");
    h->advance(1.0);
    shot("title_intro_1s");
    h->advance(1.2);
    shot("title_intro_corner_buttons");
    h->advance(2.0);
    shot("title_after_intro");
    unsetenv("GYRELUNE_MAKER_PAGE_HOST");
    ServiceSettings::reload();
}

TEST_F(TitleScreens, TheTrainingWipe) {
    open(0, true);
    tc().GoTraining();
    h->advance(0.3);
    shot("title_training_wipe");
}
