// What the player hears: the recorded sounds of a stage fall on the vertex times of its shapes.
#include <cmath>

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
