/*
 * Each function gives the tweening library a getter and a setter for one property, with the end
 * value, the duration and the component as target. The lambdas hold their handle by value and test
 * it at every call: without a component the getter returns a default or zero and the setter writes
 * nothing.
 */
#include "UiTweens.h"

namespace engine::ui::UiTweens {

// Handles, so a tween whose component is gone does nothing even before the library notices.
TweenRef color(Graphic& g, Color end, float duration) {
    Ref<Graphic> r(&g);
    return Tweens::to([r] { return r ? r->color : Color{}; }, [r](Color c) { if (r) r->color = c; }, end, duration, &g);
}

TweenRef alpha(Graphic& g, float end, float duration) {
    Ref<Graphic> r(&g);
    // Only the alpha channel is written, so colour changes made meanwhile survive.
    return Tweens::to([r] { return r ? r->color.a : 0.0f; }, [r](float a) { if (r) r->color.a = a; }, end, duration, &g);
}

TweenRef size(RectTransform& rt, Vec2 end, float duration) {
    Ref<RectTransform> r(&rt);
    return Tweens::to([r] { return r ? r->size() : Vec2{}; }, [r](Vec2 s) { if (r) r->setSize(s); }, end, duration, &rt);
}

TweenRef anchoredPosition(RectTransform& rt, Vec2 end, float duration) {
    Ref<RectTransform> r(&rt);
    return Tweens::to([r] { return r ? r->anchoredPosition() : Vec2{}; }, [r](Vec2 p) { if (r) r->setAnchoredPosition(p); },
                      end, duration, &rt);
}

TweenRef fontSize(Text& t, float end, float duration) {
    Ref<Text> r(&t);
    return Tweens::to([r] { return r ? r->fontSize : 0.0f; }, [r](float s) { if (r) r->fontSize = s; }, end, duration, &t);
}

}  // namespace engine::ui::UiTweens
