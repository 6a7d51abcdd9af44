#pragma once
// Internal to the physics library: what a PhysicsWorld keeps per Collider and per
// Rigidbody, the Bullet objects behind them, and the conversions between GLM and Bullet.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace prowl {

class Collider;
class PhysicsWorld;
class Rigidbody;
class Transform;

namespace physics_detail {

struct BodyRec;
struct ColliderRec;

inline btVector3 Bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion Bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 Glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat Glm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform Bt(const glm::vec3& p, const glm::quat& q) { return btTransform(Bt(q), Bt(p)); }

enum class ShapeKind { None, Box, Sphere, Terrain };

// Behind every Bullet object's user pointer; read by the pair filter, the contact scan
// and the queries.
struct Proxy {
    BodyRec* body = nullptr;          // the body this object is, or moves with
    ColliderRec* collider = nullptr;  // null: the body itself (its solid colliders)
    int layer = 0;
    bool trigger = false;
    bool operator==(const Proxy&) const = default;
};

struct ColliderRec {
    Collider* c = nullptr;
    PhysicsWorld* world = nullptr;
    uint64_t serial = 0;  // enable order: stable query and event order
    bool removed = false;

    ShapeKind kind = ShapeKind::None;
    std::unique_ptr<btCollisionShape> shape;  // null: takes no part (bad data)
    std::vector<float> heights;               // terrain samples Bullet reads
    glm::vec3 terrainOffset{0.f};             // shape origin from the object's position
    bool needsShape = true;
    // What the shape and attachment were made from; compared every step.
    bool trigger = false;
    glm::vec3 center{0.f}, dims{0.f}, scale{1.f};
    int layer = 0;

    BodyRec* body = nullptr;                     // the body it moves with (solid child or trigger)
    int child = -1;                              // index in the body's compound, solids only
    bool onBodyObject = true;                    // on the body's own object (fixed child pose)
    std::unique_ptr<btCollisionObject> object;   // standalone: static solid, or any trigger
    Proxy proxy;
    std::vector<const Transform*> chain;         // own transform, then parents up to the body's or the root
    glm::vec3 pos{0.f};                          // last pose pushed: world, or relative to the body
    glm::quat rot{1.f, 0.f, 0.f, 0.f};
    bool posed = false;
    bool warnedLayer = false;
    uint64_t pendingKeys = 0;  // pending buckets it is listed in (see PhysicsWorld::Impl)
};

struct BodyRec {
    Rigidbody* rb = nullptr;
    PhysicsWorld* world = nullptr;
    uint64_t serial = 0;
    bool removed = false;

    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // the solids; a lone one may be the body's shape itself
    // Where a lone solid shifted from a kinematic body's origin sits, in body space: Bullet
    // then holds that solid bare, posed at the body's pose moved by this.
    glm::vec3 shift{0.f};
    std::vector<ColliderRec*> solids;  // compound children, in child order
    bool inWorld = false;
    bool needsAdd = true;
    Proxy proxy;
    BodyRec* carrier = nullptr;              // nearest body above it in the hierarchy
    std::vector<const Transform*> chain;     // parents up to the carrier's transform or the root

    // Values in Bullet, compared every step.
    float mass = -1.f;
    bool kinematic = false;  // isKinematic, or carried
    bool gravity = true;
    int constraints = -1;
    float drag = -1.f, angularDrag = -1.f;
    int layer = 0;
    glm::vec3 pos{0.f};      // transform pose last pushed or written back
    glm::quat rot{1.f, 0.f, 0.f, 0.f};
    bool posed = false;
    bool warnedMass = false;
    bool warnedTerrain = false;  // was set back on top of a terrain once
    size_t slot = 0;  // scratch index while resolving
    uint64_t pendingKeys = 0;
    bool stepPending = false;  // listed for the next step's sync
};

BodyRec* RecordOf(const Rigidbody* rb);
ColliderRec* RecordOf(const Collider* c);
// The collider of `body` behind a compound child index (a contact or ray part).
ColliderRec* ChildCollider(const BodyRec* body, int index);
// Layer of an object, 0 for values outside 0..31.
int LayerOf(int layer);

}  // namespace physics_detail
}  // namespace prowl
