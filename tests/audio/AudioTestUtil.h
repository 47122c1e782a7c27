// Small helpers shared by the sound tests: test clips and reading a rendered mix.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace audiotest {

constexpr int kLead = 44100;

// One second of silence, then `body`.
inline engine::AudioClip withLeadIn(const std::string& name, const std::vector<float>& body) {
    std::vector<float> s(kLead, 0.0f);
    s.insert(s.end(), body.begin(), body.end());
    return engine::AudioClip(name, std::move(s));
}

// A flat burst: sounds from its first sample, easy to find in a mix.
inline engine::AudioClip burst(const std::string& name, float level, int length) {
    return withLeadIn(name, std::vector<float>(static_cast<size_t>(length), level));
}

inline engine::AudioClip sine(const std::string& name, double freq, double seconds, float level) {
    std::vector<float> body(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = level * static_cast<float>(std::sin(2 * M_PI * freq * static_cast<double>(i) / 44100.0));
    return withLeadIn(name, body);
}

// Channel 0 of an interleaved buffer.
inline std::vector<float> channel0(const std::vector<float>& interleaved, int channels) {
    std::vector<float> out(interleaved.size() / static_cast<size_t>(channels));
    for (size_t i = 0; i < out.size(); ++i) out[i] = interleaved[i * static_cast<size_t>(channels)];
    return out;
}

// Frames at which the signal rises above `threshold` after at least `gap` quiet frames.
inline std::vector<int> onsets(const std::vector<float>& x, float threshold, int gap) {
    std::vector<int> out;
    int quiet = gap;
    for (size_t i = 0; i < x.size(); ++i) {
        if (std::fabs(x[i]) > threshold) {
            if (quiet >= gap) out.push_back(static_cast<int>(i));
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return out;
}

inline float peak(const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, x.size()); ++i) p = std::max(p, std::fabs(x[i]));
    return p;
}

}  // namespace audiotest
