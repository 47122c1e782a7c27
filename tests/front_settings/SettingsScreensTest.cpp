// Pictures of the settings scenes drawn by the SDL renderer into screens/ under the build
// directory (a real window: run under xvfb-run): each scene in both languages, and a few states
// worth a look (a key being assigned with the refusal, an opened list, the mobile notice).
#include <gtest/gtest.h>

#include <memory>

#include "KeyConfig.h"
#include "SaveKeys.h"
#include "engine/ui/Dropdown.h"
#include "platform/sdl/SdlBackend.h"
#include "support/Harness.h"
#include "support/Screens.h"

class SettingsScreens : public harness::WindowTest {
protected:
    void openIn(const std::string& scene, int lang) {
        SaveKeys::save(SaveKeys::LangNum, lang);
        h->open(scene);
        h->frames(20);
    }
};

TEST_F(SettingsScreens, EachSceneInBothLanguages) {
    for (const char* scene : {"KeyConfig", "AdvancedSetting", "OldTitle", "Training"})
        for (int lang : {0, 1}) {
            openIn(scene, lang);
            shot(std::string("settings_") + scene + (lang ? "_en" : "_ja"));
        }
}

TEST_F(SettingsScreens, StatesWorthALook) {
    // A refusal (two shapes on Z) while the next key is being assigned.
    SaveKeys::save(SaveKeys::PlayKey, 1, 'z');
    openIn("KeyConfig", 0);
    KeyConfig* kc = h->world().findObjectOfType<KeyConfig>();
    ASSERT_NE(kc, nullptr);
    kc->save_key();
    kc->push割当ボタン(3);
    h->frames(5);
    shot("settings_KeyConfig_refused_ja");

    // The opened list of a training slot, in English.
    openIn("Training", 1);
    auto* slot = h->find("SetDropdown1")->GetComponent<engine::ui::Dropdown>();
    slot->show();
    h->frames(5);
    shot("settings_Training_list_en");

    // Mobile mode chosen on the desktop: the notice under the older title.
    SaveKeys::save(SaveKeys::Device_num, 0);
    openIn("OldTitle", 1);
    shot("settings_OldTitle_mobile_en");
}

// The key-config scene in mobile mode on the reference window, in both languages.
TEST(SettingsScreensFullHD, KeyConfigInMobileMode) {
    for (int lang : {0, 1}) {
        harness::Harness h;
        std::string problem;
        auto backend = harness::openWindow(problem, 1920, 1080);
        if (!backend) GTEST_SKIP() << problem;
        h.setScreenSize(backend->pixelSize());
        SaveKeys::save(SaveKeys::LangNum, lang);
        SaveKeys::save(SaveKeys::isMobile, true);
        h.open("KeyConfig");
        h.frames(20);
        harness::shot(*backend, std::string("settings_KeyConfig_mobile_1080") + (lang ? "_en" : "_ja"));
    }
}
