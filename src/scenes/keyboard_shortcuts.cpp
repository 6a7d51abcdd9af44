/*
 * Turns key presses into button callbacks. Update handles a binding's release before its press and
 * remembers the pressed button in between, so pointer-up goes to the button that got pointer-down
 * even if it has since been hidden.
 */
#include "scenes/keyboard_shortcuts.hpp"

#include "engine/game_object.hpp"

namespace prowl {

void KeyboardShortcuts::Bind(KeyCode key, std::vector<Button*> buttons) {
    Binding b;
    b.key = key;
    // Null entries are dropped, so a caller may pass a button it did not make.
    for (Button* button : buttons)
        if (button) b.buttons.emplace_back(button);
    bindings.push_back(std::move(b));
}

bool KeyboardShortcuts::Usable(const Button* b) {
    return b && b->interactable && b->enabled() && b->gameObject()->activeInHierarchy();
}

void KeyboardShortcuts::Update() {
    for (Binding& binding : bindings) {
        if (Input::GetKeyUp(binding.key) && binding.held) {
            Button* b = binding.held.get();
            binding.held = nullptr;
            if (b->onPointerUp) b->onPointerUp();
        }
        if (!Input::GetKeyDown(binding.key)) continue;
        for (Ref<Button>& ref : binding.buttons) {
            Button* b = ref.get();
            if (!Usable(b)) continue;
            // The actions may hide this very button or load a scene; hold it weakly.
            binding.held = b;
            if (b->onPointerDown) b->onPointerDown();
            if (ref && b->onClick) b->onClick();
            break;
        }
    }
}

}  // namespace prowl
