// Feedback of presses (line flash, ripple, column flash), the stealth circle's marker and the
// judgement marks while it shows.
#include <cmath>

#include "ShapeFixture.h"
#include "data/SaveKeys.h"

using namespace engine;

namespace {

class ShapeEffects : public ShapeFixture {
protected:
    // The alpha is sampled in the middle of the gradient, which stands for the whole line.
    static float lineAlpha(GameObject* o) { return o->GetComponent<LineRenderer>()->colorGradient.evaluate(0.5f).a; }
    static std::vector<GameObject*> ripples() { return FindGameObjectsWithTag("effect"); }

    // A press that is good on a 2-gon standing at `pos` (vertex 0, 10 ms late).
    CreateShape* pressedShape(Vec3 pos = {0, 0, 0}) {
        // With BPM 60 a measure lasts 1 s, so the vertices of a 2-gon fall at 0 and 0.5 s. The
        // first frame sets the shape up, the clock then moves to 5 ms, and the press comes at 10
        // ms in a frame of no time, so no effect has advanced when this returns.
        CreateShape* s = makeShape(2, pos, 2);
        h.frame(0.001f);
        runTo(0.005f);
        pressAt(s, 0.01f);
        return s;
    }
};

TEST_F(ShapeEffects, APressFlashesTheLineToFullOpacityAndItSettlesInOneSecond) {
    CreateShape* s = pressedShape();
    // The flash has begun but no time has passed, so the line still shows its resting alpha of
    // 180/255, about 0.71.
    EXPECT_NEAR(lineAlpha(s->gameObject()), 180.0f / 255, 1e-5f);
    h.frame(0.01f);
    EXPECT_GT(lineAlpha(s->gameObject()), 0.98f);
    // The flash is now 0.51 s old and must lie between full and resting alpha. The next 0.6 s
    // bring it to 1.11 s, past its end.
    h.advance(0.5, 0.01f);
    const float mid = lineAlpha(s->gameObject());
    EXPECT_LT(mid, 0.98f);
    EXPECT_GT(mid, 180.0f / 255);
    h.advance(0.6, 0.01f);
    EXPECT_NEAR(lineAlpha(s->gameObject()), 180.0f / 255, 1e-5f);
}

TEST_F(ShapeEffects, AFlashBegunInThePracticeMeasuresLeavesTheLineWhenTheyEnd) {
    gc->is_訓練中 = true;
    CreateShape* s = pressedShape();
    h.advance(0.1, 0.01f);
    EXPECT_GT(lineAlpha(s->gameObject()), 0.9f);
    // The practice flag falls while the flash is 0.1 s old. Left alone it would still be fading at
    // 0.3 s, so the resting alpha found below shows that it was ended early.
    gc->is_訓練中 = false;
    s->set_color();
    h.advance(0.2, 0.01f);
    EXPECT_FLOAT_EQ(lineAlpha(s->gameObject()), 180.0f / 255);
    EXPECT_EQ(s->gameObject()->GetComponent<LineRenderer>()->colorGradient.evaluate(0).r, s->col.r);
}

TEST_F(ShapeEffects, AWhiteModeLineShowsNoFlashOnceItHasVanished) {
    // White mode is set before the shape is made. set_color() then takes the line's alpha to 0,
    // and the flash of the press must not bring it back.
    song->isWhiteMode = true;
    CreateShape* s = makeShape(2, {0, 0, 0}, 2);
    h.frame(0.001f);
    s->set_color();
    runTo(0.005f);
    pressAt(s, 0.01f);
    h.advance(0.1, 0.01f);
    EXPECT_EQ(lineAlpha(s->gameObject()), 0);
}

TEST_F(ShapeEffects, AGoodPressSendsOutARippleThatGrowsFadesAndGoes) {
    CreateShape* s = pressedShape({2, 1, 0});
    s->rest_flag.set(1, true);
    ASSERT_EQ(ripples().size(), 1u);
    GameObject* r = ripples()[0];
    EXPECT_EQ(r->transform().position(), (Vec3{2, 1, 0}));
    // The ripple stands free in the world, so it does not follow the shape. Without CreateShape it
    // judges no presses, and without AudioSource it makes no sound of its own.
    EXPECT_EQ(r->transform().parent(), nullptr);
    EXPECT_EQ(r->GetComponent<CreateShape>(), nullptr);
    EXPECT_EQ(r->GetComponent<AudioSource>(), nullptr);
    EXPECT_EQ(r->GetComponent<LineRenderer>()->positions, s->positions);
    h.frame(0.01f);
    EXPECT_EQ(r->transform().childCount(), 0);  // the marker's copy is gone
    EXPECT_LE(lineAlpha(r), 0.6f);
    // At 0.51 s the ripple is half gone: fainter, wider and larger. The 0.52 s further down bring
    // it to 1.03 s, by which time it must have been removed.
    h.advance(0.5, 0.01f);
    EXPECT_LT(lineAlpha(r), 0.3f);
    EXPECT_GT(r->GetComponent<LineRenderer>()->startWidth, 0.3f);
    EXPECT_GT(r->transform().localScale().x, 1.1f);
    h.advance(0.52, 0.01f);
    EXPECT_TRUE(ripples().empty());
    // A miss makes no ripple.
    pressAt(s, 0.02f);
    // The press before this was made with the clock back at 20 ms, where vertex 0 had already been
    // hit, so it counted as a miss.
    EXPECT_TRUE(ripples().empty());
}

TEST_F(ShapeEffects, ARippleLeavesTheRestMarkersBehindAndCopiesARunningFlash) {
    CreateShape* s = makeShape(4, {0, 0, 0}, 2);
    // The rests lie on vertices 2 and 3, so that 0 and 1 stay free for the two presses of this
    // test.
    s->rest_flag = RestList::copyOf({false, false, true, true});
    h.frame(0.001f);
    runTo(0.005f);
    pressAt(s, 0.01f);
    h.frame(0.01f);
    EXPECT_EQ(ripples()[0]->transform().childCount(), 0);
    // One hero marker and two rest markers make 3. The clean-up of the ripple must not reach the
    // children of the original.
    EXPECT_EQ(s->transform()->childCount(), 3);  // the shape keeps its marker and rest markers
    // A press on the next vertex while the first flash still runs: the copy is at full
    // opacity, capped to the ripple's 0.6.
    runTo(0.25f);
    // The first ripple is about a quarter second old and still there. It is remembered so that the
    // newest one can be told from it.
    GameObject* before = ripples().back();
    // Four vertices in a 1 s measure are 0.25 s apart, so this press is 10 ms late on vertex 1.
    pressAt(s, 0.26f);
    EXPECT_EQ(lastMark(), "O") << gc->good_count << " " << gc->miss_count;
    GameObject* second = ripples().back();
    ASSERT_NE(second, before);
    // No time has passed since the copy was made, so it still has the alpha of the running flash.
    // The ripple's own limit takes hold in the next frame.
    EXPECT_GT(lineAlpha(second), 0.8f);  // above the line's own 180/255
    h.frame(0.001f);
    EXPECT_NEAR(lineAlpha(second), 0.6f, 0.01f);
}

class ColumnFlash : public ShapeEffects {
protected:
    std::vector<GameObject*> columns;
    // Mobile mode is saved before a test makes its shapes. The columns are numbered from 0 but the
    // shapes from 1, so a shape with shape_num 2 lights columns[1].
    void SetUp() override {
        ShapeEffects::SetUp();
        SaveKeys::save(SaveKeys::isMobile, true);
        for (int i = 0; i < 2; ++i) {
            GameObject* c = World::get().instantiate(*Resources::Load(ShapeTemplates::kGridEffect));
            c->GetComponent<GridEffect>()->shape_num = i;
            columns.push_back(c);
        }
    }
    static Color columnColor(GameObject* c) { return c->GetComponent<SpriteRenderer>()->color; }
};

TEST_F(ColumnFlash, TheColumnAtThePositionOfTheShapeNumberLightsUpAndFades) {
    CreateShape* s = makeShape(2, {-4, 0, 0}, 2);
    s->shape_num = 2;  // numbered second although it stands on the left
    h.frame(0.001f);
    runTo(0.005f);
    h.tapWorld({-4, 0, 0});
    // A frame of no time handles the tap without starting the fade, which allows an exact check of
    // the full 0.03.
    h.frame(0);
    EXPECT_EQ(columnColor(columns[1]), (Color{1, 1, 1, 0.03f}));
    EXPECT_EQ(columnColor(columns[0]).a, 0);
    // This is half of the 0.5 s fade. An in-quad curve has covered 0.5 * 0.5 = 0.25 of its way by
    // then, which leaves 0.75 of the light, 0.0225.
    h.advance(0.25, 0.01f);
    // An in-quad fade: still most of its light half-way.
    EXPECT_NEAR(columnColor(columns[1]).a, 0.03f * 0.75f, 0.002f);
    h.advance(0.26, 0.01f);
    EXPECT_EQ(columnColor(columns[1]).a, 0);
}

TEST_F(ColumnFlash, ANewPressCompletesTheOldFlashFirst) {
    CreateShape* s = makeShape(2, {0, 0, 0}, 2);
    s->shape_num = 1;
    h.frame(0.001f);
    h.tapWorld({0, 0, 0});
    h.frame(0);
    // The first flash is not yet half over when the second tap comes. Full light right after it,
    // and none 0.51 s later, show that the old fade no longer plays a part.
    h.advance(0.2, 0.01f);
    h.tapWorld({0, 0, 0});
    h.frame(0);
    EXPECT_EQ(columnColor(columns[0]), (Color{1, 1, 1, 0.03f}));
    h.advance(0.51, 0.01f);
    EXPECT_EQ(columnColor(columns[0]).a, 0);
}

TEST_F(ColumnFlash, WhileTheStealthCircleShowsTheFlashIsBlack) {
    song->isステルス = true;
    GameObject* circle = World::get().create("BlackCircle");
    // The controller needs the circle object as well as the song's stealth flag for this case.
    gc->BlackCircle = circle;
    CreateShape* s = makeShape(2, {0, 0, 0}, 2);
    s->shape_num = 1;
    h.frame(0.001f);
    h.tapWorld({0, 0, 0});
    h.frame(0);
    EXPECT_EQ(columnColor(columns[0]), (Color{0, 0, 0, 0.14f}));
}

TEST_F(ShapeEffects, PCModeHasNoColumnFlash) {
    GameObject* c = World::get().instantiate(*Resources::Load(ShapeTemplates::kGridEffect));
    c->GetComponent<GridEffect>()->shape_num = 0;
    CreateShape* s = pressedShape();
    s->shape_num = 1;
    // The first press came before the shape had its number. This one is made with shape_num 1,
    // which matches column 0, so in mobile mode the column would have lit up.
    pressAt(s, 0.02f);
    EXPECT_EQ(c->GetComponent<SpriteRenderer>()->color.a, 0);
}

class StealthCircle : public ShapeEffects {
protected:
    CalcBlackCircle* bc = nullptr;
    GameObject* marker = nullptr;
    // BPM 20 makes a measure of 3 s. The marker is a child of the circle, so its local position is
    // measured from the circle's centre, which lies half a unit above the origin.
    void SetUp() override {
        ShapeEffects::SetUp();
        song->isステルス = true;
        gc->BPM = 20;
        GameObject* circle = World::get().create("BlackCircle");
        circle->transform().setPosition({0, 0.5f, 0});
        marker = World::get().create("CircleMarker", &circle->transform());
        bc = circle->AddComponent<CalcBlackCircle>();
        bc->HeroOb = marker;
        bc->radius = 3;
        gc->BlackCircle = circle;
    }
};

TEST_F(StealthCircle, TheMarkerTurnsClockwiseOncePerMeasureFromTheTop) {
    h.frame(0.001f);  // its first frame finds the controller
    runTo(0.0f, 0.01f);
    const Vec3 top = marker->transform().localPosition();
    EXPECT_NEAR(top.x, 0, 1e-4f);
    EXPECT_NEAR(top.y, 3, 1e-4f);
    // A quarter turn clockwise from the top ends on the right, at (3, 0). The check at 2.25 s is
    // three quarters of the measure, so the marker is then on the left.
    runTo(0.75f, 0.01f);  // a quarter of the 3 s measure
    EXPECT_NEAR(marker->transform().localPosition().x, 3, 1e-4f);
    EXPECT_NEAR(marker->transform().localPosition().y, 0, 1e-3f);
    runTo(2.25f, 0.01f);
    EXPECT_NEAR(marker->transform().localPosition().x, -3, 1e-3f);
}

TEST_F(StealthCircle, MarksStartNearTheCircleMarkerAndFlyTowardTheOrigin) {
    CreateShape* s = makeShape(3, {5, 0, 0}, 2);
    h.frame(0.001f);
    runTo(0.75f, 0.01f);
    // Three vertices in 3 s are 1 s apart, so vertex 1 falls at 1.0 and the press is 10 ms late.
    pressAt(s, 1.01f);  // vertex 1, good
    // The world position is needed here, as the marks are placed by scaling it towards the world
    // origin, not towards the centre of the circle.
    const Vec3 cm = marker->transform().position();
    auto marksNow = FindGameObjectsWithTag("ox");
    ASSERT_EQ(marksNow.size(), 1u);
    GameObject* good = marksNow[0];
    EXPECT_NEAR(good->transform().position().x, cm.x * 0.9f, 1e-4f);
    EXPECT_NEAR(good->transform().position().y, cm.y * 0.9f, 1e-4f);
    EXPECT_EQ(good->GetComponent<ui::Text>()->color, (Color{0, 0, 0.8f, 1}));
    // Vertex 1 has been used up by the press before, so the mark is red instead of blue.
    pressAt(s, 1.02f);  // a second press: miss
    GameObject* miss = FindGameObjectsWithTag("ox").back();
    EXPECT_EQ(miss->GetComponent<ui::Text>()->color, (Color{1, 0, 0, 1}));
    // Within half a second the mark moves from 0.9 to 0.7 of the marker's position.
    h.advance(0.499, 0.001f);
    EXPECT_NEAR(good->transform().position().x, cm.x * 0.7f, 0.01f);
    EXPECT_NEAR(good->transform().position().y, cm.y * 0.7f, 0.01f);
}

}  // namespace
