// The tweening library on the world's clock.
#include "EngineFixture.h"
#include "engine/Tween.h"

using namespace engine;

namespace {
// Steps the world's clock by hand and checks what tweens write, when they end and what stops them.
// A test creates its tweens through Tweens, calls world().step and then reads a local variable or
// a transform. The times in the checks are therefore the sums of the steps made so far. The last
// test needs no clock and calls evaluateEase directly.
void run(EngineTest& t, float seconds, float dt = 0.01f) {
    // The small margin keeps rounding in the summed s from adding a step: 1.5 s at 0.05 is 30
    // steps, not 31.
    for (float s = 0; s < seconds - 1e-6f; s += dt) t.world().step(dt, {});
}
}  // namespace

class TweenFixture : public EngineTest {};

TEST_F(TweenFixture, DefaultEaseIsOutQuadAndEndValueIsExact) {
    float v = 0;
    auto tw = Tweens::to([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f);
    world().step(0.5f, {});
    EXPECT_NEAR(v, 10 * (1 - 0.25f), 1e-4);  // out-quad at half time = 0.75
    // The clock is now at 1.1 s, past the 1 s duration; the overshoot must neither pass 10 nor
    // leave the value just short of it.
    world().step(0.6f, {});
    EXPECT_FLOAT_EQ(v, 10.0f);
    EXPECT_FALSE(tw->isActive());
}

TEST_F(TweenFixture, RotationThroughFullAngleTurnsOnceShortestDoesNot) {
    GameObject* a = world().create("a");
    GameObject* b = world().create("b");
    Tweens::rotate(a->transform(), {0, 0, 360}, 1.0f, Tweens::RotateMode::FastBeyond360)->setEase(Ease::Linear);
    Tweens::rotate(b->transform(), {0, 0, 360}, 1.0f)->setEase(Ease::Linear);
    world().step(0.5f, {});
    EXPECT_NEAR(a->transform().eulerAngles().z, 180, 0.01) << "half way through the full turn";
    // An angle of zero may read as slightly below 360 after rounding, so both ends of the range
    // count as unmoved.
    float bz = b->transform().eulerAngles().z;
    EXPECT_TRUE(bz < 0.01f || bz > 359.99f) << "the shortest way from 0 to 360 does not move: " << bz;
}

TEST_F(TweenFixture, YoyoSequenceGoesBackAndForth) {
    GameObject* g = world().create("g");
    auto seq = Tweens::sequence();
    auto tx = Tweens::moveLocalX(g->transform(), 1, 1.0f);
    auto ty = Tweens::moveLocalY(g->transform(), 1, 1.0f);
    tx->setEase(Ease::Linear);
    ty->setEase(Ease::Linear);
    // The second step starts when the first ends, so one pass lasts 2 s: x moves in the first
    // second, y in the next. Yoyo plays the pass from 2 s to 4 s backwards, y first.
    seq->append(tx).append(ty);
    seq->setLoops(-1, LoopType::Yoyo);
    run(*this, 1.5f, 0.05f);
    EXPECT_NEAR(g->transform().localPosition().x, 1, 1e-4);
    EXPECT_NEAR(g->transform().localPosition().y, 0.5f, 1e-3);
    run(*this, 1.0f, 0.05f);  // 2.5 s: half way back through the second step
    EXPECT_NEAR(g->transform().localPosition().y, 0.5f, 1e-3);
    run(*this, 1.0f, 0.05f);  // 3.5 s: back in the first step
    EXPECT_NEAR(g->transform().localPosition().x, 0.5f, 1e-3);
    EXPECT_NEAR(g->transform().localPosition().y, 0.0f, 1e-4);
    EXPECT_TRUE(seq->isActive());
}

TEST_F(TweenFixture, DelayedCallsIgnoreTimeScaleAndKeepSchedulingOrder) {
    std::vector<int> order;
    world().setTimeScale(0);
    Tweens::delayedCall(0.3f, [&] { order.push_back(1); });
    Tweens::delayedCall(0.1f, [&] { order.push_back(2); });
    Tweens::delayedCall(0.2f, [&] { order.push_back(3); });
    world().step(0.5f, {});  // all three due in one frame
    // Sorted by due time the order would be 2, 3, 1; calls due in the same frame run as they were
    // scheduled.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // A normal tween does not move while the time scale is 0.
    float v = 0;
    Tweens::to([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1f);
    world().step(0.5f, {});
    EXPECT_EQ(v, 0.0f);
}

TEST_F(TweenFixture, TweensDieWithTargetAndLinkAndCanBeKilled) {
    GameObject* g = world().create("g");
    GameObject* link = world().create("link");
    float v = 0;
    bool completed = false;
    auto t1 = Tweens::moveLocalX(g->transform(), 5, 1.0f);
    auto t2 = Tweens::to([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    // This tween only writes a variable, so the link is what ties its life to an object.
    t2->setLink(link).onComplete([&] { completed = true; });
    world().destroyImmediate(g);
    world().destroyImmediate(link);
    world().step(0.1f, {});
    EXPECT_FALSE(t1->isActive());
    EXPECT_FALSE(t2->isActive());
    // Dying with the linked object does not count as completing, so the callback stays silent.
    EXPECT_FALSE(completed);

    float w = 0;
    auto t3 = Tweens::to([&] { return w; }, [&](float x) { w = x; }, 4.0f, 1.0f);
    t3->setId("fade");
    // The result is the number of tweens killed. No step has run since t3 was made, so the jump of
    // w from 0 to 4 comes from kill itself.
    EXPECT_EQ(Tweens::kill("fade", true), 1);
    EXPECT_FLOAT_EQ(w, 4.0f) << "kill with complete jumps to the end";
    EXPECT_EQ(world().tweens().activeCount(), 0u);
}

TEST_F(TweenFixture, EasesStartAtZeroAndEndAtOne) {
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(evaluateEase(static_cast<Ease>(e), 0), 0, 1e-5) << e;
        EXPECT_NEAR(evaluateEase(static_cast<Ease>(e), 1), 1, 1e-5) << e;
    }
    // In-out quad is 2t² in its first half: 2 × 0.0625 = 0.125. Out-cubic is 1 − (1 − t)³: 1 −
    // 0.125 = 0.875.
    EXPECT_NEAR(evaluateEase(Ease::InOutQuad, 0.25f), 0.125f, 1e-6);
    EXPECT_NEAR(evaluateEase(Ease::OutCubic, 0.5f), 0.875f, 1e-6);
}
