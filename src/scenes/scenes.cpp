/*
 * Ties scene names to the functions that build them, so a scene can be asked for by its string.
 */
#include "scenes/scenes.hpp"

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/main_menu_scene.hpp"
#include "scenes/render_demo.hpp"
#include "scenes/splash_scene.hpp"

namespace prowl {

void RegisterScenes() {
    SceneManager::Register("Splash", [](Scene& s) { BuildSplashScene(s); });
    SceneManager::Register("MainMenu", [](Scene& s) { BuildMainMenuScene(s); });
    SceneManager::Register("GamePlay", [](Scene& s) { BuildGamePlay(s); });
    SceneManager::Register("GamePlay_freeMood", [](Scene& s) { BuildFreeMode(s); });
    // The call leaves out the options, so the demo gets the defaults: 300 trees, 40 animals, clear
    // weather.
    SceneManager::Register("RenderDemo", [](Scene& s) { BuildRenderDemo(s); });
}

}  // namespace prowl
