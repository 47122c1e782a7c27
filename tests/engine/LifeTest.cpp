// The life of components across frames and scene loads, and the frame's time.
#include "EngineFixture.h"

using namespace engine;

TEST_F(EngineTest, SceneObjectsAllWakeBeforeAnyFirstFrame) {
    Journal j;
    Probe::sink = &j;
    world().registerScene("Game", [&] {
        for (const char* n : {"a", "b"}) {
            auto* p = world().create(n)->AddComponent<Probe>();
            p->journal = &j;
            // The label can still be set after AddComponent: waking waits until the whole scene is
            // built, so the journal reads "a.Awake" and not ".Awake".
            p->label = n;
        }
        EXPECT_TRUE(j.lines.empty()) << "nothing wakes while the scene is being built";
    });
    ASSERT_TRUE(world().loadScene("Game"));
    EXPECT_TRUE(j.lines.empty()) << "a load takes effect after the current frame";
    // One step is enough, since a load asked for between frames is built, woken and given its
    // first Start and Update within it.
    frame();
    EXPECT_LT(j.indexOf("b.Awake"), j.indexOf("a.Start"));
    EXPECT_LT(j.indexOf("a.Start"), j.indexOf("a.Update"));
    EXPECT_EQ(world().activeScene(), "Game");
    // An unregistered name is refused at once: the call returns false and the log names the scene.
    EXPECT_FALSE(world().loadScene("Nowhere"));
    EXPECT_TRUE(Debug::capturedContains("Nowhere"));
}

TEST_F(EngineTest, InstantiatedObjectWakesInsideTheCallAndHasItsFirstFrameAfterTheOthers) {
    Journal j;
    Probe::sink = &j;
    // Makes "U" in its own first frame.
    struct LateSpawner : ComponentT<LateSpawner> {
        void Start() override { Instantiate(*Resources::Load("U")); }
    };
    world().registerTemplate("T", [&](GameObject& root) {
        auto* p = root.AddComponent<Probe>();
        p->journal = &j;
        p->label = "t";
        root.AddComponent<LateSpawner>();
    });
    world().registerTemplate("U", [&](GameObject& root) {
        auto* p = root.AddComponent<Probe>();
        p->journal = &j;
        p->label = "u";
    });
    struct Spawner : ComponentT<Spawner> {
        Journal* j;
        GameObject* made = nullptr;
        void Update() override {
            if (made) return;
            made = Instantiate(*Resources::Load("T"));
            // Written as soon as Instantiate returns, so "awake-inside" is recorded only if the
            // copy's Awake ran during the call and not later in the frame.
            j->add(j->has("t.Awake") ? "awake-inside" : "not-awake");
            // Probe copies value into valueAtStart in its Start, so finding 42 there, and not the
            // default 0, proves that Start comes after this write.
            made->GetComponent<Probe>()->value = 42;  // written right after Instantiate
        }
    };
    auto* s = world().create("spawner")->AddComponent<Spawner>();
    // j has no initial value, so it must be set before the first frame calls Update.
    s->j = &j;
    // Created after the spawner, yet its first Update must still come before the Start of the
    // object that the spawner makes.
    auto* before = world().create("before")->AddComponent<Probe>();
    before->journal = &j;
    before->label = "b";
    frame();
    EXPECT_TRUE(j.has("awake-inside"));
    ASSERT_TRUE(j.has("t.Start")) << "made during the updates: its first frame is later in the same frame";
    EXPECT_LT(j.indexOf("b.Update"), j.indexOf("t.Start")) << "after every object that was there before";
    EXPECT_LT(j.indexOf("t.Start"), j.indexOf("t.Update"));
    EXPECT_EQ(s->made->GetComponent<Probe>()->valueAtStart, 42);
    EXPECT_TRUE(j.has("u.Awake"));
    EXPECT_FALSE(j.has("u.Start")) << "what those first frames make waits for the next frame";
    frame();
    EXPECT_TRUE(j.has("u.Start"));
}

TEST_F(EngineTest, InactiveObjectsGetNoCallsAndWakeOnActivation) {
    Journal j;
    Probe::sink = &j;
    GameObject* g = world().create("g");
    g->SetActive(false);
    // The object is already inactive, so AddComponent does not wake the probe, and the label is in
    // place by the time Awake is recorded.
    auto* p = g->AddComponent<Probe>();
    p->journal = &j;
    p->label = "g";
    frame();
    EXPECT_TRUE(j.lines.empty());
    g->SetActive(true);
    EXPECT_TRUE(j.has("g.Awake"));
    frame();
    EXPECT_TRUE(j.has("g.Start"));
    EXPECT_TRUE(j.has("g.Update"));
    p->enabled = false;
    // Earlier lines are dropped so that an empty journal shows that a disabled component on an
    // active object gets no Update.
    j.lines.clear();
    frame();
    EXPECT_TRUE(j.lines.empty());
}

