/*
 * Applies a single radial push from its own position at start, leaving only its own removal for
 * later.
 */
#include "game/wildlife/man_add_force.hpp"

#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "physics/collider.hpp"
#include "physics/physics.hpp"
#include "physics/rigidbody.hpp"

namespace prowl {

void ManAddForce::Start() {
    Destroy(gameObject(), kLifetime);
    const glm::vec3 center = transform()->Position();
    for (Collider* c : Physics::OverlapSphere(center, radius)) {
        GameObject* g = c ? c->gameObject() : nullptr;
        // Colliders whose object has no Rigidbody are skipped, as there is nothing to push.
        if (auto* rb = g ? g->GetComponent<Rigidbody>() : nullptr)
            rb->AddExplosionForce(power, center, radius, kUpwardsModifier);
    }
}

}  // namespace prowl
