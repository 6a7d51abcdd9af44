#include "scenes/prey_arrow.hpp"

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "game/wildlife/enemy_health.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "packages/follow_camera/target_arrow.hpp"

namespace prowl {

namespace {

constexpr int kHunter = 3;  // aggression from which an animal hunts the player instead of fleeing

// An animal without an enabled AI, dead, out of health, carried or with aggression of 3 or more
// gets -1; the marked one gets 0 and other prey 1.
int PreyRank(GameObject& g) {
    auto* ai = g.GetComponent<AnimalAI>();
    if (!ai || !ai->isActiveAndEnabled() || ai->dead() || ai->currentHealth <= 0 || ai->aggression >= kHunter ||
        ai->carried())
        return -1;
    auto* record = g.GetComponent<EnemyHealth>();
    return record && record->EnemyNum == EnemyHealth::carryTargetNum ? 0 : 1;
}

int PredatorRank(GameObject& g) {
    auto* ai = g.GetComponent<AnimalAI>();
    if (!ai || !ai->isActiveAndEnabled() || ai->dead() || ai->aggression < kHunter) return -1;
    return ai->huntMode && ai->targetIsPlayer ? 0 : -1;
}

}  // namespace

TargetArrow* BuildPredatorArrow(Scene& scene, Transform* player) {
    auto* arrow = scene.CreateObject("PredatorArrow")->AddComponent<TargetArrow>();
    arrow->from = player;
    arrow->trackedTag = "Respawn";
    arrow->rank = PredatorRank;
    arrow->color = Color(1.f, 0.55f, 0.05f, 1.f);  // the mini-map's colour for predators
    arrow->arrowSize = 72.f;
    // A little farther out than the prey's, so the two never sit on each other.
    arrow->edgeAhead = {0.42f, 0.40f};
    arrow->edgeBehind = {0.28f, 0.62f};
    arrow->refreshSeconds = 0.1f;
    return arrow;
}

TargetArrow* BuildPreyArrow(Scene& scene, Transform* player) {
    auto* arrow = scene.CreateObject("PreyArrow")->AddComponent<TargetArrow>();
    arrow->from = player;
    arrow->trackedTag = "Respawn";
    arrow->rank = PreyRank;
    return arrow;
}

}  // namespace prowl
