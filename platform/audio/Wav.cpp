/*
 * Writes a 44-byte header and then the samples as 16-bit PCM in one pass, which works because the
 * data size is known before the first byte. Numbers are split into bytes by hand, low byte first,
 * so the file does not depend on the machine's byte order.
 */
#include "platform/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace platform::audio {

namespace {
void put16(std::ofstream& f, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    f.write(b, 2);
}
void put32(std::ofstream& f, uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
    f.write(b, 4);
}
}  // namespace

bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate, int channels) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The size counts what follows this field: 36 more header bytes plus the samples.
    put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, static_cast<uint16_t>(channels));
    put32(f, static_cast<uint32_t>(sampleRate));
    // Bytes per second: 48000 Hz in stereo gives 48000 * 2 * 2 = 192000.
    put32(f, static_cast<uint32_t>(sampleRate * channels * 2));
    put16(f, static_cast<uint16_t>(channels * 2));
    put16(f, 16);
    f.write("data", 4);
    put32(f, dataBytes);
    std::vector<char> pcm(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float x = std::clamp(samples[i], -1.0f, 1.0f);
        // 0.5 becomes 16383.5 and rounds to 16384; -1 becomes -32767, so both signs scale alike.
        const auto v = static_cast<int16_t>(std::lround(x * 32767.0f));
        pcm[2 * i] = static_cast<char>(v & 0xff);
        pcm[2 * i + 1] = static_cast<char>((static_cast<uint16_t>(v) >> 8) & 0xff);
    }
    f.write(pcm.data(), static_cast<std::streamsize>(pcm.size()));
    return static_cast<bool>(f);
}

}  // namespace platform::audio
