/*
 * Finds how high the ground is under a point, from a supplied height function when one is set and
 * otherwise from a downward ray. A walker's own GroundContact carries the last ray's result
 * between calls. It is reused until it ages out, its collider goes inactive or the walker leaves
 * what was hit.
 */
#include "packages/animal_ai/animal_world.hpp"

#include <cmath>

#include "engine/game_object.hpp"
#include "physics/physics.hpp"

namespace prowl {

namespace {

// From well above, so an animal that sank below a slope still finds the surface.
constexpr float kProbeHeight = 50.f;
// Units from the last ray point within which a plane stands in for flat-topped ground.
constexpr float kPlaneReach = 1.f;

// The ray is 150 units long and starts 50 above fromY, so it reaches 100 below it.
bool CastDown(float x, float z, float fromY, RaycastHit& hit) {
    return Physics::Raycast({x, fromY + kProbeHeight, z}, {0.f, -1.f, 0.f}, kProbeHeight * 3.f, hit,
                            1 << AnimalLayers::Ground, false);
}

bool OnTerrain(const TerrainCollider& t, float x, float z) {
    glm::vec3 o = t.transform()->Position();
    return x >= o.x && z >= o.z && x <= o.x + t.size.x && z <= o.z + t.size.y;
}

}  // namespace

float AnimalWorld::GroundHeight(float x, float z, float fallbackY) const {
    if (groundHeight) return groundHeight(x, z);
    RaycastHit hit;
    return CastDown(x, z, fallbackY, hit) ? hit.point.y : fallbackY;
}

float AnimalWorld::FollowGround(GroundContact& c, float x, float z, float fallbackY, float dt, float refresh) const {
    if (groundHeight) return groundHeight(x, z);
    if (c.age >= 0.f) c.age += dt;
    Collider* ground = c.collider.get();
    bool fresh = c.age >= 0.f && c.age < refresh && (!ground || ground->isActiveAndEnabled());
    if (fresh && ground) {
        if (auto* terrain = dynamic_cast<TerrainCollider*>(ground)) {
            if (OnTerrain(*terrain, x, z)) return terrain->SampleHeight(x, z);
        } else if (std::abs(c.normal.y) > 1e-3f && glm::length(glm::vec2(x - c.point.x, z - c.point.z)) < kPlaneReach) {
            // The plane equation solved for y: point (0, 2, 0) with normal (0.6, 0.8, 0) gives 2 -
            // 0.3 / 0.8 = 1.625 at x = 0.5.
            return c.point.y - (c.normal.x * (x - c.point.x) + c.normal.z * (z - c.point.z)) / c.normal.y;
        }
    } else if (fresh) {
        // A remembered miss also holds until refresh, which spares a ray on each call.
        return fallbackY;
    }
    RaycastHit hit;
    c.age = 0.f;
    if (!CastDown(x, z, fallbackY, hit)) {
        c.collider = nullptr;
        return fallbackY;
    }
    c.collider = hit.collider;
    c.point = hit.point;
    c.normal = hit.normal;
    return hit.point.y;
}

}  // namespace prowl
