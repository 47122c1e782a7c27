// paced_disk_audio: loaded into the game (LD_PRELOAD) with SDL's disk audio driver, it makes the
// disk "device" behave like a sound card playing at its rate. SDL's disk driver writes each
// buffer the game mixes to SDL_DISKAUDIOFILE and, with SDL_DISKAUDIODELAY=0, asks for the next at
// once; this library writes the file unbuffered and holds each write back until the moment a card
// that keeps PACED_AUDIO_HELD buffers queued (2: one playing, one waiting) would take the next
// buffer from the game. The first buffer is heard PACED_AUDIO_HELD buffers after it was mixed,
// every later one exactly one buffer after the one before, so frame n of the file reaches the
// speaker at t0 + n / rate. t0 (CLOCK_MONOTONIC, nanoseconds) goes to SDL_DISKAUDIOFILE.t0, with
// the count of buffers that came later than their place in the stream (a card would have played
// silence there) once the game closes the file.
//
// PACED_AUDIO_FRAMES, when set, stands for a device that picks its own buffer size: the game's
// request for a device is passed on with buffers of that many frames (the game allows the device
// to change the size). PACED_AUDIO_RATE (48000) and PACED_AUDIO_FRAME_BYTES (8: two channels of
// 32-bit float) must match the device the game opens.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

using Fopen = FILE* (*)(const char*, const char*);
using Fwrite = size_t (*)(const void*, size_t, size_t, FILE*);
using Fclose = int (*)(FILE*);

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

FILE* g_file;
int64_t g_t0 = -1;
int64_t g_frames;  // frames written so far
long g_late;
int g_rate = 48000, g_frameBytes = 8, g_held = 2;

int64_t nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

int64_t framesNs(int64_t frames) {
    return frames * 1000000000 / g_rate;
}

int envInt(const char* name, int fallback) {
    const char* v = getenv(name);
    const int n = v && *v ? atoi(v) : 0;
    return n > 0 ? n : fallback;
}

void writeStamp() {
    const char* name = getenv("SDL_DISKAUDIOFILE");
    char path[4096];
    if (!name || snprintf(path, sizeof path, "%s.t0", name) >= static_cast<int>(sizeof path)) return;
    FILE* f = real<Fopen>("fopen")(path, "w");
    if (!f) return;
    fprintf(f, "%lld %d %ld\n", static_cast<long long>(g_t0), g_rate, g_late);
    fclose(f);
}

FILE* taken(const char* path, FILE* f) {
    const char* name = getenv("SDL_DISKAUDIOFILE");
    if (f && name && strcmp(path, name) == 0) {
        setvbuf(f, nullptr, _IONBF, 0);
        g_file = f;
        g_rate = envInt("PACED_AUDIO_RATE", 48000);
        g_frameBytes = envInt("PACED_AUDIO_FRAME_BYTES", 8);
        g_held = envInt("PACED_AUDIO_HELD", 2);
    }
    return f;
}

}  // namespace

extern "C" {

FILE* fopen(const char* path, const char* mode) {
    return taken(path, real<Fopen>("fopen")(path, mode));
}

FILE* fopen64(const char* path, const char* mode) {
    return taken(path, real<Fopen>("fopen64")(path, mode));
}

size_t fwrite(const void* data, size_t size, size_t count, FILE* f) {
    const size_t written = real<Fwrite>("fwrite")(data, size, count, f);
    if (f != g_file || !g_file) return written;
    const int64_t frames = static_cast<int64_t>(size * count) / g_frameBytes;
    const int64_t now = nowNs();
    if (g_t0 < 0) {
        g_t0 = now + framesNs(g_held * frames);
        writeStamp();
    } else if (now > g_t0 + framesNs(g_frames)) {
        ++g_late;  // this buffer's first frame was due at the speaker already
    }
    g_frames += frames;
    // The next buffer is asked for when the card has `held` buffers' worth still to play.
    const int64_t wake = g_t0 + framesNs(g_frames - g_held * frames);
    timespec ts{static_cast<time_t>(wake / 1000000000), static_cast<long>(wake % 1000000000)};
    if (wake > now) clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr);
    return written;
}

SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int capture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int changes) {
    using Open = SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int);
    SDL_AudioSpec asked = *desired;
    const int frames = envInt("PACED_AUDIO_FRAMES", 0);
    if (frames > 0 && !capture && (changes & SDL_AUDIO_ALLOW_SAMPLES_CHANGE))
        asked.samples = static_cast<Uint16>(frames);
    return real<Open>("SDL_OpenAudioDevice")(device, capture, &asked, obtained, changes);
}

int fclose(FILE* f) {
    if (f && f == g_file) {
        g_file = nullptr;
        writeStamp();
    }
    return real<Fclose>("fclose")(f);
}

}  // extern "C"
