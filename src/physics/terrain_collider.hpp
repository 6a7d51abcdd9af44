#pragma once
// A heightfield: `heights` is resolution x resolution samples in world units, row-major
// along z then x (heights[z * resolution + x]), spanning `size` (x and z, metres) from the
// object's position; the object's y is added. Always static, whatever bodies sit above it;
// the object's rotation and scale are ignored. Fewer than 2x2 samples, or a sample count
// that does not match, logs a warning and the terrain takes no part.
#include <vector>

#include "physics/collider.hpp"

namespace prowl {

class TerrainCollider : public Collider {
public:
    TerrainCollider() = default;
    TerrainCollider(const TerrainCollider& o)
        : Collider(o), resolution(this, o.resolution), size(this, o.size), heights(o.heights) {}
    TrackedValue<int, Collider> resolution{this, 0};
    TrackedValue<glm::vec2, Collider> size{this, glm::vec2(100.f, 100.f)};
    std::vector<float> heights;

    // Height of the collision surface at a world x, z (on the same two triangles per cell
    // that bodies land on); clamped to the edges outside; the object's y if there is no data.
    float SampleHeight(float x, float z) const;
    bool valid() const;
};

}  // namespace prowl
