/*
 * Draws one frame of the world and its UI through an SDL renderer, and skips the drawing when
 * nothing has changed. render() collects and sorts what is visible, the draw methods turn it into
 * textures, quads and meshes, and these go down as commands that replay() later carries out in
 * order. Textures are cached by content and stamped with the frame that last used them, which
 * evict() goes by; uploads_ counts each picture written, since the commands know textures only by
 * address. Post-processing applies to the world's part of the list, before the overlay canvases
 * are replayed: compose() does it with render targets, softEffects() on the CPU for a software
 * renderer.
 */
#include "SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/render/BackgroundQuad.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace platform {

using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;
namespace geo = engine::geometry;

namespace {

// The clamp comes before the scaling, so a value out of range saturates instead of wrapping round
// in eight bits: 1.5 gives 255, and 0.5 gives 127.5, which rounds to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Cache key for a mesh that belongs to an object. The salt keeps several meshes of one object
// apart, as with the radial fan of an image, which uses 1. A key of 0 is reserved: mesh() takes it
// to mean "do not cache".
uint64_t keyOf(const void* p, uint64_t salt = 0) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)) * 31 + salt; }

// FNV-1a over raw bytes. The running hash goes in and comes out, so calls can be chained, and the
// order of the bytes counts. Structures hashed this way must have no bytes left unset, or equal
// contents would give different hashes.
uint64_t hashBytes(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

}  // namespace

// Sizes up to 24 are rounded to the whole pixel; above that they snap to a ladder of 4% steps
// counted from 24, so a zoom goes through few glyph sizes. For 100: log(100/24)/log(1.04) is about
// 36.4, which rounds to step 36, and 24 * 1.04^36 is about 98.5, giving 98 before the cap is
// applied.
int quantizeTextPixels(float px) {
    // Written as a negation so that NaN ends here too, along with zero and negative sizes.
    if (!(px > 0)) return 1;
    int p = static_cast<int>(std::lround(px));
    if (p <= 24) return std::max(1, p);
    const float step = std::log(1.04f);
    float k = std::round(std::log(px / 24.0f) / step);
    int q = static_cast<int>(std::lround(24.0f * std::exp(k * step)));
    return std::min(q, GlyphCache::kMaxPixelSize);
}

// Render targets of the post-processing: the world at full size and a chain of halvings.
struct SceneRenderer::Targets {
    // The size the targets were made for; 0 while there are none, which makes ensureTargets()
    // build them again.
    int w = 0, h = 0;
    SDL_Texture* scene = nullptr;
    SDL_Texture* plain[5] = {};   // 1/2, 1/4, 1/8, 1/16, 1/32
    SDL_Texture* bright[3] = {};  // 1/4, 1/8, 1/16 of the bright parts
    SDL_Texture* blurred = nullptr;  // half size: the softened picture
    SDL_Texture* glow = nullptr;     // half size: the bloom to add
    // Leaves each pointer null and the size 0, so it can be called again at any time:
    // ensureTargets() calls it before a rebuild and after a partial failure, and the destructor
    // once more.
    void release() {
        auto drop = [](SDL_Texture*& t) {
            if (t) SDL_DestroyTexture(t);
            t = nullptr;
        };
        drop(scene);
        for (auto& t : plain) drop(t);
        for (auto& t : bright) drop(t);
        drop(blurred);
        drop(glow);
        w = h = 0;
    }
    ~Targets() { release(); }
};

// A background tessellated once for its style, colours and aspect. The mesh does not depend on
// where the background stands, so drawBackground() only has to map it to the screen in each frame.
struct SceneRenderer::BackgroundEntry {
    int style;
    Color a, b;
    float aspect;
    geo::Mesh mesh;  // in the unit square
};

// Decides between the two ways of drawing used throughout: meshes handed to SDL as geometry, or
// rasterised here into textures for a software renderer. If the renderer's info cannot be read,
// software_ keeps its initial value.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : r_(renderer), targets_(std::make_unique<Targets>()) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0;
}

// The renderer is not owned, but it has to outlive this object: SDL destroys a renderer's textures
// together with it, and the textures dropped here would then be gone already.
SceneRenderer::~SceneRenderer() {
    targets_.reset();
    if (bloomTex_) SDL_DestroyTexture(bloomTex_);
    for (auto& [n, t] : sprites_)
        if (t.first) SDL_DestroyTexture(t.first);
    for (auto& [k, m] : meshes_)
        if (m.tex) SDL_DestroyTexture(m.tex);
    for (auto& [k, t] : texts_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto& [k, t] : sizedSprites_)
        if (t.tex) SDL_DestroyTexture(t.tex);
}

bool SceneRenderer::init(std::string& error) { return glyphs_.open(error); }

