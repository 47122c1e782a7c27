// The training metronome: clicks on equal divisions of the measure, the least common multiple
// of the shapes, and the clicks a late frame drops.
#include "ControllerFixture.h"
#include "SELoader.h"

using namespace engine;

class MetronomeTest : public GameSceneTest {
protected:
    // Training at tempo 120 (a measure of 2 s) with the metronome division `division`.
    void openTraining(int division, std::vector<std::pair<int, bool>> slots = {{2, false}}) {
        SaveKeys::save(SaveKeys::isTraining, true);
        SaveKeys::save(SaveKeys::BPM_value, 10);  // 120 in the tempo list
        SaveKeys::save(SaveKeys::metronome_beat_dropdown_value, division);
        for (int i = 0; i < 5; ++i) {
            const bool filled = i < static_cast<int>(slots.size());
            SaveKeys::save(SaveKeys::SetBeat, i, filled ? slots[i].first : -1);
            SaveKeys::save(SaveKeys::SetBackBeat, i, filled && slots[i].second);
        }
        openScene();
        h->frame();  // the tempo and the shape order apply a moment after the start
    }
    // Metronome clicks so far (sound 0: the first snare clip).
    int clicks() {
        const std::string name = gc().SEOb->GetComponent<SELoader>()->drums[17].name();
        int n = 0;
        for (const auto& e : h->soundStarts())
            if (e.clip == name) ++n;
        return n;
    }
};

TEST_F(MetronomeTest, LateFrameDropsTheClicksItMissed) {
    openTraining(4);
    GameController& g = gc();
    ASSERT_FLOAT_EQ(g.BPM, 30);
    ASSERT_EQ(g.BeatLCM, 4);
    g.game_time = 0.3f;
    g.game_time_offset_音 = 0.3f;
    g.LCM_count = 1;
    const int before = clicks();
    h->frame(0.8f);  // 0.3 -> 1.1: clicks 1 and 2 were due
    EXPECT_EQ(clicks(), before);
    EXPECT_EQ(g.LCM_count, 3);
    h->frame(0.35f);  // 1.45: not yet
    EXPECT_EQ(clicks(), before);
    h->frame(0.1f);  // 1.55: click 3 at 1.5
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(g.LCM_count, 4);
}

TEST_F(MetronomeTest, WrapFramePlaysMeasureClickThenClickZero) {
    openTraining(4);
    GameController& g = gc();
    const std::string measure = g.SEOb->GetComponent<SELoader>()->beat[0].name();
    const std::string click = g.SEOb->GetComponent<SELoader>()->drums[17].name();
    g.game_time = 1.99f;
    g.game_time_offset_音 = 1.99f;
    g.LCM_count = 4;
    h->audio().clear();
    h->frame(0.02f);
    std::vector<std::string> order;
    for (const auto& e : h->soundStarts())
        if (e.clip == measure || e.clip == click) order.push_back(e.clip);
    EXPECT_EQ(order, (std::vector<std::string>{measure, click}));
    EXPECT_EQ(g.LCM_count, 1);
}

TEST_F(MetronomeTest, FourClicksPerMeasure) {
    openTraining(4);
    const int before = clicks();
    h->advance(4.0, 1.0f / 60);
    EXPECT_NEAR(clicks() - before, 8, 1);
}

TEST_F(MetronomeTest, LeastCommonMultipleOfTheShapes) {
    struct Case {
        std::vector<std::pair<int, bool>> slots;
        int lcm;
    };
    const Case cases[] = {
        {{{3, false}, {4, false}}, 12},
        {{{3, true}, {4, false}}, 12},  // an offbeat 3 sounds as 6 divisions
        {{{5, false}, {7, false}}, 35},
        {{{2, true}, {3, false}}, 12},
    };
    for (const Case& c : cases) {
        restart();
        openTraining(1, c.slots);
        EXPECT_EQ(gc().BeatLCM, c.lcm);
    }
}

TEST_F(MetronomeTest, MoreThanThirtyTwoClicksPlaysNone) {
    openTraining(1, {{5, false}, {7, false}});
    const int before = clicks();
    h->advance(4.0);
    EXPECT_EQ(clicks(), before);
}

TEST_F(MetronomeTest, OffMeansNoClicks) {
    openTraining(0);
    EXPECT_EQ(gc().BeatLCM, 0);
    h->advance(4.0);
    EXPECT_EQ(clicks(), 0);
}
