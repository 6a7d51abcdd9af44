/*
 * Narrows trigger entries down to tagged animals that carry an AI and hands each one the damage;
 * anything else passes untouched.
 */
#include "game/wildlife/fire_damage.hpp"

#include "engine/game_object.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "physics/collider.hpp"

namespace prowl {

void FireDamage::OnTriggerEnter(Collider& other) {
    GameObject* g = other.gameObject();
    if (!g || !g->CompareTag("Respawn")) return;
    if (auto* ai = g->GetComponent<AnimalAI>()) ai->TakeDamage(doDemage);
}

}  // namespace prowl
