/*
 * Answers casts and overlaps by asking the physics world of each loaded scene, and holds the one
 * table of which layers collide. Both casts go through Closest, which checks and normalizes the
 * input and keeps the nearest hit, while OverlapSphere lets each world append to one list. Table
 * edits go through IgnoreLayerCollision, which keeps both halves of the table equal and raises the
 * version when a bit really changes.
 */
#include "physics/physics.hpp"

#include <array>
#include <cmath>
#include <string>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "physics/physics_world.hpp"

namespace prowl {

namespace {

// Bit b of rows[a] is set while layers a and b collide, and bit a of rows[b] says the same. All
// bits start set, so layers collide until told otherwise.
struct LayerMatrix {
    std::array<uint32_t, 32> rows;
    uint64_t version = 1;
    LayerMatrix() { rows.fill(~0u); }
};

// Built on first use, so a call made during static initialization still finds the rows filled.
LayerMatrix& Matrix() {
    static LayerMatrix m;
    return m;
}

bool ValidLayer(int l) { return l >= 0 && l < 32; }

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Rays longer than this are cut: Bullet's broadphase needs finite ends.
constexpr float kMaxRay = 1e5f;

// The closest of every loaded world's hit for one query along a checked, unit direction.
template <class Query>
bool Closest(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit, Query query) {
    // Cleared before the checks, so a rejected query cannot leave the caller with an earlier hit.
    hit = RaycastHit{};
    // The negated comparison also refuses a NaN distance. An infinite one passes and is cut to
    // kMaxRay below.
    if (!Finite(origin) || !Finite(direction) || !(maxDistance > 0.f)) return false;
    float len = glm::length(direction);
    // Finite components can still have an infinite length: 1e20 squared overflows a float.
    if (!(len > 1e-12f) || !std::isfinite(len)) return false;
    glm::vec3 dir = direction / len;
    float dist = std::min(maxDistance, kMaxRay);
    bool any = false;
    for (Scene* s : Engine::Get().LoadedScenes()) {
        auto* world = s->FindSystem<PhysicsWorld>();
        if (!world) continue;
        RaycastHit h;
        // On equal distances the hit from the earlier scene stays.
        if (query(*world, dir, dist, h) && (!any || h.distance < hit.distance)) {
            hit = h;
            any = true;
        }
    }
    return any;
}

}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask, bool hitTriggers) {
    return Closest(origin, direction, maxDistance, hit, [&](PhysicsWorld& w, glm::vec3 dir, float dist, RaycastHit& h) {
        return w.Raycast(origin, dir, dist, h, layerMask, hitTriggers);
    });
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                         RaycastHit& hit, int layerMask, bool hitTriggers, bool hitBodies) {
    if (!(radius > 0.f) || !std::isfinite(radius)) {
        hit = RaycastHit{};
        return false;
    }
    return Closest(origin, direction, maxDistance, hit, [&](PhysicsWorld& w, glm::vec3 dir, float dist, RaycastHit& h) {
        return w.SphereCast(origin, radius, dir, dist, h, layerMask, hitTriggers, hitBodies);
    });
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask) {
    std::vector<Collider*> out;
    // Unlike SphereCast, a radius of zero is accepted and tests a single point.
    if (!Finite(center) || !(radius >= 0.f) || !std::isfinite(radius)) return out;
    for (Scene* s : Engine::Get().LoadedScenes())
        if (auto* world = s->FindSystem<PhysicsWorld>()) world->OverlapSphere(center, radius, layerMask, out);
    return out;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Warning("physics", "IgnoreLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
                                    "): layers are 0 to 31");
        return;
    }
    auto& m = Matrix();
    uint32_t ra = m.rows[size_t(a)], rb = m.rows[size_t(b)];
    // For layers 3 and 5 this changes bit 5 of row 3 and bit 3 of row 5; changing only one would
    // make the answer depend on argument order.
    if (ignore) {
        m.rows[size_t(a)] &= ~(1u << b);
        m.rows[size_t(b)] &= ~(1u << a);
    } else {
        m.rows[size_t(a)] |= 1u << b;
        m.rows[size_t(b)] |= 1u << a;
    }
    // Repeating a setting leaves the version alone, so worlds are not made to filter their pairs
    // again for nothing.
    if (ra != m.rows[size_t(a)] || rb != m.rows[size_t(b)]) ++m.version;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // An invalid layer counts as colliding, in line with the full mask from LayerCollisionMask.
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return !((Matrix().rows[size_t(a)] >> b) & 1u);
}

uint32_t Physics::LayerCollisionMask(int layer) { return ValidLayer(layer) ? Matrix().rows[size_t(layer)] : ~0u; }

uint64_t Physics::layerMatrixVersion() { return Matrix().version; }

}  // namespace prowl
