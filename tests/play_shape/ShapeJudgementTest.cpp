// The shape's clocks, vertex sounds and judgement.
#include <cmath>

#include "ShapeFixture.h"
#include "data/SaveKeys.h"

using namespace engine;

namespace {

class ShapeJudgement : public ShapeFixture {
protected:
    // Vertex sounds started so far (the measure click is not a vertex sound).
    int vertexSounds() const {
        int n = 0;
        for (auto& e : starts()) n += e.clip.rfind("beat_", 0) == 0;
        return n;
    }
    Color markColor() const {
        auto all = FindGameObjectsWithTag("ox");
        return all.empty() ? Color{} : all.back()->GetComponent<ui::Text>()->color;
    }
    GameObject* lastMarkObject() const {
        auto all = FindGameObjectsWithTag("ox");
        return all.empty() ? nullptr : all.back();
    }
};

// ---- the window ------------------------------------------------------------------------------

TEST_F(ShapeJudgement, APressExactlyOneWindowAwayIsAMiss) {
    CreateShape* s = makeShape(2);  // BPM 60: a vertex every 0.5 s, window 0.15
    h.frame(0.01f);
    runTo(0.1f);
    pressAt(s, 0.15f);
    EXPECT_FLOAT_EQ(CreateShapeProbe::ずれ(*s), 0.15f);
    EXPECT_EQ(marks(), std::vector<std::string>{"X"});
    EXPECT_EQ(gc->miss_count, 1);
    EXPECT_EQ(gc->good_count, 0);
}

TEST_F(ShapeJudgement, APressJustInsideTheWindowIsGoodOnEitherSideOfTheVertex) {
    CreateShape* s = makeShape(2);
    h.frame(0.01f);
    runTo(0.1f);
    pressAt(s, 0.149f);  // late for vertex 0
    EXPECT_EQ(lastMark(), "O");
    runTo(0.35f);
    pressAt(s, 0.351f);  // early for vertex 1
    EXPECT_EQ(CreateShapeProbe::nearest(*s), 1);
    EXPECT_EQ(gc->good_count, 2);
    EXPECT_EQ(gc->miss_count, 0);
}

TEST_F(ShapeJudgement, TheLateCheckNeedsStrictlyMoreThanTheWindow) {
    makeShape(2);
    h.frame(0.01f);
    runTo(0.15f);
    EXPECT_EQ(gc->miss_count, 0);
    frame(0.001f);
    EXPECT_EQ(gc->miss_count, 1);
    EXPECT_EQ(lastMark(), "X");
    runTo(0.45f);
    EXPECT_EQ(gc->miss_count, 1);  // one automatic miss per vertex
}

// A press is judged at the moment the platform saw it, against the shape's clock at that moment,
// not at the frame that handles it.
TEST_F(ShapeJudgement, APressIsJudgedAtItsOwnMomentNotAtTheFrameThatHandlesIt) {
    CreateShape* s = makeShape(2);  // a vertex every 0.5 s, window 0.15
    h.frame(0.01f);
    runTo(0.2f);
    const int missesBefore = gc->miss_count;  // vertex 0 went by unpressed
    // Pressed 0.2 s before vertex 1; the frame that sees it lands 0.05 s before the vertex.
    h.pressKey(s->key, World::get().unscaledTime() + 0.1);
    frame(0.25f);
    EXPECT_EQ(lastMark(), "X");
    EXPECT_EQ(gc->miss_count, missesBefore + 1);

    // Pressed 0.02 s after vertex 0; the frame comes after the late check. The press is good, and
    // no automatic miss comes before it.
    runTo(0.9f);
    h.pressKey(s->key, World::get().unscaledTime() + 0.12);
    frame(0.3f);
    EXPECT_EQ(marks(), std::vector<std::string>{"O"});
    EXPECT_EQ(gc->good_count, 1);
    EXPECT_EQ(gc->miss_count, missesBefore + 1);
    // The nearest vertex follows the frame's time again.
    EXPECT_NEAR(CreateShapeProbe::ずれ(*s), 0.2f, 1e-4);
}

TEST_F(ShapeJudgement, ASecondPressOfAHitVertexIsAMiss) {
    CreateShape* s = makeShape(2);
    h.frame(0.01f);
    runTo(0.02f);
    pressAt(s, 0.03f);
    pressAt(s, 0.05f);
    EXPECT_EQ(gc->good_count, 1);
    EXPECT_EQ(gc->miss_count, 1);
    // The vertex was hit: no automatic miss follows.
    runTo(0.3f);
    EXPECT_EQ(gc->miss_count, 1);
}

TEST_F(ShapeJudgement, APressFarFromEveryVertexIsAMiss) {
    CreateShape* s = makeShape(2);
    h.frame(0.01f);
    runTo(0.2f);
    EXPECT_EQ(gc->miss_count, 1);  // vertex 0 passed unpressed
    pressAt(s, 0.25f);  // the middle: vertex 1 is nearest, 0.25 s ahead
    EXPECT_EQ(gc->miss_count, 2);
    // A miss press stands in for the automatic miss of the next late check (vertex 1's).
    runTo(0.7f);
    EXPECT_EQ(gc->miss_count, 2);
    // After that late check the next unpressed vertex is missed again.
    runTo(0.2f);
    EXPECT_EQ(gc->miss_count, 3);
}

TEST_F(ShapeJudgement, SixteenGonAtTempoTwentyMissesEachVertexAtTheMiddleOfItsSegment) {
    gc->BPM = 20;  // measure 3 s, vertex step 0.1875 s: the window is wider than half a step
    makeShape(16, {0, 0, 0}, 2);
    h.frame(0.001f);
    for (int k = 0; k < 16; ++k) {
        const float mid = (3.0f * (k + 0.5f)) / 16;
        runTo(mid - 0.002f, 0.004f);
        EXPECT_EQ(gc->miss_count, k) << "before the middle of segment " << k;
        runTo(mid + 0.002f, 0.004f);
        EXPECT_EQ(gc->miss_count, k + 1) << "after the middle of segment " << k;
    }
}

TEST_F(ShapeJudgement, SixteenGonAtTempoTwentyHitsOnTimeGetNoMisses) {
    gc->BPM = 20;
    CreateShape* s = makeShape(16, {0, 0, 0}, 2);
    h.frame(0.001f);
    for (int k = 1; k <= 16; ++k) {
        const float t = std::fmod(3.0f * k / 16, 3.0f);
        runTo(t, 0.01f);
        pressAt(s, t + 0.01f);
    }
    runTo(0.11f, 0.01f);
    EXPECT_EQ(gc->good_count, 16);
    EXPECT_EQ(gc->miss_count, 1);  // only vertex 0 of the first turn, which passed before the first press
}

struct WindowCase {
    bool stealth, songStrict, option;
    float bpm;
    float window;
};

class JudgementWindow : public ShapeJudgement, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(JudgementWindow, FollowsTheSongTheStrictOptionAndTheTempo) {
    const WindowCase c = GetParam();
    song->isステルス = c.stealth;
    song->is判定難 = c.songStrict;
    SaveKeys::save(SaveKeys::is判定難, c.option);
    gc->BPM = c.bpm;
    CreateShape* s = makeShape(3);
    EXPECT_FLOAT_EQ(s->calc_MISTAKE(), c.window);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JudgementWindow,
    ::testing::Values(WindowCase{true, false, true, 20, 0.075f}, WindowCase{true, true, true, 20, 0.075f},
                      WindowCase{true, true, false, 20, 0.1125f}, WindowCase{true, false, false, 20, 0.15f},
                      WindowCase{false, true, false, 20, 0.075f}, WindowCase{false, false, true, 20, 0.075f},
                      WindowCase{false, false, false, 20, 0.15f}, WindowCase{false, false, false, 10, 0.3f},
                      WindowCase{false, false, false, 60, 0.15f}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ShapeJudgement, StrictJudgementOnAStealthSongNarrowsThePressWindow) {
    song->isステルス = true;
    song->is判定難 = true;
    CreateShape* s = makeShape(2);
    h.frame(0.01f);
    runTo(0.05f);
    pressAt(s, 0.1f);  // inside the song's own 0.1125
    EXPECT_EQ(lastMark(), "O");
    SaveKeys::save(SaveKeys::is判定難, true);  // the option: 0.075
    runTo(0.55f);
    pressAt(s, 0.6f);
    EXPECT_EQ(lastMark(), "X");
}

// ---- offset calibration -----------------------------------------------------------------------

TEST_F(ShapeJudgement, CalibrationMarksTellEarlyFromLate) {
    gc->isOffset = true;
    gc->BPM = 20;  // measure 3 s, vertex step 0.375 s
    CreateShape* s = makeShape(8);
    h.frame(0.001f);
    const float v = 0.375f;  // vertex 1
    const std::pair<float, std::string> presses[] = {
        {v - 0.05f, "O"}, {4 * v + 0.1f, "LATE"}, {6 * v - 0.1f, "FAST"}, {2 * v + 0.2f, "X"}};
    for (auto& [t, mark] : presses) {
        runTo(t - 0.01f, 0.005f);
        pressAt(s, t);
        EXPECT_EQ(lastMark(), mark) << t;
    }
    // Colours: LATE green, FAST blue.
    runTo(4 * v + 0.05f, 0.005f);
    pressAt(s, 4 * v + 0.1f);
    EXPECT_EQ(markColor(), (Color{100.0f / 255, 1, 100.0f / 255, 1}));
    // A second press within 0.15 s is another good in calibration.
    pressAt(s, 4 * v + 0.12f);
    EXPECT_EQ(lastMark(), "LATE");
}

// ---- rests, practice, time scale ------------------------------------------------------------

TEST_F(ShapeJudgement, ARestVertexNeitherSoundsNorMissesButAPressNearItIsAMiss) {
    CreateShape* s = makeShape(2);
    s->rest_flag = RestList::copyOf({true, false});
    h.frame(0.01f);  // vertex 0 reached: a rest, silent
    EXPECT_EQ(vertexSounds(), 0);
    runTo(0.3f);
    EXPECT_EQ(gc->miss_count, 0);
    runTo(0.51f);
    EXPECT_EQ(vertexSounds(), 1);
    runTo(0.95f);
    EXPECT_EQ(gc->miss_count, 1);  // vertex 1 passed unpressed
    pressAt(s, 0.99f);  // near rest vertex 0
    EXPECT_EQ(lastMark(), "X");
}

TEST_F(ShapeJudgement, PracticeMeasuresJudgePressesInGreyAndGiveNoAutomaticMisses) {
    gc->is_訓練中 = true;
    CreateShape* s = makeShape(2);
    h.frame(0.01f);
    runTo(0.45f);
    EXPECT_TRUE(marks().empty());
    pressAt(s, 0.5f);
    EXPECT_EQ(lastMark(), "O");
    EXPECT_EQ(markColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    runTo(0.78f);
    pressAt(s, 0.8f);  // 0.2 s from the next vertex
    EXPECT_EQ(lastMark(), "X");
    EXPECT_EQ(markColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(judgements(), 0);  // the controller does not count practice presses
}

TEST_F(ShapeJudgement, NoPressIsJudgedWhileTheGameIsPaused) {
    CreateShape* s = makeShape(2);
    h.frame(0.01f);
    Time::setTimeScale(0);
    pressAt(s, 0.02f);
    EXPECT_TRUE(marks().empty());
    Time::setTimeScale(1);
}

// ---- vertex sounds ----------------------------------------------------------------------------

TEST_F(ShapeJudgement, VertexSoundsFallOnTheVertexTimes) {
    CreateShape* s = makeShape(4);
    s->shape_num = 1;
    h.frame(0.001f);  // vertex 0 at once
    ASSERT_EQ(vertexSounds(), 1);
    EXPECT_EQ(starts()[0].clip, "beat_4");
    for (int k = 1; k < 4; ++k) {
        runTo(0.25f * k - 0.002f, 0.004f);
        EXPECT_EQ(vertexSounds(), k);
        runTo(0.25f * k + 0.002f, 0.004f);
        EXPECT_EQ(vertexSounds(), k + 1);
    }
}

TEST_F(ShapeJudgement, TheFirstUpdateSoundsVertexZeroAlsoForAnOffbeatShape) {
    CreateShape* s = makeShape(3);
    s->isBackbeat = true;
    h.frame(0.001f);
    EXPECT_EQ(vertexSounds(), 1);
    // Its next vertex sounds half a step before the regular beat time of vertex 1.
    runTo(1.0f / 6 - 0.003f, 0.002f);
    EXPECT_EQ(vertexSounds(), 1);
    runTo(1.0f / 6 + 0.002f, 0.002f);
    EXPECT_EQ(vertexSounds(), 2);
}

TEST_F(ShapeJudgement, ASoundOffsetSilencesTheFirstSoundAndSoundsEarly) {
    gc->Offset_music = 50;  // ms: vertices sound 50 ms before the marker reaches them
    CreateShape* s = makeShape(2);
    h.frame(0.001f);
    EXPECT_EQ(vertexSounds(), 0);
    EXPECT_FALSE(CreateShapeProbe::firstSilenced(*s));
    runTo(0.44f, 0.005f);
    EXPECT_EQ(vertexSounds(), 0);
    runTo(0.455f, 0.005f);
    EXPECT_EQ(vertexSounds(), 1);
}

TEST_F(ShapeJudgement, AVertexReachedRightAfterAReLayoutIsSilent) {
    CreateShape* s = makeShape(2);
    h.frame(0.001f);
    runTo(0.49f, 0.01f);
    s->recalc_shape_positions();
    frame(0.02f);  // vertex 1 reached in the update after the re-layout
    EXPECT_EQ(vertexSounds(), 1);
    EXPECT_FALSE(s->is変更後の1フレームは音を鳴らさない);
    // The flag is cleared at the end of that update even when it silenced nothing.
    runTo(0.7f, 0.01f);
    s->recalc_shape_positions();
    frame(0.01f);
    EXPECT_FALSE(s->is変更後の1フレームは音を鳴らさない);
    runTo(0.01f, 0.01f);
    EXPECT_EQ(vertexSounds(), 2);
}

TEST_F(ShapeJudgement, AnAlternativeSoundAndTheDrumOfATrainingShape) {
    CreateShape* s = makeShape(4);
    s->alternative_sound = 5;
    s->shape_num = 2;
    h.frame(0.001f);
    EXPECT_EQ(starts().back().clip, "beat_5");
    s->training_drum_num = 2;
    SaveKeys::save(SaveKeys::isDrum, true);
    se->isDrum = true;
    s->play_it();
    EXPECT_EQ(starts().back().clip.rfind("kick_", 0), 0u);
}

TEST_F(ShapeJudgement, StealthVerticesAreSilentAndEveryPressSounds) {
    song->isステルス = true;
    CreateShape* s = makeShape(2);
    h.frame(0.001f);
    runTo(0.9f);
    EXPECT_EQ(vertexSounds(), 0);
    pressAt(s, 0.95f);  // good
    pressAt(s, 0.97f);  // miss
    EXPECT_EQ(vertexSounds(), 2);
    // In training mode a stealth song's shapes sound as usual.
    gc->isTraining = true;
    runTo(0.4f);
    EXPECT_EQ(vertexSounds(), 3);
}

// ---- taps -----------------------------------------------------------------------------------

class ShapeTaps : public ShapeJudgement {
protected:
    CreateShape* left = nullptr;
    CreateShape* right = nullptr;
    void SetUp() override {
        ShapeJudgement::SetUp();
        SaveKeys::save(SaveKeys::isMobile, true);
        gc->isMobile = true;
        gc->stage_Size = 2;
        left = makeShape(2, {-4, 0, 0});
        right = makeShape(3, {4, 0, 0});
        h.frame(0.001f);
        runTo(0.02f);
    }
    int marksOn(CreateShape* s) const {
        // A good mark of a 2-gon starts at its top vertex; a 3-gon's near its own vertex.
        int n = 0;
        for (auto* o : FindGameObjectsWithTag("ox")) n += (o->transform().position().x < 0) == (s == left);
        return n;
    }
    void tapAt(float x) {
        h.tapWorld({x, 0, 0});
        h.frame(0);
    }
};

TEST_F(ShapeTaps, ATapBetweenTwoShapesGoesToTheHorizontallyNearerOne) {
    tapAt(-1);
    EXPECT_EQ(marksOn(left), 1);
    EXPECT_EQ(marksOn(right), 0);
    tapAt(3);
    EXPECT_EQ(marksOn(right), 1);
    EXPECT_EQ(judgements(), 2);
}

TEST_F(ShapeTaps, ATapHalfWayPressesBothAndAFarTapPressesNone) {
    tapAt(0);
    EXPECT_EQ(judgements(), 2);
    tapAt(-4 - 2.5f - 15.5f);  // beyond radius + 15 of the left shape
    EXPECT_EQ(judgements(), 2);
}

TEST_F(ShapeTaps, TwoTouchesPressOneShapeOnce) {
    h.tapWorld({-3, 0, 0});
    h.tapWorld({-5, 0, 0});
    h.frame(0);
    EXPECT_EQ(judgements(), 1);
}

// ---- marks ----------------------------------------------------------------------------------

TEST_F(ShapeJudgement, GoodMarksOfTwoVertexShapesFlyRightOrDownAndLeaveAfterHalfASecond) {
    CreateShape* up = makeShape(2, {-4, 0, 0}, 2);
    CreateShape* side = makeShape(2, {4, 0, 0}, 2);
    side->isBackbeat = true;
    side->key = Key::X;
    h.frame(0.001f);
    runTo(0.02f);
    pressAt(up, 0.03f);
    GameObject* a = lastMarkObject();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().position(), (Vec3{-4, 2, 0}));  // at vertex 0, the top
    EXPECT_EQ(a->transform().localScale(), (Vec3{1, 0.65f, 1}));
    EXPECT_EQ(a->GetComponent<ui::Text>()->fontSize, 0.5f);
    EXPECT_EQ(a->GetComponent<ui::Text>()->color, up->col);
    EXPECT_EQ(a->transform().parent(), &gc->Canvas->transform());
    h.advance(0.49, 0.01f);  // the measure clock stands: no other judgement
    EXPECT_NEAR(a->transform().position().x, -3, 0.01f);
    EXPECT_NEAR(a->transform().position().y, 2, 0.01f);
    h.advance(0.03, 0.01f);
    EXPECT_TRUE(marks().empty());

    // The offbeat one's vertex 1 (on the right) falls a quarter measure in.
    runTo(0.25f);
    pressAt(side, 0.26f);
    GameObject* b = lastMarkObject();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetComponent<ui::Text>()->text, "O");
    EXPECT_EQ(b->transform().position(), (Vec3{6, 0, 0}));
    h.advance(0.49, 0.01f);
    EXPECT_NEAR(b->transform().position().x, 6, 0.01f);
    EXPECT_NEAR(b->transform().position().y, -1, 0.01f);
}

TEST_F(ShapeJudgement, MissMarksStartAtTheMarkerAndAreRed) {
    CreateShape* s = makeShape(4, {1, 0, 0}, 2);
    h.frame(0.001f);
    runTo(0.05f);
    pressAt(s, 0.05f);
    pressAt(s, 0.06f);  // a second press of the hit vertex
    GameObject* m = lastMarkObject();
    ASSERT_NE(m, nullptr);
    const ui::Text* t = m->GetComponent<ui::Text>();
    EXPECT_EQ(t->text, "X");
    EXPECT_EQ(t->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(t->fontSize, 0.4f);
    const Vec3 hero = CreateShapeProbe::hero(*s)->transform().position();
    EXPECT_NEAR(m->transform().position().x, hero.x, 1e-4f);
    EXPECT_NEAR(m->transform().position().y, hero.y, 1e-4f);
    h.advance(0.495, 0.005f);
    const Vec3 end = Vec3{1, 0, 0} + (hero - Vec3{1, 0, 0}) * 0.8f;
    EXPECT_NEAR(m->transform().position().x, end.x, 0.01f);
    EXPECT_NEAR(m->transform().position().y, end.y, 0.01f);
}

// ---- each judgement once ------------------------------------------------------------------------

TEST_F(ShapeJudgement, EveryVertexIsJudgedExactlyOnce) {
    // Three shapes for three measures; the square is pressed on its vertices 0 and 2, the rest
    // pass unpressed.
    makeShape(3, {-5, 0, 0}, 1.5f);
    CreateShape* b = makeShape(4, {0, 0, 0}, 1.5f);
    b->key = Key::X;
    makeShape(5, {5, 0, 0}, 1.5f);
    h.frame(0.001f);
    for (int m = 0; m < 3; ++m) {
        if (m > 0) runTo(0.995f, 1.0f / 60);
        pressAt(b, 0.01f);
        runTo(0.49f, 1.0f / 60);
        pressAt(b, 0.51f);
    }
    runTo(0.995f, 1.0f / 60);
    runTo(0.2f, 1.0f / 60);
    // The vertices from 0 s to 3 s: 3 + 4 + 5 a measure, and vertex 0 of each at 3 s.
    EXPECT_EQ(judgements(), 3 * 12 + 3);
    EXPECT_EQ(gc->good_count, 6);
}

}  // namespace
