#include "scenes/scenes.hpp"

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"

namespace prowl {

void RegisterScenes() {
    SceneManager::Register("Splash", [](Scene& s) { s.CreateObject("Splash"); });
}

}  // namespace prowl
