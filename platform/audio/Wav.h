// Writes a mix as a 16-bit PCM WAV file (for people to listen to what a test rendered).
#pragma once

#include <string>
#include <vector>

namespace platform::audio {

// `samples` interleaved, -1..1 (clamped). False when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate, int channels);

}  // namespace platform::audio
