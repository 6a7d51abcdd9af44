#pragma once
// The levels the autoplay bot plays: "A-B" (both inclusive) or a single "N", within
// 1..10; empty means every level.
#include <optional>
#include <string>
#include <string_view>

namespace prowl {

struct LevelRange {
    int first = 1;
    int last = 10;
    bool Contains(int level) const { return level >= first && level <= last; }
    int count() const { return last - first + 1; }
};

inline constexpr int kLastLevel = 10;

// Parses `text`; on a malformed or out-of-order range returns nullopt and fills `error`.
std::optional<LevelRange> ParseLevelRange(std::string_view text, std::string& error);

}  // namespace prowl
