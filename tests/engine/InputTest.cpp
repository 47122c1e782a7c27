// Key codes and the per-frame input state.
#include "EngineFixture.h"

using namespace engine;

TEST(KeyCodes, NumbersAndNamesRoundTrip) {
    struct Case { KeyCode code; const char* name; };
    // Letter codes are the lower-case characters while their names are upper-case, so 'z' pairs
    // with "Z" and digits get an Alpha prefix. Key::F1 + 11 giving "F12" needs the function key
    // codes to stay consecutive.
    for (auto c : {Case{'z', "Z"}, Case{'b', "B"}, Case{32, "Space"}, Case{Key::LeftShift, "LeftShift"},
                   Case{Key::Mouse0, "Mouse0"}, Case{'1', "Alpha1"}, Case{Key::F1 + 11, "F12"}}) {
        EXPECT_EQ(keyCodeName(c.code), c.name);
        EXPECT_EQ(keyCodeFromName(c.name), c.code);
    }
    EXPECT_EQ(Key::Z, 122);
    EXPECT_EQ(Key::B, 98);
    // Lookups that fail still give a value: an unknown name becomes Key::None, an unknown code its
    // decimal text.
    EXPECT_EQ(keyCodeFromName("NoSuchKey"), Key::None);
    EXPECT_EQ(keyCodeName(9999), "9999");
}

TEST_F(EngineTest, KeyAndTouchReachInputInTheFrameTheyHappen) {
    struct Reader : ComponentT<Reader> {
        bool sawZ = false, sawTouch = false;
        void Update() override {
            auto& in = World::get().input();
            sawZ = in.GetKeyDown('z');
            sawTouch = in.touchCount() == 1 && in.GetTouch(0).phase == TouchPhase::Began;
        }
    };
    auto* r = world().create("r")->AddComponent<Reader>();
    frame();  // first frame: Start + Update
    input.press('z');
    input.touches.push_back({0, {10, 10}, TouchPhase::Began});
    frame();
    EXPECT_TRUE(r->sawZ);
    EXPECT_TRUE(r->sawTouch);
    // The fixture's frame() only hands input to step(), so the test ages it here: the key's down
    // edge ends and the touch leaves Began.
    input.nextFrame();
    frame();
    EXPECT_FALSE(r->sawZ) << "down lasts one frame";
    EXPECT_TRUE(world().input().GetKey('z')) << "held stays";
    EXPECT_EQ(world().input().GetTouch(0).phase, TouchPhase::Stationary);
}
