// What the player hears: the recorded sounds of a stage fall on the vertex times of its shapes.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "SELoader.h"

using namespace engine;

TEST_F(GameSceneTest, FirstStageOfSongZeroSoundsOnTheVerticesOfATwoGonAtTempoSixty) {
    h->setDt(1.0f / 120);
    openSong(0);
    noDamage();
    GameController& g = gc();
    ASSERT_FLOAT_EQ(60 / g.BPM, 4.0f) << "tempo 60: a measure of 4 s";
    SELoader* loader = g.SEOb->GetComponent<SELoader>();
    const std::string vertex = loader->beat[2].name();
    const std::string measure = loader->beat[0].name();

    h->advance(24.0 - 0.05);  // the six measures of stage 0
    std::vector<double> vertexTimes, clickTimes;
    for (const auto& e : h->soundStarts()) {
        if (e.clip == vertex) vertexTimes.push_back(e.time);
        if (e.clip == measure) clickTimes.push_back(e.time);
    }
    // Vertex 0 at the start of every measure, vertex 1 half-way: every 2 s.
    ASSERT_EQ(vertexTimes.size(), 12u);
    for (size_t k = 0; k < vertexTimes.size(); ++k)
        EXPECT_NEAR(vertexTimes[k], 2.0 * k, 2.5 / 120) << "vertex sound " << k;
    ASSERT_EQ(clickTimes.size(), 5u);
    for (size_t k = 0; k < clickTimes.size(); ++k) EXPECT_NEAR(clickTimes[k], 4.0 * (k + 1), 1.5 / 120);
    // Only the 2-gon sounds during stage 0.
    for (const auto& e : h->soundStarts()) EXPECT_TRUE(e.clip == vertex || e.clip == measure) << e.clip;
}

namespace {

// How often each sound was asked for, by clip name with a drum's variant number dropped
// ("snare_3" counts as "snare").
std::map<std::string, int> clipCounts(const std::vector<platform::audio::AudioEvent>& events, size_t from) {
    std::map<std::string, int> n;
    for (size_t i = from; i < events.size(); ++i) {
        const std::string& c = events[i].clip;
        if (c.rfind("beat_", 0) == 0) ++n[c];
        for (const char* drum : {"snare", "kick", "hihat"})
            if (c.rfind(std::string(drum) + "_", 0) == 0) ++n[drum];
    }
    return n;
}

struct FirstMeasureCase {
    bool drums;
    bool atStageChange;  // false: the run itself starts on the stage
    std::map<std::string, int> expected;
};

}  // namespace

// Song 1's stage 17 is 2:2:8. Its first measure must already sound every shape with its number
// and alternative sound: the second 2-gon as a 3 in beat mode; snare, kick and hi-hat in drum mode.
TEST_F(GameSceneTest, FirstMeasureOfAStageSoundsEveryShapeWithItsOwnSound) {
    const FirstMeasureCase cases[] = {
        {false, false, {{"beat_2", 2}, {"beat_3", 2}, {"beat_8", 8}}},
        {false, true, {{"beat_2", 2}, {"beat_3", 2}, {"beat_8", 8}}},
        {true, false, {{"snare", 2}, {"kick", 2}, {"hihat", 8}}},
        {true, true, {{"snare", 2}, {"kick", 2}, {"hihat", 8}}},
    };
    for (const FirstMeasureCase& c : cases) {
        SCOPED_TRACE(std::string(c.drums ? "drum mode" : "beat mode") +
                     (c.atStageChange ? ", after a stage change" : ", at the start of a run"));
        restart();
        h->setDt(1.0f / 60);
        SaveKeys::save(SaveKeys::isDrum, c.drums);
        SaveKeys::save(SaveKeys::SavedStage, "FVWDBTN8NK", c.atStageChange ? 16 : 17);
        openSong(1, false);
        noDamage();
        size_t from = 0;
        if (c.atStageChange) {
            // Through the six measures of stage 16 (5:7) up to the frame that builds stage 17.
            ASSERT_EQ(counts(), (std::vector<int>{5, 7}));
            for (int i = 0; i < 6 * 3 * 60 + 10 && gc().StageCnt == 17; ++i) {
                from = h->audio().starts().size();
                h->frame();
            }
        } else {
            from = 0;
        }
        ASSERT_EQ(gc().StageCnt, 18);
        ASSERT_EQ(counts(), (std::vector<int>{2, 2, 8}));
        h->advance(3.0 - 1.5 / 60);  // the rest of the stage's first measure of 3 s
        const auto events = h->audio().starts();
        EXPECT_EQ(clipCounts(events, from), c.expected);
        if (c.atStageChange) {
            // The measure click and the first vertex of all three shapes in the frame of the change.
            ASSERT_LT(from, events.size());
            size_t sameFrame = 0;
            for (size_t i = from; i < events.size(); ++i) sameFrame += events[i].frame == events[from].frame;
            EXPECT_EQ(sameFrame, 4u);
        }
    }
}
