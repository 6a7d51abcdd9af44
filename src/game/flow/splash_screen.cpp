/*
 * Waits kSeconds of scaled game time in a routine, then loads the menu scene.
 */
#include "game/flow/splash_screen.hpp"

#include "engine/scene_manager.hpp"

namespace prowl {

void SplashScreen::Start() { StartRoutine(ShowThenMenu()); }

Routine SplashScreen::ShowThenMenu() {
    co_await WaitForSeconds{kSeconds};
    SceneManager::LoadScene("MainMenu");
}

}  // namespace prowl
