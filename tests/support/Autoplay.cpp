#include "Autoplay.h"

#include "CreateShape.h"
#include "GameController.h"
#include "engine/World.h"

namespace harness {

namespace {

// A press this close after its vertex is good under every judgement window (the narrowest is
// 0.075 s); a frame of the harness is far shorter.
constexpr float kPressMargin = 0.05f;

float wrap(float x, float T) {
    while (x < 0 || x > T) x = x < 0 ? x + T : x - T;
    return x;
}

}  // namespace

void Autoplay::frame(float dt) {
    if (dt < 0) dt = h_.dt();
    pressDue(dt);
    h_.frame(dt);
}

void Autoplay::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) frame(dt);
}

void Autoplay::advance(double seconds, float dt) {
    if (dt < 0) dt = h_.dt();
    const double end = h_.elapsed() + seconds - 1e-9;
    while (h_.elapsed() < end) frame(dt);
}

bool Autoplay::runUntil(const std::function<bool()>& done, double maxSeconds, float dt) {
    if (dt < 0) dt = h_.dt();
    const double end = h_.elapsed() + maxSeconds;
    while (h_.elapsed() < end) {
        if (done()) return true;
        frame(dt);
    }
    return done();
}

void Autoplay::pressDue(float dt) {
    engine::GameObject* gcOb = engine::FindWithTag(GameController::kTag);
    GameController* gc = gcOb ? gcOb->GetComponent<GameController>() : nullptr;
    const float scaledDt = dt * engine::Time::timeScale();
    if (!gc || gc->BPM <= 0 || scaledDt <= 0) return;

    // The measure clock as the controller will have it when the shapes judge in this frame.
    const float T = 60.0f / gc->BPM;
    float t = gc->game_time + scaledDt;
    if (t > T) t -= T;

    std::unordered_map<uint64_t, int> still;
    for (engine::GameObject* o : engine::FindGameObjectsWithTag(CreateShape::kTag)) {
        auto* cs = o->GetComponent<CreateShape>();
        if (!cs || !cs->isGame || cs->isNONbeat || cs->Count < 2) continue;
        const int n = cs->Count;
        const float s = T / n;
        const float half = cs->isBackbeat ? s * 0.5f : 0.0f;
        const float j = wrap(gc->Offset_判定 / 1000 + t + half, T);

        int k = static_cast<int>(j / s);
        if (k >= n) k = n - 1;
        const float since = j - (T * k) / n;
        const bool firstHalf = j < (T * (k + 0.5f)) / n;

        const uint64_t id = o->creationIndex();
        int done = -1;
        if (auto it = pressed_.find(id); it != pressed_.end()) done = it->second;
        if (!firstHalf) {
            done = -1;  // past the middle: the next pass of any vertex is a new one
        } else if (done != k && since < kPressMargin) {
            const bool rest = k < cs->rest_flag.size() && cs->rest_flag[k];
            if (!rest) {
                if (gc->isMobile)
                    h_.tapWorld({o->transform().position().x, 0, 0});
                else
                    h_.pressKey(cs->key);
                ++presses_;
            }
            done = k;
        }
        still[id] = done;
    }
    pressed_ = std::move(still);
}

}  // namespace harness
