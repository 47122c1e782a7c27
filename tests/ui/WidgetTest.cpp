// Widgets driven through the engine's input, as a player would drive them: the headless backend
// scripts mouse, touch and keyboard, the event system turns them into widget events.
#include "UiFixture.h"
#include "engine/Camera.h"
#include "engine/ui/Controls.h"

using namespace engine;
using namespace engine::ui;
namespace c = engine::ui::controls;

namespace {

class WidgetTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = c::screenCanvas("Canvas");
        root = &canvas->gameObject()->transform();
    }
    Vec2 centre(const GameObject* g) {
        Vec2 p;
        EXPECT_TRUE(screenCenter(*g, backend.size(), p)) << g->name;
        return p;
    }
    // A point at fractions (u, v) of an object's rectangle.
    Vec2 inside(const GameObject* g, float u, float v) {
        Vec2 q[4];
        EXPECT_TRUE(screenQuad(*g->GetComponent<RectTransform>(), backend.size(), q));
        return q[0] + (q[3] - q[0]) * u + (q[1] - q[0]) * v;
    }
    void press(Vec2 p) {
        backend.mouseMove(p);
        backend.mouseDown();
        backend.frame();
    }
    void moveTo(Vec2 p) {
        backend.mouseMove(p);
        backend.frame();
    }
    void release() {
        backend.mouseUp();
        backend.frame();
    }
    Canvas* canvas = nullptr;
    Transform* root = nullptr;
};

// Records the pointer hooks its object receives.
struct HookProbe : ComponentT<HookProbe> {
    std::vector<std::string> seen;
    void OnPointerDown(const PointerEvent&) override { seen.push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { seen.push_back("up"); }
    void OnPointerEnter(const PointerEvent&) override { seen.push_back("enter"); }
    void OnPointerExit(const PointerEvent&) override { seen.push_back("exit"); }
    void OnPointerClick(const PointerEvent&) override { seen.push_back("click"); }
};

}  // namespace

TEST_F(WidgetTest, ButtonClickRunsItsBindingOnlyForAPressAndReleaseOnIt) {
    auto* b = c::button(root, "OK", "OK", {300, 100}, {0, 0});
    int clicks = 0;
    b->onClick = [&] { ++clicks; };
    // The label takes hits too: a press on it belongs to the button.
    b->gameObject()->transform().child(0)->gameObject()->GetComponent<Text>()->raycastTarget = true;
    backend.frame();
    Vec2 on = centre(b->gameObject()), off = {100, 100};

    backend.click(on);
    EXPECT_EQ(clicks, 1);
    backend.click(off);
    EXPECT_EQ(clicks, 1) << "a click elsewhere";
    press(on);
    moveTo(off);
    release();
    EXPECT_EQ(clicks, 1) << "pressed on it, released elsewhere";
    press(off);
    moveTo(on);
    release();
    EXPECT_EQ(clicks, 1) << "pressed elsewhere, released on it";
    b->interactable = false;
    backend.click(on);
    EXPECT_EQ(clicks, 1) << "not interactable";
    b->interactable = true;
    // A tap of a finger works as a click, and the mouse's own touch does not click twice.
    backend.touchDown(3, on);
    backend.frame();
    backend.touchUp(3);
    backend.frame();
    EXPECT_EQ(clicks, 2);
    backend.click(on);
    EXPECT_EQ(clicks, 3);
}

TEST_F(WidgetTest, PointerHooksReachTheButtonObjectFromItsLabel) {
    auto* b = c::button(root, "Menu", "Menu", {300, 100}, {0, 0});
    auto* probe = b->gameObject()->AddComponent<HookProbe>();
    b->gameObject()->transform().child(0)->gameObject()->GetComponent<Text>()->raycastTarget = true;
    backend.frame();
    Vec2 on = centre(b->gameObject());
    moveTo(on);
    press(on);
    moveTo({50, 50});  // drag out while held
    moveTo(on);        // and back in
    moveTo({50, 50});
    release();  // released elsewhere: the button still hears the release
    std::vector<std::string> want{"enter", "down", "exit", "enter", "exit", "up"};
    EXPECT_EQ(probe->seen, want);
}

TEST_F(WidgetTest, FullScreenImageBlocksWhatLiesUnderIt) {
    auto* b = c::button(root, "Retry", "Retry", {300, 100}, {0, 0});
    int clicks = 0;
    b->onClick = [&] { ++clicks; };
    Image* barrier = c::blocker(root, "Barrier");
    backend.frame();
    backend.click(centre(b->gameObject()));
    EXPECT_EQ(clicks, 0);
    barrier->gameObject()->SetActive(false);
    backend.click(centre(b->gameObject()));
    EXPECT_EQ(clicks, 1);
    // A blocker that does not take hits lets the click through.
    barrier->gameObject()->SetActive(true);
    barrier->raycastTarget = false;
    backend.click(centre(b->gameObject()));
    EXPECT_EQ(clicks, 2);
}

