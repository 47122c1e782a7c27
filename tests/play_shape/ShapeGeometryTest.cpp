// The shape's set-up, outline and colours.
#include <cmath>

#include "DataBase.h"
#include "PreviewShapes.h"
#include "ShapeFixture.h"
#include "data/SaveKeys.h"

using namespace engine;

namespace {

// Vertices come out of sines and cosines, so they are compared with this tolerance instead of
// exactly.
constexpr float kEps = 1e-4f;

class ShapeGeometry : public ShapeFixture {
protected:
    static LineRenderer* line(CreateShape* cs) { return cs->gameObject()->GetComponent<LineRenderer>(); }
    static Color lineColor(CreateShape* cs) { return line(cs)->colorGradient.evaluate(0); }
    static Color spriteColor(GameObject* o) { return o->GetComponent<SpriteRenderer>()->color; }
    // Collects the children tagged "rest" and leaves out the hero marker. They come in child
    // order, which the tests rely on to be the order of the vertices.
    std::vector<GameObject*> restMarkers(CreateShape* cs) const {
        std::vector<GameObject*> out;
        for (Transform* c : cs->transform()->children())
            if (c->gameObject()->compareTag("rest")) out.push_back(c->gameObject());
        return out;
    }
    // The database was made by the controller when the fixture woke it, so it is found by its tag
    // and not created here.
    DataBase* db() const { return FindWithTag(DataBase::kTag)->GetComponent<DataBase>(); }
};

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

TEST_F(ShapeGeometry, ATwoVertexShapeIsAnOpenSegmentVerticalOrHorizontalWhenOffbeat) {
    CreateShape* upright = makeShape(2, {0, 0, 0}, 2);
    CreateShape* offbeat = makeShape(2, {0, 0, 0}, 2);
    // The flag has to be set before the first frame, because that frame lays out the vertices. An
    // offbeat turns the shape back by half a step; for two vertices that is half of 180 degrees,
    // so the top vertex lands on the left.
    offbeat->isBackbeat = true;
    h.frame(0.01f);
    ASSERT_EQ(upright->positions.size(), 2u);
    expectNear(upright->positions[0], {0, 2, 0});
    expectNear(upright->positions[1], {0, -2, 0});
    // With two points a closed line would only run back over itself.
    EXPECT_FALSE(line(upright)->loop);
    EXPECT_EQ(line(upright)->positionCount(), 2);
    expectNear(offbeat->positions[0], {-2, 0, 0});
    expectNear(offbeat->positions[1], {2, 0, 0});
}

TEST_F(ShapeGeometry, VerticesStartAtTheTopAndFollowClockwise) {
    CreateShape* sq = makeShape(4, {0, 0, 0}, 1);
    h.frame(0.01f);
    expectNear(sq->positions[0], {0, 1, 0});
    // Four vertices are 90 degrees apart, and the second one lies on the right, which fixes the
    // direction as clockwise.
    expectNear(sq->positions[1], {1, 0, 0});
    expectNear(sq->positions[2], {0, -1, 0});
    expectNear(sq->positions[3], {-1, 0, 0});
    EXPECT_TRUE(line(sq)->loop);
    EXPECT_FLOAT_EQ(line(sq)->startWidth, 0.08f);
    EXPECT_FLOAT_EQ(line(sq)->endWidth, 0.08f);
    // The line's points are the vertices, relative to the shape.
    EXPECT_EQ(line(sq)->positions, sq->positions);
}

TEST_F(ShapeGeometry, StarOutlineHalvesOddVerticesOfEvenCountsAndStepsOddCounts) {
    // The star option is saved before the first frame of the shapes, since they are laid out in
    // that frame.
    SaveKeys::save(SaveKeys::is星型表示, true);
    CreateShape* s16 = makeShape(16, {0, 0, 0}, 2);
    CreateShape* s21 = makeShape(21, {0, 0, 0}, 2);
    CreateShape* s17 = makeShape(17, {0, 0, 0}, 2);
    CreateShape* s15 = makeShape(15, {0, 0, 0}, 2);
    h.frame(0.01f);
    // The even vertices keep the radius of 2 and the odd ones are drawn in to half of it, 1.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(s16->positions[i].length(), i % 2 ? 1.0f : 2.0f, kEps) << i;

    // The angle of a point tells which vertex of the regular polygon it is.
    auto vertexOf = [](Vec3 p, int n) {
        // With x and y swapped, atan2 gives 0 at the top and grows clockwise. Negative angles, on
        // the left side, are lifted by a full turn, and the final % n folds a point rounded up to
        // n back to vertex 0.
        float a = std::atan2(p.x, p.y);  // clockwise from the top
        if (a < 0) a += 6.2831855f;
        return static_cast<int>(std::lround(a / 6.2831855f * n)) % n;
    };
    // 21 vertices are joined in steps of 5, wrapping round: after 20 comes 25 - 21 = 4, then 9.
    const int steps21[] = {0, 5, 10, 15, 20, 4, 9};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(vertexOf(s21->positions[i], 21), steps21[i]) << i;
    for (int i = 0; i < 17; ++i) EXPECT_EQ(vertexOf(s17->positions[i], 17), (i * 6) % 17) << i;
    // 15 is odd too but has no step, so its points stay in their regular order.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(vertexOf(s15->positions[i], 15), i) << i;
}

TEST_F(ShapeGeometry, StarStepsByCount) {
    SaveKeys::save(SaveKeys::is星型表示, true);
    // Each step shares no factor with its count, so the line passes through every vertex once
    // before it closes. A step of 7 for 21 would come back to the start after three points.
    const std::pair<int, int> steps[] = {{17, 6}, {19, 6}, {21, 5}, {23, 7}, {25, 8}, {27, 8}, {29, 8}, {31, 9}};
    for (auto [count, k] : steps) {
        CreateShape* s = makeShape(count, {0, 0, 0}, 1);
        h.frame(0.01f);
        // Point 1 is vertex k of the regular polygon.
        const float th = (static_cast<float>(k) / count - 0.25f) * -6.2831855f;
        // In the angle above, k = 0 gives a quarter turn, the top, and a larger k goes clockwise.
        // For 17 and 6 it is (0.353 - 0.25) * -360, about -37 degrees, a point to the right and
        // below the centre.
        expectNear(s->positions[1], {std::cos(th), std::sin(th), 0});
    }
}

TEST_F(ShapeGeometry, WithoutTheStarOptionEveryCountIsRegular) {
    // 16 is a count that the star option would change, and no test step switches the option on
    // here.
    CreateShape* s = makeShape(16, {0, 0, 0}, 2);
    h.frame(0.01f);
    for (auto& p : s->positions) EXPECT_NEAR(p.length(), 2.0f, kEps);
}

TEST_F(ShapeGeometry, GameShapesStartGreyAndTakeTheirColourAtSetColor) {
    CreateShape* s = makeShape(2);
    h.frame(0.01f);
    // Until set_color() is called, a game shape hides its own colour behind this grey, which has
    // the same alpha as the later colour.
    EXPECT_EQ(lineColor(s), (Color{0.5f, 0.5f, 0.5f, 180.0f / 255}));
    GameObject* hero = CreateShapeProbe::hero(*s);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->transform().parent(), s->transform());
    EXPECT_EQ(spriteColor(hero), (Color{0.5f, 0.5f, 0.5f, 180.0f / 255}));
    s->set_color();
    EXPECT_EQ(lineColor(s), (Color{1, 0.72f, 0.72f, 180.0f / 255}));
    // The marker keeps its grey; its core turns white.
    EXPECT_EQ(spriteColor(hero), (Color{0.5f, 0.5f, 0.5f, 180.0f / 255}));
    // The core is the marker's first child and gets its colour apart from the marker itself.
    EXPECT_EQ(spriteColor(hero->transform().child(0)->gameObject()), (Color{1, 1, 1, 180.0f / 255}));
}

