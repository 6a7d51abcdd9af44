#pragma once
// The tags the game gives its objects, for the generic layers that find them by tag.
#include <string_view>

namespace prowl {

inline constexpr std::string_view kPlayerTag = "Player";

}  // namespace prowl
