#pragma once
// Internal to the animal AI: helpers and tuning shared by animal_ai.cpp (life, damage,
// senses), animal_ai_states.cpp (idle, flight, hunt) and animal_ai_motion.cpp (walking,
// steering round obstacles).
#include <cmath>

#include <glm/glm.hpp>

#include "engine/game_object.hpp"
#include "engine/ground_plane.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "packages/animal_ai/animal_world.hpp"

namespace prowl::animal_ai_detail {

inline glm::vec2 Rotated(glm::vec2 d, float degrees) {
    float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

inline glm::vec2 RandomDirection() {
    float a = Random::Float(0.f, 6.2831853f);
    return {std::cos(a), std::sin(a)};
}

inline bool SameAnimal(const GameObject* hitObject, const Transform* self) {
    for (const Transform* t = hitObject ? hitObject->transform() : nullptr; t; t = t->parent())
        if (t == self) return true;
    return false;
}

inline AnimalWorld* WorldOf(const GameObject* g) { return g->scene() ? &g->scene()->System<AnimalWorld>() : nullptr; }

inline constexpr float kFleeRecomputePeriod = 0.5f;  // seconds; a chased animal re-aims this often
inline constexpr float kAttackPose = 0.4f;           // seconds the "Attack" pose lasts
inline constexpr float kAttackWindUp = 0.4f;         // seconds from the start of a hunt to the first bite
inline constexpr float kArrived = 0.3f;              // units; a wander point this close is reached
inline constexpr float kSteerStretch = 0.5f;         // units walked between obstacle probes
inline constexpr float kSteerPeriodMin = 0.05f;      // seconds; bounds of the time between probes
inline constexpr float kSteerPeriodMax = 0.3f;
inline constexpr float kFleeLook = 4.f;              // units of open ground wanted ahead of a new flee direction
inline constexpr float kProbeSpread = 0.75f;         // the probe fan's half width at its far end, in body radii
inline constexpr float kSteerGoalTurn = 0.94f;       // cosine: a goal direction turned more (20 degrees) probes at once
inline constexpr float kGroundRefresh = 0.5f;        // seconds between downward rays over known ground
inline constexpr float kLookPeriod = 0.25f;          // seconds between an aggressive animal's looks for the player


}  // namespace prowl::animal_ai_detail
