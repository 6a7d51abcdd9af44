/*
 * Builds a table of key names at compile time, indexed by key code; KeyName reads it directly and
 * KeyFromName searches it, so both directions share one spelling.
 */
#include "engine/key_names.hpp"

#include <array>

namespace prowl {

namespace {

constexpr size_t kCount = size_t(KeyCode::Count);

// Indexed by KeyCode; the order follows the enumeration.
constexpr std::array<std::string_view, kCount> kNames = [] {
    // Slots not filled below stay empty views, which is why None, mouse and pad buttons read as
    // "".
    std::array<std::string_view, kCount> n{};
    constexpr std::string_view letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                            "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    // Relies on A to Z being consecutive in KeyCode: i = 2 puts "C" at A + 2.
    for (size_t i = 0; i < 26; ++i) n[size_t(KeyCode::A) + i] = letters[i];
    constexpr std::string_view digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (size_t i = 0; i < 10; ++i) n[size_t(KeyCode::Alpha0) + i] = digits[i];
    n[size_t(KeyCode::Space)] = "Space";
    n[size_t(KeyCode::Escape)] = "Esc";
    n[size_t(KeyCode::Return)] = "Enter";
    n[size_t(KeyCode::Backspace)] = "Backspace";
    n[size_t(KeyCode::Tab)] = "Tab";
    n[size_t(KeyCode::Delete)] = "Delete";
    n[size_t(KeyCode::LeftShift)] = "Shift";
    n[size_t(KeyCode::RightShift)] = "RShift";
    n[size_t(KeyCode::LeftControl)] = "Ctrl";
    n[size_t(KeyCode::UpArrow)] = "Up";
    n[size_t(KeyCode::DownArrow)] = "Down";
    n[size_t(KeyCode::LeftArrow)] = "Left";
    n[size_t(KeyCode::RightArrow)] = "Right";
    n[size_t(KeyCode::Home)] = "Home";
    n[size_t(KeyCode::End)] = "End";
    n[size_t(KeyCode::F1)] = "F1";
    n[size_t(KeyCode::F2)] = "F2";
    n[size_t(KeyCode::F5)] = "F5";
    n[size_t(KeyCode::F11)] = "F11";
    n[size_t(KeyCode::Minus)] = "-";
    n[size_t(KeyCode::Period)] = ".";
    return n;
}();

}  // namespace

std::string_view KeyName(KeyCode k) {
    const size_t i = size_t(k);
    // A negative code turns into a huge size_t, so this one test guards both ends of the table.
    return i < kCount ? kNames[i] : std::string_view{};
}

KeyCode KeyFromName(std::string_view name) {
    // Unnamed slots are empty too, so "" is answered here before it can be compared with them.
    if (name.empty()) return KeyCode::None;
    for (size_t i = 0; i < kCount; ++i)
        if (kNames[i] == name) return KeyCode(i);
    return KeyCode::None;
}

}  // namespace prowl
