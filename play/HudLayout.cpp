#include "HudLayout.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

constexpr float kSideMargin = 56;   // the measure count's margin, kept on the narrow row too
constexpr float kLabelRoom = 96;    // the "HP" label left of the bar, with its gap
constexpr float kGap = 24;          // between the gauge and the menu button
constexpr float kNarrowRowY = -112;  // the gauge's own row, under the measure count and the menu
constexpr float kNarrowCaptionY = -152;  // clear of the gauge row's frame and label
constexpr float kFrame = 6;  // the frame stands 3 pixels out of the bar all round

void resize(GameObject* o, Vec2 size) {
    if (auto* rt = o ? o->GetComponent<ui::RectTransform>() : nullptr) rt->sizeDelta = size;
}

}  // namespace

void HudLayout::place() {
    ui::Canvas* canvas = ui::canvasOf(*gameObject());
    if (canvas) canvas = canvas->rootCanvas();
    if (!canvas) return;
    const float w = ui::canvasSize(*canvas, World::get().input().screenSize()).x;
    if (w == placedFor_) return;
    placedFor_ = w;

    const float wideRight = w / 2 + kGaugePosition.x + (kGaugeWidth + kFrame) / 2;
    const float menuLeft = w - kMenuMargin - kMenuWidth;
    narrow_ = wideRight + kGap > menuLeft;
    const float bar = narrow_ ? std::clamp(w - 2 * kSideMargin - kLabelRoom, 120.0f, kGaugeWidth) : kGaugeWidth;
    if (GameObject* g = gauge.get()) {
        if (auto* rt = g->GetComponent<ui::RectTransform>()) {
            rt->sizeDelta = {bar, kGaugeHeight};
            rt->setAnchoredPosition(narrow_ ? Vec2{kLabelRoom / 2, kNarrowRowY} : kGaugePosition);
        }
        for (const char* name : {"GaugeBack", "ゲージOb"})
            if (Transform* t = g->transform().find(name)) resize(t->gameObject(), {bar, kGaugeHeight + 2});
        if (Transform* t = g->transform().find("GaugeFrame")) resize(t->gameObject(), {bar + kFrame, kGaugeHeight + 8});
    }
    if (GameObject* c = caption.get())
        if (auto* rt = c->GetComponent<ui::RectTransform>()) {
            rt->sizeDelta = {std::min(kCaptionWidth, w - 2 * kSideMargin), rt->sizeDelta.y};
            rt->setAnchoredPosition({0, narrow_ ? kNarrowCaptionY : kCaptionY});
        }
}
