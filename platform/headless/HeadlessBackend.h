// The headless backend for tests: no window and no device. The caller drives the frames with a
// chosen dt and scripts the input; a frame can still be drawn with the SDL software renderer into
// an image, to check pixels or save a screenshot. This header does not include SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "platform/Backend.h"

namespace platform {

class InputFeed;

class HeadlessBackend : public Backend {
public:
    // The picture's size in pixels; the input model reports it as the screen size.
    explicit HeadlessBackend(int width = 1920, int height = 1080);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;

    // Backend: the scripted input of this frame; present draws only when drawing is on (or a
    // screen capture is waiting); the clock is the one `frame` advances.
    bool poll(engine::InputState& state) override;
    void present() override;
    double now() override { return clock_; }

    // One frame of dt seconds: poll, the world's step, present.
    void frame(float dt = 1.0f / 60);
    void frames(int n, float dt = 1.0f / 60);
    void setDrawing(bool on) { drawing_ = on; }

    // ---- scripted input (shows in the next frame) --------------------------------------------
    InputFeed& feed();
    void keyDown(engine::KeyCode k);
    void keyUp(engine::KeyCode k);
    void typeText(const std::string& utf8);
    void mouseMove(engine::Vec2 pixel);  // window pixels, origin bottom-left
    void mouseDown(int button = 0);
    void mouseUp(int button = 0);
    void touchDown(int finger, engine::Vec2 pixel);
    void touchMove(int finger, engine::Vec2 pixel);
    void touchUp(int finger);
    void wheel(engine::Vec2 steps);
    // A whole left click at a place: press in one frame, release in the next (two frames run).
    void click(engine::Vec2 pixel);
    // The centre of a UI object in window pixels (false when it is on no visible canvas).
    bool centerOf(const std::string& objectName, engine::Vec2& out) const;
    bool clickObject(const std::string& objectName);

    // ---- the picture --------------------------------------------------------------------------
    // False with error() when the software renderer or the font cannot be set up.
    bool ok() const;
    const std::string& error() const;
    // Draws the world now.
    bool render();
    engine::Vec2 size() const;
    // A pixel of the last drawing; (0, 0) is the top-left corner, as in the image file.
    engine::Color pixel(int x, int y) const;
    bool savePNG(const std::string& path) const;
    // The last drawing as ARGB8888 pixels, rows from the top (false before the first drawing).
    bool grab(std::vector<uint32_t>& argb, int& w, int& h) const;
    bool encode(bool jpeg, std::vector<uint8_t>& out, int jpegQuality = 90) const;
    uint64_t glyphsRasterised() const;
    int drawCalls() const;          // of the last drawing
    int textsLaidOut() const;       // texts laid out anew in the last drawing
    int textsComposed() const;      // texts composed anew into their pictures in the last drawing
    int meshesRasterised() const;   // line and background meshes filled anew in the last drawing
    bool lastPostProcessed() const;  // whether the last drawing ran post-processing

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    double clock_ = 0;
    bool drawing_ = false;
};

}  // namespace platform
