#pragma once
// The level scenes. "GamePlay": one landscape holding the selected level's layout (its
// area with its animals), start point and quest record, the player animal with its
// camera, the level's referee, set-up, feedback and in-level menu, the thirst bar, the
// view switches, the mini-map and the control overlay. "GamePlay_freeMood": the same
// landscape with the animals of every level, no kill target and a long countdown.
#include "engine/scene.hpp"

namespace prowl {

struct LevelTable;

// Builds the level scene for LevelController::SelectedLevel (or free roaming) from
// `table`. A selected level the table lacks plays the stored "LevelNo", else level 1.
void BuildLevelScene(Scene& scene, const LevelTable& table, bool freeMode);

// "GamePlay" from the shared level table.
void BuildGamePlay(Scene& scene);
// "GamePlay_freeMood" from the shared level table.
void BuildFreeMode(Scene& scene);

// Names of the objects tests and tools look for.
namespace level_names {
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kLayoutPrefix = "Level_";       // "Level_1", "Level_2", ...
inline constexpr const char* kStartPrefix = "StartPoint_";   // "StartPoint_1" ..
inline constexpr const char* kWater = "Water";
}  // namespace level_names

}  // namespace prowl
