/*
 * Stores a material's named colours and evaluates gradients. Setting, getting and testing a colour
 * divert "_Color" to the main colour field, and setColor keeps one list entry for another name by
 * overwriting a match before it appends. setKeys orders the keys by time, which sampleKeys relies
 * on when evaluate walks them from the front.
 */
#include "Material.h"

#include <algorithm>

namespace engine {

void Material::setColor(const std::string& name, Color c) {
    if (name == "_Color") {
        color = c;
        return;
    }
    for (auto& [n, v] : colors)
        if (n == name) {
            v = c;
            return;
        }
    colors.emplace_back(name, c);
}

Color Material::getColor(const std::string& name, Color fallback) const {
    if (name == "_Color") return color;
    for (auto& [n, v] : colors)
        if (n == name) return v;
    return fallback;
}

bool Material::hasColor(const std::string& name) const {
    if (name == "_Color") return true;
    for (auto& [n, v] : colors)
        if (n == name) return true;
    return false;
}

void Gradient::setKeys(std::vector<GradientColorKey> c, std::vector<GradientAlphaKey> a) {
    // The stable sort keeps keys with equal times in the order given, which makes a hard step
    // possible: with two keys at 0.5, t = 0.5 yields the first and anything just above starts from
    // the second.
    std::stable_sort(c.begin(), c.end(), [](auto& x, auto& y) { return x.time < y.time; });
    std::stable_sort(a.begin(), a.end(), [](auto& x, auto& y) { return x.time < y.time; });
    colorKeys = std::move(c);
    alphaKeys = std::move(a);
}

namespace {
template <class Key, class Get>
auto sampleKeys(const std::vector<Key>& keys, float t, Get get) -> decltype(get(keys[0])) {
    using V = decltype(get(keys[0]));
    if (keys.empty()) return V{};
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.25, a quarter of the way to the later
            // key.
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            V a = get(keys[i - 1]), b = get(keys[i]);
            if constexpr (std::is_same_v<V, float>)
                return a + (b - a) * f;
            else
                return Color::lerp(a, b, f);
        }
    }
    return get(keys.back());
}
}  // namespace

Color Gradient::evaluate(float t) const {
    Color c = colorKeys.empty() ? Color::white()
                                : sampleKeys(colorKeys, t, [](const GradientColorKey& k) { return k.color; });
    // Without alpha keys the result is opaque, whatever alpha the colour keys hold.
    float a = alphaKeys.empty() ? 1.0f : sampleKeys(alphaKeys, t, [](const GradientAlphaKey& k) { return k.alpha; });
    return {c.r, c.g, c.b, a};
}

std::vector<float> Gradient::keyTimes() const {
    std::vector<float> out;
    for (auto& k : colorKeys)
        if (k.time > 0 && k.time < 1) out.push_back(k.time);
    for (auto& k : alphaKeys)
        if (k.time > 0 && k.time < 1) out.push_back(k.time);
    std::sort(out.begin(), out.end());
    // unique drops only neighbouring duplicates, so it needs the sort first; a colour key and an
    // alpha key at the same time then give one entry.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace engine
