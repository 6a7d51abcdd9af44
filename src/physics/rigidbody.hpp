#pragma once
// Rigidbody: a dynamic or kinematic body for the object's colliders. Game code may
// write the transform (the body is teleported before the next step); the body's
// motion is written back to the transform after each step.
#include <glm/glm.hpp>

#include "engine/component.hpp"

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

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    float mass = 1.f;
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = RigidbodyConstraints::None;

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& v);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Force at the body's closest point, falling off linearly to 0 at `radius`
    // (radius 0: no falloff); `upwardsModifier` lowers the centre for the direction.
    void AddExplosionForce(float power, const glm::vec3& center, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void* handle = nullptr;  // physics-world bookkeeping
};

}  // namespace prowl
