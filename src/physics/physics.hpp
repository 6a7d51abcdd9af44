#pragma once
// Scene queries over every loaded scene's physics world, and the layer collision matrix.
// Queries see what game code wrote into transforms and colliders up to the call.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace prowl {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.f};   // world
    glm::vec3 normal{0.f};  // unit, surface normal at the point
    float distance = 0.f;   // metres from the origin
};

class Physics {
public:
    static inline glm::vec3 gravity{0.f, -9.81f, 0.f};  // m/s^2, read by every world each step

    // Closest hit along the ray within maxDistance metres, on layers in `layerMask`
    // (bit per layer); triggers count unless hitTriggers is false. A zero, infinite or
    // NaN direction, a NaN origin or a maxDistance <= 0 hits nothing. A ray starting
    // inside a collider does not hit that collider.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                        int layerMask = ~0, bool hitTriggers = true);
    // The first collider a sphere of `radius` metres meets when swept along the ray
    // within maxDistance metres: hit.distance is how far its centre travelled, hit.point
    // the contact. Layers and triggers as for Raycast; with hitBodies false only colliders
    // without a rigid body count (the ground, walls, fixed props). Bad input as for
    // Raycast, and a radius <= 0 or not finite, hits nothing. A sweep that starts
    // overlapping a collider does not hit that collider.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, int layerMask = ~0, bool hitTriggers = true, bool hitBodies = true);
    // Colliders (triggers included) touching or inside the sphere, on layers in
    // `layerMask`, each once, in the order they were enabled.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = ~0);

    // Layers 0..31; pairs on ignoring layers neither collide nor report contacts.
    // Out-of-range layers are logged and ignored.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Bit b of the result is set when layer `layer` collides with layer b.
    static uint32_t LayerCollisionMask(int layer);
    // Changes whenever the matrix does (worlds re-filter their pairs).
    static uint64_t layerMatrixVersion();
};

}  // namespace prowl
