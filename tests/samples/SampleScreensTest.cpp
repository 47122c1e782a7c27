// Pictures of the two demonstration screens drawn by the SDL renderer into screens/ under the
// build directory (a real window: run under xvfb-run), in both languages, with boards filled,
// a refused score and the name edit open.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SaveKeys.h"
#include "backend/RankingStore.h"
#include "online/SampleRanking.h"
#include "platform/sdl/SdlBackend.h"
#include "support/Harness.h"
#include "support/Screens.h"

using mezlib::Services::SampleRanking;

// Fills a ranking database with made-up players, opens each sample scene once per language and
// saves pictures of it. SetUp needs a usable display and skips the test without one; it fills the
// boards before any scene opens, so that the first picture already shows full lists. Both
// languages share one harness and one database.
class SampleScreens : public ::testing::Test {
protected:
    std::unique_ptr<harness::Harness> h;
    std::unique_ptr<platform::SdlBackend> backend;

    void SetUp() override {
        const std::string problem = platform::displayProblem();
        // The skip returns from SetUp with both pointers still null. TearDown runs all the same,
        // and resetting an empty pointer does nothing.
        if (!problem.empty()) GTEST_SKIP() << problem;
        h = std::make_unique<harness::Harness>();
        platform::WindowOptions opts;
        opts.vsync = false;
        backend = std::make_unique<platform::SdlBackend>(opts);
        ASSERT_TRUE(backend->ok()) << backend->error();
        h->setScreenSize(backend->pixelSize());
        // Other players on the sample boards, some with long names.
        ranking::SqliteRankingStore store((h->dataDir() / "ranking.db").string());
        const char* names[] = {"Aster",  "Brio",      "Calloway_Nightingale", "Dune", "Ephemera",
                               "ミレル", "ゆきのした"};
        int i = 0;
        // Scores fall with i, so the names rank in list order: board A runs from 4000 down to 4000
        // - 370 * 6 = 1780, and the view's board from 5200 to -200, which puts a negative score in
        // the data.
        for (const char* n : names) {
            auto s = store.loginWithDevice(std::string("other-") + n, "Other", true);
            ASSERT_TRUE(store.setDisplayName(s.value.playerId, n).ok());
            ASSERT_TRUE(store
                            .setStatistics(s.value.playerId, {{"SampleBoardA", 4000 - 370 * i},
                                                              {"SampleRankingView", 5200 - 900 * i}})
                            .ok());
            // Only i = 0, 2, 4 and 6 go on board B, with 120, 150, 180 and 210, so it is shorter
            // and ranks in the reverse order.
            if (i % 2 == 0) {
                ASSERT_TRUE(store.setStatistics(s.value.playerId, {{"SampleBoardB", 120 + 15 * i}}).ok());
            }
            ++i;
        }
    }
    void TearDown() override {
        backend.reset();
        h.reset();
    }
    void shot(const std::string& name) { harness::shot(*backend, name); }
};

TEST_F(SampleScreens, SampleRankingInBothLanguages) {
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        // Saved before the scene is opened again, so that its texts come up in this language.
        SaveKeys::save(SaveKeys::LangNum, lang);
        h->open("SampleRanking");
        ASSERT_TRUE(h->runUntil(
            [&] {
                // Searched anew on each check, since the scene may not hold the object yet.
                auto* s = h->world().findObjectOfType<SampleRanking>(true);
                return s && s->state == SampleRanking::State::Idle;
            },
            5));
        h->frames(20);
        const std::string suffix = lang ? "_en" : "_ja";
        shot("samples_SampleRanking" + suffix);

        // A refused score on board A, and the name edit open.
        ASSERT_TRUE(h->type("BoardA/ScoreInput", "12a", false));
        ASSERT_TRUE(h->click("BoardA/SendButton"));
        ASSERT_TRUE(h->click("EditButton"));
        h->frames(5);
        shot("samples_SampleRanking_edit" + suffix);
    }
}

TEST_F(SampleScreens, QuickStartInBothLanguages) {
    for (int lang : {0, 1}) {
        SaveKeys::save(SaveKeys::LangNum, lang);
        h->open("QuickStart");
        h->frames(20);
        EXPECT_TRUE(h->logged("Congratulations, you made your first successful API call!"));
        shot(std::string("samples_QuickStart") + (lang ? "_en" : "_ja"));
    }
}
