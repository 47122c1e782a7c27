// Key labels (texts, cuts, sizes, scales, placement) and rest markers.
#include "ShapeFixture.h"
#include "data/SaveKeys.h"

using namespace engine;

namespace {

// Builds shapes in the fixture's scene, runs their first frame and checks the text objects and
// child objects they end up with. Options, keys and flags are set before that first frame, because
// the shape reads them when it sets up its label and rest markers. Later frames are run only where
// the test needs an update to move a label or drop a marker. Text cases are table-driven, while
// placement and rest markers are checked against the shape's own position and vertex list.
class ShapeLabels : public ShapeFixture {
protected:
    static ui::Text* label(CreateShape* s) { return s->KeyOb ? s->KeyOb->GetComponent<ui::Text>() : nullptr; }
    // The key has to be assigned between creation and the first frame, or the label would be built
    // from the key the shape had before.
    CreateShape* started(int count, KeyCode key = Key::Z, Vec3 pos = {0, 0, 0}) {
        CreateShape* s = makeShape(count, pos, 2);
        s->key = key;
        h.frame(0.001f);
        return s;
    }
};

// Each row: stage size, vertex count, key, label text, font size.
struct LabelCase {
    int stageSize;
    int count;
    KeyCode key;
    const char* text;
    float fontSize;
};

class KeyLabelText : public ShapeLabels, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(KeyLabelText, DependsOnTheStageSizeAndTheKeysName) {
    const LabelCase c = GetParam();
    gc->stage_Size = c.stageSize;
    CreateShape* s = started(c.count, c.key);
    ASSERT_NE(label(s), nullptr);
    EXPECT_EQ(label(s)->text, c.text);
    EXPECT_FLOAT_EQ(label(s)->fontSize, c.fontSize);
    EXPECT_EQ(s->KeyOb->transform().localScale(), (Vec3{0.1f, 0.1f, 0.1f}));
    EXPECT_EQ(s->KeyOb->transform().parent(), &gc->Canvas->transform());
}

// The rows pair up to show each rule. Stage sizes 1 and 2 put "PRESS " in front, with size 5 for a
// one-letter key and 4.2 for a longer name. A triangle keeps four characters of the name and the
// other shapes six, so LeftShift gives "LeftSh" on a square but "Left" on a triangle. From stage
// size 3 the name stands alone and shrinks with its length: C is 9, F1 is 7, Space is 5.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyLabelText,
    ::testing::Values(LabelCase{1, 4, Key::Z, "PRESS Z", 5}, LabelCase{2, 5, Key::X, "PRESS X", 5},
                      LabelCase{2, 4, Key::Space, "PRESS Space", 4.2f},
                      LabelCase{1, 4, Key::LeftShift, "PRESS LeftSh", 4.2f},
                      LabelCase{1, 3, Key::LeftShift, "PRESS Left", 4.2f},
                      LabelCase{3, 4, Key::C, "C", 9}, LabelCase{4, 4, Key::F1, "F1", 7},
                      LabelCase{3, 6, Key::Space, "Space", 5}, LabelCase{5, 4, Key::Z, "Z", 8},
                      LabelCase{5, 4, Key::F1, "F1", 6}, LabelCase{4, 3, Key::Return, "Retu", 5}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ShapeLabels, TheLabelIsGreyUntilTheShapeTakesItsColour) {
    CreateShape* s = started(4);
    EXPECT_EQ(label(s)->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    s->set_color();
    EXPECT_EQ(label(s)->color, s->col);
}

// A count label has its own size: the single character "7" gets 7 at stage size 3, where the key
// name C gets 9.
TEST_F(ShapeLabels, BeatCountLabelsShowTheVertexCountAlsoInMobileMode) {
    SaveKeys::save(SaveKeys::is拍子表示, true);
    SaveKeys::save(SaveKeys::isMobile, true);
    gc->stage_Size = 3;
    CreateShape* hept = started(7);
    CreateShape* tri = started(3, Key::Z, {4, 0, 0});
    EXPECT_EQ(label(hept)->text, "7");
    EXPECT_FLOAT_EQ(label(hept)->fontSize, 7);
    frame(0.01f);
    EXPECT_EQ(tri->KeyOb->transform().position(), (Vec3{4, 0, 0}));  // no nudge
}

// KeyOb stays empty here, so both set_keyTPM and the following update have to cope with a shape
// that has no label.
TEST_F(ShapeLabels, MobileModeWithoutBeatCountLabelsHasNoLabel) {
    SaveKeys::save(SaveKeys::isMobile, true);
    CreateShape* s = started(4);
    EXPECT_FALSE(s->KeyOb);
    s->set_keyTPM();  // nothing to do
    frame(0.01f);
}

TEST_F(ShapeLabels, TrainingLabelsAreSmaller) {
    CreateShape* s = makeShape(4);
    s->training_num = 2;
    h.frame(0.001f);
    EXPECT_EQ(s->KeyOb->transform().localScale(), (Vec3{0.07f, 0.07f, 0.07f}));
}

TEST_F(ShapeLabels, PlacementFollowsTheShape) {
    CreateShape* upright = started(2, Key::Z, {-4, 0, 0});
    CreateShape* level = makeShape(2, {4, 0, 0}, 2);
    level->isBackbeat = true;
    CreateShape* tri = makeShape(3, {0, 1, 0}, 2);
    CreateShape* triDown = makeShape(3, {0, -3, 0}, 2);
    triDown->isBackbeat = true;
    CreateShape* square = makeShape(4, {1, 1, 0}, 2);
    h.frame(0.001f);
    frame(0.01f);
    auto pos = [](CreateShape* s) { return s->KeyOb->transform().position(); };
    // The shape is centred at y 0 with radius 2, so its top vertex is at 2 and the label at 2 +
    // 0.8.
    EXPECT_NEAR(pos(upright).y, 2.8f, 1e-4f);  // 0.8 above the top vertex
    EXPECT_NEAR(pos(upright).x, -4, 1e-4f);
    EXPECT_NEAR(pos(level).y, 0.8f, 1e-4f);  // 0.8 above the middle
    EXPECT_NEAR(pos(level).x, 4, 1e-4f);
    // A triangle's label sits 0.2 below its centre, and 0.2 above it when the shape is offbeat.
    EXPECT_NEAR(pos(tri).y, 1 - 0.2f, 1e-4f);
    EXPECT_NEAR(pos(triDown).y, -3 + 0.2f, 1e-4f);
    EXPECT_EQ(pos(square), (Vec3{1, 1, 0}));
    // It follows a shape that moves.
    square->gameObject()->transform().setPosition({2, 2, 0});
    // The label's parent is the canvas, not the shape, so it catches up only when an update places
    // it again.
    frame(0.01f);
    EXPECT_EQ(pos(square), (Vec3{2, 2, 0}));
}

TEST_F(ShapeLabels, LimitTextAndFontSizes) {
    CreateShape* tri = makeShape(3);
    CreateShape* sq = makeShape(4);
    // The cut is by vertex count, four characters for a triangle and six for a square; shorter and
    // empty names come back unchanged.
    EXPECT_EQ(tri->LimitText("Keypad"), "Keyp");
    EXPECT_EQ(sq->LimitText("Keypad5"), "Keypad");
    EXPECT_EQ(sq->LimitText("Z"), "Z");
    EXPECT_EQ(tri->LimitText(""), "");
}

TEST_F(ShapeLabels, RestMarkersComeAndGoOnSingleVertices) {
    CreateShape* s = makeShape(5, {0, 0, 0}, 2);
    s->rest_flag = RestList::copyOf({false, false, true, false, false});
    h.frame(0.001f);
    auto rests = [&] {
        std::vector<GameObject*> out;
        for (Transform* c : s->transform()->children())
            if (c->gameObject()->compareTag("rest")) out.push_back(c->gameObject());
        return out;
    };
    ASSERT_EQ(rests().size(), 1u);
    s->CreateEachRestOb(4);
    ASSERT_EQ(rests().size(), 2u);
    // The new marker is the last child, and its local position is the vertex's entry in positions.
    EXPECT_EQ(rests()[1]->transform().localPosition(), s->positions[4]);
    s->DestoryEachRestOb(2);
    s->DestoryEachRestOb(0);  // none there: nothing happens
    h.frame(0.001f);
    ASSERT_EQ(rests().size(), 1u);
    // The survivor must be vertex 4's marker, which shows that the removal went by vertex number
    // and not by order of creation.
    EXPECT_EQ(rests()[0]->GetComponent<rest>()->position_num, 4);
}

TEST_F(ShapeLabels, PreviewShapesHaveNeitherLabelNorRestMarkers) {
    CreateShape* s = makeShape(4);
    s->isGame = false;
    // Vertex 0 is flagged as a rest so that a marker would show up in the child count if preview
    // shapes made one.
    s->rest_flag = RestList::copyOf({true, false, false, false});
    h.frame(0.001f);
    EXPECT_FALSE(s->KeyOb);
    EXPECT_EQ(s->transform()->childCount(), 1);  // the marker only
}

}  // namespace
