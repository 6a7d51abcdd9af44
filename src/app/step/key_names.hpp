#pragma once
// Key names as the step protocol reads them: the names the key settings show, and SDL's
// ("W", "J", "Space", "Shift", "Escape", "Up"), matched without regard to case; a name
// never holds a space, so "Left Shift" is "LShift" (or just "Shift").
#include <optional>
#include <string_view>

#include "engine/input.hpp"

namespace prowl {

std::optional<KeyCode> KeyByName(std::string_view name);

}  // namespace prowl