// One picture per sprite name at a fixed size, for drawing scaled or turned. It is white with the
// coverage in alpha, so the caller's colour can come from modulation. `size` is set on both paths,
// because callers need it for the source rectangle. A texture that could not be made is remembered
// as null, and texQuad() draws nothing for null.
SDL_Texture* SceneRenderer::spriteTexture(const std::string& name, int& size) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) {
        size = it->second.second;
        return it->second.first;
    }
    size = (name == "dot" || name == "glow") ? 128 : 256;
    std::vector<uint8_t> cov = geo::rasterizeSprite(name, size);
    std::vector<uint32_t> px(cov.size());
    // Pixels without coverage stay white rather than black, so the linear filter does not mix a
    // dark fringe into the edge when the sprite is scaled.
    for (size_t i = 0; i < cov.size(); ++i) px[i] = (static_cast<uint32_t>(cov[i]) << 24) | 0x00FFFFFFu;
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (t) {
        ++uploads_;
        SDL_UpdateTexture(t, nullptr, px.data(), size * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    sprites_[name] = {t, size};
    return t;
}

// A sprite at an exact pixel size with its colour baked in. The key joins name, size and colour,
// such as "dot@20x20#ff0000ff" for an opaque red one, so a change of colour makes a new entry and
// the old one ages out in evict(). Callers draw the result with white, or the colour would be
// applied twice.
SDL_Texture* SceneRenderer::spriteAtSize(const std::string& name, int w, int h, SDL_Color c) {
    // The colour is part of the picture: a copy without colour modulation is the software
    // renderer's fast one.
    char tail[48];
    std::snprintf(tail, sizeof tail, "@%dx%d#%02x%02x%02x%02x", w, h, c.r, c.g, c.b, c.a);
    std::string key = name + tail;
    auto it = sizedSprites_.find(key);
    if (it != sizedSprites_.end()) {
        it->second.lastFrame = frame_;
        return it->second.tex;
    }
    std::vector<uint8_t> cov = geo::rasterizeSprite(name, w, h);
    std::vector<uint32_t> px(cov.size());
    const uint32_t rgb = (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
    // Coverage times the colour's alpha, scaled back to eight bits: 128 and 128 give (16384 + 127)
    // / 255 = 64, while 255 and 255 stay 255, so a solid part of an opaque sprite remains fully
    // opaque.
    for (size_t i = 0; i < cov.size(); ++i) px[i] = (static_cast<uint32_t>((cov[i] * c.a + 127) / 255) << 24) | rgb;
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t) {
        ++uploads_;
        SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    sizedSprites_[key] = {t, frame_};
    return t;
}

// ---- primitives -------------------------------------------------------------------------------

void SceneRenderer::mesh(const geo::Mesh& m, uint64_t cacheKey) {
    // Meshes come in window pixels with y up. A non-zero key names a cache entry that lasts over
    // frames; key 0 is for a mesh that is rebuilt on each draw. verts_ is scratch space shared
    // with drawImage(), so nothing may rely on its contents after this call.
    if (m.indices.empty()) return;
    verts_.resize(m.vertices.size());
    const float h = static_cast<float>(h_);
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        const auto& v = m.vertices[i];
        // SDL counts y downwards from the top of the window, the engine upwards from the bottom.
        // The flip uses this frame's h_, so render() has to set it before anything is drawn.
        verts_[i].position = {v.pos.x, h - v.pos.y};
        verts_[i].color = toSdl(v.color);
        verts_[i].tex_coord = {v.uv.x, v.uv.y};
    }
    if (!software_) {
        // geometry() copies the vertices and indices into the frame's own lists, so verts_ and the
        // mesh may be overwritten at once.
        geometry(nullptr, verts_.data(), static_cast<int>(verts_.size()), m.indices.data(),
                 static_cast<int>(m.indices.size()));
        ++stats_.drawCalls;
        return;
    }
    // The software path: our rasteriser, a texture per mesh, filled again only when it changed.
    MeshEntry scratchEntry;
    // An uncached mesh uses a local entry. The texture it gets is passed to scratchTextures_ at
    // the end, because the recorded copies still need it when the list is replayed.
    MeshEntry& e = cacheKey ? meshes_[cacheKey] : scratchEntry;
    // The hash covers what the raster picture depends on: positions, colours, indices and the
    // window size it is rasterised for. Texture coordinates are left out, since this path draws
    // meshes without a texture.
    uint64_t hsh = 1469598103934665603ull;
    for (auto& v : verts_) {
        hsh = hashBytes(hsh, &v.position, sizeof v.position);
        hsh = hashBytes(hsh, &v.color, sizeof v.color);
    }
    hsh = hashBytes(hsh, m.indices.data(), m.indices.size() * sizeof(int));
    hsh = hashBytes(hsh, &w_, sizeof w_);
    hsh = hashBytes(hsh, &h_, sizeof h_);
    e.lastFrame = frame_;
    // Rasterised again when there is no cache entry, when the content changed, or when an earlier
    // attempt left no texture. A mesh known to be empty has no texture either, and the `empty`
    // flag keeps it from being worked through in each frame.
    if (!cacheKey || e.hash != hsh || (!e.tex && !e.empty)) {
        e.hash = hsh;
        ++stats_.meshesRasterised;
        SDL_Rect b;
        bool opaque = false;
        e.empty = !raster_.rasterize(verts_.data(), static_cast<int>(verts_.size()), m.indices.data(),
                                     static_cast<int>(m.indices.size()), w_, h_, b, pixels_, opaque);
        if (!e.empty) {
            // The texture only ever grows, so a mesh that changes size from frame to frame does
            // not make a new one each time. An entry of 200x50 that needs 120x80 becomes 200x80;
            // the picture then fills just its top-left 120x80, and the tiles below never reach
            // beyond that part.
            if (!e.tex || e.tw < b.w || e.th < b.h) {
                if (e.tex) SDL_DestroyTexture(e.tex);
                e.tw = std::max(b.w, e.tw);
                e.th = std::max(b.h, e.th);
                e.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, e.tw, e.th);
            }
            if (e.tex) {
                ++uploads_;
                SDL_Rect area{0, 0, b.w, b.h};
                SDL_UpdateTexture(e.tex, &area, pixels_.data(), b.w * 4);
            }
            e.bounds = b;
            e.opaque = opaque;
            // Only the tiles with something in them are copied (a polygon's inside is empty).
            e.tiles.clear();
            e.tileOpaque.clear();
            const int T = 48;
            // Tiles are laid out from the corner of the mesh's bounds, and the last one in a row
            // or column is cut short: a width of 100 gives tiles of 48, 48 and 4.
            for (int ty = 0; ty < b.h; ty += T)
                for (int tx = 0; tx < b.w; tx += T) {
                    int tw = std::min(T, b.w - tx), th = std::min(T, b.h - ty);
                    if (raster_.blank({tx, ty, tw, th})) continue;  // nothing reached it
                    // Any alpha bit set in some pixel, every alpha bit set in all of them.
                    uint32_t some = 0, all = ~0u;
                    for (int y = ty; y < ty + th; ++y) {
                        const uint32_t* row = &pixels_[static_cast<size_t>(y) * static_cast<size_t>(b.w)];
                        for (int x = tx; x < tx + tw; ++x) {
                            some |= row[x];
                            all &= row[x];
                        }
                    }
                    const bool any = (some >> 24) != 0, full = (all >> 24) == 255;
                    if (!any) continue;
                    // Runs of tiles along a row merge into one copy.
                    if (!e.tiles.empty() && e.tiles.back().y == ty && e.tiles.back().x + e.tiles.back().w == tx &&
                        e.tileOpaque.back() == full) {
                        // Only neighbours in the same row that are equally opaque are joined,
                        // because the whole run is drawn with a single blend mode.
                        e.tiles.back().w += tw;
                    } else {
                        e.tiles.push_back({tx, ty, tw, th});
                        e.tileOpaque.push_back(full);
                    }
                }
        }
    }
    if (e.empty || !e.tex) return;
    for (size_t i = 0; i < e.tiles.size(); ++i) {
        const SDL_Rect& t = e.tiles[i];
        // Tiles are relative to the bounds, which hold the mesh's place in the window.
        SDL_Rect dst{e.bounds.x + t.x, e.bounds.y + t.y, t.w, t.h};
        // Full tiles overwrite instead of blending. coversWindow() relies on this mode as well, to
        // tell that a background leaves nothing of the cleared window to be seen.
        copy(e.tex, t, dst, {255, 255, 255, 255}, e.tileOpaque[i] ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        ++stats_.drawCalls;
    }
    // Drawn when the frame's list is, then dropped.
    if (!cacheKey && e.tex) scratchTextures_.push_back(e.tex);
}

// ---- the frame's draw list ----------------------------------------------------------------------

SceneRenderer::Cmd& SceneRenderer::push(Cmd::Kind kind) {
    // Callers fill the returned command before pushing another. Fields a kind does not use must
    // keep their defaults, because signature() hashes them for every kind, and leftovers would
    // make equal frames look different.
    Cmd& c = cmds_.emplace_back();
    c.kind = kind;
    return c;
}

void SceneRenderer::copy(SDL_Texture* tex, SDL_Rect src, SDL_Rect dst, SDL_Color mod, SDL_BlendMode blend) {
    Cmd& c = push(Cmd::Copy);
    c.tex = tex;
    c.src = src;
    c.dst = dst;
    c.mod = mod;
    c.blend = blend;
}

void SceneRenderer::copyF(SDL_Texture* tex, SDL_Rect src, SDL_FRect dst, int flip, SDL_Color mod) {
    Cmd& c = push(Cmd::CopyF);
    c.tex = tex;
    c.src = src;
    c.fdst = dst;
    c.flip = flip;
    c.mod = mod;
    c.blend = SDL_BLENDMODE_BLEND;
}

void SceneRenderer::fill(SDL_FRect rect, SDL_Color colour, SDL_BlendMode blend) {
    Cmd& c = push(Cmd::Fill);
    c.fdst = rect;
    c.mod = colour;
    c.blend = blend;
}

// The vertices and indices are copied behind those of earlier commands. Offsets are stored rather
// than pointers because the lists may move as they grow. The indices stay relative to the
// command's own first vertex: after a mesh of 4 vertices the next has first = 4, yet its indices
// still begin at 0, and replay() passes the address of that first vertex.
void SceneRenderer::geometry(SDL_Texture* tex, const SDL_Vertex* v, int n, const int* idx, int ni, SDL_Color mod) {
    Cmd& c = push(Cmd::Geometry);
    c.tex = tex;
    c.mod = mod;
    c.blend = SDL_BLENDMODE_BLEND;
    c.first = static_cast<int>(cmdVerts_.size());
    c.count = n;
    c.ifirst = static_cast<int>(cmdIndices_.size());
    c.icount = ni;
    cmdVerts_.insert(cmdVerts_.end(), v, v + n);
    cmdIndices_.insert(cmdIndices_.end(), idx, idx + ni);
}

// Hash of a range of commands, starting from `h`, so the overlay's part can be chained onto the
// world's. Textures enter by address only; new pixels in the same texture do not show here, which
// is why render() also looks at uploads_.
uint64_t SceneRenderer::signature(size_t from, size_t to, uint64_t h) const {
    auto add = [&h](const auto& v) { h = hashBytes(h, &v, sizeof v); };
    for (size_t i = from; i < to; ++i) {
        const Cmd& c = cmds_[i];
        add(c.kind);
        add(c.clipOn);
        add(c.blend);
        add(c.tex);
        add(c.mod);
        add(c.flip);
        add(c.src);
        add(c.dst);
        add(c.fdst);
        // Only geometry has data outside the command. Its offsets are not hashed, as they say
        // where the data lies and not what is drawn.
        if (c.kind != Cmd::Geometry) continue;
        h = hashBytes(h, &cmdVerts_[static_cast<size_t>(c.first)], static_cast<size_t>(c.count) * sizeof(SDL_Vertex));
        h = hashBytes(h, &cmdIndices_[static_cast<size_t>(c.ifirst)], static_cast<size_t>(c.icount) * sizeof(int));
    }
    return h;
}

void SceneRenderer::replay(size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        const Cmd& c = cmds_[i];
        // Modulation and blend mode belong to the texture, not to the draw, and one texture can
        // appear with different ones in a single frame: the tiles of a mesh switch between
        // overwriting and blending. So they are set again for each command.
        if (c.tex) {
            SDL_SetTextureColorMod(c.tex, c.mod.r, c.mod.g, c.mod.b);
            SDL_SetTextureAlphaMod(c.tex, c.mod.a);
            SDL_SetTextureBlendMode(c.tex, c.blend);
        }
        switch (c.kind) {
            case Cmd::Copy: SDL_RenderCopy(r_, c.tex, &c.src, &c.dst); break;
            case Cmd::CopyF:
                SDL_RenderCopyExF(r_, c.tex, &c.src, &c.fdst, 0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
                break;
            case Cmd::Fill:
                SDL_SetRenderDrawBlendMode(r_, c.blend);
                SDL_SetRenderDrawColor(r_, c.mod.r, c.mod.g, c.mod.b, c.mod.a);
                SDL_RenderFillRectF(r_, &c.fdst);
                break;
            case Cmd::Geometry:
                // Without a texture, SDL takes the blend mode for geometry from the renderer,
                // where an earlier fill may have left another one.
                if (!c.tex) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
                SDL_RenderGeometry(r_, c.tex, &cmdVerts_[static_cast<size_t>(c.first)], c.count,
                                   &cmdIndices_[static_cast<size_t>(c.ifirst)], c.icount);
                break;
            // A clip command carries its rectangle in dst and stays in force for the commands
            // after it until the next clip command. This is why the order of the list must be
            // kept.
            case Cmd::Clip: SDL_RenderSetClipRect(r_, c.clipOn ? &c.dst : nullptr); break;
        }
    }
}

namespace {
// The corners in SDL's coordinates (y down) and whether they form an upright rectangle.
bool uprightRect(const Vec2 q[4], float h, SDL_FRect& out, bool& flipX, bool& flipY) {
    // q: lower-left, upper-left, upper-right, lower-right (y up)
    const float e = 0.02f;
    // Corners may differ by up to 0.02 pixels, which lets rounding in the transforms pass without
    // calling the quad turned. A quarter turn fails the test, since the left edge's two corners
    // then differ in x; a half turn passes and comes out with both flips set.
    auto near = [&](float a, float b) { return std::fabs(a - b) < e; };
    if (!(near(q[0].x, q[1].x) && near(q[2].x, q[3].x) && near(q[1].y, q[2].y) && near(q[0].y, q[3].y))) return false;
    // In a window 100 high, a lower-left corner of (10, 20) and an upper-right of (60, 50) give
    // top = 50, bottom = 80 and the rectangle {10, 50, 50, 30}.
    float x0 = q[1].x, x1 = q[2].x, top = h - q[1].y, bottom = h - q[0].y;
    flipX = x1 < x0;
    flipY = bottom < top;
    out = {std::min(x0, x1), std::min(top, bottom), std::fabs(x1 - x0), std::fabs(bottom - top)};
    // A rectangle without width or height is reported as not upright, so callers that go on with
    // `out` can count on a positive size.
    return out.w > 0 && out.h > 0;
}
}  // namespace

// Takes the corners in the order uprightRect() expects. An upright quad becomes a plain fill; any
// other shape goes through mesh() uncached, and overwrites scratch_ on the way.
void SceneRenderer::fillQuad(const Vec2 q[4], Color c) {
    if (c.a <= 0.002f) return;
    SDL_Color sc = toSdl(c);
    SDL_FRect rc;
    bool fx, fy;
    if (uprightRect(q, static_cast<float>(h_), rc, fx, fy)) {
        // Opaque fills overwrite: much faster than blending on the software renderer.
        fill(rc, sc, sc.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        ++stats_.drawCalls;
        return;
    }
    scratch_.clear();
    int a = scratch_.add(q[0], c), b = scratch_.add(q[1], c), d = scratch_.add(q[2], c), e = scratch_.add(q[3], c);
    scratch_.quad(a, b, d, e);
    mesh(scratch_, 0);
}

// Draws part of a texture onto four corners, by the cheapest command that fits: a whole-pixel
// copy, a scaled or mirrored copy, or two triangles for a turned quad. A null texture is accepted
// and draws nothing.
void SceneRenderer::texQuad(SDL_Texture* tex, SDL_Rect src, const Vec2 q[4], Color mod) {
    if (!tex || mod.a <= 0.002f) return;
    SDL_Color sc = toSdl(mod);
    ++stats_.drawCalls;
    SDL_FRect rc;
    bool fx, fy;
    if (uprightRect(q, static_cast<float>(h_), rc, fx, fy)) {
        // The match has to be within 0.05 pixels in both directions. Snapping a larger difference
        // would visibly change the size, so that case goes to the scaled copy, which keeps
        // fractions of a pixel.
        if (!fx && !fy && std::fabs(rc.w - static_cast<float>(src.w)) < 0.05f && std::fabs(rc.h - static_cast<float>(src.h)) < 0.05f) {
            // Its own size: a plain copy on whole pixels.
            SDL_Rect d{static_cast<int>(std::lround(rc.x)), static_cast<int>(std::lround(rc.y)), src.w, src.h};
            copy(tex, src, d, sc, SDL_BLENDMODE_BLEND);
        } else {
            int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
            copyF(tex, src, rc, flip, sc);
        }
        return;
    }
    int tw = 1, th = 1;
    // The sizes start at 1, so the divisions below stay defined if the query does not fill them
    // in.
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    float u0 = static_cast<float>(src.x) / static_cast<float>(tw), v0 = static_cast<float>(src.y) / static_cast<float>(th);
    float u1 = static_cast<float>(src.x + src.w) / static_cast<float>(tw), v1 = static_cast<float>(src.y + src.h) / static_cast<float>(th);
    SDL_Color white{255, 255, 255, 255};
    float h = static_cast<float>(h_);
    // The texture's rows run downwards, so the upper corners take v0, the top edge of the source
    // rectangle, and the lower ones v1.
    SDL_Vertex v[4] = {{{q[0].x, h - q[0].y}, white, {u0, v1}},
                       {{q[1].x, h - q[1].y}, white, {u0, v0}},
                       {{q[2].x, h - q[2].y}, white, {u1, v0}},
                       {{q[3].x, h - q[3].y}, white, {u1, v1}}};
    // SDL's geometry call takes colour from the vertices and not from the texture's modulation, so
    // the tint has to be put into each vertex.
    for (auto& x : v) x.color = sc;
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    geometry(tex, v, 4, idx, 6, sc);
}

// Records a clip rather than setting it, so it takes effect at the right place in the list. The
// rectangle has y up with its origin at the bottom: in a window 600 high, y = 100 and a height of
// 50 give a top edge of 450.
void SceneRenderer::setClip(bool on, Rect c) {
    Cmd& cmd = push(Cmd::Clip);
    if (!on) return;
    SDL_Rect rc{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(static_cast<float>(h_) - (c.y + c.h))),
                static_cast<int>(std::ceil(c.w)), static_cast<int>(std::ceil(c.h))};
    // An empty area is replaced by one pixel in the window's corner, so what follows stays clipped
    // to next to nothing.
    if (rc.w <= 0 || rc.h <= 0) rc = {0, 0, 1, 1};
    cmd.clipOn = true;
    cmd.dst = rc;
}

// ---- world components -------------------------------------------------------------------------

void SceneRenderer::drawLine(const engine::LineRenderer& lr, const ui::ScreenProjection& proj) {
    // Turns the line's points into a mesh in window pixels. Width and colour are functions of the
    // distance covered, from 0 at the start to 1 at the end, not of the point's index. Fewer than
    // two points draw nothing.
    const size_t n = lr.positions.size();
    if (n < 2) return;
    engine::Mat4 m = lr.gameObject()->transform().localToWorld();
    std::vector<Vec3> wp(n);
    for (size_t i = 0; i < n; ++i) wp[i] = lr.useWorldSpace ? lr.positions[i] : m.transformPoint(lr.positions[i]);
    // Two points cannot enclose anything, so closing them is ignored and they are drawn as one
    // segment.
    const bool loop = lr.loop && n > 2;
    const size_t segs = loop ? n : n - 1;
    // Running length at each point. A closed square with sides of 2 has 4 segments and the lengths
    // 0, 2, 4, 6, 8, so its second point lies at t = 0.25. A closed line has an extra entry for
    // the way back to the first point.
    std::vector<float> cum(segs + 1, 0);
    for (size_t i = 0; i < segs; ++i) cum[i + 1] = cum[i] + engine::distance(wp[i], wp[(i + 1) % n]);
    const float total = cum[segs];
    // All the points coincide; the divisions by the total below would have no meaning.
    if (total <= 1e-6f) return;

    const float pxPerUnit = proj.scale().y;
    const std::vector<float> keys = lr.colorGradient.keyTimes();
    const Color tint = lr.material.color;
    std::vector<geo::LinePoint> pts;
    pts.reserve(n + keys.size() + 1);
    auto emit = [&](Vec3 w, float t) {
        float width = engine::lerp(lr.startWidth, lr.endWidth, t) * pxPerUnit;
        pts.push_back({proj.project(w), width, mul(lr.colorGradient.evaluate(t), tint)});
    };
    for (size_t i = 0; i < segs; ++i) {
        float t0 = cum[i] / total, t1 = cum[i + 1] / total;
        emit(wp[i], t0);
        // The mesh blends colours straight from point to point, so a gradient key inside a segment
        // needs a point of its own or its colour would be lost: a two-point line with a key at 0.5
        // gets three points. Keys nearer than 1e-5 to an end of the segment are passed over, as
        // they would add a segment of almost no length. The times have to come in ascending order,
        // or the added points would run back along the line.
        for (float k : keys)
            if (k > t0 + 1e-5f && k < t1 - 1e-5f) emit(engine::lerp(wp[i], wp[(i + 1) % n], (k - t0) / (t1 - t0)), k);
    }
    // An open line still lacks its last point. A closed one must not repeat its first, as
    // tessellateLine() is told to join the ends.
    if (!loop) emit(wp[n - 1], 1);

    float avgWidth = (lr.startWidth + lr.endWidth) * 0.5f * pxPerUnit;
    geo::LineStyle style;
    style.feather = 1.0f;
    style.glow = lr.glow > 0 ? lr.glow * (5.0f + 1.4f * avgWidth) : 0;
    style.glowAlpha = 0.3f;
    geo::Mesh lineMesh;
    geo::tessellateLine(pts, loop, style, lineMesh);
    mesh(lineMesh, keyOf(&lr));
}

// Draws a sprite centred on its object. Squares need no texture. On a software renderer an upright
// sprite is rasterised at its size on screen; all others use the shared fixed-size picture,
// scaled.
void SceneRenderer::drawSprite(const engine::SpriteRenderer& sr, const ui::ScreenProjection& proj) {
    if (sr.color.a <= 0.001f) return;
    engine::Mat4 m = sr.gameObject()->transform().localToWorld();
    float hw = sr.size.x * 0.5f, hh = sr.size.y * 0.5f;
    Vec2 q[4] = {proj.project(m.transformPoint({-hw, -hh, 0})), proj.project(m.transformPoint({-hw, hh, 0})),
                 proj.project(m.transformPoint({hw, hh, 0})), proj.project(m.transformPoint({hw, -hh, 0}))};
    // A name that is not known is drawn as a square instead of being left out.
    std::string name = engine::Sprites::known(sr.sprite) ? sr.sprite : engine::Sprites::Square;
    if (name == engine::Sprites::Square) {
        fillQuad(q, sr.color);
        return;
    }
    if (software_) {
        // Upright sprites are rasterised at their own pixel size and copied.
        SDL_FRect rc;
        bool fx, fy;
        if (uprightRect(q, static_cast<float>(h_), rc, fx, fy) && rc.w <= 1024 && rc.h <= 1024) {
            // At least one pixel each way, so a tiny sprite still shows as a dot and the texture
            // never has a size of 0.
            int pw = std::max(1, static_cast<int>(std::lround(rc.w))), ph = std::max(1, static_cast<int>(std::lround(rc.h)));
            // The sprite is centred on its real middle and then moved to whole pixels: 20.3 wide
            // around x = 50 becomes 20 wide starting at 40. The quad then has just the texture's
            // size, so texQuad() can use a plain copy.
            Vec2 c = (q[0] + q[2]) * 0.5f;
            float x0 = std::round(c.x - static_cast<float>(pw) * 0.5f), y0 = std::round(c.y - static_cast<float>(ph) * 0.5f);
            Vec2 snapped[4] = {{x0, y0}, {x0, y0 + static_cast<float>(ph)}, {x0 + static_cast<float>(pw), y0 + static_cast<float>(ph)},
                               {x0 + static_cast<float>(pw), y0}};
            // The snapped corners were built unmirrored. Swapping them brings the flips back, and
            // texQuad() finds them again from the order of the corners.
            if (fx) std::swap(snapped[0], snapped[3]), std::swap(snapped[1], snapped[2]);
            if (fy) std::swap(snapped[0], snapped[1]), std::swap(snapped[2], snapped[3]);
            texQuad(spriteAtSize(name, pw, ph, toSdl(sr.color)), {0, 0, pw, ph}, snapped, Color::white());
            return;
        }
    }
    int size = 0;
    SDL_Texture* tex = spriteTexture(name, size);
    texQuad(tex, {0, 0, size, size}, q, sr.color);
}

// Maps a prepared mesh onto the background's place on the screen. The mesh is looked up by its
// look alone, so several backgrounds that look the same share one, while the raster picture is
// cached per object.
void SceneRenderer::drawBackground(const engine::BackgroundQuad& bq, const ui::ScreenProjection& proj) {
    engine::Mat4 m = bq.gameObject()->transform().localToWorld();
    float hw = bq.size.x * 0.5f, hh = bq.size.y * 0.5f;
    Vec3 w00 = m.transformPoint({-hw, -hh, 0}), w10 = m.transformPoint({hw, -hh, 0}), w01 = m.transformPoint({-hw, hh, 0});
    float height = engine::distance(w00, w01);
    if (height <= 1e-6f) return;
    // Rounded to three decimals, 1.77778 becoming 1.778. The cache compares the aspect for
    // equality, and without this the small float noise of a moving transform would build a new
    // mesh in each frame.
    float aspect = std::round(engine::distance(w00, w10) / height * 1000.0f) / 1000.0f;
    Color a = bq.color1(), b = bq.color2();
    const int count = engine::BackgroundQuad::kStyleCount;
    // Wraps the style into range for negative numbers too: with a count of 5, -1 % 5 is -1 in C++,
    // and adding 5 gives 4.
    int style = ((bq.style % count) + count) % count;
    BackgroundEntry* entry = nullptr;
    for (auto& e : backgrounds_)
        if (e->style == style && e->a == a && e->b == b && e->aspect == aspect) entry = e.get();
    if (!entry) {
        // With twelve looks kept, the one built first makes room, however recently it was used.
        // Colours that change steadily would otherwise fill the list without end.
        if (backgrounds_.size() >= 12) backgrounds_.erase(backgrounds_.begin());
        backgrounds_.push_back(std::make_unique<BackgroundEntry>(BackgroundEntry{style, a, b, aspect, {}}));
        entry = backgrounds_.back().get();
        geo::buildBackground(style, a, b, aspect, entry->mesh);
    }
    Vec2 p00 = proj.project(w00), p10 = proj.project(w10), p01 = proj.project(w01);
    // The two edges span the unit square on screen: a mesh point (0.5, 1) lands at p00 + eu * 0.5
    // + ev, the middle of the top edge.
    Vec2 eu = p10 - p00, ev = p01 - p00;
    scratch_.clear();
    scratch_.vertices.reserve(entry->mesh.vertices.size());
    for (auto& vx : entry->mesh.vertices) scratch_.add(p00 + eu * vx.pos.x + ev * vx.pos.y, vx.color);
    scratch_.indices = entry->mesh.indices;
    mesh(scratch_, keyOf(&bq));
}

// ---- UI ---------------------------------------------------------------------------------------

void SceneRenderer::drawImage(const ui::Image& img, const Vec2 q[4]) {
    // Draws the image, whole or partly filled, and then its border. The corners come lower-left,
    // upper-left, upper-right, lower-right, so `at` maps (0, 0) to the lower-left and (1, 1) to
    // the upper-right, for turned images as well.
    Color c = img.drawColor();
    auto at = [&](float u, float v) { return q[0] + (q[3] - q[0]) * u + (q[1] - q[0]) * v; };
    int size = 0;
    SDL_Texture* tex = img.sprite.empty() ? nullptr : spriteTexture(img.sprite, size);
    // Draws the part of the image between two corners in (u, v), with the matching cut of the
    // sprite, so a partly filled image is cut off and not squeezed.
    auto part = [&](float u0, float v0, float u1, float v1) {
        Vec2 pq[4] = {at(u0, v0), at(u0, v1), at(u1, v1), at(u1, v0)};
        SDL_FRect whole;
        bool fx, fy;
        if (!tex) {
            fillQuad(pq, c);
        } else if (software_ && uprightRect(q, static_cast<float>(h_), whole, fx, fy) && !fx && !fy && whole.w <= 1024 &&
                   whole.h <= 1024) {
            // The sprite rasterised at the image's own pixel size, copied (not scaled).
            int pw = std::max(1, static_cast<int>(std::lround(whole.w))), ph = std::max(1, static_cast<int>(std::lround(whole.h)));
            float x0 = std::round(whole.x), top = std::round(whole.y);
            auto px = [](float f, int n) { return static_cast<int>(std::lround(f * static_cast<float>(n))); };
            // The source rectangle counts rows from the top, hence 1 - v1. On an image 40 pixels
            // high, a part from v = 0 to 0.25 starts at row 30 and is 10 rows high. The width and
            // height come from the rounded edges and are held to at least one pixel.
            SDL_Rect src{px(u0, pw), px(1 - v1, ph), std::max(1, px(u1, pw) - px(u0, pw)), std::max(1, px(1 - v0, ph) - px(1 - v1, ph))};
            float H = static_cast<float>(h_);
            float l = x0 + static_cast<float>(src.x), rr = l + static_cast<float>(src.w);
            float t = top + static_cast<float>(src.y), b = t + static_cast<float>(src.h);
            // Built from src's own width and height, so texQuad() sees equal sizes and copies
            // pixel for pixel.
            Vec2 sq[4] = {{l, H - b}, {l, H - t}, {rr, H - t}, {rr, H - b}};
            texQuad(spriteAtSize(img.sprite, pw, ph, toSdl(c)), src, sq, Color::white());
        } else {
            auto px = [&](float f) { return static_cast<int>(std::lround(f * static_cast<float>(size))); };
            SDL_Rect src{px(u0), px(1 - v1), std::max(1, px(u1) - px(u0)), std::max(1, px(1 - v0) - px(1 - v1))};
            texQuad(tex, src, pq, c);
        }
    };
    if (c.a > 0.002f) {
        float f = std::clamp(img.fillAmount, 0.0f, 1.0f);
        // A fill of 1 or more takes the path for a whole image further down, and a fill of 0 draws
        // nothing here, although the border still follows.
        if (img.type == ui::ImageType::Filled && f < 1) {
            if (f > 0 && img.fillMethod == ui::FillMethod::Radial360) {
                // A fan from the centre, along the rectangle's edge.
                const float starts[] = {-90, 0, 90, 180};
                // The origin picks where the fan starts: 0 is the bottom, 1 the right, 2 the top
                // and 3 the left, in angles with y up. Other values are clamped to these four.
                float a0 = starts[std::clamp(img.fillOrigin, 0, 3)] * engine::kDeg2Rad;
                float sweep = f * 2 * engine::kPi * (img.fillClockwise ? -1.0f : 1.0f);
                // One step for each 7.5 degrees begun, and at least two. A fill of 0.3 sweeps 108
                // degrees, and 108 / 7.5 = 14.4 gives 15 steps.
                int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (engine::kPi / 24))));
                scratch_.clear();
                int centre = scratch_.add(at(0.5f, 0.5f), c, {0.5f, 0.5f});
                int prev = -1;
                for (int s = 0; s <= steps; ++s) {
                    float a = a0 + sweep * static_cast<float>(s) / static_cast<float>(steps);
                    float dx = std::cos(a), dy = std::sin(a);
                    // Stretches the direction until it meets the edge of the unit square. At 45
                    // degrees both parts are about 0.707, so k is about 0.707 and the point is 0.5
                    // off the centre each way: the corner itself.
                    float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
                    int cur = scratch_.add(at(0.5f + dx * k, 0.5f + dy * k), c, {0.5f + dx * k, 0.5f - dy * k});
                    if (prev >= 0) scratch_.tri(centre, prev, cur);
                    prev = cur;
                }
                if (!tex) {
                    // Salt 1 sets the fan's cache entry apart from any other mesh keyed by the
                    // same image.
                    mesh(scratch_, keyOf(&img, 1));
                } else {
                    // A textured fan goes down as geometry on every kind of renderer, since mesh()
                    // draws no texture.
                    verts_.resize(scratch_.vertices.size());
                    for (size_t i = 0; i < scratch_.vertices.size(); ++i) {
                        auto& v = scratch_.vertices[i];
                        verts_[i] = {{v.pos.x, static_cast<float>(h_) - v.pos.y}, toSdl(c), {v.uv.x, v.uv.y}};
                    }
                    geometry(tex, verts_.data(), static_cast<int>(verts_.size()), scratch_.indices.data(),
                             static_cast<int>(scratch_.indices.size()));
                    ++stats_.drawCalls;
                }
            } else if (f > 0) {
                float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
                if (img.fillMethod == ui::FillMethod::Horizontal) {
                    // Origin 1 fills from the right, or from the top in the branch below; other
                    // values start at the left or the bottom. At a fill of 0.25 from the right, u
                    // runs from 0.75 to 1.
                    if (img.fillOrigin == 1) u0 = 1 - f;
                    else u1 = f;
                } else {
                    if (img.fillOrigin == 1) v0 = 1 - f;
                    else v1 = f;
                }
                part(u0, v0, u1, v1);
            }
        } else {
            part(0, 0, 1, 1);
        }
    }
    if (img.borderWidth > 0 && img.borderColor.a > 0) {
        auto* rt = img.rectTransform();
        Rect r = rt ? rt->rect() : Rect{};
        if (r.w > 0 && r.h > 0) {
            // Border widths as fractions of the image: 2 units on a 100x50 rectangle are 0.02
            // across and 0.04 up. The cap of one half stops opposite strips from crossing in an
            // image thinner than two borders.
            float bu = std::min(0.5f, img.borderWidth / r.w), bv = std::min(0.5f, img.borderWidth / r.h);
            Color bc = mul(img.borderColor, img.tint);
            bc.a *= img.fade;
            auto strip = [&](float u0, float v0, float u1, float v1) {
                Vec2 pq[4] = {at(u0, v0), at(u0, v1), at(u1, v1), at(u1, v0)};
                fillQuad(pq, bc);
            };
            strip(0, 0, 1, bv);
            strip(0, 1 - bv, 1, 1);
            // The side strips stop where the bottom and top ones begin. If they overlapped, a
            // translucent border would be darker at its corners.
            strip(0, bv, bu, 1 - bv);
            strip(1 - bu, bv, 1, 1 - bv);
        }
    }
}

