#include "Camera.h"

#include "Log.h"
#include "World.h"

namespace engine {

Camera* Camera::main() {
    if (GameObject* tagged = World::get().findWithTag("MainCamera"))
        if (auto* c = tagged->GetComponent<Camera>()) return c;
    return World::get().findObjectOfType<Camera>();
}

float Camera::aspect() const {
    Vec2 s = World::get().input().screenSize();
    return s.y > 0 ? s.x / s.y : 16.0f / 9.0f;
}

Rect Camera::visibleWorldRect() const {
    Vec3 c = gameObject()->transform().position();
    float h = orthographicSize * 2;
    float w = h * aspect();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

Vec3 Camera::screenToWorld(Vec2 p) const {
    Vec2 s = World::get().input().screenSize();
    Rect r = visibleWorldRect();
    return {r.x + p.x / s.x * r.w, r.y + p.y / s.y * r.h, 0};
}

Vec2 Camera::worldToScreen(Vec3 w) const {
    Vec2 s = World::get().input().screenSize();
    Rect r = visibleWorldRect();
    return {(w.x - r.x) / r.w * s.x, (w.y - r.y) / r.h * s.y};
}

// ---- Platform -----------------------------------------------------------------------------------

namespace {
Platform g_default;
Platform* g_platform = &g_default;
}  // namespace

Platform& Platform::get() { return *g_platform; }
void Platform::install(Platform* p) { g_platform = p ? p : &g_default; }

void Platform::openURL(const std::string& url) { Debug::Log("open URL: " + url); }

std::string Platform::deviceUniqueIdentifier() const { return "headless-device"; }

}  // namespace engine
