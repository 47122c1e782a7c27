#include "Camera.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "Log.h"
#include "SaveStore.h"
#include "World.h"

namespace engine {

Camera* Camera::main() {
    if (GameObject* tagged = World::get().findWithTag("MainCamera"))
        if (auto* c = tagged->GetComponent<Camera>()) return c;
    return World::get().findObjectOfType<Camera>();
}

namespace {
float g_targetAspect = 16.0f / 9.0f;
}

void Camera::setTargetAspect(float aspect) { g_targetAspect = aspect > 0 ? aspect : 0; }
float Camera::targetAspect() { return g_targetAspect; }

float Camera::fittedSize(float size, float aspect, float target) {
    if (target <= 0 || aspect <= 0 || aspect > target) return size;
    return target * size / aspect;
}

float Camera::aspect() const {
    Vec2 s = World::get().input().screenSize();
    return s.y > 0 ? s.x / s.y : 16.0f / 9.0f;
}

Rect Camera::visibleWorldRect() const {
    Vec3 c = gameObject()->transform().position();
    float h = viewSize() * 2;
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

// A random identity made the first time it is asked for and kept in the data directory, so that
// it stays the same for this install and differs between installs. Read again on every call:
// a test (or the player) may move the data directory.
std::string Platform::deviceUniqueIdentifier() const {
    namespace fs = std::filesystem;
    const fs::path dir = SaveStore::get().directory();
    const fs::path file = dir / "device-id";
    {
        std::ifstream in(file);
        std::string id;
        if (in && std::getline(in, id) && id.size() == 32 &&
            id.find_first_not_of("0123456789abcdef") == std::string::npos)
            return id;
    }
    std::random_device rd;
    static const char* digits = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += digits[rd() & 15];
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A new file renamed into place: two first starts at once end with one of the two identities.
    const fs::path tmp = dir / ("device-id.tmp" + std::to_string(rd()));
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << id << "\n";
        if (!out.flush()) {
            Debug::LogWarning("the device identity could not be kept in " + dir.string());
            return id;
        }
    }
    fs::rename(tmp, file, ec);
    if (ec) {
        fs::remove(tmp, ec);
        Debug::LogWarning("the device identity could not be kept in " + dir.string());
    }
    return id;
}

}  // namespace engine
