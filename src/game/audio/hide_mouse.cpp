/*
 * Writes MouseToggle to the cursor again on each Update, so a change made to the flag or the
 * cursor elsewhere is settled by the next one.
 */
#include "game/audio/hide_mouse.hpp"

#include "engine/application.hpp"
#include "engine/input.hpp"

namespace prowl {

void HideMouse::Start() {
    MouseToggle = true;
    Apply();
}

void HideMouse::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) MouseToggle = !MouseToggle;
    Apply();
}

void HideMouse::Apply() {
    if (MouseToggle) {
        Cursor::lockState = CursorLockMode::Confined;
        Cursor::visible = false;
    } else {
        Cursor::lockState = CursorLockMode::None;
        Cursor::visible = true;
    }
}

}  // namespace prowl
