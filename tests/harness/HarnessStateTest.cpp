// Each harness is a new start of the game: what an earlier game run in the same test program
// left behind does not reach the next one.
#include <gtest/gtest.h>

#include <memory>

#include "data/SaveKeys.h"
#include "online/PlayFabPlayerData.h"
#include "support/Harness.h"

using mezlib::Services::PlayFabPlayerData;

TEST(HarnessStateTest, ANewHarnessFindsNoPlayerLoggedInAndWarnsAgain) {
    const std::string warning = "Save key \"SetDrum4\" holds 9";
    auto h = std::make_unique<harness::Harness>();
    PlayFabPlayerData::Instance().SetData({"PLAYER1", "Tester"});
    ASSERT_TRUE(PlayFabPlayerData::IsAlreadyLogin());
    EXPECT_EQ(SaveKeys::inRange("SetDrum4", 9, SaveKeys::SetDrumRange), 4);
    EXPECT_TRUE(h->logged(warning));

    h.reset();
    h = std::make_unique<harness::Harness>();
    EXPECT_FALSE(PlayFabPlayerData::IsAlreadyLogin()) << "the last run's player stays logged in";
    EXPECT_FALSE(h->logged(warning));
    SaveKeys::inRange("SetDrum4", 9, SaveKeys::SetDrumRange);
    EXPECT_TRUE(h->logged(warning)) << "the value was logged once for the whole program";
}
