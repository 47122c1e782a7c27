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
    double latency = 0;  // what the output says it adds: the sounds lead the picture by it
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
        // Led ahead of the picture, the first downbeat still belongs to the new stage's shapes.
        {false, true, {{"beat_2", 2}, {"beat_3", 2}, {"beat_8", 8}}, 0.08},
        {true, true, {{"snare", 2}, {"kick", 2}, {"hihat", 8}}, 0.08},
        {false, false, {{"beat_2", 2}, {"beat_3", 2}, {"beat_8", 8}}, 0.08},
    };
    for (const FirstMeasureCase& c : cases) {
        SCOPED_TRACE(std::string(c.drums ? "drum mode" : "beat mode") +
                     (c.atStageChange ? ", after a stage change" : ", at the start of a run") + ", lead " +
                     std::to_string(c.latency));
        restart();
        h->audio().setLatency(c.latency);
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
        // Led, the stage is built as the sound clock enters it, before the measure clock does.
        if (c.atStageChange) {
            EXPECT_EQ(gc().BeatCnt, c.latency > 0 ? gc().ThisSongDate->小節数 - 1 : 0);
        }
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

namespace {

// The unscaled times of the first measure click and of the first counted measure.
struct FirstMeasure {
    double click = -1, counted = -1;
};

}  // namespace

// The sound clocks run ahead of the measure clock by the player's sound offset and the lead
// together: the measure click sounds that much before the measure is counted.
TEST_F(GameSceneTest, SoundOffsetAndLeadAddUp) {
    const struct {
        float offsetMs;
        double latency;
    } cases[] = {{0, 0}, {50, 0}, {0, 0.06}, {50, 0.06}, {-30, 0.06}};
    for (const auto& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offsetMs) + " ms, lead " + std::to_string(c.latency) + " s");
        restart();
        h->audio().setLatency(c.latency);
        h->setDt(0.002f);
        SaveKeys::save(SaveKeys::Offset_music, c.offsetMs);
        openSong(0);
        noDamage();
        GameController& g = gc();
        const std::string click = g.SEOb->GetComponent<SELoader>()->beat[0].name();
        FirstMeasure m;
        const int beats = g.BeatCnt;
        for (int i = 0; i < 3000 && m.counted < 0; ++i) {
            h->frame();
            if (g.BeatCnt != beats) m.counted = World::get().unscaledTime();
        }
        for (const auto& e : h->soundStarts())
            if (e.clip == click && m.click < 0) m.click = e.time;
        ASSERT_GE(m.click, 0);
        ASSERT_GE(m.counted, 0);
        EXPECT_NEAR(m.counted - m.click, c.offsetMs / 1000 + c.latency, 0.003);
    }
}

// A game over stops the clocks: a vertex sound led ahead of its vertex, which is now never drawn,
// is stopped before the device plays it; the sounds of vertices already drawn are left alone.
TEST_F(GameSceneTest, GameOverDropsTheSoundsLedAheadOfVerticesNeverDrawn) {
    const double lead = 0.5;
    h->audio().setLatency(lead);
    h->setDt(1.0f / 100);
    openSong(0);
    GameController& g = gc();
    g.ThisSongDate = std::make_shared<SongDate>(*g.ThisSongDate);
    g.ThisSongDate->HP_damage = 1000;  // one counted miss ends the run
    // Song 0 starts on a 2-gon at tempo 60: vertices every 2 s of the measure clock, which starts
    // the lead behind the sounds. Vertex 1 sounds at 2 s and is drawn at 2.5 s; a press at 2.1 s
    // is far from any vertex and ends the run.
    CreateShape* shape = shapes().at(0);
    h->advance(2.1 - h->elapsed());
    g.is_訓練中 = false;  // the miss counts
    h->pressKey(shape->key);
    h->frame();
    ASSERT_EQ(Time::timeScale(), 0.0f) << "the miss ended the run";
    const double over = World::get().unscaledTime();

    int led = 0, drawn = 0;
    for (const auto& start : h->soundStarts()) {
        if (start.atOnce) continue;
        bool dropped = false;
        for (const auto& e : h->audio().events())
            dropped |= e.kind == platform::audio::AudioEvent::Kind::Stop && e.voice == start.voice && e.atOnce;
        if (start.time + lead > over + 1e-6) {
            ++led;
            EXPECT_TRUE(dropped) << start.clip << " led for " << start.time + lead;
        } else {
            ++drawn;
            EXPECT_FALSE(dropped) << start.clip << " of " << start.time + lead;
        }
    }
    EXPECT_GE(led, 1) << "the 2 s vertex was led";
    EXPECT_GE(drawn, 1) << "the 0 s vertex was drawn";
    // What the device would play after the game over: at most the fading tail of the sound of
    // vertex 0, no new onset.
    const auto mix = h->audio().render({48000, 1, 256, static_cast<int>(lead * 48000), over + lead + 0.5});
    float loudest = 0;
    for (int i = static_cast<int>((over + lead) * 48000); i < mix.frames(); ++i)
        loudest = std::max(loudest, std::abs(mix.samples[i]));
    EXPECT_LT(loudest, 0.01f);
}

// On a stealth song every press sounds the shape at once: without the lead or the reserve, the
// device starts it with the next buffer it mixes.
TEST_F(GameSceneTest, APressSoundStartsAtOnce) {
    h->audio().setLatency(0.08);
    h->setDt(1.0f / 100);
    openSong(0);
    noDamage();
    GameController& g = gc();
    g.ThisSongDate->isステルス = true;
    CreateShape* shape = shapes().at(0);
    h->advance(0.7 - h->elapsed());
    const size_t before = h->soundStarts().size();
    h->pressKey(shape->key);
    h->frame();
    const double pressed = World::get().unscaledTime();
    const auto starts = h->soundStarts();
    ASSERT_EQ(starts.size(), before + 1) << "the press sounded the shape";
    EXPECT_TRUE(starts.back().atOnce);
    EXPECT_DOUBLE_EQ(starts.back().time, pressed);
    // Mixed with a latency of 0.1 s for the sounds that belong to a moment, the press sound starts
    // within the buffer after its frame.
    const int rate = 48000, buffer = 256;
    const auto mix = h->audio().render({rate, 1, buffer, rate / 10, pressed + 0.5});
    int onset = -1;
    for (int i = static_cast<int>(pressed * rate) - buffer; i < mix.frames() && onset < 0; ++i)
        if (std::abs(mix.samples[i]) > 1e-4f) onset = i;
    ASSERT_GE(onset, 0);
    EXPECT_LE(onset - pressed * rate, buffer);
}
