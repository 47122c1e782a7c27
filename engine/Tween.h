// The tweening library: value, colour, position, rotation, scale, size and alpha tweens with eases,
// sequences, loops, callbacks, ids, kills and delayed calls.
//
// A tween is created through the Tweens functions and is owned by the world's TweenManager; the
// returned TweenRef lets the caller chain settings and kill it later. A tween whose target or linked
// object is destroyed dies with it. Tweens follow the time scale unless told to ignore it; delayed
// calls always ignore it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Math.h"
#include "Object.h"

namespace engine {

class GameObject;
class Transform;

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
float evaluateEase(Ease ease, float t);  // t in [0, 1]

enum class LoopType { Restart, Yoyo };

class Tween;
using TweenRef = std::shared_ptr<Tween>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    // ---- settings (chainable) ----
    Tween& setEase(Ease e) { ease_ = e; return *this; }
    Tween& setLoops(int loops, LoopType type = LoopType::Restart) { loops_ = loops; loopType_ = type; return *this; }
    Tween& setDelay(float seconds) { delay_ = seconds; return *this; }
    Tween& setUpdate(bool ignoreTimeScale) { ignoreTimeScale_ = ignoreTimeScale; return *this; }
    Tween& setId(const std::string& id) { id_ = id; return *this; }
    // Dies with this object (as well as with its target).
    Tween& setLink(const GameObject* obj);
    Tween& setRelative(bool relative = true) { relative_ = relative; return *this; }
    Tween& onUpdate(std::function<void()> f) { onUpdate_ = std::move(f); return *this; }
    Tween& onComplete(std::function<void()> f) { onComplete_ = std::move(f); return *this; }
    Tween& onKill(std::function<void()> f) { onKill_ = std::move(f); return *this; }

    // ---- sequences ----
    Tween& append(const TweenRef& t);
    Tween& join(const TweenRef& t);
    Tween& insert(float atTime, const TweenRef& t);
    Tween& appendInterval(float seconds);
    Tween& appendCallback(std::function<void()> f);

    // ---- control ----
    void kill(bool complete = false);
    void pause() { paused_ = true; }
    void play() { paused_ = false; }
    void complete() { kill(true); }
    bool isActive() const { return !killed_; }
    bool isPlaying() const { return !killed_ && !paused_; }
    bool isComplete() const { return completed_; }
    float duration() const { return duration_; }  // one loop, without delay
    float elapsed() const { return elapsed_; }
    const std::string& id() const { return id_; }
    const Object* target() const { return targetRaw_; }

    // Building blocks for new tween kinds: `setup` runs when the tween first starts (captures the
    // start value), `apply` receives the eased progress in [0, 1].
    static TweenRef make(float duration, std::function<void()> setup, std::function<void(float)> apply,
                         const Object* target = nullptr);
    static TweenRef makeSequence();

private:
    friend class TweenManager;
    void advance(float dt);       // top-level tweens only
    void goTo(float t);           // place at time t within the whole tween (loops included, no delay)
    void render(float localTime); // one loop's time
    float fullDuration() const;   // all loops; infinite loops count as one for nesting
    bool targetGone() const;

    float duration_ = 0;
    float delay_ = 0;
    float elapsed_ = 0;      // time since the delay ended
    float delayElapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool ignoreTimeScale_ = false;
    bool relative_ = false;
    bool paused_ = false;
    bool killed_ = false;
    bool completed_ = false;
    bool started_ = false;
    bool nested_ = false;
    bool isSequence_ = false;
    std::string id_;
    const Object* targetRaw_ = nullptr;
    std::shared_ptr<LifeToken> targetLife_;
    std::shared_ptr<LifeToken> linkLife_;
    std::function<void()> setup_;
    std::function<void(float)> apply_;
    std::function<void()> onUpdate_, onComplete_, onKill_;
    struct Child {
        float start;
        TweenRef tween;
        std::function<void()> callback;  // for appendCallback
        bool fired = false;
    };
    std::vector<Child> children_;
    float lastAppendStart_ = 0;
    int lastLoop_ = -1;
    uint64_t createdFrame_ = 0;
};

class TweenManager {
public:
    void add(const TweenRef& t) { tweens_.push_back(t); }
    void update(float scaledDt, float unscaledDt);
    void clear();
    int killById(const std::string& id, bool complete = false);
    int killByTarget(const Object* target, bool complete = false);
    size_t activeCount() const;

private:
    std::vector<TweenRef> tweens_;
};

// The calls game code makes. Durations are seconds.
namespace Tweens {
TweenRef to(std::function<float()> get, std::function<void(float)> set, float end, float duration,
            const Object* target = nullptr);
TweenRef to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration,
            const Object* target = nullptr);
TweenRef to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration,
            const Object* target = nullptr);
TweenRef to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration,
            const Object* target = nullptr);
// From..to a plain value, with an update callback receiving the value (DOVirtual-style).
TweenRef value(float from, float to, float duration, std::function<void(float)> onValue,
               const Object* target = nullptr);

TweenRef move(Transform& t, Vec3 end, float duration);       // world position
TweenRef moveLocal(Transform& t, Vec3 end, float duration);  // local position
TweenRef moveX(Transform& t, float end, float duration);
TweenRef moveY(Transform& t, float end, float duration);
TweenRef moveLocalX(Transform& t, float end, float duration);
TweenRef moveLocalY(Transform& t, float end, float duration);
enum class RotateMode { Fast, FastBeyond360 };
// Fast: the shortest way. FastBeyond360: through the full angle (euler values interpolated).
TweenRef rotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
TweenRef rotateLocal(Transform& t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
TweenRef scale(Transform& t, Vec3 end, float duration);
TweenRef scale(Transform& t, float end, float duration);

// Runs `f` after `delay` seconds of real time (ignores the time scale unless told otherwise).
TweenRef delayedCall(float delay, std::function<void()> f, bool ignoreTimeScale = true);
TweenRef sequence();

int kill(const std::string& id, bool complete = false);
int kill(const Object* target, bool complete = false);
}  // namespace Tweens

}  // namespace engine