TEST_F(ShapeGeometry, RestMarkersStartGreyOnTheirVerticesAndTurnReddish) {
    CreateShape* s = makeShape(4, {0, 0, 0}, 1);
    // The flags must be there before the first frame, which makes one marker per rest.
    s->rest_flag = RestList::copyOf({false, true, false, true});
    h.frame(0.01f);
    auto markers = restMarkers(s);
    ASSERT_EQ(markers.size(), 2u);
    expectNear(markers[0]->transform().localPosition(), s->positions[1]);
    expectNear(markers[1]->transform().localPosition(), s->positions[3]);
    // position_num is the index of the vertex, not of the marker: the second marker sits on vertex
    // 3.
    EXPECT_EQ(markers[1]->GetComponent<rest>()->position_num, 3);
    EXPECT_EQ(spriteColor(markers[0]), (Color{0.5f, 0.5f, 0.5f, 1}));
    s->set_color();
    const Color c = spriteColor(markers[0]);
    EXPECT_NEAR(c.r, 1.0f, 1e-3f);
    EXPECT_NEAR(c.g, 0.50f, 5e-3f);
    EXPECT_NEAR(c.b, 0.50f, 5e-3f);
    // Rest markers are opaque both before and after the change, unlike the line with its 180/255.
    EXPECT_EQ(c.a, 1);
}

