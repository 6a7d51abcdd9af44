#pragma once
// Rigidbody: a dynamic or kinematic body for the solid colliders on its object and on
// children that have no nearer body. Game code may write the transform at any time (the
// body is teleported before the next step, keeping its velocity); a dynamic body's motion
// is written back to the transform after each step. A body whose object sits under another
// body's hierarchy is carried by it: it follows its transform like a kinematic body and
// does not push its carrier, until it is detached.
#include <glm/glm.hpp>

#include "engine/component.hpp"
#include "engine/tracked_value.hpp"
#include "physics/physics_handle.hpp"

namespace prowl {

// Freeze bits, combined in `constraints`.
namespace RigidbodyConstraints {
enum : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
}

// Force: newtons over the next step; Acceleration: m/s^2 over the next step, whatever the
// mass; Impulse: N*s now; VelocityChange: m/s now, whatever the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& o)
        : Component(o), mass(this, o.mass), drag(this, o.drag), angularDrag(this, o.angularDrag),
          useGravity(this, o.useGravity), isKinematic(this, o.isKinematic), constraints(this, o.constraints),
          handle(o.handle), velocity_(o.velocity_), angularVelocity_(o.angularVelocity_) {}
    // Field writes reach the next step (see TrackedValue).
    TrackedValue<float, Rigidbody> mass{this, 1.f};           // kg; values <= 0 are taken as a tiny mass (logged)
    TrackedValue<float, Rigidbody> drag{this, 0.f};           // linear damping per second
    TrackedValue<float, Rigidbody> angularDrag{this, 0.05f};  // angular damping per second
    TrackedValue<bool, Rigidbody> useGravity{this, true};
    TrackedValue<bool, Rigidbody> isKinematic{this, false};
    TrackedValue<int, Rigidbody> constraints{this, RigidbodyConstraints::None};  // world axes

    // Metres per second; readable and settable while the object is inactive too.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    // Radians per second, world axes.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& v);
    bool IsSleeping() const;
    void WakeUp();

    // Ignored on kinematic or carried bodies and on bodies that are not live.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Force at `position` (world), which also turns the body.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);
    // Force of strength `power` along the line from the centre to the body's closest point,
    // applied at that point, falling off linearly to 0 at `radius` metres (radius 0: no
    // falloff; beyond it: nothing); `upwardsModifier` lowers the centre for the direction only.
    void AddExplosionForce(float power, const glm::vec3& center, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);
    // The point of this body's solid colliders nearest to `point` (world); the body's
    // position when it has none.
    glm::vec3 ClosestPointOnColliders(const glm::vec3& point) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ValueWritten(const void* field);

    detail::PhysicsHandle handle;  // physics-world bookkeeping (opaque to game code)

private:
    friend class PhysicsWorld;
    glm::vec3 velocity_{0.f};         // kept while there is no live body
    glm::vec3 angularVelocity_{0.f};
};

}  // namespace prowl
