// Objects, transforms, tags, templates and handles.
#include "EngineFixture.h"

using namespace engine;

TEST_F(EngineTest, TransformHierarchyDerivesWorldValues) {
    GameObject* parent = world().create("parent");
    GameObject* child = world().create("child", &parent->transform());
    parent->transform().setLocalPosition({1, 2, 0});
    parent->transform().setLocalEulerAngles({0, 0, 90});
    parent->transform().setLocalScale({2, 2, 1});
    child->transform().setLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns 90 degrees
    // about z to (0, 2, 0), and moves by (1, 2, 0) to (1, 4, 0).
    Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    EXPECT_NEAR(child->transform().lossyScale().x, 2, 1e-6);

    // Setting the world position goes through the parent's inverse.
    child->transform().setPosition({5, 5, 0});
    // Undoing the parent step by step: (5, 5) minus (1, 2) is (4, 3), turned back by 90 degrees
    // (3, -4), halved (1.5, -2). That is the local position which has to map back to (5, 5).
    EXPECT_NEAR(child->transform().position().x, 5, 1e-4);
    EXPECT_NEAR(child->transform().position().y, 5, 1e-4);

    // Re-parenting with keepWorld leaves the child where it is.
    child->transform().setParent(nullptr, true);
    // Without a parent, local and world positions are the same, so the local x becomes the world
    // value 5.
    EXPECT_NEAR(child->transform().localPosition().x, 5, 1e-4);
    EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST_F(EngineTest, ChildrenKeepOrderAndAreFoundByIndexAndName) {
    GameObject* root = world().create("root");
    for (const char* n : {"a", "b", "c"}) world().create(n, &root->transform());
    EXPECT_EQ(root->transform().child(1)->gameObject()->name, "b");
    EXPECT_EQ(root->transform().find("c")->siblingIndex(), 2);
    // Moving c to the front shifts the others back, giving c, a, b. Indices run from 0 to 2 here,
    // and asking for child 3 yields null instead of failing.
    root->transform().find("c")->setSiblingIndex(0);
    EXPECT_EQ(root->transform().child(0)->gameObject()->name, "c");
    EXPECT_EQ(root->transform().child(3), nullptr);
}

TEST_F(EngineTest, FindByTagReturnsActiveObjectsInCreationOrder) {
    GameObject* a = world().create("a");
    GameObject* b = world().create("b");
    GameObject* c = world().create("c");
    // Tags are given in the order c, a, b, so a list kept in tagging order would start with c and
    // fail the checks below.
    c->setTag("Line");
    a->setTag("Line");  // tagged later, still first by creation
    b->setTag("Line");
    auto all = world().findAllWithTag("Line");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], a);
    EXPECT_EQ(all[2], c);

    // An inactive object keeps its tag but is skipped, so the search moves on to b, the next one
    // created.
    a->SetActive(false);
    EXPECT_EQ(world().findWithTag("Line"), b);
    // A child of an inactive parent is inactive in hierarchy and not found.
    GameObject* p = world().create("p");
    GameObject* k = world().create("k", &p->transform());
    k->setTag("hero");
    // Only the parent is switched; k's own active flag is never touched, which is why it is found
    // again as soon as p is active.
    p->SetActive(false);
    EXPECT_EQ(world().findWithTag("hero"), nullptr);
    p->SetActive(true);
    EXPECT_EQ(world().findWithTag("hero"), k);
    EXPECT_EQ(world().findWithTag("none"), nullptr);
}

TEST_F(EngineTest, HandleReadsNullOnceTargetIsDestroyed) {
    Journal j;
    Probe::sink = &j;
    GameObject* g = world().create("g");
    auto* p = g->AddComponent<Probe>();
    p->journal = &j;
    Ref<GameObject> ref(g);
    Ref<Probe> cref(p);
    EXPECT_TRUE(ref);
    // Only requests the destruction: both handles stay usable until frame() carries it out, and
    // the component's handle then goes null together with its object's.
    world().destroy(g);
    EXPECT_TRUE(ref) << "Destroy takes effect at the end of the frame";
    frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(ref.get(), nullptr);

    GameObject* h = world().create("h");
    Ref<GameObject> href(h);
    // No frame() follows, so the handle has to be null as soon as this call returns.
    world().destroyImmediate(h);
    EXPECT_FALSE(href) << "DestroyImmediate takes effect at once";
}

