// The orthographic camera: at z = -10 looking along +z, orthographicSize = half the visible height
// on a window of the target aspect (16:9) or wider.
//
// Every camera is fitted to the window's shape: on a window narrower than the target aspect (4:3,
// portrait) it shows more height, so that the width seen at the target aspect stays in view and
// nothing at the sides is cut off. The fit follows the window as it is resized.
#pragma once

#include "GameObject.h"

namespace engine {

class Camera : public ComponentT<Camera> {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.02f, 0.02f, 0.05f, 1};

    // The first active camera in the scene (the camera tagged "MainCamera" when there is one).
    static Camera* main();

    // Width / height of the fitted view (0 turns the fit off). One setting for every camera.
    static void setTargetAspect(float aspect);
    static float targetAspect();
    // orthographicSize fitted to a window of this aspect: size when the window is at least as wide
    // as the target, size x target / aspect when narrower.
    static float fittedSize(float size, float aspect, float targetAspect);
    // Half the visible height on the current window.
    float viewSize() const { return fittedSize(orthographicSize, aspect(), targetAspect()); }

    float aspect() const;                   // screen width / height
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