namespace {

// Gives the text layout its measures in local units, taken from glyphs at the whole-pixel size
// they will be drawn at. drawText() uses the same class with the same scale and `exact`, so the
// lines it places are the lines that were measured.
class CacheMetrics : public ui::FontMetrics {
public:
    // `exact`: pixel sizes are the nearest whole pixel, else the coarser set used while zooming.
    CacheMetrics(GlyphCache& g, float scale, bool bold, bool exact) : g_(g), scale_(scale), bold_(bold), exact_(exact) {}
    int px(float size) const {
        float p = size * scale_;
        return exact_ ? std::clamp(static_cast<int>(std::lround(p)), 1, GlyphCache::kMaxPixelSize) : quantizeTextPixels(p);
    }
    // Converts back through the rounded size, not the scale. For size 10 at scale 1.26 the glyphs
    // are 13 pixels, not 12.6, and one raster pixel is 10 / 13 = 0.77 units.
    float unitsPerPixel(float size) const { return size > 0 ? size / static_cast<float>(px(size)) : 0; }
    float advance(char32_t c, float size) override { return g_.advance(c, px(size), bold_) * unitsPerPixel(size); }
    float ascent(float size) override { return static_cast<float>(g_.ascent(px(size), bold_)) * unitsPerPixel(size); }
    float descent(float size) override { return static_cast<float>(g_.descent(px(size), bold_)) * unitsPerPixel(size); }

private:
    GlyphCache& g_;
    float scale_;
    bool bold_;
    bool exact_;
};

// Text colours are parsed against this marker, so a text's own colour can change (fade, tint)
// without laying the text out again: glyphs still carrying it take the text's colour.
constexpr Color kUntagged{-1, -1, -1, 1};

}  // namespace

