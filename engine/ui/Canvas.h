// Canvases: the roots of UI. A screen canvas covers the window: its units are pixels of the
// reference resolution (1920x1080), scaled to the window. A world canvas stands in the scene: its
// units are world units, and the camera sees it like any other object.
//
// Placement: every UI object keeps the engine's Transform. On a screen canvas, world
// coordinates are window pixels (origin bottom-left, as the input model reports the pointer);
// the canvas's own Transform carries the scale from its units to pixels.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public ComponentT<Canvas> {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Vec2 referenceResolution{1920, 1080};
    // 0 scales with the width, 1 with the height, between them a blend (on the log scale).
    float matchWidthOrHeight = 0.5f;
    // When set, the whole reference rectangle stays inside the window whatever its shape: the
    // smaller of the two scales is taken, and the spare room is added on the longer side.
    bool fitReference = false;
    // Order among screen canvases (higher in front), and among world objects for world canvases.
    int sortingOrder = 0;
    // A canvas inside another one normally draws with it; with this it draws as a layer of its
    // own at its sortingOrder (an opened dropdown list floats above everything this way).
    bool overrideSorting = false;

    void Awake() override;
    float scaleFactor() const { return scale_; }  // canvas units to pixels (screen canvases)
    bool isRootCanvas() const;
    Canvas* rootCanvas();

private:
    friend void updateLayout(Vec2);
    float scale_ = 1;
};

// Clips the drawing and the pointer hits of everything below it to its rectangle.
//
// `cameraFrame`: to the band of the window that a window of the cameras' target aspect would show
// instead (the whole window when it is at least that wide), whatever the rectangle: what a
// narrower window shows above and below that band stays empty of what is below the mask.
class RectMask : public ComponentT<RectMask> {
public:
    bool cameraFrame = false;
};

// Pixels per unit of a screen canvas in a window of this size (1 for a world canvas), and the
// window's size in the canvas's units: what a layout that depends on the window's shape reads.
float canvasScale(const Canvas& c, Vec2 screenSize);
Vec2 canvasSize(const Canvas& c, Vec2 screenSize);

// Lays every canvas out for a window of this size in pixels: screen canvases fill it, and every
// rect transform re-applies its anchored position, parents first. The event system runs it
// before it looks under the pointer, the renderer before it draws.
void updateLayout(Vec2 screenSize);

// From the world (or a screen canvas's pixel space) to window pixels, origin bottom-left.
struct ScreenProjection {
    Vec2 screen{1920, 1080};
    Rect view{0, 0, 1920, 1080};  // the part of the world that fills the window
    Vec2 project(Vec3 world) const;
    Vec3 unproject(Vec2 pixel) const;
    // Pixels per world unit across and up.
    Vec2 scale() const { return {screen.x / view.w, screen.y / view.h}; }

    static ScreenProjection overlay(Vec2 screen);
    // The main camera's view; false when there is no camera.
    static bool camera(Vec2 screen, ScreenProjection& out);
};

// One graphic of a layer, with its corners in window pixels (lower-left, upper-left,
// upper-right, lower-right) and the clip of the masks above it.
struct CanvasElement {
    Graphic* graphic = nullptr;
    Vec2 quad[4];
    bool clipped = false;
    Rect clip;  // window pixels, origin bottom-left
};

// A canvas and what it draws, in drawing order.
struct CanvasLayer {
    Canvas* canvas = nullptr;  // the root canvas or an override-sorting one inside it
    Canvas* root = nullptr;
    bool overlay = true;
    int sortingOrder = 0;
    ScreenProjection projection;
    std::vector<CanvasElement> elements;
};

// Every active canvas layer, in drawing order: world canvases first (by their root's sorting
// order, then farther first), then screen canvases by sorting order. With `hitsOnly` only the
// graphics that take pointer hits are listed.
std::vector<CanvasLayer> collectCanvasLayers(Vec2 screenSize, bool hitsOnly);

// Corners of a rect transform in window pixels, through its canvas's projection; false when it
// is on no canvas that shows.
bool screenQuad(const RectTransform& rt, Vec2 screenSize, Vec2 out[4]);
// A window pixel in a rect transform's local units (its plane); false when it has no canvas.
bool screenToLocal(const RectTransform& rt, Vec2 pixel, Vec2 screenSize, Vec2& local);
// The centre of a UI object in window pixels (for tests that click by name).
bool screenCenter(const GameObject& obj, Vec2 screenSize, Vec2& out);

bool pointInQuad(const Vec2 quad[4], Vec2 p);
Canvas* canvasOf(const GameObject& obj);  // the nearest canvas at or above the object

}  // namespace engine::ui
