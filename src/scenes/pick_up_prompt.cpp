/*
 * Each update looks for the nearest marked animal around the player, stores it in the trigger
 * handler, null included, and shows the button only while there is one.
 */
#include "scenes/pick_up_prompt.hpp"

#include "game/player/player_trigger_handler.hpp"
#include "game/wildlife/enemy_health.hpp"

namespace prowl {

GameObject* PickUpPrompt::NearestMarked(const glm::vec3& from) const {
    GameObject* best = nullptr;
    // Starting from the reach makes it the cut-off too: with 3, an animal at 3.0 still counts and
    // one at 3.1 does not.
    float bestDist = reach;
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Respawn")) {
        auto* record = g->GetComponent<EnemyHealth>();
        if (!record || record->EnemyNum != EnemyHealth::carryTargetNum) continue;
        // An animal already hanging from the mouth is passed over.
        if (mouth && g->transform()->parent() == mouth->transform()) continue;
        glm::vec3 d = g->transform()->Position() - from;
        float dist = glm::length(glm::vec2(d.x, d.z));
        if (dist <= bestDist) {
            bestDist = dist;
            best = g;
        }
    }
    return best;
}

void PickUpPrompt::Update() {
    PlayerTriggerHandler* h = handler.get();
    if (!h) return;
    GameObject* target = NearestMarked(h->transform()->Position());
    h->tempraryAnimal = target;
    if (GameObject* b = button.get(); b && b->activeSelf() != (target != nullptr)) b->SetActive(target != nullptr);
}

}  // namespace prowl
