/*
 * Picks the tint: disabled wins over pressed, pressed over normal.
 */
#include "ui/button.hpp"

namespace prowl {

Color Button::CurrentTint() const {
    if (!interactable) return colors.disabledColor;
    return pressed ? colors.pressedColor : colors.normalColor;
}

}  // namespace prowl
