/*
 * Schedules its own object's removal as soon as it starts.
 */
#include "game/wildlife/destroyer_script.hpp"

#include "engine/game_object.hpp"

namespace prowl {

void Destroyer_Script::Start() { Destroy(gameObject(), kLifetime); }

}  // namespace prowl
