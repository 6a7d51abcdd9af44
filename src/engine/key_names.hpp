#pragma once
// Key names: the short name a player reads for a key ("J", "Shift", "Space", "Up") and
// the way back from a stored name. Only keyboard keys have names; mouse and pad buttons
// read as "" and no name gives them back.
#include <string_view>

#include "engine/input.hpp"

namespace prowl {

// "" for None, mouse and pad buttons.
std::string_view KeyName(KeyCode k);
// The keyboard key named `name` (exactly as KeyName spells it), else KeyCode::None.
KeyCode KeyFromName(std::string_view name);

}  // namespace prowl
