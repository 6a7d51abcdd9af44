#pragma once
// Button: pointer down / up / click actions and a tint of the Image on the same
// object for its normal, pressed and disabled states. A click is a release over
// the same button that was pressed, while it is interactable.
#include <functional>

#include "engine/color.hpp"
#include "engine/component.hpp"

namespace prowl {

struct ColorBlock {
    Color normalColor = colors::white;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public Component {
public:
    bool interactable = true;
    ColorBlock colors;
    std::function<void()> onClick;
    std::function<void()> onPointerDown;
    std::function<void()> onPointerUp;
    bool pressed = false;  // a pointer is down on it

    // The multiplier applied to the Image's colour in the current state.
    Color CurrentTint() const;
    void OnDisable() override { pressed = false; }
};

}  // namespace prowl
