#include "packages/animal_ai/animal_world.hpp"

#include "physics/physics.hpp"

namespace prowl {

float AnimalWorld::GroundHeight(float x, float z, float fallbackY) const {
    if (groundHeight) return groundHeight(x, z);
    // From well above, so an animal that sank below a slope still finds the surface.
    constexpr float kProbeHeight = 50.f;
    RaycastHit hit;
    if (Physics::Raycast({x, fallbackY + kProbeHeight, z}, {0.f, -1.f, 0.f}, kProbeHeight * 3.f, hit,
                         1 << AnimalLayers::Ground, false))
        return hit.point.y;
    return fallbackY;
}

}  // namespace prowl
