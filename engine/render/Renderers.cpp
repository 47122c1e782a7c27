/*
 * Lists the built-in sprite names and works out this frame's bloom and blur from the enabled
 * volumes. current() chooses a volume for each effect separately, so the two may come from
 * different volumes, then scales each by its own volume's weight.
 */
#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

const std::vector<std::string>& Sprites::all() {
    static const std::vector<std::string> names{Dot, Ring, Square, Rounded, Circle, Triangle, Glow};
    return names;
}

bool Sprites::known(const std::string& name) {
    auto& a = all();
    return std::find(a.begin(), a.end(), name) != a.end();
}

float PostProcessVolume::blurForAperture(float aperture) {
    // Written as a negation so that NaN also ends here as no blur.
    if (!(aperture < 32)) return 0;
    float a = std::max(aperture, 0.5f);
    // The six halvings from 32 to 0.5 span the range: aperture 8 is two halvings, so 2 / 6 = 0.33.
    return std::clamp(std::log2(32.0f / a) / 6.0f, 0.0f, 1.0f);
}

PostProcessVolume::Effects PostProcessVolume::current() {
    const PostProcessVolume* bloomFrom = nullptr;
    const PostProcessVolume* dofFrom = nullptr;
    for (auto* v : World::get().findObjectsOfType<PostProcessVolume>()) {
        if (!v->enabled) continue;
        // With >= a later volume of equal priority replaces the earlier one.
        if (v->bloom.enabled && (!bloomFrom || v->priority >= bloomFrom->priority)) bloomFrom = v;
        if (v->depthOfField.enabled && (!dofFrom || v->priority >= dofFrom->priority)) dofFrom = v;
    }
    Effects e;
    if (bloomFrom) e.bloomIntensity = std::max(0.0f, bloomFrom->bloom.intensity) * std::clamp(bloomFrom->weight, 0.0f, 1.0f);
    if (dofFrom) e.blur = blurForAperture(dofFrom->depthOfField.aperture) * std::clamp(dofFrom->weight, 0.0f, 1.0f);
    return e;
}

}  // namespace engine
