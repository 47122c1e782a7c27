// Draws the world: the world's render components (line renderers, sprites, background quads)
// and world canvases by sorting order, then z (farther first), each through the camera's
// orthographic projection of its full 3-D transform; then the post-processing of the active
// volumes (bloom, depth of field) on render targets, or on the CPU with the software renderer;
// then the screen canvases on top.
//
// Primitives: meshes (lines, backgrounds, radial fills) go to SDL_RenderGeometry; on the
// software renderer they are filled by our own span rasteriser and shown as one texture copy,
// cached while the mesh does not change. Rectangles are rectangle fills, sprites and texts are
// texture copies. A text is composed once into a texture of its own from the glyph cache and
// drawn with one copy while it does not change.
//
// A frame is first put down as a list of draws (with the textures' pictures written as they are
// needed); a list like the last frame's, with no picture written anew, leaves the frame undrawn
// when skipping is on, and a world like the last frame's shows the effects worked out for it
// again.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLayout.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/RowBands.h"
#include "platform/sdl/SoftBloom.h"
#include "platform/sdl/SoftBlur.h"
#include "platform/sdl/SoftRaster.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
class BackgroundQuad;
}  // namespace engine

namespace platform {

class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;

    // Opens the font; false with a clear message when it is missing.
    bool init(std::string& error);
    // Draws one frame of the world into the renderer's target (w x h pixels). Does not present.
    // False when the frame was left undrawn: skipping unchanged frames is on and the picture
    // would be the last one's, which the target still holds.
    bool render(int w, int h);
    // Frames that would draw what the last one drew are left undrawn (a window's picture stays
    // on screen; a plain surface or render target is not kept by every renderer).
    void setSkipUnchanged(bool on) { skipUnchanged_ = on; }
    // The next frame is drawn whatever it holds (the window was uncovered, a screenshot is due).
    void invalidate();

    struct Stats {
        int drawCalls = 0;
        int meshesRasterised = 0;  // software path: meshes filled anew (not from the cache)
        int textsComposed = 0;     // texts composed anew into their textures
        int textsLaidOut = 0;      // texts whose lines were computed anew
        bool postProcessed = false;
        bool effectsWorkedOut = false;  // the post-processing was worked out, not shown again
        bool drawn = false;             // the frame was drawn (not left as the last one)
    };
    const Stats& stats() const { return stats_; }
    uint64_t glyphsRasterised() const { return glyphs_.glyphsRasterised(); }
    bool software() const { return software_; }
    // The software renderer works its effects out on the CPU; off, it takes the render targets
    // as the other renderers do (the look the CPU effects are held to).
    void setCpuEffects(bool on) { cpuEffects_ = on; }
    // The software renderer was made over this surface (not a window's): the CPU effects work on
    // its pixels in place, as they do on a window's.
    void drawsInto(SDL_Surface* surface) { surface_ = surface; }

private:
    struct Targets;
    struct MeshEntry {
        SDL_Texture* tex = nullptr;
        int tw = 0, th = 0;
        uint64_t hash = 0;
        SDL_Rect bounds{};
        std::vector<SDL_Rect> tiles;  // the parts of `bounds` with anything in them (texture coordinates)
        std::vector<bool> tileOpaque;
        bool opaque = false;
        bool empty = true;
        uint64_t lastFrame = 0;
    };
    struct TextEntry {
        std::string key;
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;    // texture pixels
        float ox = 0, oy = 0;  // its top-left from the text rectangle's top-left, in raster pixels
        float lastTargetPx = -1;  // the pixel size wanted in the frame before
        uint64_t lastFrame = 0;
    };
    struct LayoutEntry {
        engine::ui::LaidOutText text;
        uint64_t lastFrame = 0;
    };
    struct BackgroundEntry;

    // Primitives; positions in window pixels, y up.
    void mesh(const engine::geometry::Mesh& m, uint64_t cacheKey);
    void fillQuad(const engine::Vec2 q[4], engine::Color c);  // corners lower-left, upper-left, upper-right, lower-right
    void texQuad(SDL_Texture* tex, SDL_Rect src, const engine::Vec2 q[4], engine::Color mod);

    void drawLine(const engine::LineRenderer& lr, const engine::ui::ScreenProjection& proj);
    void drawSprite(const engine::SpriteRenderer& sr, const engine::ui::ScreenProjection& proj);
    void drawBackground(const engine::BackgroundQuad& bq, const engine::ui::ScreenProjection& proj);
    void drawLayer(const engine::ui::CanvasLayer& layer);
    void drawImage(const engine::ui::Image& img, const engine::Vec2 quad[4]);
    void drawText(const engine::ui::Text& t, const engine::ui::ScreenProjection& proj);
    SDL_Texture* spriteTexture(const std::string& name, int& size);
    // Software path: the sprite rasterised at exactly this many pixels in this colour, so it is
    // copied, not scaled or tinted.
    SDL_Texture* spriteAtSize(const std::string& name, int w, int h, SDL_Color c);
    const engine::ui::LaidOutText& layout(const engine::ui::Text& t, float fontSize, engine::Rect r, float effScale,
                                          bool exact, std::string& key);
    // The size a shrink-to-fit text is drawn at, `scale` window pixels to a local unit.
    float fittedSize(const engine::ui::Text& t, engine::Rect r, float scale);
    bool ensureTargets(int w, int h);
    void compose(float bloom, float blur, bool reuse);
    void prepareEffects(int w, int h);
    void setClip(bool on, engine::Rect clip);

