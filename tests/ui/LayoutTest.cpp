// Rect transforms on canvases, and text layout with fixed-width metrics.
#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTweens.h"

using namespace engine;
using namespace engine::ui;

namespace {
Vec2 center(const GameObject* g, Vec2 screen) {
    Vec2 c;
    EXPECT_TRUE(screenCenter(*g, screen, c));
    return c;
}
void expectNear(Vec2 a, Vec2 b, float tol = 0.01f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}
}  // namespace

TEST_F(UiTest, ScreenCanvasScalesTheReferenceLayoutToTheWindow) {
    auto* canvas = controls::screenCanvas("Canvas");
    // A 200x100 box anchored to the upper-right corner, 20 units in.
    auto* box = controls::rect(&canvas->gameObject()->transform(), "Box", {200, 100});
    box->anchorMin = box->anchorMax = box->pivot = {1, 1};
    box->setAnchoredPosition({-20, -20});
    struct Case {
        Vec2 screen;
        Vec2 center;  // pixels, origin bottom-left
    };
    for (auto c :
         {Case{{1920, 1080}, {1920 - 120, 1080 - 70}}, Case{{1280, 720}, {1280 - 80, 720 - 140 / 3.0f}},
          Case{{3840, 2160}, {3840 - 240, 2160 - 140}}}) {
        updateLayout(c.screen);
        expectNear(center(box->gameObject(), c.screen), c.center, 0.05f);
    }
}

TEST_F(UiTest, FittedCanvasKeepsTheWholeReferenceOnEveryWindowShape) {
    auto* canvas = controls::screenCanvas("Canvas");
    canvas->fitReference = true;
    // A box spanning the reference width, centred: its sides must stay on a 4:3 or portrait window.
    auto* box = controls::rect(&canvas->gameObject()->transform(), "Wide", {1900, 100});
    for (Vec2 screen :
         {Vec2{1024, 768}, Vec2{800, 600}, Vec2{720, 1280}, Vec2{2560, 1080}, Vec2{1280, 720}}) {
        updateLayout(screen);
        const float s = canvas->scaleFactor();
        EXPECT_NEAR(s, std::min(screen.x / 1920, screen.y / 1080), 1e-4f) << screen.x << "x" << screen.y;
        const Vec2 c = center(box->gameObject(), screen);
        EXPECT_GE(c.x - 950 * s, -0.5f) << screen.x << "x" << screen.y;
        EXPECT_LE(c.x + 950 * s, screen.x + 0.5f) << screen.x << "x" << screen.y;
    }
}

TEST_F(UiTest, TransformStaysTheSourceOfPlacement) {
    auto* canvas = controls::screenCanvas("Canvas");
    updateLayout({1920, 1080});
    auto* parent = controls::rect(&canvas->gameObject()->transform(), "Panel", {400, 300});
    auto* child = controls::rect(&parent->gameObject()->transform(), "Child", {50, 50});
    child->anchorMin = child->anchorMax = {0, 1};  // upper-left corner of the panel
    child->setAnchoredPosition({30, -30});
    Transform& t = child->gameObject()->transform();
    expectNear(t.localPosition().xy(), {-200 + 30, 150 - 30});

    // Moving the Transform moves the element; the anchored position follows.
    t.setLocalPosition({0, 0, 0});
    updateLayout({1920, 1080});
    expectNear(t.localPosition().xy(), {0, 0});
    expectNear(child->anchoredPosition(), {200, -150});

    // The parent grows: the child keeps its place relative to the corner it is anchored to.
    child->setAnchoredPosition({30, -30});
    parent->sizeDelta = {600, 500};
    updateLayout({1920, 1080});
    expectNear(t.localPosition().xy(), {-300 + 30, 250 - 30});
    expectNear(child->anchoredPosition(), {30, -30});

    // A stretched child follows the parent's size.
    auto* fillRt = controls::rect(&parent->gameObject()->transform(), "Fill", {0, 0});
    fillRt->stretch(10, 20, 30, 40);
    expectNear(fillRt->size(), {600 - 40, 500 - 60});
    expectNear(fillRt->offsetMin(), {10, 20});
    expectNear(fillRt->offsetMax(), {-30, -40});
    parent->sizeDelta = {300, 200};
    updateLayout({1920, 1080});
    expectNear(fillRt->size(), {300 - 40, 200 - 60});
    Vec3 wc[4];
    fillRt->worldCorners(wc);
    Vec3 pc[4];
    parent->worldCorners(pc);
    EXPECT_NEAR(wc[0].x - pc[0].x, 10, 0.01f);
    EXPECT_NEAR(pc[2].y - wc[2].y, 40, 0.01f);

    // A copy made under another parent keeps its anchored position there.
    auto* other = controls::rect(&canvas->gameObject()->transform(), "Other", {1000, 800});
    GameObject* copy = world().instantiate(*child->gameObject(), &other->gameObject()->transform());
    updateLayout({1920, 1080});
    expectNear(copy->transform().localPosition().xy(), {-500 + 30, 400 - 30});
    // ... unless it was placed in the world by the copy itself.
    GameObject* placed = world().instantiate(*child->gameObject(), {960, 540, 0}, Quat::identity(),
                                             &other->gameObject()->transform());
    updateLayout({1920, 1080});
    expectNear(placed->transform().position().xy(), {960, 540});
}

