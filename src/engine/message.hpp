#pragma once
#include <string>
#include <variant>

namespace prowl {
// The one argument a message or a button action may carry.
using MessageValue = std::variant<std::monostate, int, float, std::string>;
}  // namespace prowl
