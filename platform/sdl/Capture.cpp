/*
 * Copies the renderer's pixels into a surface and encodes that as PNG or JPEG in memory, through a
 * write-only SDL stream that appends to a vector. `serveCaptureRequests` ties the steps together:
 * it takes the waiting requests, reads the picture once and encodes it separately for each of
 * them, as format and quality may differ.
 */
#include "Capture.h"

#include <SDL_image.h>

#include <cstdio>

#include "engine/render/ScreenCapture.h"

namespace platform {

// The caller owns the surface and has to free it.
SDL_Surface* readRenderer(SDL_Renderer* r) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

namespace {
// An SDL_RWops that appends what is written to a vector.
size_t vecWrite(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
    auto* v = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
    const auto* p = static_cast<const uint8_t*>(ptr);
    v->insert(v->end(), p, p + size * num);
    return num;
}
Sint64 vecSize(SDL_RWops* ctx) { return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size()); }
// Reports the end of the data whatever offset is asked for, since writes can only append.
Sint64 vecSeek(SDL_RWops* ctx, Sint64, int) { return vecSize(ctx); }
size_t vecRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int vecClose(SDL_RWops* ctx) {
    SDL_FreeRW(ctx);
    return 0;
}
}  // namespace

bool encodeSurface(SDL_Surface* s, bool jpeg, int quality, std::vector<uint8_t>& out) {
    out.clear();
    if (!s) return false;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->size = vecSize;
    rw->seek = vecSeek;
    rw->read = vecRead;
    rw->write = vecWrite;
    rw->close = vecClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    int rc = -1;
    if (jpeg) {
        // JPEG has no alpha: flatten to RGB first.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
        if (rgb) {
            // The 1 makes SDL_image close the stream, which frees it through `vecClose`; the
            // branch without a converted surface has to close it itself.
            rc = IMG_SaveJPG_RW(rgb, rw, 1, quality);
            SDL_FreeSurface(rgb);
        } else {
            SDL_RWclose(rw);
        }
    } else {
        rc = IMG_SavePNG_RW(s, rw, 1);
    }
    if (rc != 0) out.clear();
    return rc == 0 && !out.empty();
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The close stands first in the condition so that it runs even after a short write; its result
    // counts too, as buffered bytes may fail to be written until then.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

void serveCaptureRequests(SDL_Renderer* r) {
    if (!engine::ScreenCapture::pending()) return;
    auto requests = engine::ScreenCapture::take();
    SDL_Surface* s = readRenderer(r);
    for (auto& q : requests) {
        std::vector<uint8_t> bytes;
        if (s) encodeSurface(s, q.format == engine::ScreenCapture::Format::JPEG, q.jpegQuality, bytes);
        // When reading or encoding failed, the callback still runs, with an empty vector.
        if (q.done) q.done(std::move(bytes));
    }
    if (s) SDL_FreeSurface(s);
}

}  // namespace platform