namespace {
// Every character one unit per size unit wide; ascent 0.8, descent 0.2.
struct FixedMetrics : FontMetrics {
    float advance(char32_t, float size) override { return size; }
    float ascent(float size) override { return size * 0.8f; }
    float descent(float size) override { return size * 0.2f; }
};
std::vector<std::string> lines(const std::string& text, float width) {
    FixedMetrics m;
    auto runs = parseRichText(text, 1, Color::white());
    auto out = layoutText(runs, 1, {width, 0}, TextAnchor::UpperLeft, true, 1, m);
    // Rebuild the lines from the glyphs (spaces are not glyphs; they show as gaps of 1).
    std::vector<std::string> res(out.lines.size());
    std::vector<float> pen(out.lines.size(), 0);
    for (auto& g : out.glyphs) {
        size_t li = 0;
        while (li + 1 < out.lines.size() && g.baseline > out.lines[li].baseline + 0.01f) ++li;
        while (pen[li] + 0.5f < g.x) {
            res[li] += ' ';
            pen[li] += 1;
        }
        res[li] += encodeUtf8(std::u32string(1, g.ch));
        pen[li] = g.x + 1;
    }
    return res;
}
}  // namespace

TEST(TextLayout, LinesBreakAtTheWidthLikeTheGameNeeds) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"one two three", 0, {"one two three"}},                // no width: never wraps
        {"one two three", 8, {"one two", "three"}},             // at spaces, the space vanishes
        {"first\nsecond", 100, {"first", "second"}},            // explicit breaks
        {"a\n\nb", 100, {"a", "", "b"}},                        // empty lines keep their height
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},              // a long word breaks anywhere
        {"日本語の文章です", 3, {"日本語", "の文章", "です"}},  // CJK breaks between characters
        {"今回は。終わり", 3, {"今回", "は。終", "わり"}},      // "。" never starts a line
        {"Score 12小節", 8, {"Score 12", "小節"}},              // Latin and CJK mixed
    };
    for (auto& c : cases) EXPECT_EQ(lines(c.text, c.width), c.want) << c.text;
}

TEST(TextLayout, AlignmentAndCaretStops) {
    FixedMetrics m;
    auto runs = parseRichText("ab\ncdef", 10, Color::white());
    auto centred = layoutText(runs, 10, {100, 100}, TextAnchor::MiddleCenter, false, 1, m);
    ASSERT_EQ(centred.lines.size(), 2u);
    EXPECT_FLOAT_EQ(centred.lines[0].left, (100 - 20) / 2.0f);
    EXPECT_FLOAT_EQ(centred.lines[1].left, (100 - 40) / 2.0f);
    EXPECT_FLOAT_EQ(centred.lines[0].top, (100 - 20) / 2.0f);  // two lines of 10 in a box of 100
    auto right = layoutText(runs, 10, {100, 100}, TextAnchor::LowerRight, false, 1, m);
    EXPECT_FLOAT_EQ(right.glyphs.back().x, 100 - 10);
    EXPECT_FLOAT_EQ(right.lines.back().top + 10, 100);
    // Caret places: before each character and after the last.
    auto left = layoutText(parseRichText("ab", 10, Color::white()), 10, {100, 20}, TextAnchor::UpperLeft,
                           false, 1, m);
    ASSERT_EQ(left.caretStops.size(), 3u);
    EXPECT_FLOAT_EQ(left.caretStops[0].x, 0);
    EXPECT_FLOAT_EQ(left.caretStops[2].x, 20);
}

TEST_F(UiTest, UiTweensDriveSizesColoursAndFontSizes) {
    auto* canvas = controls::screenCanvas("Canvas");
    auto* img =
        controls::image(&canvas->gameObject()->transform(), "Button", {100, 50}, {0, 0}, {1, 1, 1, 1});
    auto* rt = img->rectTransform();
    auto* t = controls::text(&canvas->gameObject()->transform(), "Label", "x", 80, {100, 50}, {0, 0});
    UiTweens::size(*rt, {300, 150}, 0.2f)->setEase(Ease::Linear);
    UiTweens::color(*img, {0.5f, 0.5f, 0.5f, 1}, 0.2f)->setEase(Ease::Linear);
    UiTweens::fontSize(*t, 160, 0.2f)->setEase(Ease::Linear);
    for (int i = 0; i < 6; ++i) backend.frame(0.05f);
    expectNear(rt->size(), {300, 150});
    EXPECT_NEAR(img->color.r, 0.5f, 1e-4);
    EXPECT_NEAR(t->fontSize, 160, 1e-3);
    // A tween whose target goes away stops with it.
    UiTweens::alpha(*img, 0, 1);
    world().destroy(img->gameObject());
    backend.frames(3, 0.05f);
    EXPECT_EQ(world().tweens().activeCount(), 0u);
}
