#pragma once
// Ground-plane geometry the bot steers by (and the tests that steer like it).
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/ground_plane.hpp"
#include "engine/transform.hpp"

namespace prowl {

// Degrees to turn (positive: to the right, which a positive "Horizontal" does) to face `to`.
inline float Bearing(const Transform& self, const glm::vec3& to) {
    const glm::vec3 f = self.Forward();
    const glm::vec3 d = to - self.Position();
    float a = std::atan2(d.x, d.z) - std::atan2(f.x, f.z);
    while (a > glm::pi<float>()) a -= glm::two_pi<float>();
    while (a < -glm::pi<float>()) a += glm::two_pi<float>();
    return glm::degrees(a);
}

}  // namespace prowl
