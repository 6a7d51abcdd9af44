/*
 * Polls F5 each frame and picks the new mode from the current one, so it keeps no state itself.
 */
#include "game/audio/full_screen_option.hpp"

#include "engine/application.hpp"
#include "engine/input.hpp"

namespace prowl {

void FullScreenOption::Update() {
    if (!Input::GetKeyDown(KeyCode::F5)) return;
    if (Screen::fullScreen) Screen::SetResolution(kWindowWidth, kWindowHeight, false);
    else Screen::SetResolution(Screen::currentResolution.width, Screen::currentResolution.height, true);
}

}  // namespace prowl
