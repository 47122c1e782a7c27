// The way back from the game scene: every "Title" button loads the title.
#include "ControllerFixture.h"

using namespace engine;

TEST_F(GameSceneTest, TitleButtonsOfTheEndScreenAndTheMenuLoadTheTitle) {
    openSong(1);
    gc().is_訓練中 = false;
    gc().HP = 1;
    gc().set_miss();
    gc().plus_score(0);
    ASSERT_TRUE(h->runUntil([&] { return h->findPath("HomeOb") != nullptr; }, 3));
    ASSERT_TRUE(h->click("HomeOb"));
    ASSERT_TRUE(h->runUntil([&] { return h->world().activeScene() == "newTitle"; }, 1));

    openSong(1);
    ASSERT_TRUE(h->click("MenuButtonBody"));
    ASSERT_TRUE(h->runUntil([&] { return h->findPath("MenuHome") != nullptr; }, 2));
    h->advance(1);  // the panel opens
    ASSERT_TRUE(h->click("MenuHome"));
    EXPECT_TRUE(h->runUntil([&] { return h->world().activeScene() == "newTitle"; }, 1));
}