const ui::LaidOutText& SceneRenderer::layout(const ui::Text& t, float fontSize, Rect r, float effScale, bool exact,
                                             std::string& k) {
    // The text and every setting that changes its lines, as raw bytes.
    k.clear();
    k += t.text;
    // The floats, the int and the four bytes follow one another without gaps, which matters
    // because the raw bytes are the key: padding would hold chance values, and the same text would
    // miss its entry. Any new setting that changes the lines has to be added here.
    struct Settings {
        float fontSize, w, h, lineSpacing, scale;
        int alignment;
        uint8_t rich, wrap, bold, exact;
    } st{fontSize, r.w, r.h, t.lineSpacing, effScale, static_cast<int>(t.alignment), t.richText, t.wrap, t.bold, exact};
    // Marks the end of the text, which has no fixed length, before the fixed-size settings.
    k.push_back('\x1f');
    k.append(reinterpret_cast<const char*>(&st), sizeof st);
    auto it = layouts_.find(k);
    if (it == layouts_.end()) {
        // Only a miss gets here, so parsing and measuring are paid once for each set of settings.
        // The marker colour is used instead of the text's own, which is why colour is not part of
        // the key.
        CacheMetrics m(glyphs_, effScale, t.bold, exact);
        auto runs = ui::parseRichText(t.text, fontSize, kUntagged, t.richText);
        LayoutEntry e;
        e.text = ui::layoutText(runs, fontSize, {r.w, r.h}, t.alignment, t.wrap, t.lineSpacing, m);
        ++stats_.textsLaidOut;
        it = layouts_.emplace(k, std::move(e)).first;
    }
    // The entry is stamped on hits too, so evict() spares what is in use. The reference returned
    // points into the cache; evict() is what removes entries, and render() runs it after all
    // drawing. `k` is left holding the key, which drawText() extends.
    it->second.lastFrame = frame_;
    return it->second.text;
}

