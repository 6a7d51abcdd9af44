#pragma once
// The bot's ground-plane steering measures between two objects, for tests that steer the player.
#include "app/autoplay/bearing.hpp"
#include "engine/game_object.hpp"

namespace prowl::test {

inline float FlatDistance(GameObject* a, GameObject* b) {
    return prowl::FlatDistance(a->transform()->Position(), b->transform()->Position());
}

// Degrees the player must turn (positive: toward its right) to face `target`.
inline float Bearing(GameObject* player, GameObject* target) {
    return prowl::Bearing(*player->transform(), target->transform()->Position());
}

}  // namespace prowl::test
