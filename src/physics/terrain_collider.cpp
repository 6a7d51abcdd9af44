/*
 * Validates a square height grid and reads world heights from it. Heights lie in rows along x, one
 * row per z step, and size.y is the extent along z. SampleHeight repeats only the cheap checks,
 * not the scan of every height, and falls back to the object's own y.
 */
#include "physics/terrain_collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"

namespace prowl {

bool TerrainCollider::valid() const {
    if (resolution < 2 || heights.size() != size_t(resolution) * size_t(resolution)) return false;
    if (!(size.x > 0.f) || !(size.y > 0.f) || !std::isfinite(size.x) || !std::isfinite(size.y)) return false;
    return std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); });
}

float TerrainCollider::SampleHeight(float x, float z) const {
    glm::vec3 origin = transform() ? transform()->Position() : glm::vec3(0.f);
    if (resolution < 2 || heights.size() != size_t(resolution) * size_t(resolution) || !(size.x > 0.f) ||
        !(size.y > 0.f))
        return origin.y;
    const int n = resolution;
    auto H = [&](int ix, int iz) { return heights[size_t(iz) * size_t(n) + size_t(ix)]; };
    // Positions beyond the edge read the border height.
    float gx = std::clamp((x - origin.x) / size.x, 0.f, 1.f) * float(n - 1);
    float gz = std::clamp((z - origin.z) / size.y, 0.f, 1.f) * float(n - 1);
    // NaN survives the clamp, and converting it to int would be undefined.
    if (!std::isfinite(gx) || !std::isfinite(gz)) return origin.y;
    // On the far edge of a 5-wide grid gx is 4; the cap gives cell 3 with fx 1, keeping ix + 1 in
    // range.
    int ix = std::min(int(gx), n - 2);
    int iz = std::min(int(gz), n - 2);
    float fx = gx - float(ix);
    float fz = gz - float(iz);
    // Each cell is split along the diagonal from (x+1, z) to (x, z+1), as the collision
    // surface is.
    float h;
    // With fx 0.25 and fz 0.5 the near triangle applies: heights 0, 10 along x and 20 along z give
    // 2.5 + 10 = 12.5.
    if (fx + fz <= 1.f) {
        float h00 = H(ix, iz);
        h = h00 + fx * (H(ix + 1, iz) - h00) + fz * (H(ix, iz + 1) - h00);
    } else {
        float h11 = H(ix + 1, iz + 1);
        h = h11 + (1.f - fx) * (H(ix, iz + 1) - h11) + (1.f - fz) * (H(ix + 1, iz) - h11);
    }
    return origin.y + h;
}

}  // namespace prowl