// Finds a size at which the widest line fits the rectangle, by laying the text out and scaling
// down. The result is never under the least size, so the text may still be too wide; drawLayer()
// clips it for that case.
float SceneRenderer::fittedSize(const ui::Text& t, Rect r, float scale) {
    float size = t.fontSize;
    if (r.w <= 0) return size;
    // The least size is the text's own setting, but never above its normal size, or half the
    // normal size when none is set.
    const float least = t.minFontSize > 0 ? std::min(t.minFontSize, t.fontSize) : t.fontSize * 0.5f;
    std::string key;
    // Widths follow the size closely but not exactly (glyphs snap to whole pixels): a few rounds.
    for (int round = 0; round < 4 && size > least; ++round) {
        // The layout is made for the whole pixel size that would be drawn, so `scale` is replaced
        // by px / size. That gives the width the text will have on screen, snapping included.
        const int px = std::clamp(static_cast<int>(std::lround(size * scale)), 1, GlyphCache::kMaxPixelSize);
        const ui::LaidOutText& lay = layout(t, size, r, static_cast<float>(px) / size, true, key);
        if (lay.width <= r.w) break;
        size = std::max(least, size * r.w / lay.width * 0.98f);
    }
    return size;
}

void SceneRenderer::drawText(const ui::Text& t, const ui::ScreenProjection& proj) {
    // An empty text still goes on when it has a caret, as in an input field without content.
    if ((t.text.empty() && t.caret < 0) || t.fontSize <= 0) return;
    Color base = t.drawColor();
    auto* rt = t.rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    engine::Mat4 m = t.gameObject()->transform().localToWorld();
    // The origin and the two unit axes as they appear on screen. They carry position, turn and
    // scale, so the composed picture does not depend on where the text is and can be moved without
    // being made again.
    Vec2 p0 = proj.project(m.transformPoint({0, 0, 0}));
    Vec2 ax = proj.project(m.transformPoint({1, 0, 0})) - p0;
    Vec2 ay = proj.project(m.transformPoint({0, 1, 0})) - p0;
    float scale = ay.length();
    if (scale < 1e-5f || t.fontSize * scale < 1.5f) return;  // edge-on, or too small to read
    const float fontSize = t.shrinkToFit ? fittedSize(t, r, scale) : t.fontSize;
    // A text whose size on screen holds still is rasterised at exactly that size (and copied
    // pixel for pixel); while it zooms, at the nearest of a coarser set of sizes.
    TextEntry& entry = texts_[&t];
    const float targetPx = fontSize * scale;
    // A negative lastTargetPx means there was no earlier size to compare with, and the text counts
    // as still. Otherwise a change of 0.01 pixel or more since the last frame means a zoom is
    // going on. The size is stored each time, so the first frame without a change brings the exact
    // size back.
    const bool still = entry.lastTargetPx < 0 || std::fabs(targetPx - entry.lastTargetPx) < 0.01f;
    entry.lastTargetPx = targetPx;
    int basePx = still ? std::min(GlyphCache::kMaxPixelSize, std::max(1, static_cast<int>(std::lround(targetPx))))
                       : quantizeTextPixels(targetPx);
    float S = static_cast<float>(basePx) / fontSize;  // raster pixels per local unit
    std::string key;
    const ui::LaidOutText& lay = layout(t, fontSize, r, S, still, key);
    CacheMetrics metrics(glyphs_, S, t.bold, still);
    // Local (x right, y down from the rectangle's top-left) to window pixels.
    auto screen = [&](float x, float yDown) { return p0 + ax * (r.x + x) + ay * (r.y + r.h - yDown); };

    if (base.a > 0.002f && !lay.glyphs.empty()) {
        // The picture depends on the layout and the colours; compose it again only when they change.
        const float colours[8] = {base.r, base.g, base.b, base.a, t.tint.r, t.tint.g, t.tint.b, t.tint.a};
        // The colours are appended to the layout's key, so text, settings, raster scale and
        // colours together decide whether the picture is made again. The position is not in it.
        key.push_back('\x1e');
        key.append(reinterpret_cast<const char*>(colours), sizeof colours);
        TextEntry& e = entry;
        e.lastFrame = frame_;
        if (e.key != key || !e.tex) {
            e.key = key;
            ++stats_.textsComposed;
            // A glyph with its place in raster pixels. Pointers are kept while further glyphs are
            // fetched, so GlyphCache must not move the glyphs it has handed out during this loop.
            struct Placed {
                const GlyphCache::Glyph* g;
                int x, y;
                Color c;
            };
            std::vector<Placed> placed;
            // Starts as an inside-out box, so the first glyph placed sets all four edges.
            int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
            for (auto& g : lay.glyphs) {
                int px = metrics.px(g.size);
                const GlyphCache::Glyph& gl = glyphs_.glyph(g.ch, px, t.bold);
                // Glyphs without pixels, such as spaces, only take up room in the layout, and
                // would otherwise widen the picture.
                if (gl.alpha.empty()) continue;
                float upp = metrics.unitsPerPixel(g.size);
                float top = g.baseline - static_cast<float>(glyphs_.ascent(px, t.bold)) * upp;
                int gx = static_cast<int>(std::lround(g.x * S)) + gl.left;
                int gy = static_cast<int>(std::lround(top * S)) + gl.top;
                Color c = base;
                // A negative red is the kUntagged marker, and such a glyph keeps the text's
                // colour. A glyph coloured by markup takes the tint, and its alpha is multiplied
                // by the text's, so it fades along with the rest.
                if (g.color.r >= 0) {
                    c = mul(g.color, t.tint);
                    c.a = g.color.a * base.a;
                }
                placed.push_back({&gl, gx, gy, c});
                x0 = std::min(x0, gx);
                y0 = std::min(y0, gy);
                x1 = std::max(x1, gx + gl.w);
                y1 = std::max(y1, gy + gl.h);
            }
            if (placed.empty()) {
                // With nothing to see, the width of 0 keeps the draw below from showing a texture
                // left from earlier contents.
                e.w = e.h = 0;
            } else {
                int w = x1 - x0, h = y1 - y0;
                // Plain-alpha ARGB straight away: glyphs seldom overlap, so most pixels are
                // written once; where one lands on another they are blended.
                pixels_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
                for (auto& p : placed) {
                    const uint32_t cr = channel(p.c.r), cg = channel(p.c.g), cbl = channel(p.c.b), ca = channel(p.c.a);
                    const uint32_t rgb = (cr << 16) | (cg << 8) | cbl;
                    for (int y = 0; y < p.g->h; ++y) {
                        const uint8_t* src = &p.g->alpha[static_cast<size_t>(y) * static_cast<size_t>(p.g->w)];
                        uint32_t* dst = &pixels_[static_cast<size_t>(p.y - y0 + y) * static_cast<size_t>(w) + static_cast<size_t>(p.x - x0)];
                        for (int x = 0; x < p.g->w; ++x) {
                            if (!src[x]) continue;
                            uint32_t a = (src[x] * ca + 127) / 255;
                            uint32_t d = dst[x];
                            uint32_t da = d >> 24;
                            if (da == 0) {
                                dst[x] = (a << 24) | rgb;
                                continue;
                            }
                            // "over" in plain alpha
                            uint32_t oa = a + da * (255 - a) / 255;
                            if (!oa) continue;
                            // Each colour is weighted by its alpha and divided by the sum, as the
                            // pixels are not premultiplied. White at alpha 128 over opaque black
                            // gives oa = 128 + 127 = 255 and a channel of 255 * 128 / 255 = 128.
                            // The test before it keeps oa from being zero here.
                            auto mix = [&](uint32_t sc, uint32_t dc) { return (sc * a + dc * da * (255 - a) / 255) / oa; };
                            dst[x] = (oa << 24) | (mix(cr, (d >> 16) & 255) << 16) | (mix(cg, (d >> 8) & 255) << 8) | mix(cbl, d & 255);
                        }
                    }
                }
                // A text that changes but keeps its size, like a running counter often does, is
                // written into the texture it already has.
                if (!e.tex || e.w != w || e.h != h) {
                    if (e.tex) SDL_DestroyTexture(e.tex);
                    e.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
                    if (e.tex) SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
                }
                if (e.tex) {
                    ++uploads_;
                    SDL_UpdateTexture(e.tex, nullptr, pixels_.data(), w * 4);
                }
                e.w = w;
                e.h = h;
                // The picture's top-left in raster pixels from the corner of the text's rectangle.
                // It is kept with the texture, because later frames that reuse the picture no
                // longer visit the glyphs. Glyphs may reach outside the rectangle, so it can be
                // negative.
                e.ox = static_cast<float>(x0);
                e.oy = static_cast<float>(y0);
            }
        }
        if (e.tex && e.w > 0) {
            // Dividing by S turns raster pixels back into local units, and screen() applies the
            // current transform. A picture made at a coarser zoom size is thereby scaled to the
            // right size on screen.
            float lx0 = e.ox / S, ly0 = e.oy / S, lx1 = (e.ox + static_cast<float>(e.w)) / S, ly1 = (e.oy + static_cast<float>(e.h)) / S;
            Vec2 q[4] = {screen(lx0, ly1), screen(lx0, ly0), screen(lx1, ly0), screen(lx1, ly1)};
            texQuad(e.tex, {0, 0, e.w, e.h}, q, Color::white());
        }
    }
    // A caret of -1, or one beyond the last stop, is not drawn. It is a separate quad outside the
    // text's picture, so moving or blinking it does not compose the text again.
    if (t.caret >= 0 && static_cast<size_t>(t.caret) < lay.caretStops.size()) {
        Vec2 stop = lay.caretStops[static_cast<size_t>(t.caret)];
        float asc = metrics.ascent(fontSize), desc = metrics.descent(fontSize);
        // 6% of the font size, but at least two window pixels: at scale 1 a size of 20 gets 2
        // instead of 1.2, and a size of 50 gets 3.
        float wdt = std::max(2.0f / scale, fontSize * 0.06f);
        Color cc = mul(t.caretColor, t.tint);
        cc.a *= t.fade;
        Vec2 q[4] = {screen(stop.x, stop.y + desc), screen(stop.x, stop.y - asc), screen(stop.x + wdt, stop.y - asc),
                     screen(stop.x + wdt, stop.y + desc)};
        fillQuad(q, cc);
    }
}