TEST_F(EngineTest, SceneLoadDestroysAllButObjectsMarkedToLive) {
    Journal j;
    Probe::sink = &j;
    world().registerScene("A", [&] { world().create("fromA"); });
    world().registerScene("B", [&] { world().create("fromB"); });
    world().loadScene("A");
    frame();
    // Made once scene A is in place, so only the mark set on the next line sets it apart from
    // fromA when B replaces the scene.
    GameObject* keeper = world().create("keeper");
    world().dontDestroyOnLoad(keeper);
    // A Ref turns false once its object is destroyed, so the test can ask about fromA after the
    // load, which a plain pointer would not allow.
    Ref<GameObject> fromA(world().findByName("fromA"));
    world().loadScene("B");
    frame();
    EXPECT_FALSE(fromA);
    EXPECT_NE(world().findByName("keeper"), nullptr);
    EXPECT_NE(world().findByName("fromB"), nullptr);
}

namespace {
// Asks for scene "B" in its first update, as a button's click does.
struct LoadsB : ComponentT<LoadsB> {
    void Update() override { World::get().loadScene("B"); }
};
}  // namespace

// A scene loaded by a frame is built and woken at that frame's end; no picture is drawn of it
// until its objects have had their first frame.
TEST_F(EngineTest, ASceneLoadedByAFrameIsReadyToDrawOnlyAfterItsFirstFrame) {
    Journal j;
    Probe::sink = &j;
    world().registerScene("A", [&] { world().create("a")->AddComponent<LoadsB>(); });
    world().registerScene("B", [&] { world().create("b")->AddComponent<Probe>()->label = "b"; });
    world().loadScene("A");
    // Builds A without running a frame, so LoadsB makes its first Update, and its request for B,
    // in the frame() below.
    world().flushSceneLoad();
    EXPECT_TRUE(world().readyToDraw()) << "a scene loaded between frames starts in the next one";
    frame();
    EXPECT_TRUE(j.has("b.Awake"));
    EXPECT_FALSE(j.has("b.Start"));
    EXPECT_FALSE(world().readyToDraw());
    frame();
    EXPECT_TRUE(j.has("b.Start"));
    EXPECT_TRUE(world().readyToDraw());
}

TEST_F(EngineTest, DeltaTimeFollowsTimeScaleWithoutClamping) {
    struct Clock : ComponentT<Clock> {
        // Starting at -1 keeps an Update that never ran apart from a real delta of 0.
        float seen = -1, unscaled = -1;
        void Update() override {
            seen = Time::deltaTime();
            unscaled = World::get().unscaledDeltaTime();
        }
    };
    auto* c = world().create("c")->AddComponent<Clock>();
    frame(7.0f);
    EXPECT_FLOAT_EQ(c->seen, 7.0f) << "a 7 s frame is reported as 7 s";
    // With scale 0 the 0.5 s frame gives a deltaTime of 0.5 * 0 = 0, while the unscaled time stays
    // 0.5. Update still runs and the frame still counts, so frameCount ends at 2.
    world().setTimeScale(0);
    frame(0.5f);
    EXPECT_FLOAT_EQ(c->seen, 0.0f);
    EXPECT_FLOAT_EQ(c->unscaled, 0.5f);
    EXPECT_EQ(world().frameCount(), 2u);
}

TEST_F(EngineTest, DestroyDuringUpdateHappensAtEndOfFrame) {
    Journal j;
    Probe::sink = &j;
    struct Killer : ComponentT<Killer> {
        GameObject* victim;
        bool aliveAfter = false;
        void Update() override {
            Destroy(victim);
            // Destroy only marks the victim: a Ref made after the call still finds it until the
            // frame ends, when OnDestroy runs and the Ref taken outside turns false.
            aliveAfter = Ref<GameObject>(victim).get() != nullptr;
        }
    };
    GameObject* v = world().create("victim");
    auto* pv = v->AddComponent<Probe>();
    pv->journal = &j;
    pv->label = "v";
    auto* k = world().create("killer")->AddComponent<Killer>();
    k->victim = v;
    Ref<GameObject> ref(v);
    frame();
    EXPECT_TRUE(k->aliveAfter);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(j.has("v.OnDestroy"));
}
