/*
 * Locates the font and turns characters into cropped coverage bitmaps and metrics. `open` must
 * succeed first, as it loads the font bytes from which `font` opens sizes on demand; `glyph`,
 * `advance`, `ascent` and `descent` go through `font` on a miss and remember the result.
 * `frameStart` empties the bitmap cache between frames once it is over budget, while the metrics
 * stay.
 */
#include "Fonts.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace platform {

namespace {

bool readFile(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    if (!f) return false;
    std::streamsize n = f.tellg();
    if (n <= 0) return false;
    out.resize(static_cast<size_t>(n));
    f.seekg(0);
    return static_cast<bool>(f.read(reinterpret_cast<char*>(out.data()), n));
}

// The face of a collection whose family is Noto Sans CJK JP; -1 when none is.
int jpFace(const std::string& path) {
    for (int i = 0; i < 10; ++i) {
        TTF_Font* f = TTF_OpenFontIndex(path.c_str(), 12, i);
        if (!f) return -1;
        const char* fam = TTF_FontFaceFamilyName(f);
        bool jp = fam && std::string(fam) == "Noto Sans CJK JP";
        TTF_CloseFont(f);
        if (jp) return i;
    }
    return -1;
}

// fc-match names the closest font it has even when the family is not installed, so the caller must
// check the family of the result. A command that cannot be started gives an empty string.
std::string fontconfigMatch(const std::string& pattern) {
    std::string cmd = "fc-match -f '%{file}' '" + pattern + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    char buf[1024];
    std::string out;
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
    return out;
}

}  // namespace

bool findGameFont(bool bold, FontFile& out, std::string& error) {
    const char* weight = bold ? "Bold" : "Regular";
    std::vector<std::string> candidates;
    for (const char* dir : {"/usr/share/fonts/opentype/noto/", "/usr/share/fonts/noto-cjk/", "/usr/share/fonts/google-noto-cjk/",
                            "/usr/share/fonts/opentype/noto-cjk/", "/usr/local/share/fonts/"}) {
        candidates.push_back(std::string(dir) + "NotoSansCJK-" + weight + ".ttc");
        candidates.push_back(std::string(dir) + "NotoSansCJKjp-" + weight + ".otf");
    }
    std::string fc = fontconfigMatch(std::string("Noto Sans CJK JP:style=") + weight);
    if (!fc.empty()) candidates.push_back(fc);
    for (auto& path : candidates) {
        std::ifstream probe(path, std::ios::binary);
        if (!probe) continue;
        int face = jpFace(path);
        if (face >= 0) {
            out = {path, face};
            return true;
        }
    }
    error = std::string("font Noto Sans CJK JP (") + weight + ") not found; install the fonts-noto-cjk package";
    return false;
}

// The open fonts read from `bytes`, so they are closed here, before the members are destroyed.
GlyphCache::~GlyphCache() {
    for (auto& f : faces_)
        for (auto& [px, font] : f.sizes) TTF_CloseFont(font);
}

bool GlyphCache::open(std::string& error) {
    if (open_) return true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("text rendering unavailable: ") + TTF_GetError();
        return false;
    }
    // The regular face loads first because the bold one may fall back to its bytes. A missing bold
    // font is tolerated, but a font file that was found and cannot be read fails the whole call.
    for (int b = 0; b < 2; ++b) {
        FontFile file;
        std::string err;
        if (!findGameFont(b == 1, file, err)) {
            if (b == 0) {
                error = err;
                return false;
            }
            // Without the bold face, bold text uses the regular one with a synthetic weight.
            faces_[1].bytes = faces_[0].bytes;
            // A negative index marks the synthetic bold and still carries the face number: face 0
            // becomes -1 and face 3 becomes -4, which `font` turns back with the same formula. The
            // extra 1 keeps face 0 distinguishable.
            faces_[1].index = -faces_[0].index - 1;
            continue;
        }
        if (!readFile(file.path, faces_[b].bytes)) {
            error = "cannot read font file " + file.path;
            return false;
        }
        faces_[b].index = file.face;
    }
    open_ = true;
    return true;
}

