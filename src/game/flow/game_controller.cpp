#include "game/flow/game_controller.hpp"

#include "engine/log.hpp"

// Placeholder bodies until the level referee lands.
namespace prowl {
void GameController::ExtraTime_reward() { Log::Info("flow", "ExtraTime_reward"); }
void GameController::Update_TotalKilledTarget(int) {}
}  // namespace prowl
