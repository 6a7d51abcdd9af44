/*
 * Runs one routine that waits, either a fixed time or until ready() holds, and then loads the
 * menu.
 */
#include "game/flow/splash_screen.hpp"

#include "engine/scene_manager.hpp"
#include "engine/time.hpp"

namespace prowl {

void SplashScreen::Start() { StartRoutine(ShowThenMenu()); }

Routine SplashScreen::ShowThenMenu() {
    if (!ready) {
        co_await WaitForSeconds{kSeconds};
    } else {
        co_await WaitForSeconds{kMinSeconds};
        float waited = kMinSeconds;
        // ready() is polled once per frame, first after the minimum wait.
        while (waited < kSeconds && !ready()) {
            co_await NextFrame{};
            waited += Time::deltaTime;
        }
    }
    SceneManager::LoadScene("MainMenu");
}

}  // namespace prowl
