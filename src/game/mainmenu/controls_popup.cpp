/*
 * Runs key rebinding as a small state machine polled in Update: waiting_ holds the action that
 * wants a key, and armed_ delays listening by one update. Refresh redraws the labels from the
 * stored settings after each change.
 */
#include "game/mainmenu/controls_popup.hpp"

#include <string>

#include "engine/input.hpp"
#include "game/player/fish_controller.hpp"

namespace prowl {

void ControlsPopUp::OnEnable() {
    KeyBindings::Load();
    waiting_.reset();
    Refresh();
}

void ControlsPopUp::OnDisable() { waiting_.reset(); }

void ControlsPopUp::SteeringBtnClick() {
    const bool camera = FishController::StoredSteering() == SteeringMode::Camera;
    FishController::StoreSteering(camera ? SteeringMode::Classic : SteeringMode::Camera);
    Refresh();
}

// Choosing another action while one is waiting simply replaces it and restarts the delay.
void ControlsPopUp::KeyBtnClick(GameAction a) {
    waiting_ = a;
    armed_ = false;
    Refresh();
}

void ControlsPopUp::ResetBtnClick() {
    KeyBindings::ResetToDefaults();
    waiting_.reset();
    Refresh();
}

void ControlsPopUp::Update() {
    if (!waiting_) return;
    // A click that went down with a key this very frame is not the answer.
    if (!armed_) {
        armed_ = true;
        return;
    }
    // Scans the codes between None and Mouse0, leaving both out, so the left mouse button cannot
    // be bound here. If several keys go down together, the lowest code wins.
    for (int k = int(KeyCode::None) + 1; k < int(KeyCode::Mouse0); ++k) {
        const KeyCode key = KeyCode(k);
        if (!Input::GetKeyDown(key)) continue;
        const GameAction a = *waiting_;
        waiting_.reset();
        // Escape skips Rebind and keeps the old key. A refused key also ends the waiting, and its
        // message is written after Refresh, which would otherwise overwrite it with the idle
        // prompt.
        if (key != KeyCode::Escape && !KeyBindings::Rebind(a, key)) {
            Refresh();
            if (Text* t = prompt.get()) t->text = "That key is kept for the menus; choose another.";
            return;
        }
        Refresh();
        return;
    }
}

void ControlsPopUp::Refresh() {
    const bool camera = FishController::StoredSteering() == SteeringMode::Camera;
    if (Text* t = steeringLabel.get()) t->text = camera ? "STEERING: CAMERA" : "STEERING: CLASSIC";
    for (const Row& r : rows) {
        Text* t = r.label.get();
        if (!t) continue;
        const std::string label(KeyBindings::InfoOf(r.action).label);
        t->text = waiting_ == r.action ? label + ": press a key" : label + ": " + std::string(KeyBindings::KeyLabel(r.action));
    }
    if (Text* t = prompt.get())
        t->text = waiting_ ? "Press the new key (Esc keeps the old one)." : kIdlePrompt;
}

}  // namespace prowl