namespace {
// Sits on a dropdown's list template; notes what the opened list holds before its first frame.
struct ListChecker : ComponentT<ListChecker> {
    static inline int entriesAtStart = -1;
    static inline std::string nameAtStart;
    void Start() override {
        nameAtStart = gameObject()->name;
        Transform* content = gameObject()->transform().child(0)->child(0);
        entriesAtStart = content->childCount() - 1;
    }
};
}  // namespace

TEST_F(WidgetTest, DropdownOpensItsListWithTheExpectedLayoutAndReportsAChoiceOnce) {
    auto* d = c::dropdown(root, "Beat", {"なし", "2拍子", "3拍子", "4拍子", "5拍子"}, {380, 70}, {0, 300});
    d->templateRect->gameObject()->AddComponent<ListChecker>();
    std::vector<int> changes;
    d->onValueChanged = [&](int v) { changes.push_back(v); };
    backend.frame();
    EXPECT_EQ(d->captionText->text, "なし");

    backend.click(centre(d->gameObject()));
    ASSERT_TRUE(d->isExpanded());
    Transform& dt = d->gameObject()->transform();
    ASSERT_EQ(dt.childCount(), 4);
    EXPECT_EQ(dt.child(0)->gameObject()->name, "Label");
    EXPECT_FALSE(dt.child(2)->gameObject()->activeSelf()) << "the template stays hidden";
    Transform* list = dt.child(3);
    EXPECT_EQ(list->gameObject()->name, "Dropdown List");
    Transform* content = list->child(0)->child(0);
    ASSERT_EQ(content->childCount(), 1 + 5);
    EXPECT_FALSE(content->child(0)->gameObject()->activeSelf()) << "content child 0 is the hidden item template";
    for (int k = 0; k < 5; ++k) {
        Transform* entry = content->child(k + 1);
        EXPECT_TRUE(entry->gameObject()->activeInHierarchy());
        EXPECT_EQ(entry->child(2)->gameObject()->GetComponent<Text>()->text, d->options[static_cast<size_t>(k)].text);
    }
    EXPECT_EQ(ListChecker::nameAtStart, "Dropdown List");
    EXPECT_EQ(ListChecker::entriesAtStart, 5) << "template components start after the entries exist";
    GameObject* blocker = world().findByName("Blocker");
    ASSERT_NE(blocker, nullptr);
    Vec2 q[4];
    ASSERT_TRUE(screenQuad(*blocker->GetComponent<RectTransform>(), backend.size(), q));
    EXPECT_NEAR(q[0].x, 0, 0.5f);
    EXPECT_NEAR(q[2].x, 1920, 0.5f);
    EXPECT_NEAR(q[2].y, 1080, 0.5f);

    // Choosing entry 3 fires once, shows it in the caption and closes the list.
    backend.click(centre(content->child(3 + 1)->gameObject()));
    EXPECT_EQ(changes, std::vector<int>{3});
    EXPECT_EQ(d->value(), 3);
    EXPECT_EQ(d->captionText->text, "4拍子");
    EXPECT_FALSE(d->isExpanded());
    backend.frame();
    EXPECT_EQ(world().findByName("Blocker"), nullptr);
    EXPECT_EQ(dt.childCount(), 3);

    // Choosing the current entry changes nothing; a click beside the list closes it.
    backend.click(centre(d->gameObject()));
    ASSERT_TRUE(d->isExpanded());
    content = dt.child(3)->child(0)->child(0);
    backend.click(centre(content->child(3 + 1)->gameObject()));
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_FALSE(d->isExpanded());
    backend.click(centre(d->gameObject()));
    ASSERT_TRUE(d->isExpanded());
    backend.click({60, 60});
    EXPECT_FALSE(d->isExpanded());
    EXPECT_EQ(changes.size(), 1u);
    // Setting the value in code fires too, but only on a change.
    d->setValue(1);
    d->setValue(1);
    EXPECT_EQ(changes, (std::vector<int>{3, 1}));
}

