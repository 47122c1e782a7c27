// Feedback of a press: the line flash, the ripple of a good press and the mobile-mode column
// flash; and the stealth circle's marker.
#include <cmath>

#include "CreateShape_internal.h"
#include "engine/Audio.h"
#include "engine/Tween.h"

using namespace engine;
using namespace shape_detail;

namespace {
// Lowers every alpha key of the object's line that lies above `f` to `f`.
void capLineAlpha(GameObject* ob, float f) {
    auto* line = ob ? ob->GetComponent<LineRenderer>() : nullptr;
    if (!line) return;
    std::vector<GradientAlphaKey> alphas = line->colorGradient.alphaKeys;
    for (auto& k : alphas)
        if (k.alpha > f) k.alpha = f;
    line->colorGradient.setKeys(line->colorGradient.colorKeys, std::move(alphas));
}
}  // namespace

void CreateShape::startLineFlash(bool during練習) {
    // The line jumps to full opacity and settles back to its own alpha over one second.
    Tweens::value(1.0f, alpha / 255.0f, 1.0f, [this, during練習](float v) { PushColorEffect(v, during練習); })
        ->setLink(gameObject());
}

void CreateShape::PushColorEffect(float f, bool is_訓練effect) {
    if (is_訓練effect) {
        // A flash begun in the practice measures leaves the line alone once they are over, so
        // the line keeps the colour set_color gives it.
        GameController* gc = findGC();
        if (gc && !gc->is_訓練中) return;
    }
    auto* line = gameObject()->GetComponent<LineRenderer>();
    if (!line) return;
    std::vector<GradientAlphaKey> alphas = line->colorGradient.alphaKeys;
    for (auto& k : alphas)
        if (k.alpha > 0.5f) k.alpha = f;
    line->colorGradient.setKeys(line->colorGradient.colorKeys, std::move(alphas));
}

void CreateShape::CreateEffect() {
    // The ripple is a copy of the shape's line as it is now (a running flash included), without
    // the marker, the rest markers, the sound and the shape's behaviour.
    GameObject* copy = World::get().instantiate(*gameObject(), transform()->position(), Quat::identity());
    copy->setTag("effect");
    for (Transform* child : std::vector<Transform*>(copy->transform().children())) Destroy(child->gameObject());
    if (auto* src = copy->GetComponent<AudioSource>()) copy->RemoveComponent(src);
    if (auto* cs = copy->GetComponent<CreateShape>()) copy->RemoveComponent(cs);

    Ref<GameObject> ref(copy);
    Tweens::value(0.6f, 0.0f, 1.0f, [ref](float v) { capLineAlpha(ref.get(), v); })->setLink(copy);
    Tweens::value(0.08f, 0.6f, 1.0f, [ref](float v) {
        if (!ref) return;
        if (auto* line = ref->GetComponent<LineRenderer>()) line->setWidth(v);
    })->setLink(copy);
    Tweens::scale(copy->transform(), Vec3{1.2f, 1.2f, 1.2f}, 1.0f)->setLink(copy).onComplete([ref] {
        if (ref) Destroy(ref.get());
    });
}

void CreateShape::changeEffectColor(float f, GameObject* Ob) { capLineAlpha(Ob, f); }

void CreateShape::tap_effect() {
    if (!isMobile) return;
    GameController* gc = findGC();
    const bool stealth = gc && gc->check_ステルス();
    for (GameObject* o : FindGameObjectsWithTag(GridEffect::kTag)) {
        auto* column = o->GetComponent<GridEffect>();
        auto* sprite = o->GetComponent<SpriteRenderer>();
        if (!column || !sprite || column->shape_num + 1 != shape_num) continue;
        Tweens::kill(sprite, true);  // a flash still running jumps to its end first
        const Color lit = stealth ? Color{0, 0, 0, 0.14f} : Color{1, 1, 1, 0.03f};
        sprite->color = lit;
        Ref<SpriteRenderer> sref(sprite);
        Tweens::to([sref] { return sref ? sref->color : Color{}; },
                   [sref](Color c) {
                       if (sref) sref->color = c;
                   },
                   lit.withAlpha(0), 0.5f, sprite)
            ->setEase(Ease::InQuad);
    }
}

void CalcBlackCircle::Start() {
    GameObject* o = FindWithTag(GameController::kTag);
    GC = o ? o->GetComponent<GameController>() : nullptr;
}

void CalcBlackCircle::Update() {
    if (!GC || !HeroOb || GC->BPM <= 0) return;
    // On the measure clock itself: at the top at the start of each measure, clockwise.
    const float T = 60.0f / GC->BPM;
    float t = GC->game_time;
    while (t > T) t -= T;
    const float th = (t / T - 0.25f) * -k2Pi;
    HeroOb->transform().setLocalPosition(Vec3{radius * std::cos(th), radius * std::sin(th), 0});
}