// Sizes sit in a list ordered by last use: a hit moves to the front, and opening a 25th size
// closes the one at the back. A returned pointer may thus be closed by a later call for another
// size, so use it at once and do not store it.
TTF_Font* GlyphCache::font(int px, bool bold) {
    Face& f = faces_[bold ? 1 : 0];
    for (auto it = f.sizes.begin(); it != f.sizes.end(); ++it)
        if (it->first == px) {
            if (it != f.sizes.begin()) f.sizes.splice(f.sizes.begin(), f.sizes, it);
            return f.sizes.front().second;
        }
    if (f.bytes.empty()) return nullptr;
    bool synthetic = f.index < 0;
    int index = synthetic ? -f.index - 1 : f.index;
    // The stream points into `bytes` without copying, so that vector must not change while a font
    // is open.
    SDL_RWops* rw = SDL_RWFromConstMem(f.bytes.data(), static_cast<int>(f.bytes.size()));
    TTF_Font* font = TTF_OpenFontIndexRW(rw, 1, px, index);
    if (!font) return nullptr;
    if (synthetic) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    f.sizes.emplace_front(px, font);
    if (f.sizes.size() > kMaxOpenSizes) {
        TTF_CloseFont(f.sizes.back().second);
        f.sizes.pop_back();
    }
    return font;
}

float GlyphCache::advance(char32_t c, int px, bool bold) {
    uint64_t k = key(c, px, bold);
    auto it = advances_.find(k);
    if (it != advances_.end()) return it->second;
    float a = 0;
    if (TTF_Font* f = font(px, bold)) {
        int minx, maxx, miny, maxy, adv;
        if (TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &adv) == 0) a = static_cast<float>(adv);
    }
    advances_.emplace(k, a);
    return a;
}

int GlyphCache::ascent(int px, bool bold) {
    uint64_t k = key(0, px, bold);
    auto it = lineMetrics_.find(k);
    if (it == lineMetrics_.end()) {
        TTF_Font* f = font(px, bold);
        // SDL_ttf gives the descent as a negative number, hence the sign change. Without a font
        // the ascent is `px` and the descent 0.
        std::pair<int, int> m{f ? TTF_FontAscent(f) : px, f ? -TTF_FontDescent(f) : 0};
        it = lineMetrics_.emplace(k, m).first;
    }
    return it->second.first;
}

int GlyphCache::descent(int px, bool bold) {
    ascent(px, bold);
    return lineMetrics_[key(0, px, bold)].second;
}

void GlyphCache::frameStart() {
    if (bytes_ > kMaxBytes) {
        glyphs_.clear();
        bytes_ = 0;
    }
}

// The reference stays valid while other glyphs are added, since unordered_map does not move its
// elements, but not past a `frameStart` that clears the cache. Blank characters and failures are
// cached as empty glyphs with zero width and height.
const GlyphCache::Glyph& GlyphCache::glyph(char32_t c, int px, bool bold) {
    uint64_t k = key(c, px, bold);
    auto it = glyphs_.find(k);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    TTF_Font* f = font(px, bold);
    if (f && c != U' ' && c != 0x3000 && c != U'\t') {
        SDL_Surface* raw = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
        ++rasterised_;
        SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (raw) SDL_FreeSurface(raw);
        if (s) {
            // Keep the inked part only; the offsets keep it in place.
            int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
            SDL_LockSurface(s);
            auto at = [&](int x, int y) {
                return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x] >> 24;
            };
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x)
                    if (at(x, y)) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
            if (x1 >= x0) {
                int minx = 0, maxx, miny, maxy, adv;
                TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &adv);
                g.w = x1 - x0 + 1;
                g.h = y1 - y0 + 1;
                // With a negative `minx` SDL_ttf starts the picture at that offset, otherwise at
                // the pen position. So `minx` -2 with `x0` 0 gives -2, and `minx` 3 with `x0` 3
                // gives 3.
                g.left = std::min(0, minx) + x0;
                g.top = y0;
                g.alpha.resize(static_cast<size_t>(g.w) * static_cast<size_t>(g.h));
                for (int y = 0; y < g.h; ++y)
                    for (int x = 0; x < g.w; ++x)
                        g.alpha[static_cast<size_t>(y) * static_cast<size_t>(g.w) + static_cast<size_t>(x)] =
                            static_cast<uint8_t>(at(x0 + x, y0 + y));
                // A 10 by 12 glyph counts as 184 bytes: 120 of coverage and a fixed 64.
                bytes_ += g.alpha.size() + 64;
            }
            SDL_UnlockSurface(s);
            SDL_FreeSurface(s);
        }
    }
    return glyphs_.emplace(k, std::move(g)).first->second;
}

}  // namespace platform
