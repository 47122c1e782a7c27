// Two hours of an autoplayed endless song, deep into its random stages: the objects, voices and
// tweens stay bounded, memory stays flat, and a second run with the same seed is the same run.
#include <fstream>
#include <map>

#include "support/Autoplay.h"
#include "ControllerFixture.h"
#include "SoundOneShot.h"

using namespace engine;

namespace {

struct SoakResult {
    std::vector<std::string> stages;  // the polyrhythm label of every stage built
    int finalStage = 0;
    int misses = 0;
    bool ended = false;
    size_t maxObjects[2] = {0, 0}, maxTweens[2] = {0, 0}, maxVoices[2] = {0, 0};  // first and second hour
    size_t maxVoicesOfOneKey = 0;
    size_t logLines = 0;
    long rss[2] = {0, 0};                                                         // after 30 and 120 minutes
};

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

SoakResult soak(uint64_t seed) {
    SoakResult r;
    harness::Harness h(seed);
    SaveKeys::save(SaveKeys::SongDateNum, 1);
    SaveKeys::save(SaveKeys::isはじめから, true);
    h.open("Game");
    GameController* gc = FindWithTag(GameController::kTag)->GetComponent<GameController>();
    harness::Autoplay player(h);
    constexpr float dt = 0.05f;
    constexpr int frames = static_cast<int>(2 * 3600 / dt);
    int lastStage = -1;
    for (int f = 0; f < frames; ++f) {
        player.frame(dt);
        if (gc->StageCnt != lastStage) {
            lastStage = gc->StageCnt;
            r.stages.push_back(gc->現在のポリリズム());
        }
        const int half = f < frames / 2 ? 0 : 1;
        r.maxObjects[half] = std::max(r.maxObjects[half], World::get().objectCount());
        r.maxTweens[half] = std::max(r.maxTweens[half], World::get().tweens().activeCount());
        std::vector<GameObject*> voices = FindGameObjectsWithTag("OneShot");
        r.maxVoices[half] = std::max(r.maxVoices[half], voices.size());
        std::map<int, size_t> perKey;
        for (GameObject* v : voices)
            if (auto* one = v->GetComponent<SoundOneShot>(); one && !one->finished())
                r.maxVoicesOfOneKey = std::max(r.maxVoicesOfOneKey, ++perKey[one->Shape]);
        // The test recorder keeps every sound it was asked for; the game does not. Let it forget.
        if (f % 1200 == 0) h.audio().clear();
        if (f == frames / 4) r.rss[0] = residentKiB();
        if (gc->GameOverOb->activeSelf()) {
            r.ended = true;
            break;
        }
    }
    r.rss[1] = residentKiB();
    r.logLines = h.log().size();
    r.finalStage = gc->StageCnt;
    r.misses = gc->miss_count;
    return r;
}

}  // namespace

TEST(Soak, TwoHoursOfAnEndlessSongStayBoundedAndRepeat) {
    const SoakResult a = soak(42);
    EXPECT_FALSE(a.ended) << "the autoplay survives";
    EXPECT_GT(a.finalStage, 44 + 300) << "deep into the random stages";
    for (int half : {0, 1}) {
        EXPECT_LT(a.maxObjects[half], 600u);
        EXPECT_LT(a.maxTweens[half], 200u);
        EXPECT_LE(a.maxVoices[half], 15u * 4u);  // voice keys 2 to 16
    }
    EXPECT_LE(a.maxVoicesOfOneKey, 4u) << "at most four voices of one key sound together";
    EXPECT_LT(a.logLines, 10u);
    EXPECT_LE(a.maxObjects[1], a.maxObjects[0] + 20) << "no growth from the first hour to the second";
    EXPECT_LE(a.maxTweens[1], a.maxTweens[0] + 20);
#ifndef __SANITIZE_ADDRESS__
    // The address sanitizer holds freed memory in quarantine, so resident size means nothing there.
    EXPECT_LT(a.rss[1] - a.rss[0], 8 * 1024) << "memory stays flat (KiB)";
#endif

    ::testing::Test::RecordProperty("final_stage", a.finalStage);
    ::testing::Test::RecordProperty("misses", a.misses);
    ::testing::Test::RecordProperty("max_objects", static_cast<int>(std::max(a.maxObjects[0], a.maxObjects[1])));
    ::testing::Test::RecordProperty("max_tweens", static_cast<int>(std::max(a.maxTweens[0], a.maxTweens[1])));
    ::testing::Test::RecordProperty("max_voices", static_cast<int>(std::max(a.maxVoices[0], a.maxVoices[1])));
    ::testing::Test::RecordProperty("rss_growth_kib", static_cast<int>(a.rss[1] - a.rss[0]));

    const SoakResult b = soak(42);
    EXPECT_EQ(a.stages, b.stages) << "the same seed gives the same stages";
    EXPECT_EQ(a.misses, b.misses);
    EXPECT_EQ(a.finalStage, b.finalStage);
}
