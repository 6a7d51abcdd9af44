#pragma once
// AnimalWorld: what the animals of one scene share: the ground they walk on.
#include <functional>

#include "engine/scene.hpp"

namespace prowl {

// Layers the animals look for: the ground (downward probes), water to walk around,
// and the layer of their own detection triggers, which other queries should skip.
namespace AnimalLayers {
inline constexpr int Ground = 8;
inline constexpr int Water = 4;
inline constexpr int IgnoreRaycast = 2;
}  // namespace AnimalLayers

class AnimalWorld : public SceneSystem {
public:
    // World y of the ground at (x, z). When empty, a downward ray on the ground layer
    // is used instead.
    std::function<float(float x, float z)> groundHeight;

    // The ground height at (x, z); `fallbackY` when nothing is found below or above.
    float GroundHeight(float x, float z, float fallbackY) const;
};

}  // namespace prowl
