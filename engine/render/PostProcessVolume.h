// Screen effects applied to the world while the volume is active: bloom and depth of field.
#pragma once

#include "engine/GameObject.h"

namespace engine {

class PostProcessVolume : public ComponentT<PostProcessVolume> {
public:
    struct Bloom {
        bool enabled = true;
        float intensity = 0;  // 0 none; a few units a soft glow; hundreds wash bright parts out
    };
    struct DepthOfField {
        bool enabled = false;
        float aperture = 32;  // f-number: 32 sharp, towards 0.5 ever more blurred
    };
    Bloom bloom;
    DepthOfField depthOfField;
    // Of several active volumes, each effect comes from the one with the highest priority
    // (the later one on a tie).
    float priority = 0;
    float weight = 1;  // 0..1, scales both effects

    // What the renderer applies this frame, from every active volume.
    struct Effects {
        float bloomIntensity = 0;
        float blur = 0;  // 0 sharp .. 1 fully blurred
        bool any() const { return bloomIntensity > 0.001f || blur > 0.001f; }
    };
    static Effects current();
    // Blur amount for an aperture: 0 at 32 and above, 1 at 0.5, growing with each halving.
    static float blurForAperture(float aperture);
};

}  // namespace engine