    // One draw of the frame's list, with everything it takes from the renderer's state.
    struct Cmd {
        enum Kind : uint8_t { Copy, CopyF, Fill, Geometry, Clip } kind = Copy;
        bool clipOn = false;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_Texture* tex = nullptr;
        SDL_Color mod{};  // the texture's colour and alpha modulation, or the fill's colour
        int flip = 0;
        SDL_Rect src{}, dst{};  // dst: also the clip rectangle
        SDL_FRect fdst{};
        int first = 0, count = 0, ifirst = 0, icount = 0;  // a geometry's vertices and indices in the list's arrays
    };
    Cmd& push(Cmd::Kind kind);
    void copy(SDL_Texture* tex, SDL_Rect src, SDL_Rect dst, SDL_Color mod, SDL_BlendMode blend);
    void copyF(SDL_Texture* tex, SDL_Rect src, SDL_FRect dst, int flip, SDL_Color mod);
    void fill(SDL_FRect rect, SDL_Color colour, SDL_BlendMode blend);
    void geometry(SDL_Texture* tex, const SDL_Vertex* v, int n, const int* idx, int ni,
                  SDL_Color mod = {255, 255, 255, 255});
    uint64_t signature(size_t from, size_t to, uint64_t seed) const;
    void replay(size_t from, size_t to);
    // The first draws of the list up to `end` cover the whole window with opaque pixels.
    bool coversWindow(size_t end) const;
    std::vector<Cmd> cmds_;
    std::vector<SDL_Vertex> cmdVerts_;
    std::vector<int> cmdIndices_;
    std::vector<SDL_Texture*> scratchTextures_;  // drawn with this frame's list, then dropped
    uint64_t uploads_ = 0;  // pictures written into textures, ever
    uint64_t lastWorldSig_ = 0, lastFrameSig_ = 0;
    bool valid_ = false;    // the last frame's signatures stand for what the target holds
    bool fxValid_ = false;  // the effects' picture of the last frame is there to be shown again
    bool skipUnchanged_ = false;
    std::vector<SDL_Rect> fxTiles_;  // the CPU effects' parts of the picture, as last worked out
    void evict();

    SDL_Renderer* r_;
    bool software_ = false;
    GlyphCache glyphs_;
    SoftRaster raster_;
    std::unique_ptr<Targets> targets_;
    // The software renderer's bloom and blur, worked out on the CPU from the drawn picture.
    bool softEffects(float bloom, float blur, bool reuse);
    // The picture the software renderer draws into, when the effects can work on it in place
    // (its size, packed 32-bit red, green and blue, no lock needed); null otherwise.
    SDL_Surface* drawnSurface() const;
    SDL_Surface* surface_ = nullptr;
    bool ensureBloomTexture(int w, int h);
    bool cpuEffects_ = true;
    SoftBloom bloom_;
    SoftBlur blur_;
    RowBands bands_;
    std::vector<uint32_t> picture_;    // the drawn picture read back
    SDL_Texture* bloomTex_ = nullptr;  // the picture with its effects, shown where it changed
    int bloomTexW_ = 0, bloomTexH_ = 0;
    int preparedW_ = 0, preparedH_ = 0;  // the window size the effects were made ready for
    std::unordered_map<std::string, std::pair<SDL_Texture*, int>> sprites_;
    struct SizedSprite {
        SDL_Texture* tex = nullptr;
        uint64_t lastFrame = 0;
    };
    std::unordered_map<std::string, SizedSprite> sizedSprites_;
    std::unordered_map<uint64_t, MeshEntry> meshes_;
    std::unordered_map<const void*, TextEntry> texts_;
    std::unordered_map<std::string, LayoutEntry> layouts_;
    std::vector<std::unique_ptr<BackgroundEntry>> backgrounds_;
    engine::geometry::Mesh scratch_;
    std::vector<SDL_Vertex> verts_;
    std::vector<uint32_t> pixels_;
    Stats stats_;
    uint64_t frame_ = 0;
    int w_ = 0, h_ = 0;
};

// Pixel size used to rasterise text of a wanted pixel size: exact up to 24 px, then in steps of
// about 4 % (so zooming text does not rasterise a new size every frame), at most the cache's
// largest size.
int quantizeTextPixels(float px);

}  // namespace platform
