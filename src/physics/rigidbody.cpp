/*
 * Gives game code velocities, forces and closest points on the Bullet body behind this component's
 * record. The velocity setters also fill member copies, which the getters return while there is no
 * record. Force calls go through Pushable, which turns away absent and kinematic bodies, and then
 * wake the body. AddExplosionForce builds on the others: it takes the nearest collider point,
 * scales the push by distance and applies it there with AddForceAtPosition.
 */
#include "physics/rigidbody.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "physics/collider.hpp"
#include "physics/physics_world.hpp"
#include "physics/world_records.hpp"

namespace prowl {

using namespace physics_detail;

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Returns true when the caller must stop. A NaN that reached Bullet would spread through the
// body's velocity into its pose.
bool RejectNonFinite(const glm::vec3& v, const Rigidbody& rb, const char* what) {
    if (Finite(v)) return false;
    Log::Warning("physics", std::string(what) + " on '" + rb.gameObject()->name + "' with a non-finite vector; ignored");
    return true;
}

// The body's record when forces may act on it now.
BodyRec* Pushable(const Rigidbody& rb) {
    BodyRec* r = RecordOf(&rb);
    // The record can lag behind the field, since field writes are synced later, so either one
    // being kinematic blocks the push.
    if (!r || r->kinematic || rb.isKinematic) return nullptr;
    return r;
}

// A world point on a solid child of `b`, nearest to `p`.
glm::vec3 ClosestOnChild(const BodyRec& b, int child, const glm::vec3& p) {
    btTransform origin = b.body->getWorldTransform();
    // Takes the shift back out along the body's own axes, giving the frame in which the child
    // transforms are applied.
    if (b.shift != glm::vec3(0.f)) origin = origin * btTransform(btQuaternion::getIdentity(), Bt(-b.shift));
    const btTransform pose = origin * b.compound->getChildTransform(child);
    const btCollisionShape* shape = b.compound->getChildShape(child);
    // In the child's own space the box is axis-aligned and centred, so clamping each axis finds
    // the nearest point. With half extents (1, 2, 1), the point (3, 0, -5) becomes (1, 0, -1). A
    // point already inside stays as it is, at distance 0.
    btVector3 local = pose.invXform(Bt(p));
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        local.setValue(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                       std::clamp(local.z(), -half.z(), half.z()));
    } else if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
        // Only points outside are pulled to the surface, which also keeps the zero vector from
        // being normalized.
        if (local.length() > r) local = local.normalized() * r;
    } else {
        // Other shapes answer with their local origin, not with a surface point.
        local.setZero();
    }
    return Glm(pose * local);
}

}  // namespace