TEST_F(WidgetTest, DropdownNearTheBottomOpensUpwardsAndTheBlockerGoesWithIt) {
    auto* d = c::dropdown(root, "Low", {"a", "b", "c", "d", "e", "f", "g", "h"}, {380, 70}, {0, -480});
    backend.frame();
    backend.click(centre(d->gameObject()));
    ASSERT_TRUE(d->isExpanded());
    Vec2 q[4];
    ASSERT_TRUE(screenQuad(*d->list()->GetComponent<RectTransform>(), backend.size(), q));
    EXPECT_GE(q[0].y, 0) << "the list stays on the canvas";
    // The dropdown goes away while open: its list and blocker do not stay behind.
    world().destroy(d->gameObject());
    backend.frames(2);
    EXPECT_EQ(world().findByName("Blocker"), nullptr);
}

TEST_F(WidgetTest, SliderFollowsADragInWholeNumbers) {
    auto* s = c::slider(root, "Offset", {1000, 60}, {0, 0}, -10, 10, 0, true);
    std::vector<float> values;
    s->onValueChanged = [&](float v) { values.push_back(v); };
    backend.frame();
    GameObject* track = s->handleRect->parentRect()->gameObject();
    press(inside(track, 0.26f, 0.5f));  // -4.8 -> -5
    EXPECT_FLOAT_EQ(s->value(), -5);
    moveTo(inside(track, 0.62f, 0.5f));  // 2.4 -> 2
    moveTo(inside(track, 0.63f, 0.5f));  // 2.6 -> 3
    moveTo(inside(track, 1.4f, 0.5f));   // beyond the end: 10
    moveTo(inside(track, 1.5f, 0.5f));   // still 10, no new event
    release();
    EXPECT_EQ(values, (std::vector<float>{-5, 2, 3, 10}));
    for (float v : values) EXPECT_EQ(v, std::round(v));
    // The handle stands at the value.
    updateLayout(backend.size());
    Vec2 handle = centre(s->handleRect->gameObject());
    EXPECT_NEAR(handle.x, inside(track, 1, 0.5f).x, 1.0f);
    s->setValue(3.4f);
    EXPECT_FLOAT_EQ(s->value(), 3);
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndReportsChangesOnly) {
    auto* t = c::toggle(root, "Drums", "Drums", {400, 60}, {0, 0}, false);
    std::vector<bool> changes;
    t->onValueChanged = [&](bool on) { changes.push_back(on); };
    backend.frame();
    backend.click(centre(t->gameObject()));
    backend.click(centre(t->gameObject()));
    t->setIsOn(false);  // already off
    t->setIsOnWithoutNotify(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(t->isOn());
    backend.frames(20);
    EXPECT_FLOAT_EQ(t->graphic->fade, 1) << "the checkmark shows";
    t->setIsOn(false);
    backend.frames(20);
    EXPECT_FLOAT_EQ(t->graphic->fade, 0);
}

TEST_F(WidgetTest, InputFieldTakesTypingUntilReturn) {
    auto* f = c::inputField(root, "Name", "Name", {600, 80}, {0, 0});
    f->characterLimit = 8;
    std::vector<std::string> ends;
    int changes = 0;
    f->onEndEdit = [&](const std::string& s) { ends.push_back(s); };
    f->onValueChanged = [&](const std::string&) { ++changes; };
    backend.frame();
    backend.typeText("ignored");  // not focused yet
    backend.frame();
    EXPECT_EQ(f->text(), "");

    backend.click(centre(f->gameObject()));
    ASSERT_TRUE(f->isFocused());
    EXPECT_TRUE(EventSystem::get().wantsTextInput());
    backend.typeText("Aé日本");  // what an input method commits arrives the same way
    backend.frame();
    EXPECT_EQ(f->text(), "Aé日本");
    backend.keyDown(Key::Backspace);  // one character, not one byte
    backend.frame();
    backend.keyUp(Key::Backspace);
    EXPECT_EQ(f->text(), "Aé日");
    backend.typeText("<b>x123456");  // tags stay plain text; the limit cuts at 8 characters
    backend.frame();
    EXPECT_EQ(f->text(), "Aé日<b>x1");
    EXPECT_FALSE(f->textComponent->richText);
    backend.keyDown(Key::Home);
    backend.typeText("+");
    backend.frame();
    backend.keyUp(Key::Home);
    EXPECT_EQ(f->text(), "Aé日<b>x1") << "full: nothing more goes in";
    EXPECT_TRUE(ends.empty());

    backend.keyDown(Key::Return);
    backend.frame();
    backend.keyUp(Key::Return);
    EXPECT_EQ(ends, std::vector<std::string>{"Aé日<b>x1"});
    EXPECT_FALSE(f->isFocused());
    EXPECT_FALSE(EventSystem::get().wantsTextInput());
    backend.typeText("zz");
    backend.frame();
    EXPECT_EQ(f->text(), "Aé日<b>x1");

    // Escape gives the text back; a click elsewhere ends the edit too.
    backend.click(centre(f->gameObject()));
    backend.keyDown(Key::Backspace);
    backend.frame();
    backend.keyUp(Key::Backspace);
    backend.keyDown(Key::Escape);
    backend.frame();
    backend.keyUp(Key::Escape);
    EXPECT_EQ(f->text(), "Aé日<b>x1");
    backend.click(centre(f->gameObject()));
    backend.click({40, 40});
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ends.size(), 3u);
    EXPECT_GT(changes, 0);
}

