/*
 * Registers colliders with their scene's PhysicsWorld on enable and passes later changes on
 * through the record that RecordOf finds. A collider without a record is in no world, so its
 * changes and its removal do nothing.
 */
#include "physics/collider.hpp"

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "physics/physics_world.hpp"
#include "physics/rigidbody.hpp"
#include "physics/world_records.hpp"

namespace prowl {

Rigidbody* Collider::attachedRigidbody() const {
    if (!gameObject()) return nullptr;
    // Starts at the collider's own object, so a live body there wins over one on a parent.
    for (Transform* t = transform(); t; t = t->parent())
        for (auto* rb : t->gameObject()->GetComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::Refresh() {
    if (auto* r = physics_detail::RecordOf(this)) {
        // Only flags are raised here; the shape itself is not rebuilt inside this call.
        r->needsShape = true;
        r->world->MarkDirty();
    }
}

void Collider::ValueWritten(const void*) {
    if (auto* r = physics_detail::RecordOf(this)) r->world->Changed(this);
}

void Collider::OnEnable() { gameObject()->scene()->System<PhysicsWorld>().Add(this); }

void Collider::OnDisable() {
    if (auto* r = physics_detail::RecordOf(this)) r->world->Remove(this);
}

void Collider::OnDestroy() { OnDisable(); }

}  // namespace prowl
