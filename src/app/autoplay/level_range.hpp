#pragma once
// The levels the autoplay bot plays: "A-B" (both inclusive) or a single "N", within
// 1..the level table's count; empty means every level.
#include <optional>
#include <string>
#include <string_view>

namespace prowl {

struct LevelRange {
    int first = 1;
    int last = 1;
    bool Contains(int level) const { return level >= first && level <= last; }
    int count() const { return last - first + 1; }
};

// Parses `text` against levels 1..`lastLevel`; on a malformed, out-of-order or
// out-of-table range returns nullopt and fills `error`.
std::optional<LevelRange> ParseLevelRange(std::string_view text, int lastLevel, std::string& error);

}  // namespace prowl
