/*
 * Translates trigger reports from prey animals into the shared target that launchers read, without
 * keeping a list of who is inside.
 */
#include "game/wildlife/triangle_test.hpp"

#include "engine/game_object.hpp"
#include "game/wildlife/lion_controller.hpp"
#include "game/wildlife/player_bullet.hpp"
#include "physics/collider.hpp"

namespace prowl {

void TriangleTest::Start() { PlayerBullet::enemyTarget = nullptr; }

void TriangleTest::OnTriggerEnter(Collider& other) {
    GameObject* g = other.gameObject();
    if (g && g->CompareTag(kPreyTag) && LionController::HasEnabledBox(g)) PlayerBullet::enemyTarget = g;
}

void TriangleTest::OnTriggerStay(Collider& other) {
    GameObject* g = other.gameObject();
    // With several animals in the zone each report overwrites the slot, so the last one reported
    // is the target.
    if (g && g->CompareTag(kPreyTag)) PlayerBullet::enemyTarget = g;
}

void TriangleTest::OnTriggerExit(Collider& other) {
    GameObject* g = other.gameObject();
    if (g && g->CompareTag(kPreyTag)) PlayerBullet::enemyTarget = nullptr;
}

}  // namespace prowl