void SceneRenderer::drawLayer(const ui::CanvasLayer& layer) {
    bool clipOn = false;
    Rect clip{};
    for (auto& e : layer.elements) {
        // The clip is changed only where it differs from the one in force, so neighbours with the
        // same clip share a single command.
        if (e.clipped != clipOn || (e.clipped && (e.clip.x != clip.x || e.clip.y != clip.y || e.clip.w != clip.w || e.clip.h != clip.h))) {
            setClip(e.clipped, e.clip);
            clipOn = e.clipped;
            clip = e.clip;
        }
        if (auto* img = dynamic_cast<const ui::Image*>(e.graphic)) {
            drawImage(*img, e.quad);
        } else if (auto* txt = dynamic_cast<const ui::Text*>(e.graphic)) {
            if (!txt->shrinkToFit) {
                drawText(*txt, layer.projection);
                continue;
            }
            // What does not fit even at the least size stays inside the text's own rectangle.
            float x0 = e.quad[0].x, y0 = e.quad[0].y, x1 = x0, y1 = y0;
            // The box around all four corners, since a turned text's quad is not upright but a
            // clip always is.
            for (const Vec2& p : e.quad) {
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
            Rect own{x0, y0, x1 - x0, y1 - y0};
            if (clipOn) {
                // A new clip replaces the old one instead of narrowing it, so the text's box has
                // to be cut with the current clip here, or the text could show outside its scroll
                // area or mask. Boxes that do not meet get a size of 0.
                const float ix0 = std::max(own.x, clip.x), iy0 = std::max(own.y, clip.y);
                const float ix1 = std::min(own.x + own.w, clip.x + clip.w), iy1 = std::min(own.y + own.h, clip.y + clip.h);
                own = {ix0, iy0, std::max(0.0f, ix1 - ix0), std::max(0.0f, iy1 - iy0)};
            }
            setClip(true, own);
            drawText(*txt, layer.projection);
            // Puts the layer's own clip back, which clipOn and clip still describe.
            setClip(clipOn, clip);
        }
    }
    // Each layer starts out believing that no clip is set, so one left over here would cut
    // whatever is drawn next.
    if (clipOn) setClip(false, {});
}

// ---- post-processing --------------------------------------------------------------------------

bool SceneRenderer::ensureTargets(int w, int h) {
    // Makes all the targets for a size, or none. At 1920x1080 the plain chain is 960x540, 480x270,
    // 240x135, 120x67 and 60x33, and the bright chain starts at 480x270.
    Targets& t = *targets_;
    if (t.w == w && t.h == h && t.scene) return true;
    t.release();
    auto make = [&](int tw, int th) {
        SDL_Texture* x = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(1, tw), std::max(1, th));
        if (x) SDL_SetTextureScaleMode(x, SDL_ScaleModeLinear);
        return x;
    };
    t.scene = make(w, h);
    for (int i = 0; i < 5; ++i) t.plain[i] = make(w >> (i + 1), h >> (i + 1));
    for (int i = 0; i < 3; ++i) t.bright[i] = make(w >> (i + 2), h >> (i + 2));
    t.blurred = make(w >> 1, h >> 1);
    t.glow = make(w >> 1, h >> 1);
    bool ok = t.scene && t.blurred && t.glow;
    for (auto* x : t.plain) ok = ok && x;
    for (auto* x : t.bright) ok = ok && x;
    if (!ok) {
        // A partial set is let go, so compose() can use each target without a test. render() then
        // draws without the effects.
        t.release();
        return false;
    }
    t.w = w;
    t.h = h;
    return true;
}