TEST_F(ShapeGeometry, ReLayoutAfterAnOffbeatToggleTurnsTheOutlineAndItsRestMarkers) {
    CreateShape* s = makeShape(4, {0, 0, 0}, 1);
    s->rest_flag = RestList::copyOf({true, false, false, false});
    h.frame(0.01f);
    s->isBackbeat = true;
    // The outline was laid out in the first frame, so the new flag needs a second layout. It has
    // to move the line and the markers along with the vertices, which the checks below compare
    // with each other.
    s->recalc_shape_positions();
    ASSERT_EQ(s->positions.size(), 4u);
    // Half of the 90 degree step is 45 degrees, so the top vertex moves to about (-0.707, 0.707)
    // on the unit circle.
    const float r = std::sqrt(0.5f);
    expectNear(s->positions[0], {-r, r, 0});  // turned back by half a step
    expectNear(restMarkers(s)[0]->transform().localPosition(), s->positions[0]);
    EXPECT_EQ(line(s)->positions, s->positions);
    EXPECT_TRUE(s->is変更後の1フレームは音を鳴らさない);
}

TEST_F(ShapeGeometry, TrainingShapesShowTheirColourFromTheStart) {
    CreateShape* s = makeShape(3);
    // A training_num other than 0 makes this a training shape. It is set before the first frame,
    // and set_color() is not called at all.
    s->training_num = 1;
    h.frame(0.01f);
    EXPECT_EQ(lineColor(s), (Color{1, 0.72f, 0.72f, 180.0f / 255}));
}

TEST_F(ShapeGeometry, WhiteModeShapesAreDarkThenVanishButRestMarkersStay) {
    song->isWhiteMode = true;
    CreateShape* s = makeShape(4);
    s->rest_flag = RestList::copyOf({false, true, false, false});
    h.frame(0.01f);
    // The dark colour is fully opaque, so the 180/255 of ordinary shapes does not apply in white
    // mode.
    EXPECT_EQ(lineColor(s), (Color{0.1f, 0.1f, 0.1f, 1}));
    GameObject* hero = CreateShapeProbe::hero(*s);
    EXPECT_EQ(spriteColor(hero), (Color{0.1f, 0.1f, 0.1f, 1}));
    s->set_color();
    EXPECT_EQ(lineColor(s).a, 0);
    EXPECT_EQ(spriteColor(hero).a, 0);
    EXPECT_EQ(spriteColor(hero->transform().child(0)->gameObject()).a, 0);
    // Line, marker and core have gone, so the rest markers are all that is left to see of the
    // shape.
    EXPECT_EQ(spriteColor(restMarkers(s)[0]).a, 1);
}

