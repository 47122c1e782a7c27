// A damaged save file met by a scene: the game plays on with what was valid, and the player is
// told once, in their language, by a notice that outlives scene loads and then fades.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/SaveKeys.h"
#include "engine/SaveStore.h"
#include "engine/ui/ScreenNotice.h"
#include "support/Harness.h"

namespace fs = std::filesystem;
using engine::ui::ScreenNotice;

namespace {

void writeSave(const harness::Harness& h, const std::string& bytes) {
    engine::SaveStore::get().flush();
    std::ofstream(h.dataDir() / "save.json", std::ios::binary) << bytes;
    engine::SaveStore::resetForTests();
}

int asideFiles(const harness::Harness& h) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(h.dataDir()))
        n += e.path().filename().string().rfind("save.json.damaged-", 0) == 0;
    return n;
}

TEST(SaveRepair, PlayerIsToldOnceInTheirLanguage) {
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        harness::Harness h;
        // A valid language and song, and a hand-written value without its type.
        writeSave(h, "{\"LangNum\": {\"t\": \"int\", \"v\": " + std::to_string(lang) +
                         "}, \"SongDateNum\": {\"t\": \"int\", \"v\": 2}, \"SESize\": 0.5}");
        h.open("Game");
        ScreenNotice* n = ScreenNotice::current();
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->text(), lang == 1 ? "The save data was damaged and has been repaired."
                                       : "セーブデータが壊れていたので修復しました");
        EXPECT_EQ(asideFiles(h), 1);
        EXPECT_EQ(SaveKeys::load(SaveKeys::SongDateNum), 2) << "the valid keys are kept";

        // It stays over a scene load and a pause, then fades out.
        h.advance(2);
        h.world().loadScene("Game");
        h.frame();
        h.world().setTimeScale(0);
        ASSERT_EQ(ScreenNotice::current(), n);
        EXPECT_EQ(n->strength(), 1);
        h.advance(ScreenNotice::kShownSeconds + ScreenNotice::kFadeSeconds - 2);
        EXPECT_EQ(ScreenNotice::current(), nullptr);

        // The repaired file raises no second notice, now or at the next start.
        h.world().setTimeScale(1);
        engine::SaveStore::resetForTests();
        h.world().loadScene("Game");
        h.frames(30);
        EXPECT_EQ(ScreenNotice::current(), nullptr);
        EXPECT_EQ(asideFiles(h), 1);
    }
}

}  // namespace
