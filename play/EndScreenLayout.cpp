#include "EndScreenLayout.h"

#include <algorithm>
#include <initializer_list>

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

ui::RectTransform* rectOf(const Ref<GameObject>& o) {
    return o ? o->GetComponent<ui::RectTransform>() : nullptr;
}

// Lays out panels standing one under another (each with its x), from `top` down, at scale k, on
// a canvas of height h whose panels are anchored at its centre.
struct Placed {
    ui::RectTransform* rect;
    float x;
};

void column(std::initializer_list<Placed> panels, float top, float k, float h) {
    float y = top;
    for (const Placed& p : panels) {
        if (!p.rect) continue;
        const float height = p.rect->sizeDelta.y * k;
        p.rect->gameObject()->transform().setLocalScale({k, k, 1});
        p.rect->setAnchoredPosition({p.x * k, h / 2 - y - height / 2});
        y += height + EndScreenLayout::kGap * k;
    }
}

}  // namespace

void EndScreenLayout::Start() {
    if (!ranking && gameOver)
        if (Transform* root = gameOver->transform().parent())
            if (Transform* t = root->find("RankingView")) ranking = t->gameObject();
    place();
}

void EndScreenLayout::place() {
    auto* canvas = gameObject()->GetComponent<ui::Canvas>();
    if (!canvas) return;
    const Vec2 screen = World::get().input().screenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    stacked_ = screen.y > screen.x;
    canvas->referenceResolution = stacked_ ? kStackedReference : kWideReference;
    const float s = ui::canvasScale(*canvas, screen);
    const Vec2 size{screen.x / s, screen.y / s};

    // The room the caption takes at the top and the label at the foot, in this canvas's units.
    auto edges = [](const Ref<GameObject>& o, float& low, float& high) {
        auto* rt = rectOf(o);
        if (!rt || !o->activeInHierarchy()) return false;
        Vec3 corners[4];
        rt->worldCorners(corners);
        low = high = corners[0].y;
        for (const Vec3& c : corners) {
            low = std::min(low, c.y);
            high = std::max(high, c.y);
        }
        return true;
    };
    float room = kMargin, floor = kMargin, low = 0, high = 0;
    if (edges(caption, low, high)) room = std::max(room, (screen.y - low) / s + kMargin);
    if (edges(label, low, high)) floor = std::max(floor, high / s + kMargin);

    // One group of panels: centred on the window when that keeps it clear of both, else
    // centred between them, and drawn smaller when it does not fit between them.
    auto fit = [&](float height) {
        const float k = std::clamp((size.y - floor - room) / height, 0.1f, 1.0f);
        const float centred = (size.y - height * k) / 2;
        const float between = room + (size.y - floor - room - height * k) / 2;
        const bool clear = centred >= room && centred + height * k <= size.y - floor;
        return std::pair<float, float>{clear ? centred : between, k};
    };
    ui::RectTransform* over = rectOf(gameOver);
    ui::RectTransform* board = rectOf(ranking);
    if (over) {
        const float overH = over->sizeDelta.y;
        if (board && stacked_) {
            auto [top, k] = fit(overH + kGap + board->sizeDelta.y);
            column({{over, 0}, {board, 0}}, top, k, size.y);
        } else if (board) {
            // Side by side, the pair centred across the window.
            const float width = over->sizeDelta.x + kGap + board->sizeDelta.x;
            auto [top, k] = fit(std::max(overH, board->sizeDelta.y));
            column({{over, (over->sizeDelta.x - width) / 2}}, top, k, size.y);
            column({{board, (width - board->sizeDelta.x) / 2}}, top, k, size.y);
        } else {
            auto [top, k] = fit(overH);
            column({{over, 0}}, top, k, size.y);
        }
    }
    for (const Ref<GameObject>& single : {gameOverClearable, clear})
        if (ui::RectTransform* rt = rectOf(single)) {
            auto [top, k] = fit(rt->sizeDelta.y);
            column({{rt, 0}}, top, k, size.y);
        }
}
