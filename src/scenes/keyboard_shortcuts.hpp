#pragma once
// KeyboardShortcuts: keys that press on-screen buttons. A binding lists buttons in
// order of preference; a key press works the first of them that is shown and
// interactable (its pointer-down, then its click) and the release lets go of that
// one (pointer-up). A button that is hidden or locked is never worked by its key.
#include <vector>

#include "engine/component.hpp"
#include "engine/input.hpp"
#include "engine/ref.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class KeyboardShortcuts : public Behaviour {
public:
    struct Binding {
        KeyCode key = KeyCode::None;
        std::vector<Ref<Button>> buttons;
        Ref<Button> held;  // the button the key went down on, until it is released
    };
    std::vector<Binding> bindings;

    void Bind(KeyCode key, std::vector<Button*> buttons);
    void Update() override;

    // Whether `b` would take a key press now.
    static bool Usable(const Button* b);
};

}  // namespace prowl
