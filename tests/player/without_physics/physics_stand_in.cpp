// Built into test_player only while src/physics has no implementation: bodies and
// colliders exist as plain components, so the player's own steps can be tested by
// calling its contact operations directly.
#include "physics/collider.hpp"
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

}  // namespace prowl
