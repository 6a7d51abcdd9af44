// Built into test_wildlife only while src/physics has no implementation: colliders
// exist as plain components and queries find nothing, so the AI's own steps can be
// tested by calling its trigger operations directly.
#include "physics/collider.hpp"
#include "physics/physics.hpp"
#include "physics/rigidbody.hpp"

namespace prowl {

Rigidbody* Collider::attachedRigidbody() const { return nullptr; }
void Collider::Refresh() {}
void Collider::OnEnable() {}
void Collider::OnDisable() {}
void Collider::OnDestroy() {}
void Rigidbody::OnEnable() {}
void Rigidbody::OnDisable() {}
void Rigidbody::OnDestroy() {}

bool Physics::Raycast(const glm::vec3&, const glm::vec3&, float, RaycastHit&, int, bool) { return false; }

}  // namespace prowl
