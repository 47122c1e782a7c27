// The training editor drawn by the SDL renderer at the two window sizes in both languages, driven
// by clicks: its panel, rest mode on and off, drum sounds on, and the rest explanation over the
// field. The pictures go to screens/ under the build directory.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/Screens.h"
#include "ControllerFixture.h"
#include "platform/sdl/SdlBackend.h"

using namespace engine;

namespace {

struct WindowShape {
    int w, h;
};

}  // namespace

class TrainingScreens : public GameSceneTest {
protected:
    std::unique_ptr<platform::SdlBackend> backend;

    void TearDown() override {
        backend.reset();
        GameSceneTest::TearDown();
    }

    // A fresh game run in a window of the given size, in training mode with three slots filled.
    bool openEditor(WindowShape shape, int lang) {
        backend.reset();
        restart();
        const std::string problem = platform::displayProblem();
        if (!problem.empty()) {
            skipped = problem;
            return false;
        }
        platform::WindowOptions opts;
        opts.vsync = false;
        opts.width = shape.w;
        opts.height = shape.h;
        backend = std::make_unique<platform::SdlBackend>(opts);
        EXPECT_TRUE(backend->ok()) << backend->error();
        if (!backend->ok()) return false;
        h->setScreenSize(backend->pixelSize());
        SaveKeys::save(SaveKeys::LangNum, lang);
        SaveKeys::save(SaveKeys::isTraining, true);
        SaveKeys::save(SaveKeys::SetBeat, 0, 3);
        SaveKeys::save(SaveKeys::SetBeat, 1, 4);
        SaveKeys::save(SaveKeys::SetBackBeat, 1, true);
        SaveKeys::save(SaveKeys::SetBeat, 3, 5);
        openScene();
        h->frames(5);
        return true;
    }
    void shot(const std::string& name) { harness::shot(*backend, name); }
    // Moves the pointer off every control, so no button shows its hover colour.
    void pointerAway() { h->pointerTo({2, 2}); }

    std::string skipped;
};

TEST_F(TrainingScreens, EditorWithRestModeAndDrumsAtBothSizesInBothLanguages) {
    for (WindowShape shape : {WindowShape{1920, 1080}, WindowShape{1280, 720}}) {
        for (int lang : {0, 1}) {
            if (!openEditor(shape, lang)) {
                if (!skipped.empty()) GTEST_SKIP() << skipped;
                return;
            }
            const std::string tag = std::to_string(shape.w) + "x" + std::to_string(shape.h) + (lang ? "_en" : "_ja");
            SCOPED_TRACE(tag);
            ASSERT_TRUE(h->click("TrainingSettingButton"));
            pointerAway();
            h->advance(0.3);
            shot("training_editor_" + tag);
            ASSERT_TRUE(h->click("休符Button"));
            pointerAway();
            h->advance(0.3);
            shot("training_rest_on_" + tag);
            ASSERT_TRUE(h->click("休符Button"));
            pointerAway();
            h->advance(0.3);
            shot("training_rest_off_" + tag);
            ASSERT_TRUE(h->setToggle("ドラムToggle", true));
            ASSERT_TRUE(h->click("休符Button"));
            pointerAway();
            h->advance(0.3);
            shot("training_drums_rest_on_" + tag);
            ASSERT_TRUE(h->click("TrainingClose"));
            pointerAway();
            h->advance(0.3);
            shot("training_rest_on_field_" + tag);
        }
    }
}