TEST_F(EngineTest, DestroyTakesChildrenAlongAndRemovesFromTags) {
    Journal j;
    Probe::sink = &j;
    GameObject* parent = world().create("parent");
    GameObject* child = world().create("child", &parent->transform());
    child->setTag("rest");
    auto* p = child->AddComponent<Probe>();
    p->journal = &j;
    p->label = "child";
    Ref<GameObject> cref(child);
    // Only the parent is named, yet the child must go fully within this call: its handle turns
    // null, its probe gets OnDestroy, and the tag search stops returning it.
    world().destroyImmediate(parent);
    EXPECT_FALSE(cref);
    EXPECT_TRUE(j.has("child.OnDestroy"));
    EXPECT_EQ(world().findWithTag("rest"), nullptr);
}

TEST_F(EngineTest, InstantiateCopiesFieldsChildrenAndInnerReferences) {
    // Covers the kinds of field a copy must handle: single handles, handles inside a vector, and a
    // plain value. Handles are redirected only if their target lies within the copied tree.
    struct Holder : ComponentT<Holder> {
        Ref<GameObject> inner;
        Ref<GameObject> outer;
        std::vector<Ref<GameObject>> list;
        int n = 0;
    };
    GameObject* outside = world().create("outside");
    world().registerTemplate("Shape", [&](GameObject& root) {
        root.setTag("Line");
        // Parenting the marker under root makes it part of the template, so Instantiate copies it
        // as well; outside has no such link and stays shared.
        GameObject* marker = world().create("marker", &root.transform());
        marker->transform().setLocalPosition({0, 1, 0});
        auto* h = root.AddComponent<Holder>();
        h->inner = marker;
        h->outer = outside;
        h->list = {marker, outside};
        h->n = 7;
    });
    GameObject* tpl = Resources::Load("Shape");
    ASSERT_NE(tpl, nullptr);
    EXPECT_TRUE(tpl->isTemplate());
    EXPECT_EQ(world().findWithTag("Line"), nullptr) << "templates live outside the scene";

    GameObject* copy = Instantiate(*tpl);
    auto* h = copy->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->n, 7);
    ASSERT_EQ(copy->transform().childCount(), 1);
    GameObject* marker = copy->transform().child(0)->gameObject();
    // The copy must own a new marker; if both trees shared one, the handle checks below could not
    // tell a redirected handle from an unchanged one.
    EXPECT_NE(marker, tpl->transform().child(0)->gameObject());
    EXPECT_EQ(h->inner.get(), marker) << "a handle inside the copied tree points to the copy";
    EXPECT_EQ(h->list[0].get(), marker);
    EXPECT_EQ(h->outer.get(), outside) << "a handle outside the tree is kept";
    // The tag is copied too, and since the copy is in the scene, the search that found nothing for
    // the template now returns it.
    EXPECT_EQ(world().findWithTag("Line"), copy);

    // A live object can be copied too, with its current values.
    h->n = 9;
    // The source is the live copy, so n arrives as 9 and not as the 7 set in the template.
    GameObject* second = Instantiate(*copy);
    EXPECT_EQ(second->GetComponent<Holder>()->n, 9);
    // An unregistered name gives null and leaves the name in the captured log.
    EXPECT_EQ(world().loadTemplate("Missing"), nullptr);
    EXPECT_TRUE(Debug::capturedContains("Missing"));
}

TEST_F(EngineTest, RemovedComponentGetsNoFurtherCalls) {
    Journal j;
    Probe::sink = &j;
    GameObject* g = world().create("g");
    auto* p = g->AddComponent<Probe>();
    p->journal = &j;
    p->label = "p";
    // Removed before any frame has run, so the pending Start must be dropped along with the later
    // updates.
    g->RemoveComponent(p);
    frame();
    EXPECT_FALSE(j.has("p.Start"));
    EXPECT_EQ(g->GetComponent<Probe>(), nullptr);
}

TEST_F(EngineTest, ComponentLookupsInChildrenFollowHierarchyOrder) {
    Journal j;
    Probe::sink = &j;
    GameObject* root = world().create("root");
    GameObject* a = world().create("a", &root->transform());
    GameObject* b = world().create("b", &root->transform());
    auto* pa = a->AddComponent<Probe>();
    auto* pb = b->AddComponent<Probe>();
    pa->journal = pb->journal = &j;
    // a comes first among the children but is now inactive: the default search passes over it to
    // b, while passing true includes inactive objects and so returns a.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), pb);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), pa);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(world().findObjectOfType<Probe>(), pb);
}
