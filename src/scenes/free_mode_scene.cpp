/*
 * Runs the common level builder on the shared table in free mode.
 */
#include "scenes/gameplay_scene.hpp"
#include "scenes/level_data.hpp"

namespace prowl {

void BuildFreeMode(Scene& scene) { BuildLevelScene(scene, LevelTable::Shared(), true); }

}  // namespace prowl
