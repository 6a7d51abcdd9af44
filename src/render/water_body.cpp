/*
 * Finds the water surface at a point by testing drawable discs in registry order; the first hit
 * wins, and a miss leaves `height` untouched.
 */
#include "render/water_body.hpp"

#include <glm/glm.hpp>

#include "engine/transform.hpp"

namespace prowl {

bool WaterBody::SurfaceAt(float x, float z, float& height) {
    for (WaterBody* w : All()) {
        if (!IsDrawable(w)) continue;
        glm::vec3 c = w->transform()->Position();
        if (glm::length(glm::vec2(x - c.x, z - c.z)) <= w->radius) {
            height = c.y;
            return true;
        }
    }
    return false;
}

}  // namespace prowl
