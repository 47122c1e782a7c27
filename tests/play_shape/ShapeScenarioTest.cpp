// The shapes in the real game scene: played through by the autoplay, missed when nobody plays,
// with their key labels, rest markers and tap columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "CreateShape.h"
#include "GameController.h"
#include "data/SaveKeys.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Graphic.h"
#include "support/Autoplay.h"
#include "support/Harness.h"

using namespace engine;

namespace {

class ShapeScenario : public ::testing::Test {
protected:
    harness::Harness h;

    void openSong(int song) {
        SaveKeys::save(SaveKeys::SongDateNum, song);
        SaveKeys::save(SaveKeys::isはじめから, true);
        h.open("Game");
    }
    GameController& gc() { return *FindWithTag(GameController::kTag)->GetComponent<GameController>(); }
    std::vector<CreateShape*> shapes() {
        std::vector<CreateShape*> out;
        for (GameObject* o : FindGameObjectsWithTag("Line")) out.push_back(o->GetComponent<CreateShape>());
        std::sort(out.begin(), out.end(), [](CreateShape* a, CreateShape* b) {
            return a->transform()->position().x < b->transform()->position().x;
        });
        return out;
    }
    float measure() { return 60 / gc().BPM; }
};

TEST_F(ShapeScenario, AutoplayClearsTheFirstStagesOfSongZeroWithoutAMiss) {
    openSong(0);
    harness::Autoplay play(h);
    // Stages 0 to 4 ("2", "3", "4", "5", "2:4"), six measures each.
    play.runUntil([&] { return gc().StageCnt == 6; }, 5 * 6 * measure() + 1);
    ASSERT_EQ(gc().StageCnt, 6);
    EXPECT_EQ(gc().miss_count, 0);
    // Four counted measures a stage (the first two are practice): 2+3+4+5+6 vertices a measure.
    EXPECT_EQ(gc().good_count, 4 * (2 + 3 + 4 + 5 + 6));
    EXPECT_FLOAT_EQ(gc().HP, 100);
}

TEST_F(ShapeScenario, AutoplaySkipsRestsAndStillMissesNothing) {
    openSong(5);  // rests from its first stage: "4(1)", "5(2)", "6(1,3)" ...
    harness::Autoplay play(h);
    play.runUntil([&] { return gc().StageCnt == 4; }, 3 * 6 * measure() + 1);
    EXPECT_EQ(gc().miss_count, 0);
    EXPECT_EQ(gc().good_count, 4 * (3 + 4 + 4));
}

TEST_F(ShapeScenario, NobodyPlayingMissesEveryVertexAfterThePractice) {
    openSong(0);
    gc().ThisSongDate = std::make_shared<SongDate>(*gc().ThisSongDate);
    gc().ThisSongDate->HP_damage = 0;
    h.runUntil([&] { return gc().StageCnt == 2; }, 6 * measure() + 1);
    EXPECT_EQ(gc().good_count, 0);
    EXPECT_EQ(gc().miss_count, 4 * 2);  // a 2-gon for four measures
}

TEST_F(ShapeScenario, ShapesShowTheirKeysAndTurnToTheirColoursAfterThePractice) {
    openSong(0);
    h.frame();
    ASSERT_EQ(shapes().size(), 1u);
    CreateShape* s = shapes()[0];
    ASSERT_TRUE(s->KeyOb);
    auto* label = s->KeyOb->GetComponent<ui::Text>();
    EXPECT_EQ(label->text, "PRESS Z");
    EXPECT_EQ(label->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    h.runUntil([&] { return !gc().is_訓練中; }, 3 * measure());
    EXPECT_EQ(label->color, s->col);
    EXPECT_EQ(s->gameObject()->GetComponent<LineRenderer>()->colorGradient.evaluate(0).r, s->col.r);
}

TEST_F(ShapeScenario, MobileModeTapsTheColumnsOfAThreeShapeStage) {
    SaveKeys::save(SaveKeys::isMobile, true);
    // Resume song 0 at its stage 16, "2:2:8".
    openSong(0);
    SaveKeys::save(SaveKeys::SavedStage, gc().ThisSongDate->ID, 16);
    SaveKeys::save(SaveKeys::isはじめから, false);
    h.open("Game");
    h.frame();
    ASSERT_EQ(shapes().size(), 3u);
    harness::Autoplay play(h);
    play.runUntil([&] { return gc().StageCnt == 18; }, 6 * measure() + 1);
    EXPECT_EQ(gc().miss_count, 0);
    EXPECT_EQ(gc().good_count, 4 * (2 + 2 + 8));
    // No key labels in mobile mode; tap columns stand instead.
    for (CreateShape* s : shapes()) EXPECT_FALSE(s->KeyOb);
    EXPECT_EQ(FindGameObjectsWithTag("GridEffect").size(), shapes().size());
}

}  // namespace
