// The training editor drawn by the SDL renderer at the two window sizes in both languages, driven
// by clicks: its panel, rest mode on and off, drum sounds on, and the rest explanation over the
// field. The pictures go to screens/ under the build directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "platform/sdl/SdlBackend.h"
#include "support/Screens.h"

using namespace engine;

namespace {

struct WindowShape {
    int w, h;
};

// Relative luminance of an ARGB pixel, and the contrast ratio of two luminances (1 to 21).
double luminance(uint32_t argb) {
    auto lin = [](uint32_t c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin((argb >> 16) & 255) + 0.7152 * lin((argb >> 8) & 255) + 0.0722 * lin(argb & 255);
}
double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A rendered frame and what a button looks like in it.
struct Frame {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    uint32_t at(Vec2 p) const {  // window pixels, origin bottom-left
        const int x = std::clamp(static_cast<int>(p.x), 0, w - 1),
                  y = std::clamp(h - 1 - static_cast<int>(p.y), 0, h - 1);
        return px[static_cast<size_t>(y) * w + x] & 0xFFFFFF;
    }
};

struct ButtonLook {
    uint32_t body;         // the body colour beside the label
    double labelContrast;  // the strongest contrast of a pixel of the label against the body
};

ButtonLook lookOf(const Frame& f, Vec2 lo, Vec2 hi) {
    const float inset = (hi.y - lo.y) * 0.2f;
    ButtonLook look{f.at({lo.x + inset, (lo.y + hi.y) / 2}), 1};
    const double body = luminance(look.body);
    for (float y = lo.y + inset; y < hi.y - inset; y += 1)
        for (float x = lo.x + (hi.x - lo.x) * 0.2f; x < hi.x - (hi.x - lo.x) * 0.2f; x += 1)
            look.labelContrast = std::max(look.labelContrast, contrast(body, luminance(f.at({x, y}))));
    return look;
}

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
            const std::string tag =
                std::to_string(shape.w) + "x" + std::to_string(shape.h) + (lang ? "_en" : "_ja");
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

TEST_F(TrainingScreens, RestModeButtonReadsOnAndOffAndLooksLikeTheOthersWhenOff) {
    if (!openEditor({1280, 720}, 1)) {
        if (!skipped.empty()) GTEST_SKIP() << skipped;
        return;
    }
    ASSERT_TRUE(h->click("TrainingSettingButton"));
    auto look = [&](const std::string& name) {
        Frame f;
        EXPECT_TRUE(backend->grab(f.px, f.w, f.h));
        Vec2 lo, hi;
        EXPECT_TRUE(h->rectOf(name, lo, hi));
        return lookOf(f, lo, hi);
    };
    for (int press = 1; press <= 4; ++press) {
        SCOPED_TRACE(press);
        ASSERT_TRUE(h->click("休符Button"));
        pointerAway();
        h->advance(0.3);
        const bool on = press % 2 == 1;
        ASSERT_EQ(gc().is休符中, on);
        const ButtonLook rest = look("休符Button");
        const ButtonLook close = look("TrainingClose");
        EXPECT_GE(rest.labelContrast, 3.0) << "the label is readable on the body";
        if (on) {
            EXPECT_GE((rest.body >> 16) & 255, 200u) << std::hex << rest.body << ": red while on";
            EXPECT_LE((rest.body >> 8) & 255, 60u) << std::hex << rest.body;
        } else {
            EXPECT_EQ(rest.body, close.body) << std::hex << "off: the look of the close button";
        }
    }
    shot("training_rest_button_off_after_on_1280x720_en");
}