// Works out blur and bloom from targets_->scene and puts the result in the window. The world must
// have been replayed into the scene first. With `reuse`, the softened picture and the glow still
// hold the last frame's work, which is right only as long as the world's draws and the amounts are
// the same.
void SceneRenderer::compose(float bloom, float blur, bool reuse) {
    Targets& t = *targets_;
    // Unlike the member of the same name, this copies at once and stretches over the whole target.
    // It leaves `dst` as the current render target.
    auto copy = [&](SDL_Texture* src, SDL_Texture* dst, SDL_BlendMode mode, float amount = 1) {
        SDL_SetRenderTarget(r_, dst);
        SDL_SetTextureBlendMode(src, mode);
        // The same textures are copied several times with different amounts, so the modulation of
        // the last use is cleared first. The amount works through alpha when blending and through
        // colour when adding.
        SDL_SetTextureAlphaMod(src, 255);
        SDL_SetTextureColorMod(src, 255, 255, 255);
        Uint8 k = channel(amount);
        if (mode == SDL_BLENDMODE_BLEND) SDL_SetTextureAlphaMod(src, k);
        if (mode == SDL_BLENDMODE_ADD) SDL_SetTextureColorMod(src, k, k, k);
        SDL_RenderCopy(r_, src, nullptr, nullptr);
        ++stats_.drawCalls;
    };
    if (reuse) {
        // The picture is the last frame's: so are the softened copy and the glow.
        SDL_SetRenderTarget(r_, nullptr);
        copy(t.scene, nullptr, SDL_BLENDMODE_NONE);
        if (blur > 0) copy(t.blurred, nullptr, SDL_BLENDMODE_BLEND, std::clamp(blur * 4, 0.0f, 1.0f));
        if (bloom > 0) copy(t.glow, nullptr, SDL_BLENDMODE_ADD);
        return;
    }
    stats_.effectsWorkedOut = true;
    // Halvings of the world picture (each halving averages 2x2 pixels).
    copy(t.scene, t.plain[0], SDL_BLENDMODE_NONE);
    for (int i = 1; i < 5; ++i) copy(t.plain[i - 1], t.plain[i], SDL_BLENDMODE_NONE);
    if (bloom > 0) {
        // The bright parts: the picture multiplied by itself keeps bright lines and drops the
        // dark ground.
        copy(t.plain[1], t.bright[0], SDL_BLENDMODE_NONE);
        // Multiplies the copy by the picture it was made from: a channel of 0.9 becomes 0.81,
        // while 0.2 falls to 0.04.
        copy(t.plain[1], t.bright[0], SDL_BLENDMODE_MOD);
        copy(t.bright[0], t.bright[1], SDL_BLENDMODE_NONE);
        copy(t.bright[1], t.bright[2], SDL_BLENDMODE_NONE);
    }
    // The effects are put together at half size; the full-size picture gets at most two more
    // copies (what costs most on the software renderer).
    if (blur > 0) {
        // Ever softer copies laid over the picture as the aperture opens: a quarter, an eighth,
        // a sixteenth and a thirty-second of the size, each fading in after the last.
        copy(t.plain[0], t.blurred, SDL_BLENDMODE_NONE);
        // Each whole unit of b brings in one level fully and the remainder fades in the next. A
        // blur of 0.4 gives b = 1.6: the quarter-size picture is laid on in full and the
        // eighth-size one at 0.6.
        float b = blur * 4;
        for (int level = 0; level < 4 && b > 0; ++level, b -= 1)
            copy(t.plain[level + 1], t.blurred, SDL_BLENDMODE_BLEND, std::clamp(b, 0.0f, 1.0f));
    }
    if (bloom > 0) {
        // The glow has to start from black, since the passes below only add to it.
        SDL_SetRenderTarget(r_, t.glow);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
        const float k = bloom * 0.06f;
        const float weights[3] = {0.35f, 0.6f, 0.9f};
        for (int i = 0; i < 3; ++i) {
            float amount = k * weights[i];
            // A modulation cannot exceed 1, so larger amounts are added in several passes. A bloom
            // of 40 makes k = 2.4 and the last weight 2.16, drawn as 1, 1 and 0.16. Twelve passes
            // are the limit.
            int passes = std::min(12, static_cast<int>(std::ceil(amount)));
            for (int p = 0; p < passes; ++p) copy(t.bright[i], t.glow, SDL_BLENDMODE_ADD, std::min(1.0f, amount - static_cast<float>(p)));
        }
    }
    copy(t.scene, nullptr, SDL_BLENDMODE_NONE);
    if (blur > 0) copy(t.blurred, nullptr, SDL_BLENDMODE_BLEND, std::clamp(blur * 4, 0.0f, 1.0f));
    if (bloom > 0) copy(t.glow, nullptr, SDL_BLENDMODE_ADD);
    SDL_SetRenderTarget(r_, nullptr);
}

// The surface that the software renderer draws into, or null when its pixels cannot be used
// directly: another size than the frame, a surface that needs locking, or a pixel layout other
// than 32-bit words with red, green and blue in the low 24 bits. softEffects() then reads the
// picture back instead.
SDL_Surface* SceneRenderer::drawnSurface() const {
    SDL_Surface* s = surface_;
    // A window's software renderer draws into the window's surface (and fetches it again after
    // a resize, before it draws).
    if (!s)
        if (SDL_Window* win = SDL_RenderGetWindow(r_)) s = SDL_GetWindowSurface(win);
    if (!s || s->w != w_ || s->h != h_ || SDL_MUSTLOCK(s) || !s->pixels) return nullptr;
    const Uint32 f = s->format->format;
    return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888 ? s : nullptr;
}

bool SceneRenderer::softEffects(float bloom, float blur, bool reuse) {
    // Applies the effects to what is already drawn, so the world must be in the current target
    // unless an effect picture that covers it is reused. It returns false when reading back or the
    // texture fails; render() keeps that in fxValid_, so the next frame does not reuse anything.
    if (blur <= 0) {
        // The bloom alone is added to the drawn picture where it lies, without reading it back
        // or showing it again through a texture; a picture drawn again as the last one gets the
        // glow worked out for that one.
        SDL_RenderFlush(r_);
        // The renderer's queued draws were flushed just before, or the surface would still lack
        // part of the world when its pixels are read.
        if (SDL_Surface* s = drawnSurface()) {
            auto* px = static_cast<uint32_t*>(s->pixels);
            if (!reuse) {
                stats_.effectsWorkedOut = true;
                bloom_.compute(px, w_, h_, s->pitch, bloom, bands_);
            }
            bloom_.addTo(px, s->pitch, bands_, [](const SDL_Rect&) {});
            // The glow went straight into the surface, so bloomTex_ holds nothing of this frame.
            // The empty list tells a later frame so.
            fxTiles_.clear();
            return true;
        }
        // The picture could not be worked on in place: the glow was not worked out for it.
        if (reuse && fxTiles_.empty()) reuse = false;
    }
    if (reuse) {
        // The picture is the last frame's: its effects are shown again as they were worked out.
        for (const SDL_Rect& r : fxTiles_) {
            // Source and target are the same rectangle because bloomTex_ is as large as the window
            // and each tile was stored at its own place.
            SDL_RenderCopy(r_, bloomTex_, &r, &r);
            ++stats_.drawCalls;
        }
        return true;
    }
    fxTiles_.clear();
    const int w = w_, h = h_;
    picture_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const int pitch = w * 4;
    if (SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, picture_.data(), pitch) != 0) return false;
    if (!ensureBloomTexture(w, h)) return false;
    stats_.effectsWorkedOut = true;
    if (blur > 0) {
        // The blur changes the whole frame: it is written straight into the texture with the
        // glow (whose bright parts start from the blur's quarter-size picture), and shown in one
        // copy.
        blur_.compute(picture_.data(), w, h, pitch, blur, bands_);
        if (bloom > 0) bloom_.computeFromQuarter(blur_.quarter(), w, h, bloom, bands_);
        void* out = nullptr;
        int outPitch = 0;
        if (SDL_LockTexture(bloomTex_, nullptr, &out, &outPitch) != 0) return false;
        blur_.apply(picture_.data(), pitch, bloom > 0 ? &bloom_ : nullptr, static_cast<uint32_t*>(out), outPitch, bands_);
        SDL_UnlockTexture(bloomTex_);
        SDL_RenderCopy(r_, bloomTex_, nullptr, nullptr);
        ++stats_.drawCalls;
        // One tile for the whole window, so a repeated frame shows the complete picture. render()
        // depends on this when it leaves the world undrawn under a blurred frame.
        fxTiles_.push_back({0, 0, w, h});
        return true;
    }
    bloom_.compute(picture_.data(), w, h, pitch, bloom, bands_);
    // Only the tiles that glow are written back over the picture.
    bloom_.addTo(picture_.data(), pitch, bands_, [&](const SDL_Rect& r) {
        // picture_ is packed, with w pixels to a row. The tile is written to the same place in the
        // texture, which is what makes showing it again possible.
        const uint32_t* from = picture_.data() + static_cast<size_t>(r.y) * w + r.x;
        SDL_UpdateTexture(bloomTex_, &r, from, pitch);
        SDL_RenderCopy(r_, bloomTex_, &r, &r);
        ++stats_.drawCalls;
        fxTiles_.push_back(r);
    });
    return true;
}

bool SceneRenderer::ensureBloomTexture(int w, int h) {
    // The texture is tested along with the size, because the size is recorded even if the creation
    // fails, and the next call then tries again.
    if (bloomTex_ && bloomTexW_ == w && bloomTexH_ == h) return true;
    if (bloomTex_) SDL_DestroyTexture(bloomTex_);
    bloomTex_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    bloomTexW_ = w;
    bloomTexH_ = h;
    if (!bloomTex_) return false;
    // The effect pictures already contain the world, so they replace the pixels under them instead
    // of blending.
    SDL_SetTextureBlendMode(bloomTex_, SDL_BLENDMODE_NONE);
    return true;
}

// What the post-processing needs at a window size is made when the size is first seen, not in
// the first frame that glows: at 1920x1080 making the targets and the first use of each blend
// (the driver builds its shaders then), or the first CPU effects with their buffers and worker
// threads, cost a frame of 25-30 ms in the middle of play.
void SceneRenderer::prepareEffects(int w, int h) {
    // Runs once for each new size. The size is noted before the work, so a preparation that fails
    // is not repeated in each frame.
    if (preparedW_ == w && preparedH_ == h) return;
    preparedW_ = w;
    preparedH_ = h;
    if (software_ && cpuEffects_) {
        // The software renderer's effects need no render targets.
        picture_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFF000000u);
        if (ensureBloomTexture(w, h)) SDL_UpdateTexture(bloomTex_, nullptr, picture_.data(), w * 4);
        bloom_.compute(picture_.data(), w, h, w * 4, 1, bands_);
        blur_.compute(picture_.data(), w, h, w * 4, 1, bands_);
    } else if (!software_ && ensureTargets(w, h)) {
        // With both amounts above zero this goes through all four blend modes that compose() uses:
        // none, blend, modulate and add.
        compose(1, 0.5f, false);  // the frame clears the picture over it
    }
}

// ---- the frame --------------------------------------------------------------------------------

void SceneRenderer::evict() {
    // Looks only at each 60th frame and drops what has gone unused for more than 120, so an entry
    // lives for 121 to 180 frames after its last use. The stamps are set while the list is built,
    // so frames that turn out unchanged and are not drawn still keep their textures. It must run
    // after the replay, as the commands hold plain pointers to these textures.
    if (frame_ % 60 != 0) return;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastFrame > 120) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastFrame > 120) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = sizedSprites_.begin(); it != sizedSprites_.end();) {
        if (frame_ - it->second.lastFrame > 120) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = sizedSprites_.erase(it);
        } else {
            ++it;
        }
    }
    // Layouts hold no textures, so they may pile up to 256 before old ones are removed.
    if (layouts_.size() > 256)
        for (auto it = layouts_.begin(); it != layouts_.end();)
            it = (frame_ - it->second.lastFrame > 240) ? layouts_.erase(it) : std::next(it);
}

