// Camera conversion, seeded random numbers and the log.
#include "EngineFixture.h"
#include "engine/Camera.h"
#include "engine/Random.h"

using namespace engine;

TEST_F(EngineTest, CameraMapsScreenToWorldAtReferenceLayout) {
    GameObject* g = world().create("Main Camera");
    g->transform().setPosition({0, 0, -10});
    auto* cam = g->AddComponent<Camera>();
    cam->orthographicSize = 5;
    input.screenSize = {1920, 1080};
    // The screen size reaches the world through step(), so a frame has to run before the camera
    // can convert with it.
    frame();
    // The half height is orthographicSize, 5, and the half width 5 * 1920 / 1080 = 8.8889. With
    // the camera at the origin in x and y, the rect starts at (-8.8889, -5).
    Rect r = cam->visibleWorldRect();
    EXPECT_NEAR(r.x, -8.8889f, 1e-3) << "16:9 at size 5 shows x from -8.89 to 8.89";
    EXPECT_NEAR(r.y, -5, 1e-5);
    Vec3 w = cam->screenToWorld({1920, 1080});
    EXPECT_NEAR(w.x, 8.8889f, 1e-3);
    EXPECT_NEAR(w.y, 5, 1e-5);
    Vec2 s = cam->worldToScreen({0, 0, 0});
    EXPECT_NEAR(s.x, 960, 1e-3);
    EXPECT_NEAR(s.y, 540, 1e-3);
    EXPECT_EQ(Camera::main(), cam);
}

TEST(RandomNumbers, SeedRepeatsAndRangesHold) {
    Random::seed(7);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 5));
    Random::seed(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 5), a[static_cast<size_t>(i)]);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(2, 4);
        // The integer overload leaves out its upper bound, so (2, 4) yields 2 or 3, while the
        // float check accepts both ends.
        EXPECT_TRUE(v == 2 || v == 3);
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_TRUE(f >= -1.0f && f <= 1.0f);
    }
    EXPECT_EQ(Random::Range(3, 3), 3) << "an empty range gives its lower end";
}

TEST(LogLines, CapturedWithLevel) {
    // This test does not use the fixture, so it silences the log and starts the capture itself;
    // expecting exactly one line relies on the capture starting empty.
    Debug::setQuiet(true);
    Debug::startCapture();
    Debug::LogError("PlayFabLogin failed!");
    auto lines = Debug::captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text, "PlayFabLogin failed!");
}
