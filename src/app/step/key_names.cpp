/*
 * Turns a typed key name into a KeyCode by a search that ignores case, first through the names the
 * engine gives its keys and then through a short table of extra spellings, so an engine name wins
 * over an alias.
 */
#include "app/step/key_names.hpp"

#include <cctype>
#include <string>

#include "engine/key_names.hpp"

namespace prowl {

namespace {
std::string Lower(std::string_view s) {
    std::string out;
    for (char c : s) out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct Alias {
    const char* name;  // lower case
    KeyCode key;
};
// Names beside the ones the key settings show: SDL's and the long forms.
constexpr Alias kAliases[] = {
    {"escape", KeyCode::Escape},        {"return", KeyCode::Return},         {"lshift", KeyCode::LeftShift},
    {"leftshift", KeyCode::LeftShift},  {"rightshift", KeyCode::RightShift}, {"lctrl", KeyCode::LeftControl},
    {"minus", KeyCode::Minus},          {"period", KeyCode::Period},
};
}  // namespace

std::optional<KeyCode> KeyByName(std::string_view name) {
    const std::string lower = Lower(name);
    if (lower.empty()) return std::nullopt;
    // Keys with an empty shown name are skipped; if two keys show the same name, the lower code
    // wins.
    for (size_t i = 0; i < size_t(KeyCode::Count); ++i)
        if (const std::string_view shown = KeyName(KeyCode(i)); !shown.empty() && Lower(shown) == lower) return KeyCode(i);
    for (const Alias& a : kAliases)
        if (lower == a.name) return a.key;
    return std::nullopt;
}

}  // namespace prowl
