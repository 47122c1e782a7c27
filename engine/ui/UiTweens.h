// Tweens of UI values: a graphic's colour or alpha, a rect transform's size or anchored
// position, a text's font size. Each is a tween of the tweening library with the component as
// its target, so it dies with the component and Tweens::kill(component) stops it.
#pragma once

#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::UiTweens {

TweenRef color(Graphic& g, Color end, float duration);
TweenRef alpha(Graphic& g, float end, float duration);
TweenRef size(RectTransform& rt, Vec2 end, float duration);  // the rectangle's size
TweenRef anchoredPosition(RectTransform& rt, Vec2 end, float duration);
TweenRef fontSize(Text& t, float end, float duration);

}  // namespace engine::ui::UiTweens
