#pragma once
// Colliders: shapes on objects, solid or triggers, on any object of a hierarchy;
// added, enabled, disabled or removed at run time. A solid collider moves with the
// nearest live Rigidbody on its object or a parent (one compound body); without
// one, and for every trigger, the collider follows its own transform. Colliders of
// inactive objects and disabled colliders take no part. Bullet sits behind them.
// This header also brings in the concrete colliders.
#include <glm/glm.hpp>

#include "engine/component.hpp"
#include "engine/tracked_value.hpp"
#include "engine/transform.hpp"
#include "physics/collision.hpp"
#include "physics/physics_handle.hpp"

namespace prowl {

class Rigidbody;

class Collider : public Component {
public:
    Collider() = default;
    // A copy's fields signal the copy.
    Collider(const Collider& o) : Component(o), isTrigger(this, o.isTrigger), center(this, o.center) {}
    // Field writes reach the next query (see TrackedValue).
    TrackedValue<bool, Collider> isTrigger{this, false};
    TrackedValue<glm::vec3, Collider> center{this, glm::vec3(0.f)};  // local offset of the shape, in the object's local units

    // The body this collider moves with: the nearest live one on its object or a parent, or null.
    Rigidbody* attachedRigidbody() const;
    // Rebuilds the shape now-ish (before the next step or query). Shape fields are also
    // checked every step, so this is only needed to force a rebuild.
    void Refresh();
    void ValueWritten(const void* field);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    detail::PhysicsHandle handle;  // physics-world bookkeeping (opaque to game code)
};

}  // namespace prowl

#include "physics/box_collider.hpp"
#include "physics/sphere_collider.hpp"
#include "physics/terrain_collider.hpp"
