#pragma once
// Scene queries and the layer collision matrix.
#include <vector>

#include <glm/glm.hpp>

namespace prowl {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
};

class Physics {
public:
    static inline glm::vec3 gravity{0.f, -9.81f, 0.f};
    // Closest hit along the ray within maxDistance; a zero direction hits nothing.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                        int layerMask = ~0, bool hitTriggers = true);
    // Colliders (triggers included) touching the sphere, in a stable order.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = ~0);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace prowl