// Makes the next render() draw even if its list is unchanged, and has the effects worked out
// afresh, for when the window's contents can no longer be counted on.
void SceneRenderer::invalidate() { valid_ = false; }

bool SceneRenderer::coversWindow(size_t end) const {
    // Opaque copies across the whole width, one under the other, before anything else is drawn
    // (a background's strips): the clear under them would be overwritten everywhere.
    std::vector<bool> rows(static_cast<size_t>(std::max(0, h_)), false);
    size_t covered = 0;
    // The first command that is not such a strip ends the search, and that includes a clip, which
    // could cut the strips after it. In a window 600 high, strips covering rows 0 to 300 and 300
    // to 600 are enough. Rows are counted once, so strips may overlap.
    for (size_t i = 0; i < end && covered < rows.size(); ++i) {
        const Cmd& c = cmds_[i];
        if (c.kind != Cmd::Copy || c.blend != SDL_BLENDMODE_NONE || c.dst.x > 0 || c.dst.x + c.dst.w < w_)
            break;
        for (int y = std::max(0, c.dst.y); y < std::min(h_, c.dst.y + c.dst.h); ++y)
            if (!rows[static_cast<size_t>(y)]) {
                rows[static_cast<size_t>(y)] = true;
                ++covered;
            }
    }
    return covered == rows.size() && !rows.empty();
}

// Builds the list of draws for a w by h window and replays it if the picture would differ from the
// last one. Returns whether anything was drawn, so the caller can tell if there is a new picture
// to show.
bool SceneRenderer::render(int w, int h) {
    ++frame_;
    prepareEffects(w, h);
    // Cleared after prepareEffects(), so the draws of that preparation do not count as the
    // frame's.
    stats_ = {};
    w_ = w;
    h_ = h;
    cmds_.clear();
    cmdVerts_.clear();
    cmdIndices_.clear();
    const uint64_t uploadsBefore = uploads_;
    glyphs_.frameStart();
    Vec2 screen{static_cast<float>(w), static_cast<float>(h)};
    engine::World& world = engine::World::get();
    ui::updateLayout(screen);

    auto fx = engine::PostProcessVolume::current();
    // On the software renderer the effects are worked out on the CPU from the picture as drawn;
    // the other renderers take the render targets.
    const bool cpu = software_ && cpuEffects_ && fx.any();
    // When the targets cannot be made, the frame is drawn straight to the window without effects.
    bool post = fx.any() && !cpu && ensureTargets(w, h);
    stats_.postProcessed = post || cpu;

    // The frame is first put down as a list of draws; only a list unlike the last frame's is
    // drawn, and only a world unlike the last one's has its effects worked out again.
    engine::Camera* cam = engine::Camera::main();
    SDL_Color bg = toSdl(cam ? cam->backgroundColor.withAlpha(1) : Color::black());

    std::vector<ui::CanvasLayer> layers = ui::collectCanvasLayers(screen, false);
    ui::ScreenProjection proj;
    // Without a camera there is nothing to project the world with, and only the overlay canvases
    // are drawn.
    if (cam && ui::ScreenProjection::camera(screen, proj)) {
        // The world: render components, world canvases and graphics outside canvases.
        struct Item {
            int order;
            float z;
            uint64_t seq;
            int kind;  // 0 line, 1 sprite, 2 background, 3 canvas group, 4 free graphic
            const void* ptr;
            size_t begin, end;
        };
        // Everything of the world goes into one list, because lines, sprites, canvases and single
        // graphics are sorted against each other and not by type.
        std::vector<Item> items;
        auto seqOf = [](const engine::Component* c) { return c->gameObject()->creationIndex(); };
        auto zOf = [](const engine::Component* c) { return c->gameObject()->transform().position().z; };
        for (auto* c : world.findObjectsOfType<engine::LineRenderer>())
            if (c->enabled) items.push_back({c->sortingOrder, zOf(c), seqOf(c), 0, c, 0, 0});
        for (auto* c : world.findObjectsOfType<engine::SpriteRenderer>())
            if (c->enabled) items.push_back({c->sortingOrder, zOf(c), seqOf(c), 1, c, 0, 0});
        for (auto* c : world.findObjectsOfType<engine::BackgroundQuad>())
            if (c->enabled) items.push_back({c->sortingOrder, zOf(c), seqOf(c), 2, c, 0, 0});
        for (size_t i = 0; i < layers.size();) {
            if (layers[i].overlay) {
                ++i;
                continue;
            }
            // Neighbouring layers with the same root become a single item. They keep their own
            // order, and no other object is sorted in between them.
            size_t j = i;
            while (j < layers.size() && !layers[j].overlay && layers[j].root == layers[i].root) ++j;
            auto* root = layers[i].root;
            items.push_back({root->sortingOrder, zOf(root), seqOf(root), 3, root, i, j});
            i = j;
        }
        for (auto* g : world.findObjectsOfType<ui::Graphic>())
            if (g->enabled && !ui::canvasOf(*g->gameObject())) items.push_back({g->sortingOrder, zOf(g), seqOf(g), 4, g, 0, 0});
        // Lower sorting orders come first, then greater z, then the object created earlier. The
        // last rule keeps the order of equals the same from frame to frame; if it changed, the
        // picture would flicker and the signature would never match.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z;
            return a.seq < b.seq;
        });
        for (auto& it : items) {
            switch (it.kind) {
                case 0: drawLine(*static_cast<const engine::LineRenderer*>(it.ptr), proj); break;
                case 1: drawSprite(*static_cast<const engine::SpriteRenderer*>(it.ptr), proj); break;
                case 2: drawBackground(*static_cast<const engine::BackgroundQuad*>(it.ptr), proj); break;
                case 3:
                    for (size_t k = it.begin; k < it.end; ++k) drawLayer(layers[k]);
                    break;
                case 4: {
                    auto* g = static_cast<const ui::Graphic*>(it.ptr);
                    if (auto* txt = dynamic_cast<const ui::Text*>(g)) {
                        drawText(*txt, proj);
                    } else if (auto* img = dynamic_cast<const ui::Image*>(g)) {
                        if (auto* rt = img->rectTransform()) {
                            Vec3 wc[4];
                            rt->worldCorners(wc);
                            Vec2 q[4];
                            // drawImage() takes its two axes from corners 0, 1 and 3, so
                            // worldCorners() has to start at the lower-left and go on to the
                            // upper-left.
                            for (int k = 0; k < 4; ++k) q[k] = proj.project(wc[k]);
                            drawImage(*img, q);
                        }
                    }
                    break;
                }
            }
        }
    }

    // Commands before this index are the world and get the effects; those after it are the
    // overlay, which stays sharp and does not glow.
    const size_t worldEnd = cmds_.size();
    const uint64_t worldUploads = uploads_ - uploadsBefore;
    for (auto& l : layers)
        if (l.overlay) drawLayer(l);

    const float bloom = fx.bloomIntensity, blur = fx.blur > 0.001f ? fx.blur : 0;
    // What the world's picture and its effects depend on besides the draws.
    const float look[] = {static_cast<float>(w), static_cast<float>(h), static_cast<float>(bg.r), static_cast<float>(bg.g),
                          static_cast<float>(bg.b), post ? 1.0f : 0.0f, cpu ? 1.0f : 0.0f, (post || cpu) ? bloom : 0,
                          (post || cpu) ? blur : 0};
    // The overlay's signature continues from the world's, so a change in the world changes both.
    // The window size is in the look, so a resize always counts as a new picture.
    const uint64_t worldSig = signature(0, worldEnd, hashBytes(1469598103934665603ull, look, sizeof look));
    const uint64_t frameSig = signature(worldEnd, cmds_.size(), worldSig);
    // A texture whose picture was written this frame makes the frame new, whatever its list (and
    // the world new when it was one the world drew).
    const bool fresh = !valid_ || uploads_ != uploadsBefore;
    // If only a score in the overlay changes, its upload makes the frame fresh and it is drawn,
    // but worldUploads is 0 and the world's signature holds, so the blur and glow of the last
    // frame are used again.
    const bool worldSame = valid_ && worldUploads == 0 && fxValid_ && worldSig == lastWorldSig_;
    const bool drawn = !(skipUnchanged_ && !fresh && frameSig == lastFrameSig_);
    lastWorldSig_ = worldSig;
    lastFrameSig_ = frameSig;
    valid_ = true;
    if (drawn) {
        SDL_SetRenderTarget(r_, post ? targets_->scene : nullptr);
        SDL_RenderSetClipRect(r_, nullptr);
        // With the blur, the effects' picture covers the whole window: the world under it need
        // not be drawn again.
        const bool covered = cpu && worldSame && blur > 0;
        // Safe to leave out because worldSame means the blur was the same last time, so
        // softEffects() has a full-window picture ready.
        if (!covered) {
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r_, bg.r, bg.g, bg.b, 255);
            if (!coversWindow(worldEnd)) SDL_RenderClear(r_);
            replay(0, worldEnd);
        }
        // The world's last clip may still be set and would cut the effects' copies.
        SDL_RenderSetClipRect(r_, nullptr);
        if (post) {
            compose(bloom, blur, worldSame);
            fxValid_ = true;
        }
        if (cpu) {
            // The CPU effects are the frame's only use of the worker threads, so they are sent to
            // sleep as soon as these are done.
            fxValid_ = softEffects(bloom, blur, worldSame);
            bands_.rest();
        }
        replay(worldEnd, cmds_.size());
        SDL_RenderSetClipRect(r_, nullptr);
    }
    stats_.drawn = drawn;
    // Only now are the uncached textures free to go: the commands that point to them have been
    // replayed, or were skipped for good.
    for (SDL_Texture* t : scratchTextures_) SDL_DestroyTexture(t);
    scratchTextures_.clear();
    evict();
    return drawn;
}

}  // namespace platform
