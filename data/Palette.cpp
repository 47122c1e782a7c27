#include "Palette.h"

namespace Palette {
namespace {

struct Tint {
    int prime;
    float r, g, b;
};

// Multipliers of red, green and blue per prime factor, applied in this order.
constexpr Tint kTints[] = {
    {2, 1.2f, 0.8f, 0.8f}, {3, 0.8f, 1.2f, 0.8f},  {5, 0.8f, 0.8f, 1.2f},
    {7, 0.5f, 1.0f, 1.2f}, {11, 0.3f, 0.5f, 1.0f}, {13, 1.0f, 1.0f, 0.5f},
};

constexpr float kBaseGrey = 0.9f;
constexpr int kMaxPasses = 49;

// Each product is rounded to single precision on its own, channel by channel: the palette
// depends on channels that come out exactly equal (6, 10, 15, 30 ...).
inline void applyTint(const Tint& t, float& r, float& g, float& b) {
    r = r * t.r;
    g = g * t.g;
    b = b * t.b;
}

const Tint* tintOf(int factor) {
    for (const Tint& t : kTints)
        if (t.prime == factor) return &t;
    return nullptr;
}

}  // namespace

void LoadColorList(std::vector<engine::Color>& ColorList) {
    for (int i = 0; i <= kMaxCount; ++i) {
        if (i == 0) {
            ColorList.emplace_back(1.0f, 1.0f, 1.0f, 1.0f);
            continue;
        }
        float r = kBaseGrey, g = kBaseGrey, b = kBaseGrey;
        for (const Tint& t : kTints) {
            int n = i;
            for (int pass = 1; n % t.prime == 0; ++pass) {
                applyTint(t, r, g, b);
                if (pass == kMaxPasses || n / t.prime == 0) break;
                n /= t.prime;
            }
        }
        r = r > 1.0f ? 1.0f : r;
        g = g > 1.0f ? 1.0f : g;
        b = b > 1.0f ? 1.0f : b;
        // The strongest channel (every channel tied with it) goes to full; three ties give white.
        float m = r > g ? r : g;
        m = m > b ? m : b;
        if (r == m) r = 1.0f;
        if (g == m) g = 1.0f;
        if (b == m) b = 1.0f;
        ColorList.emplace_back(r, g, b, 1.0f);
    }
}

void change_color(int number, int 倍数, float& r, float& g, float& b) {
    // Without a tint nothing can change; this also keeps 0 and ±1 away from the divisions below.
    const Tint* t = tintOf(倍数);
    if (t == nullptr) return;
    for (int k = 1; number != 0 && number % 倍数 == 0; ++k) {
        applyTint(*t, r, g, b);
        if (k >= kMaxPasses) break;
        number /= 倍数;
    }
}

engine::Color colorOrBlack(const std::vector<engine::Color>& ColorList, int num) {
    if (num >= 0 && num < static_cast<int>(ColorList.size())) return ColorList[num];
    return engine::Color(0, 0, 0, 1);
}

}  // namespace Palette