TEST_F(ShapeGeometry, ShapesFromOneTemplateNeverShareRestFlags) {
    CreateShape* a = makeShape(3);
    CreateShape* b = makeShape(5);
    h.frame(0.01f);
    // Neither shape was given a list, so each gets one in its first frame with one flag per
    // vertex.
    EXPECT_EQ(a->rest_flag.size(), 3);
    EXPECT_EQ(b->rest_flag.size(), 5);
    a->rest_flag.set(0, true);
    EXPECT_FALSE(b->rest_flag[0]);
}

TEST_F(ShapeGeometry, AStageRecordsRestListIsSharedWithTheShape) {
    c_shape rec(4, false, {false, false, true, false});
    CreateShape* s = makeShape(4);
    // Plain assignment shares the list, where RestList::copyOf() makes a separate one. A flag set
    // on the shape therefore lands in the stage record, and the first frame must keep this list
    // because its 4 flags already fit the count.
    s->rest_flag = rec.rest;
    h.frame(0.01f);
    s->rest_flag.set(0, true);
    EXPECT_TRUE(rec.rest[0]);
}

TEST_F(ShapeGeometry, ColourHelpers) {
    CreateShape* s = makeShape(3);
    h.frame(0.01f);
    EXPECT_EQ(s->Trasparent_Color({0.2f, 0.4f, 0.6f, 1}), (Color{0.2f, 0.4f, 0.6f, 180.0f / 255}));
    // The largest channel and the alpha stay as they are, and the others are scaled by 1 - 0.5:
    // 0.5 becomes 0.25 and 0.2 becomes 0.1.
    EXPECT_EQ(CreateShape::ToPrimaryColor({1, 0.5f, 0.2f, 0.3f}, 0.5f), (Color{1, 0.25f, 0.1f, 0.3f}));
    // Amounts out of range do no harm to the channels: -1 leaves the colour as it was, and a
    // darkening by 2 stops at black with the alpha kept.
    EXPECT_EQ(CreateShape::ToPrimaryColor({1, 0.5f, 0.2f, 1}, -1), (Color{1, 0.5f, 0.2f, 1}));
    EXPECT_EQ(CreateShape::DarkenColor({1, 0.5f, 0.2f, 1}, 2), (Color{0, 0, 0, 1}));
    const Color b = s->blacked_col({1, 0.5f, 0.5f, 1});
    EXPECT_FLOAT_EQ(b.r, 0.8f);
    EXPECT_FLOAT_EQ(b.g, 0.2f);
}

TEST_F(ShapeGeometry, PreviewShapesAreOpaqueInTheirColourLineAndMarkerAlike) {
    DataBase& d = *db();
    // The arguments after the position are vertex count, radius, line width, the switch to black
    // and the shape number.
    GameObject* title = MakeNewShape_nonGame(d, {3, 1, 0}, 5, 2.0f, 0.1f, false, 2);
    GameObject* black = MakeNewShape_nonGame(d, {0, 0, 0}, 5, 2.0f, 0.1f, true);
    h.frame(0.01f);
    auto* cs = title->GetComponent<CreateShape>();
    EXPECT_EQ(title->transform().position(), (Vec3{3, 1, 0}));
    EXPECT_EQ(cs->shape_num, 2);
    EXPECT_FALSE(cs->isGame);
    // The palette is indexed by the vertex count itself, so 5 vertices take entry 5.
    EXPECT_EQ(lineColor(cs), d.ColorList[5]);
    EXPECT_EQ(spriteColor(CreateShapeProbe::hero(*cs)), d.ColorList[5]);
    EXPECT_FLOAT_EQ(line(cs)->startWidth, 0.1f);
    EXPECT_EQ(black->GetComponent<CreateShape>()->col, (Color{0, 0, 0, 1}));
    EXPECT_EQ(lineColor(black->GetComponent<CreateShape>()), (Color{0, 0, 0, 1}));
    // No key label and no rest markers on a preview shape.
    EXPECT_FALSE(cs->KeyOb);
}

