// The end screens on every window shape, with a two-line stage caption at the top of the play
// screen: every panel lies between the caption and the polyrhythm label at the foot, the
// ranking beside the game-over panel on a landscape window and under it, drawn larger, on a
// portrait one.
#include <gtest/gtest.h>

#include <string>

#include "GameController.h"
#include "SaveKeys.h"
#include "engine/World.h"
#include "support/Harness.h"

using namespace engine;

namespace {

struct Box {
    Vec2 lo, hi;
};

}  // namespace

TEST(EndScreensLayout, PanelsStandBetweenCaptionAndLabelAndTheRankingStacksOnPortraitWindows) {
    const Vec2 shapes[] = {{1920, 1080}, {1440, 1080}, {2560, 1080}, {1080, 1920}, {600, 1000}};
    for (Vec2 shape : shapes) {
        SCOPED_TRACE(std::to_string(int(shape.x)) + "x" + std::to_string(int(shape.y)));
        harness::Harness h;
        h.setScreenSize(shape);
        SaveKeys::save(SaveKeys::LangNum, 1);
        SaveKeys::save(SaveKeys::SongDateNum, 1);
        SaveKeys::save(SaveKeys::isはじめから, false);
        SaveKeys::save(SaveKeys::SavedStage, std::string("FVWDBTN8NK"), 20);
        h.open("Game");
        h.frames(3);
        auto& gc = *FindWithTag(GameController::kTag)->GetComponent<GameController>();
        ASSERT_NE(h.text("説明text").find('\n'), std::string::npos) << "a two-line caption";
        auto rect = [&](const std::string& name) {
            Box b;
            EXPECT_TRUE(h.rectOf(name, b.lo, b.hi)) << name;
            return b;
        };
        const Box caption = rect("説明text");
        const Box label = rect("現在のポリリズムTMP");
        auto expectClear = [&](const Box& b, const std::string& name) {
            EXPECT_LE(b.hi.y, caption.lo.y + 0.5f) << name << " runs into the caption";
            EXPECT_GE(b.lo.x, -0.5f) << name;
            EXPECT_LE(b.hi.x, shape.x + 0.5f) << name;
            EXPECT_GE(b.lo.y, label.hi.y - 0.5f) << name << " runs into the polyrhythm label";
        };

        gc.GameOverOb->SetActive(true);
        GameObject* board = h.findAny("RankingView");
        ASSERT_NE(board, nullptr);
        board->SetActive(true);
        h.frames(2);
        const Box over = rect("Panel"), ranking = rect("RankingView");
        expectClear(over, "game over");
        expectClear(ranking, "ranking");
        if (shape.y > shape.x) {
            EXPECT_LE(ranking.hi.y, over.lo.y + 0.5f) << "the ranking stands under the panel";
            // Larger than the pair side by side would be drawn (the reference's width across).
            EXPECT_GT(ranking.hi.x - ranking.lo.x, 600 * shape.x / 1920 * 1.4f);
        } else {
            EXPECT_LE(over.hi.x, ranking.lo.x + 0.5f) << "the ranking stands beside the panel";
        }
        gc.GameOverOb->SetActive(false);

        for (const char* name : {"Panel_c", "ClearPanel"}) {
            GameObject* root = std::string(name) == "Panel_c" ? gc.GameOverOb_c.get() : gc.GameClearOb.get();
            root->SetActive(true);
            h.frames(2);
            expectClear(rect(name), name);
            root->SetActive(false);
        }
    }
}
