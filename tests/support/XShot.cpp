// xshot WINDOW OUT.png: saves what an X window shows (a window id as xdotool prints it, or
// "root") as a PNG, for window tests that drive the real game binary. Fails when the picture is
// one flat colour (fewer than 1% of its pixels differ from the first), as an empty window would be.
#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: xshot WINDOW OUT.png\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "xshot: no X display\n");
        return 1;
    }
    const std::string which = argv[1];
    const Window w =
        which == "root" ? DefaultRootWindow(d) : static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a)) {
        std::fprintf(stderr, "xshot: no window %s\n", argv[1]);
        return 1;
    }
    XImage* img = XGetImage(d, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                            AllPlanes, ZPixmap);
    if (!img) {
        std::fprintf(stderr, "xshot: cannot read the window\n");
        return 1;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, a.width, a.height, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    long differing = 0;
    uint32_t first = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned long p = XGetPixel(img, x, y);
            const uint32_t r = (p & img->red_mask) >> __builtin_ctzl(img->red_mask);
            const uint32_t g = (p & img->green_mask) >> __builtin_ctzl(img->green_mask);
            const uint32_t b = (p & img->blue_mask) >> __builtin_ctzl(img->blue_mask);
            const uint32_t argb = 0xff000000u | (r << 16) | (g << 8) | b;
            px[y * (s->pitch / 4) + x] = argb;
            if (x == 0 && y == 0) first = argb;
            differing += argb != first;
        }
    XDestroyImage(img);
    XCloseDisplay(d);
    const bool saved = IMG_SavePNG(s, argv[2]) == 0;
    SDL_FreeSurface(s);
    if (!saved) {
        std::fprintf(stderr, "xshot: cannot write %s\n", argv[2]);
        return 1;
    }
    if (differing < static_cast<long>(a.width) * a.height / 100) {
        std::fprintf(stderr, "xshot: %s is blank\n", argv[2]);
        return 1;
    }
    std::printf("wrote %s\n", argv[2]);
    return 0;
}
