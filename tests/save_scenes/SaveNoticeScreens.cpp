// The repair notice over the game scene, in both languages, drawn in a real window (run under
// xvfb-run); the pictures go to screens/ under the build directory.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/SaveStore.h"
#include "engine/ui/ScreenNotice.h"
#include "platform/sdl/SdlBackend.h"
#include "support/Harness.h"
#include "support/Screens.h"

TEST(SaveNoticeScreens, RepairNoticeOverTheGame) {
    const std::string problem = platform::displayProblem();
    if (!problem.empty()) GTEST_SKIP() << problem;
    for (int lang : {0, 1}) {
        harness::Harness h;
        platform::WindowOptions opts;
        opts.vsync = false;
        platform::SdlBackend backend(opts);
        ASSERT_TRUE(backend.ok()) << backend.error();
        h.setScreenSize(backend.pixelSize());
        std::ofstream(h.dataDir() / "save.json")
            << "{\"LangNum\": {\"t\": \"int\", \"v\": " << lang << "}, \"SongDateNum\": 3}";
        engine::SaveStore::resetForTests();
        h.open("Game");
        h.advance(1);
        ASSERT_NE(engine::ui::ScreenNotice::current(), nullptr);
        backend.present();
        harness::shot(backend, lang == 0 ? "save_repaired_notice_ja" : "save_repaired_notice_en");
    }
}
