#include "app/step/key_names.hpp"

#include <cctype>
#include <string>

namespace prowl {

namespace {
struct Named {
    const char* name;  // lower case
    KeyCode key;
};
constexpr Named kNamed[] = {
    {"space", KeyCode::Space},        {"escape", KeyCode::Escape},     {"esc", KeyCode::Escape},
    {"return", KeyCode::Return},      {"enter", KeyCode::Return},      {"backspace", KeyCode::Backspace},
    {"tab", KeyCode::Tab},            {"delete", KeyCode::Delete},     {"shift", KeyCode::LeftShift},
    {"lshift", KeyCode::LeftShift},   {"leftshift", KeyCode::LeftShift}, {"rshift", KeyCode::RightShift},
    {"rightshift", KeyCode::RightShift}, {"ctrl", KeyCode::LeftControl}, {"lctrl", KeyCode::LeftControl},
    {"up", KeyCode::UpArrow},         {"down", KeyCode::DownArrow},    {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},   {"home", KeyCode::Home},         {"end", KeyCode::End},
    {"f1", KeyCode::F1},              {"f2", KeyCode::F2},             {"f5", KeyCode::F5},
    {"f11", KeyCode::F11},            {"-", KeyCode::Minus},           {"minus", KeyCode::Minus},
    {".", KeyCode::Period},           {"period", KeyCode::Period},
};
}  // namespace

std::optional<KeyCode> KeyByName(std::string_view name) {
    std::string lower;
    for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') return KeyCode(int(KeyCode::A) + (lower[0] - 'a'));
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9') return KeyCode(int(KeyCode::Alpha0) + (lower[0] - '0'));
    for (const Named& n : kNamed)
        if (lower == n.name) return n.key;
    return std::nullopt;
}

}  // namespace prowl
