/*
 * Writes a log line for tagged collision partners; a collision that carries no object is ignored.
 */
#include "game/wildlife/player_hit_script.hpp"

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "physics/collider.hpp"

namespace prowl {

void PlayerHit_Script::OnCollisionEnter(Collision& c) {
    if (c.gameObject && c.gameObject->CompareTag("Enemy")) Log::Info("wildlife", c.gameObject->name);
}

}  // namespace prowl
