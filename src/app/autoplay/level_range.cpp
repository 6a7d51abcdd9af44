/*
 * Parses level text into an inclusive range, writing the error only when it returns nullopt.
 */
#include "app/autoplay/level_range.hpp"

#include <charconv>

namespace prowl {

namespace {
bool Level(std::string_view s, int& out) {
    if (s.empty() || s.size() > 2) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 1 && out <= kLastLevel;
}
}  // namespace

std::optional<LevelRange> ParseLevelRange(std::string_view text, std::string& error) {
    if (text.empty()) return LevelRange{};
    LevelRange r;
    const auto dash = text.find('-');
    // Splits at the first dash: "3-7" gives 3 and 7, a lone "4" is parsed into both ends, and "3-"
    // fails on its empty half.
    const bool ok = dash == std::string_view::npos
                        ? Level(text, r.first) && Level(text, r.last)
                        : Level(text.substr(0, dash), r.first) && Level(text.substr(dash + 1), r.last);
    if (!ok || r.first > r.last) {
        error = "--levels needs A-B or N with 1 <= A <= B <= 10, not '" + std::string(text) + "'";
        return std::nullopt;
    }
    return r;
}

}  // namespace prowl
