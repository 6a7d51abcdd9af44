#pragma once
// Ground-plane geometry: distances over the land, height left out.
#include <glm/glm.hpp>

namespace prowl {

// Distance on the ground (x, z) between two points.
inline float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(b.x - a.x, b.z - a.z)); }

}  // namespace prowl