glm::vec3 Rigidbody::velocity() const {
    if (auto* r = RecordOf(this)) return Glm(r->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (RejectNonFinite(v, *this, "SetVelocity")) return;
    // Stored before the record is looked up, so the value is kept even with no live body.
    velocity_ = v;
    if (auto* r = RecordOf(this)) {
        // The factor scales each axis: (2, 3, 4) with factor (1, 0, 1) gives (2, 0, 4). The member
        // copy keeps the unscaled vector.
        r->body->setLinearVelocity(Bt(v) * r->body->getLinearFactor());
        // activate(true) forces even a kinematic body awake, hence the test.
        if (!r->kinematic) r->body->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (auto* r = RecordOf(this)) return Glm(r->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& v) {
    if (RejectNonFinite(v, *this, "SetAngularVelocity")) return;
    angularVelocity_ = v;
    if (auto* r = RecordOf(this)) {
        r->body->setAngularVelocity(Bt(v) * r->body->getAngularFactor());
        if (!r->kinematic) r->body->activate(true);
    }
}

bool Rigidbody::IsSleeping() const {
    auto* r = RecordOf(this);
    return r && r->inWorld && r->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (auto* r = RecordOf(this)) r->body->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (RejectNonFinite(force, *this, "AddForce")) return;
    BodyRec* r = Pushable(*this);
    if (!r) return;
    btRigidBody& b = *r->body;
    // Bullet divides by mass, so the two modes that ignore mass multiply by it first. At mass 2,
    // an Acceleration of 3 is applied as a force of 6 and gives 3 m/s^2 again.
    switch (mode) {
        case ForceMode::Force: b.applyCentralForce(Bt(force)); break;
        case ForceMode::Acceleration: b.applyCentralForce(Bt(force * r->mass)); break;
        case ForceMode::Impulse: b.applyCentralImpulse(Bt(force)); break;
        case ForceMode::VelocityChange: b.applyCentralImpulse(Bt(force * r->mass)); break;
    }
    // Bullet does not move a sleeping body, so the push has to wake it.
    b.activate(true);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    if (RejectNonFinite(force, *this, "AddForceAtPosition") || RejectNonFinite(position, *this, "AddForceAtPosition"))
        return;
    BodyRec* r = Pushable(*this);
    if (!r) return;
    btRigidBody& b = *r->body;
    // Bullet wants the offset from the centre of mass in world axes; at zero offset the push
    // causes no turn.
    btVector3 rel = Bt(position) - b.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: b.applyForce(Bt(force), rel); break;
        case ForceMode::Acceleration: b.applyForce(Bt(force * r->mass), rel); break;
        case ForceMode::Impulse: b.applyImpulse(Bt(force), rel); break;
        case ForceMode::VelocityChange: b.applyImpulse(Bt(force * r->mass), rel); break;
    }
    b.activate(true);
}

glm::vec3 Rigidbody::ClosestPointOnColliders(const glm::vec3& point) const {
    BodyRec* r = RecordOf(this);
    if (!r) return transform()->Position();
    // Brings pending transform and collider writes into Bullet first, as the poses below are read
    // from there.
    r->world->Sync();
    if (r->solids.empty()) return Glm(r->body->getWorldTransform().getOrigin());
    glm::vec3 best(0.f);
    float bestD = std::numeric_limits<float>::infinity();
    // The index doubles as the compound's child index, so solids must match the compound's
    // children in number. On a tie the earlier child wins.
    for (size_t i = 0; i < r->solids.size(); ++i) {
        glm::vec3 q = ClosestOnChild(*r, int(i), point);
        float d = glm::length(q - point);
        if (d < bestD) {
            bestD = d;
            best = q;
        }
    }
    return best;
}

void Rigidbody::AddExplosionForce(float power, const glm::vec3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (RejectNonFinite(center, *this, "AddExplosionForce") || !std::isfinite(power) || !std::isfinite(radius) ||
        !std::isfinite(upwardsModifier))
        return;
    // AddForceAtPosition checks this again; testing here spares a sync and a search for a body
    // that cannot be pushed.
    if (!Pushable(*this)) return;
    glm::vec3 at = ClosestPointOnColliders(center);
    float distance = glm::length(at - center);
    float falloff = 1.f;
    if (radius > 0.f) {
        if (distance >= radius) return;
        // At radius 10 and distance 4 the falloff is 0.6, so a power of 500 pushes with 300.
        falloff = 1.f - distance / radius;
    }
    // Only the direction uses the lowered centre; the falloff above used the real one. With the
    // centre at the origin, a modifier of 2 and the point (3, 2, 0), the direction is (3, 4, 0),
    // or (0.6, 0.8, 0) as a unit vector.
    glm::vec3 dir = at - (center - glm::vec3(0.f, upwardsModifier, 0.f));
    float len = glm::length(dir);
    // At the very centre with no upward shift there is no direction to push in.
    if (len < 1e-6f) return;
    AddForceAtPosition(dir / len * (power * falloff), at, mode);
}

void Rigidbody::OnEnable() { gameObject()->scene()->System<PhysicsWorld>().Add(this); }

void Rigidbody::ValueWritten(const void*) {
    if (auto* r = RecordOf(this)) r->world->Changed(this);
}

void Rigidbody::OnDisable() {
    // The world is taken from the record, not from the object's current scene, so the body leaves
    // the world that holds it.
    if (auto* r = RecordOf(this)) r->world->Remove(this);
}

void Rigidbody::OnDestroy() { OnDisable(); }

}  // namespace prowl
