/*
 * Splits a level argument at its first dash and puts each half through one strict number check; an
 * empty text skips parsing and gives the full range.
 */
#include "app/autoplay/level_range.hpp"

#include <charconv>

namespace prowl {

namespace {
bool Level(std::string_view s, int lastLevel, int& out) {
    if (s.empty() || s.size() > 3) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 1 && out <= lastLevel;
}
}  // namespace

std::optional<LevelRange> ParseLevelRange(std::string_view text, int lastLevel, std::string& error) {
    if (text.empty()) return LevelRange{1, lastLevel};
    LevelRange r;
    const auto dash = text.find('-');
    // A single N is parsed into both ends, so "7" gives 7 to 7. "3-5-7" splits into "3" and "5-7",
    // and the second half fails because digits must fill it.
    const bool ok = dash == std::string_view::npos
                        ? Level(text, lastLevel, r.first) && Level(text, lastLevel, r.last)
                        : Level(text.substr(0, dash), lastLevel, r.first) &&
                              Level(text.substr(dash + 1), lastLevel, r.last);
    if (!ok || r.first > r.last) {
        error = "--levels needs A-B or N with 1 <= A <= B <= " + std::to_string(lastLevel) + ", not '" +
                std::string(text) + "'";
        return std::nullopt;
    }
    return r;
}

}  // namespace prowl
