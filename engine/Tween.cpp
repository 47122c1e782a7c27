/*
 * Runs time-based animations: an eased progress value drives a setter until the tween ends or is
 * killed. Each tween registers with the world's TweenManager when made, and update() passes frame
 * time to advance(), which handles delay and completion; goTo() turns total time into a loop and a
 * local time, and render() applies it. A sequence is a tween whose children are placed by its own
 * render(), so the manager skips and drops them. Killing only sets a flag, and the next update()
 * removes the entry. The Tweens functions wrap getters and setters into such tweens.
 */
#include "Tween.h"

#include <algorithm>
#include <cmath>

#include "GameObject.h"
#include "World.h"

namespace engine {

float evaluateEase(Ease e, float t) {
    // Only the input is clamped: the Back and Elastic curves leave 0 to 1 on the way, so setters
    // must accept values beyond both ends.
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
    // Four parabolas that meet at height 1, which makes the bounces continuous. At x = 1/d the
    // first gives n/d² = 1 and the second 0.25 + 0.75 = 1; at 2/d both neighbours give 1 again,
    // and the last ends at 0.015625 + 0.984375 = 1.
    auto outBounce = [](float x) {
        constexpr float n = 7.5625f, d = 2.75f;
        if (x < 1 / d) return n * x * x;
        if (x < 2 / d) { x -= 1.5f / d; return n * x * x + 0.75f; }
        if (x < 2.5f / d) { x -= 2.25f / d; return n * x * x + 0.9375f; }
        x -= 2.625f / d;
        return n * x * x + 0.984375f;
    };
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // InOut curves join two mirrored halves at 0.5. Here t = 0.25 gives 0.125 and t = 0.75
        // gives 1 - 0.25 / 2 = 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        // The exponential never reaches its limit (2^-10 is about 0.001 at t = 0), so the Expo and
        // Elastic cases return the exact end values themselves; otherwise a tween would start or
        // stop slightly off.
        case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            if (t == 0 || t == 1) return t;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        // The In form is the Out form reversed in time and value; InOut plays each at half size
        // and double speed.
        case Ease::InBounce: return 1 - outBounce(1 - t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

// ---- Tween --------------------------------------------------------------------------------------

TweenRef Tween::make(float duration, std::function<void()> setup, std::function<void(float)> apply,
                     const Object* target) {
    auto t = std::make_shared<Tween>();
    // A negative duration becomes 0, which render() treats as already at the end.
    t->duration_ = std::max(0.0f, duration);
    t->setup_ = std::move(setup);
    t->apply_ = std::move(apply);
    // The raw pointer serves for matching in killByTarget(); whether the object still lives is
    // read from the token, which can outlast it.
    if (target) {
        t->targetRaw_ = target;
        t->targetLife_ = target->lifeToken();
    }
    t->createdFrame_ = World::get().frameCount();
    // The manager holds a reference from here on, so the caller may drop the returned one.
    World::get().tweens().add(t);
    return t;
}

TweenRef Tween::makeSequence() {
    auto t = make(0, nullptr, nullptr, nullptr);
    t->isSequence_ = true;
    // The ease of a sequence bends its whole clock. With the default OutQuad, a 4-second sequence
    // would already stand at 3 seconds after 2 (1 - 0.5² = 0.75).
    t->ease_ = Ease::Linear;
    return t;
}

Tween& Tween::setLink(const GameObject* obj) {
    // Passing null removes an earlier link.
    linkLife_ = obj ? obj->lifeToken() : nullptr;
    return *this;
}

bool Tween::targetGone() const {
    return (targetLife_ && !targetLife_->alive) || (linkLife_ && !linkLife_->alive);
}

float Tween::fullDuration() const { return loops_ > 1 ? duration_ * static_cast<float>(loops_) : duration_; }

// The child's delay, duration and loops are read here, so set them before inserting. A 2-second
// child with a 0.5-second delay inserted at 1 starts at 1.5 and stretches the sequence to at least
// 3.5.
Tween& Tween::insert(float atTime, const TweenRef& t) {
    if (!t) return *this;
    // From now on only the sequence drives this tween: its own pause and time-scale settings are
    // not consulted.
    t->nested_ = true;
    float start = std::max(0.0f, atTime) + t->delay_;
    children_.push_back({start, t, nullptr});
    lastAppendStart_ = atTime;
    duration_ = std::max(duration_, start + t->fullDuration());
    return *this;
}

Tween& Tween::append(const TweenRef& t) {
    // Taken before insert(), which moves the end of the sequence.
    float at = duration_;
    insert(at, t);
    lastAppendStart_ = at;
    return *this;
}

Tween& Tween::join(const TweenRef& t) {
    // Starts with the tween placed last, not at the end. After appending 2 seconds at 0, joining 3
    // seconds also starts at 0, and the next append starts at 3.
    float at = lastAppendStart_;
    insert(at, t);
    lastAppendStart_ = at;
    return *this;
}

Tween& Tween::appendInterval(float seconds) {
    // Leaves lastAppendStart_ alone, so a join() after an interval still pairs with the tween
    // before it.
    duration_ += std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::appendCallback(std::function<void()> f) {
    // Placed at the current end without lengthening the sequence; what is appended next starts at
    // the same time.
    children_.push_back({duration_, nullptr, std::move(f)});
    return *this;
}

void Tween::render(float local) {
    // Setup waits for the first render, after any delay or when the sequence reaches this child. A
    // chained move therefore starts where the previous one left the object, not where it was at
    // creation.
    if (!started_) {
        started_ = true;
        if (setup_) setup_();
    }
    if (!isSequence_) {
        float p = duration_ > 0 ? local / duration_ : 1.0f;
        if (apply_) apply_(evaluateEase(ease_, p));
        return;
    }
    float t = duration_ > 0 ? evaluateEase(ease_, local / duration_) * duration_ : 0.0f;
    // Children in insertion order, each placed at its own time.
    for (auto& c : children_) {
        if (c.callback) {
            // Compares with >= because a frame seldom lands exactly on the start time; fired then
            // keeps the callback from repeating in later frames.
            if (!c.fired && t >= c.start) {
                c.fired = true;
                c.callback();
            }
            continue;
        }
        Tween& ch = *c.tween;
        // A child whose object is gone is passed over while the rest of the sequence continues.
        if (ch.killed_ || ch.targetGone()) continue;
        float ct = t - c.start;
        float full = ch.fullDuration();
        if (ct < 0) {
            if (ch.started_) ch.goTo(0);  // running backward (a yo-yo loop) past its start
            continue;
        }
        // A finished child is still placed at its end in every later frame. If two children write
        // the same property, the one inserted later wins once both have started, even if it was
        // placed earlier in time.
        ch.goTo(std::min(ct, full));
        // completed_ limits onComplete to once per round, since this condition stays true after
        // the end.
        if (ct >= full && !ch.completed_) {
            ch.completed_ = true;
            if (ch.onComplete_) ch.onComplete_();
        }
        if (ch.onUpdate_) ch.onUpdate_();
    }
}

void Tween::goTo(float t) {
    // Avoids dividing by zero; a plain tween jumps to its end value, and an empty-length sequence
    // runs what sits at time 0.
    if (duration_ <= 0) {
        render(0);
        return;
    }
    int loopIndex = static_cast<int>(std::floor(t / duration_));
    float local = t - static_cast<float>(loopIndex) * duration_;
    // The exact end would count as the start of another loop. With 3 loops of 2 seconds, t = 6
    // gives index 3, which is pulled back to loop 2 at local time 2. Negative loops_ means endless
    // and skips this.
    if (loops_ >= 0 && loopIndex >= std::max(1, loops_)) {
        loopIndex = std::max(1, loops_) - 1;
        local = duration_;
    }
    if (loopIndex != lastLoop_) {
        // A new round: callbacks and completion of the children may happen again.
        if (lastLoop_ >= 0 && loopType_ == LoopType::Restart)
            for (auto& c : children_) {
                c.fired = false;
                if (c.tween) c.tween->completed_ = false;
            }
        lastLoop_ = loopIndex;
    }
    // Odd loops run backward: with 2-second loops, t = 3.5 is loop 1 at 1.5, shown as 0.5. An even
    // number of loops thus ends at the start value.
    if (loopType_ == LoopType::Yoyo && (loopIndex % 2) == 1) local = duration_ - local;
    render(local);
}

void Tween::advance(float dt) {
    if (killed_ || paused_) return;
    if (targetGone()) {
        // Ends without completing, because writing the end value would reach into a destroyed
        // object; onKill still runs.
        kill(false);
        return;
    }
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return;
        // Carries the part of the frame past the delay into the tween: with a delay of 1, going
        // from 0.98 by 0.05 leaves 0.03 to play.
        dt = delayElapsed_ - delay_;
    }
    elapsed_ += dt;
    bool finite = loops_ >= 0;
    float full = fullDuration();
    // Capped so that the last frame lands on the end even when the frame overshoots.
    goTo(finite ? std::min(elapsed_, full) : elapsed_);
    if (onUpdate_) onUpdate_();
    // killed_ is tested again because the setter or onUpdate may have killed this tween, and its
    // end callbacks must not run twice.
    if (finite && elapsed_ >= full && !killed_) {
        completed_ = true;
        // Set before the callbacks, so a kill() from inside them returns at once.
        killed_ = true;
        if (onComplete_) onComplete_();
        if (onKill_) onKill_();
    }
}

void Tween::kill(bool complete) {
    if (killed_) return;
    if (complete) {
        // Renders the end state first, running setup if the tween never started, so onComplete
        // sees the final values.
        goTo(fullDuration());
        completed_ = true;
        killed_ = true;
        if (onComplete_) onComplete_();
    }
    killed_ = true;
    // Children are only flagged, so their own onKill callbacks do not run.
    for (auto& c : children_)
        if (c.tween) c.tween->killed_ = true;
    if (onKill_) onKill_();
}

// ---- TweenManager -------------------------------------------------------------------------------

void TweenManager::update(float scaledDt, float unscaledDt) {
    uint64_t frame = World::get().frameCount();
    // Callbacks may add tweens while this loop runs; the fixed count leaves those for a later
    // frame.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = tweens_[i].get();
        // A tween starts running in the frame after it was made, and nested ones run through
        // their sequence.
        if (t->killed_ || t->nested_ || t->createdFrame_ == frame) continue;
        t->advance(t->ignoreTimeScale_ ? unscaledDt : scaledDt);
    }
    // Removal waits until after the loop so that indices do not shift. Nested tweens leave the
    // list here too, kept alive by their sequence.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const TweenRef& t) { return t->killed_ || t->nested_; }),
                  tweens_.end());
}

void TweenManager::clear() {
    // Drops everything without running onComplete or onKill.
    auto all = std::move(tweens_);
    tweens_.clear();
    for (auto& t : all) t->killed_ = true;
}

int TweenManager::killById(const std::string& id, bool complete) {
    int n = 0;
    // Works on a copy because the callbacks run by kill() may add tweens and reallocate the list.
    // Nested tweens are not matched; kill their sequence instead.
    auto snapshot = tweens_;
    for (auto& t : snapshot)
        if (!t->killed_ && !t->nested_ && t->id_ == id) {
            t->kill(complete);
            ++n;
        }
    return n;
}

// Compares addresses only. A null target matches tweens made without one, sequences included.
int TweenManager::killByTarget(const Object* target, bool complete) {
    int n = 0;
    auto snapshot = tweens_;
    for (auto& t : snapshot)
        if (!t->killed_ && !t->nested_ && t->targetRaw_ == target) {
            t->kill(complete);
            ++n;
        }
    return n;
}

// Paused and still delayed tweens count as active.
size_t TweenManager::activeCount() const {
    size_t n = 0;
    for (auto& t : tweens_)
        if (!t->killed_ && !t->nested_) ++n;
    return n;
}

// ---- Tweens -------------------------------------------------------------------------------------

namespace Tweens {

template <class V>
static TweenRef toImpl(std::function<V()> get, std::function<void(V)> set, V end, float duration,
                       const Object* target) {
    // Shared by both lambdas: setup fills it when the tween starts and apply reads it each frame.
    // From 2 to 10, a progress of 0.25 sets 2 + 8 * 0.25 = 4.
    auto start = std::make_shared<V>();
    return Tween::make(
        duration, [get, start] { *start = get(); },
        [set, start, end](float p) {
            if constexpr (std::is_same_v<V, Color>)
                set(Color::lerp(*start, end, p));
            else
                set(*start + (end - *start) * p);
        },
        target);
}

TweenRef to(std::function<float()> g, std::function<void(float)> s, float e, float d, const Object* t) {
    return toImpl<float>(std::move(g), std::move(s), e, d, t);
}
TweenRef to(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 e, float d, const Object* t) {
    return toImpl<Vec2>(std::move(g), std::move(s), e, d, t);
}
TweenRef to(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 e, float d, const Object* t) {
    return toImpl<Vec3>(std::move(g), std::move(s), e, d, t);
}
TweenRef to(std::function<Color()> g, std::function<void(Color)> s, Color e, float d, const Object* t) {
    return toImpl<Color>(std::move(g), std::move(s), e, d, t);
}

TweenRef value(float from, float toValue, float duration, std::function<void(float)> onValue, const Object* target) {
    // Needs no setup, since the start value is given rather than read from an object.
    return Tween::make(duration, nullptr, [=](float p) { onValue(from + (toValue - from) * p); }, target);
}

// Transform tweens are registered under the GameObject, so that is the pointer to pass to kill(),
// and its death ends them. The lambdas themselves hold only a raw Transform pointer.
static const Object* owner(Transform& t) { return t.gameObject(); }

TweenRef move(Transform& t, Vec3 end, float d) {
    Transform* p = &t;
    return to([p] { return p->position(); }, [p](Vec3 v) { p->setPosition(v); }, end, d, owner(t));
}
TweenRef moveLocal(Transform& t, Vec3 end, float d) {
    Transform* p = &t;
    return to([p] { return p->localPosition(); }, [p](Vec3 v) { p->setLocalPosition(v); }, end, d, owner(t));
}
TweenRef moveX(Transform& t, float end, float d) {
    Transform* p = &t;
    // Re-reads the position every frame and replaces one axis, so moveX and moveY can run
    // together; move() writes all three and would override them.
    return to([p] { return p->position().x; }, [p](float x) { Vec3 v = p->position(); v.x = x; p->setPosition(v); },
              end, d, owner(t));
}
TweenRef moveY(Transform& t, float end, float d) {
    Transform* p = &t;
    return to([p] { return p->position().y; }, [p](float y) { Vec3 v = p->position(); v.y = y; p->setPosition(v); },
              end, d, owner(t));
}
TweenRef moveLocalX(Transform& t, float end, float d) {
    Transform* p = &t;
    return to([p] { return p->localPosition().x; },
              [p](float x) { Vec3 v = p->localPosition(); v.x = x; p->setLocalPosition(v); }, end, d, owner(t));
}
TweenRef moveLocalY(Transform& t, float end, float d) {
    Transform* p = &t;
    return to([p] { return p->localPosition().y; },
              [p](float y) { Vec3 v = p->localPosition(); v.y = y; p->setLocalPosition(v); }, end, d, owner(t));
}

static TweenRef rotateImpl(Transform& t, Vec3 endEuler, float d, RotateMode mode, bool local) {
    Transform* p = &t;
    auto getQ = [p, local] { return local ? p->localRotation() : p->rotation(); };
    auto setQ = [p, local](Quat q) { local ? p->setLocalRotation(q) : p->setRotation(q); };
    // Interpolates orientations, for which 360 degrees equals 0, so a full turn needs the other
    // mode.
    if (mode == RotateMode::Fast) {
        auto start = std::make_shared<Quat>();
        Quat end = Quat::euler(endEuler);
        return Tween::make(d, [getQ, start] { *start = getQ(); },
                           [setQ, start, end](float k) { setQ(Quat::slerp(*start, end, k)); }, owner(t));
    }
    // Through the full angle: the euler values themselves are interpolated.
    auto start = std::make_shared<Vec3>();
    return Tween::make(
        d, [getQ, start] { *start = getQ().eulerAngles(); },
        [setQ, start, endEuler](float k) { setQ(Quat::euler(*start + (endEuler - *start) * k)); }, owner(t));
}

TweenRef rotate(Transform& t, Vec3 e, float d, RotateMode m) { return rotateImpl(t, e, d, m, false); }
TweenRef rotateLocal(Transform& t, Vec3 e, float d, RotateMode m) { return rotateImpl(t, e, d, m, true); }

TweenRef scale(Transform& t, Vec3 end, float d) {
    Transform* p = &t;
    return to([p] { return p->localScale(); }, [p](Vec3 v) { p->setLocalScale(v); }, end, d, owner(t));
}
TweenRef scale(Transform& t, float end, float d) { return scale(t, Vec3{end, end, end}, d); }

TweenRef delayedCall(float delay, std::function<void()> f, bool ignoreTimeScale) {
    // The wait is the tween's duration, not its delay, and the call is its completion. Even a
    // delay of 0 runs in a later frame, and killing it with complete set runs the call at once.
    auto t = Tween::make(delay, nullptr, nullptr, nullptr);
    t->setUpdate(ignoreTimeScale).setEase(Ease::Linear).onComplete(std::move(f));
    return t;
}

TweenRef sequence() { return Tween::makeSequence(); }

// Returns how many top-level tweens were killed.
int kill(const std::string& id, bool complete) { return World::get().tweens().killById(id, complete); }
int kill(const Object* target, bool complete) { return World::get().tweens().killByTarget(target, complete); }

}  // namespace Tweens
}  // namespace engine