TEST_F(WidgetTest, ScrollViewMovesItsContentBetweenItsEnds) {
    auto* s = c::scrollView(root, "List", {400, 300}, {0, 0}, 1200);
    backend.frame();
    EXPECT_NEAR(s->verticalNormalizedPosition(), 1, 1e-4) << "starts at the top";
    s->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 0, 1e-4);
    s->setVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 0.5f, 1e-4);
    // The wheel scrolls up towards the top and stops there.
    backend.mouseMove(centre(s->gameObject()));
    backend.wheel({0, 100});
    backend.frame();
    EXPECT_NEAR(s->verticalNormalizedPosition(), 1, 1e-4);
    // A drag upwards moves the content up (towards the end of the list).
    Vec2 p = centre(s->gameObject());
    press(p);
    moveTo({p.x, p.y + 60});
    moveTo({p.x, p.y + 120});
    release();
    float expected = 1 - 120.0f / (1200 - 300 + 2 * 4);  // the viewport is inset by the border
    EXPECT_NEAR(s->verticalNormalizedPosition(), expected, 0.02f);
}

TEST_F(WidgetTest, WorldCanvasButtonIsClickedThroughTheCamera) {
    GameObject* cam = world().create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({2, 1, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;
    auto* wc = c::worldCanvas("Play Canvas", {17.78f, 10}, {0, 0, 0});
    auto* b = c::button(&wc->gameObject()->transform(), "Back", "Back", {2, 1}, {3, 2});
    int clicks = 0;
    b->onClick = [&] { ++clicks; };
    backend.frame();
    // World (3, 2) with the camera at (2, 1): one unit right and up of the centre, 108 px a unit.
    Vec2 p = centre(b->gameObject());
    EXPECT_NEAR(p.x, 960 + 108, 0.5f);
    EXPECT_NEAR(p.y, 540 + 108, 0.5f);
    backend.click(p);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TouchAndKeyReachTheInputModelInTheFrameTheyHappen) {
    struct Reader : ComponentT<Reader> {
        std::vector<std::string> frames;
        void Update() override {
            auto& in = World::get().input();
            std::string s;
            if (in.GetKeyDown('z')) s += "z-down ";
            if (in.GetKey('z')) s += "z-held ";
            if (in.GetKeyUp('z')) s += "z-up ";
            if (in.GetMouseButtonDown(0)) s += "mouse-down ";
            for (int i = 0; i < in.touchCount(); ++i) {
                const Touch& t = in.GetTouch(i);
                static const char* phase[] = {"began", "moved", "stationary", "ended", "canceled"};
                s += "touch" + std::to_string(t.fingerId) + "-" + phase[static_cast<int>(t.phase)] + " ";
            }
            frames.push_back(s);
        }
    };
    auto* r = world().create("reader")->AddComponent<Reader>();
    backend.frame();  // first frame
    r->frames.clear();

    backend.keyDown('z');
    backend.touchDown(77, {100, 100});
    backend.frame();  // both happened before this frame: it sees them
    backend.frame();
    backend.keyUp('z');
    backend.touchUp(77);
    backend.frame();
    // A tap and a key stroke quicker than a frame still show as down in their frame.
    backend.keyDown('z');
    backend.keyUp('z');
    backend.touchDown(5, {200, 200});
    backend.touchUp(5);
    backend.frame();
    backend.frame();
    // The left mouse button is a touch as well.
    backend.mouseMove({300, 300});
    backend.mouseDown();
    backend.frame();
    backend.mouseUp();
    backend.frame();
    std::vector<std::string> want{
        "z-down z-held touch0-began ",
        "z-held touch0-stationary ",
        "z-up touch0-ended ",
        "z-down z-up touch0-began ",
        "touch0-ended ",
        "mouse-down touch-1-began ",
        "touch-1-ended ",
    };
    EXPECT_EQ(r->frames, want);
}
