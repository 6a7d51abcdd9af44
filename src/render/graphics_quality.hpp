#pragma once
// GraphicsQuality: what each quality level 0..5 (Application's level) costs and shows.
namespace prowl {

struct QualityProfile {
    float drawDistance;       // metres; fog is full there and farther objects are culled
    float vegetationDensity;  // fraction of grass and bush instances drawn
    float particleFraction;   // fraction of particles emitted
    float renderScale;        // 3D frame resolution relative to the window
    int cloudDetail;          // octaves of cloud noise in the sky
    bool multisample;         // 4x anti-aliasing of the 3D frame
    float lodDistance;        // metres; farther trees, rocks and animals use coarser models
};

class GraphicsQuality {
public:
    // Levels outside 0..5 are clamped.
    static QualityProfile For(int level);
    static QualityProfile Current();
};

}  // namespace prowl
