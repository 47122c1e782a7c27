// Pictures of the boot screens drawn by the SDL renderer into screens/ under the build folder
// (a real window: run under xvfb-run), in both languages and on a 4:3 and a portrait window.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "data/SaveKeys.h"
#include "engine/Camera.h"
#include "engine/SaveStore.h"
#include "platform/sdl/SdlBackend.h"
#include "support/Harness.h"
#include "support/Screens.h"

using namespace engine;

namespace {

class BootScreens : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string problem = platform::displayProblem();
        if (!problem.empty()) GTEST_FAIL() << problem;
    }
    // Opens a scene on a window of this size with the language saved (or none) and draws it.
    void shoot(const std::string& scene, int lang, const std::string& name, int w = 1280, int h = 720) {
        harness::Harness hs;
        if (lang >= 0) SaveKeys::save(SaveKeys::LangNum, lang);
        platform::WindowOptions opts;
        opts.vsync = false;
        opts.width = w;
        opts.height = h;
        if (name.find("unwritable") != std::string::npos) {
            // A folder where the save file belongs: nothing can be saved.
            std::filesystem::create_directory(hs.dataDir() / "save.json");
            SaveStore::resetForTests();
        }
        platform::SdlBackend backend(opts);
        ASSERT_TRUE(backend.ok()) << backend.error();
        hs.setScreenSize(backend.pixelSize());
        hs.open(scene);
        if (scene == "UserName" && name.find("mistake") != std::string::npos) {
            ASSERT_TRUE(hs.type("NameInput", "<size=90>x"));
            ASSERT_TRUE(hs.click("RegisterButton"));
        }
        hs.frames(3);
        harness::shot(backend, name);
    }
};

}  // namespace

TEST_F(BootScreens, EachBootScreenInBothLanguages) {
    // Before a language is chosen the device and language screens speak both.
    shoot("DeviceSelect", -1, "boot_device_ja");
    shoot("DeviceSelect", 1, "boot_device_en");
    shoot("Language", -1, "boot_language");
    shoot("UserName", 0, "boot_username_ja");
    shoot("UserName", 1, "boot_username_en");
    shoot("UserName", 0, "boot_username_mistake_ja");
    shoot("UserName", 1, "boot_username_mistake_en");
}

TEST_F(BootScreens, NarrowAndPortraitWindows) {
    shoot("DeviceSelect", -1, "boot_device_800x600", 800, 600);
    shoot("UserName", 1, "boot_username_portrait_en", 540, 960);
    shoot("DeviceSelect", -1, "boot_device_portrait", 540, 960);
}

// The reference window: the first two screens before a language is chosen, the device choice
// once one is, and the notice of a save file that cannot be written.
TEST_F(BootScreens, FirstScreensAt1920x1080) {
    shoot("DeviceSelect", -1, "boot_device_1080", 1920, 1080);
    shoot("DeviceSelect", 0, "boot_device_1080_ja", 1920, 1080);
    shoot("DeviceSelect", 1, "boot_device_1080_en", 1920, 1080);
    shoot("Language", -1, "boot_language_unwritable_1080", 1920, 1080);
}