TEST_F(ShapeGeometry, ThumbnailShapesStayAtTheOriginWithoutMarker) {
    DataBase& d = *db();
    GameObject* thumb = MakeNewShape_justShape(d, {4, 4, 0}, 6, 1.0f, 0.05f, false, Color{0.2f, 0.3f, 0.4f, 0.5f}, 30);
    h.frame(0.01f);
    auto* cs = thumb->GetComponent<CreateShape>();
    // The position (4, 4, 0) handed in above is not used, while the angle of 30 degrees is.
    EXPECT_EQ(thumb->transform().position(), (Vec3{0, 0, 0}));
    EXPECT_NEAR(thumb->transform().eulerAngles().z, 30, 1e-3f);
    EXPECT_TRUE(cs->isNONbeat);
    EXPECT_EQ(CreateShapeProbe::hero(*cs), nullptr);
    // The colour was given with an alpha of 0.5 but is drawn opaque.
    EXPECT_EQ(lineColor(cs), (Color{0.2f, 0.3f, 0.4f, 1}));
    // The rest list is sized to the count even though this shape has no marker and plays no beat.
    EXPECT_EQ(cs->rest_flag.size(), 6);
}

TEST_F(ShapeGeometry, APreviewCountOutsideThePaletteIsDrawnBlackInsteadOfReadingPastIt) {
    // A count of 40 has no palette entry. The shape is still made, in black, and the log names the
    // count.
    GameObject* ob = MakeNewShape_nonGame(*db(), {0, 0, 0}, 40, 1.0f);
    h.frame(0.01f);
    EXPECT_EQ(ob->GetComponent<CreateShape>()->col, (Color{0, 0, 0, 1}));
    EXPECT_TRUE(h.logged("preview shape of 40 vertices has no palette colour"));
}

TEST_F(ShapeGeometry, PreviewShapesRunOnThePreviewClockAndAlwaysSound) {
    DataBase& d = *db();
    // The controller is removed at once, before the shape is made, so that the shape runs on the
    // clock of the database. The reference to the database is taken before that and stays in use.
    DestroyImmediate(gc->gameObject());
    d.BPM = 60;
    d.game_time = 0;
    GameObject* title = MakeNewShape_nonGame(d, {0, 0, 0}, 4, 1.0f);
    h.frame(0.01f);  // set-up and first update: vertex 0 sounds
    h.advance(0.5, 0.01f);
    auto* cs = title->GetComponent<CreateShape>();
    const Vec3 hero = CreateShapeProbe::hero(*cs)->transform().localPosition();
    // About half-way round a 1 s preview measure: near vertex 2 at the bottom.
    EXPECT_NEAR(hero.y, -1, 0.1f);
    // In 0.51 s of a 1 s measure the vertices at 0, 0.25 and 0.5 s have been passed, so three
    // sounds have started.
    EXPECT_EQ(starts().size(), 3u);
}

TEST_F(ShapeGeometry, APreviewShapeBesideAStealthSongsControllerIsSilent) {
    DataBase& d = *db();
    d.BPM = 60;
    d.game_time = 0;
    song->isステルス = true;
    // The run is as long as in the test before, where it gave three sounds, but here the
    // controller of a stealth song is still in the scene.
    MakeNewShape_nonGame(d, {0, 0, 0}, 4, 1.0f);
    h.frame(0.01f);
    h.advance(0.5, 0.01f);
    EXPECT_TRUE(starts().empty());
    // In training mode the stealth rule does not apply.
    gc->isTraining = true;
    // The clock goes from about 0.51 to 1.01 s, past vertex 3 at 0.75 and vertex 0 of the next
    // measure, so there are vertices to be heard.
    h.advance(0.5, 0.01f);
    EXPECT_FALSE(starts().empty());
}

}  // namespace
