/*
 * Sets the quad's scale afresh from its size and the camera's view, leaving it alone when either
 * is missing.
 */
#include "BackgroundCover.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/render/BackgroundQuad.h"

using namespace engine;

void BackgroundCover::cover() {
    auto* quad = gameObject()->GetComponent<BackgroundQuad>();
    Camera* cam = Camera::main();
    if (!quad || !cam || quad->size.x <= 0 || quad->size.y <= 0) return;
    const Rect view = cam->visibleWorldRect();
    const Vec3 c = gameObject()->transform().position();
    const float halfW = std::max(std::abs(view.x - c.x), std::abs(view.x + view.w - c.x));
    const float halfH = std::max(std::abs(view.y - c.y), std::abs(view.y + view.h - c.y));
    // A 16 x 9 quad centred in a 9 x 16 view gets max(1, 9/16, 16/9), about 1.78; it never shrinks
    // below 1.
    const float k = std::max({1.0f, 2 * halfW / quad->size.x, 2 * halfH / quad->size.y});
    gameObject()->transform().setLocalScale({k, k, 1});
}
