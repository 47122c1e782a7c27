// The orthographic camera: at z = -10 looking along +z, orthographicSize = half the visible height.
#pragma once

#include "GameObject.h"

namespace engine {

class Camera : public ComponentT<Camera> {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.02f, 0.02f, 0.05f, 1};

    // The first active camera in the scene (the camera tagged "MainCamera" when there is one).
    static Camera* main();

    float aspect() const;  // screen width / height
    Vec3 screenToWorld(Vec2 screen) const;  // screen pixels, origin bottom-left
    Vec2 worldToScreen(Vec3 world) const;
    Rect visibleWorldRect() const;  // x, y of the bottom-left corner, size
};

// Facts about the machine that game code may ask.
struct Platform {
    virtual ~Platform() = default;
    virtual bool isMobilePlatform() const { return false; }
    virtual Vec2 screenSize() const { return {1920, 1080}; }
    virtual void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    virtual int targetFrameRate() const { return targetFrameRate_; }
    virtual void openURL(const std::string& url);  // logs when no browser can be opened
    virtual std::string deviceModel() const { return "Desktop"; }
    virtual std::string deviceUniqueIdentifier() const;  // kept in the data directory

    static Platform& get();
    static void install(Platform* p);  // the backend's; null restores the default

private:
    int targetFrameRate_ = -1;
};

}  // namespace engine
