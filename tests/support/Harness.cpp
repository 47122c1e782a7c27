#include "Harness.h"

#include <cstdlib>
#include <random>

#include "app/Content.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/SaveStore.h"

namespace harness {

namespace fs = std::filesystem;

Harness::Harness(uint64_t seed) {
    engine::World::reset();
    engine::Debug::setQuiet(std::getenv("GYRELUNE_TEST_LOG") == nullptr);
    engine::Debug::startCapture();
    engine::Random::seed(seed);
    static std::mt19937_64 names{std::random_device{}()};
    dataDir_ = fs::temp_directory_path() / ("gyrelune-test-" + std::to_string(names()));
    fs::create_directories(dataDir_);
    engine::SaveStore::setDirectory(dataDir_.string());
    audio_.install();
    registerGameContent();
}

Harness::~Harness() {
    engine::World::reset();
    engine::setAudioOutput(nullptr);
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

void Harness::open(const std::string& scene) {
    world().loadScene(scene);
    frame();
}

void Harness::frame(float dt) {
    if (dt < 0) dt = dt_;
    world().step(dt, input_);
    elapsed_ += dt;
    // What went down this frame comes up in the next one.
    input_.nextFrame();
    for (auto k : releaseNext_) input_.release(k);
    releaseNext_.clear();
    for (auto& t : input_.touches)
        for (int id : endTouchNext_)
            if (t.fingerId == id) t.phase = engine::TouchPhase::Ended;
    endTouchNext_.clear();
}

void Harness::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) frame(dt);
}

void Harness::advance(double seconds, float dt) {
    if (dt < 0) dt = dt_;
    double end = elapsed_ + seconds - 1e-9;
    while (elapsed_ < end) frame(dt);
}

bool Harness::runUntil(const std::function<bool()>& done, double maxSeconds, float dt) {
    if (dt < 0) dt = dt_;
    double end = elapsed_ + maxSeconds;
    while (elapsed_ < end) {
        if (done()) return true;
        frame(dt);
    }
    return done();
}

void Harness::pressKey(engine::KeyCode k) {
    input_.press(k);
    releaseNext_.push_back(k);
}

void Harness::tap(engine::Vec2 screen) {
    int id = nextFinger_++;
    input_.touches.push_back({id, screen, engine::TouchPhase::Began});
    endTouchNext_.push_back(id);
}

void Harness::tapWorld(engine::Vec3 worldPos) {
    engine::Camera* cam = engine::Camera::main();
    tap(cam ? cam->worldToScreen(worldPos) : engine::Vec2{worldPos.x, worldPos.y});
}

engine::GameObject* Harness::find(const std::string& name) const { return engine::World::get().findByName(name); }

engine::GameObject* Harness::findAny(const std::string& name) const {
    for (auto* o : engine::World::get().allObjects())
        if (o->name == name) return o;
    return nullptr;
}

}  // namespace harness
