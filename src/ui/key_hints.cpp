/*
 * Shortens captions by returning views into the given text, so a result is valid only while that
 * text lives unchanged.
 */
#include "ui/key_hints.hpp"

#include "engine/input_mode.hpp"
#include "ui/text.hpp"

namespace prowl {

std::string_view WithoutKeyHint(std::string_view text) {
    size_t at = text.find("  ");
    return at == std::string_view::npos ? text : text.substr(0, at);
}

std::string_view ShownText(const Text& t) {
    return t.keyHint && InputMode::touch() ? WithoutKeyHint(t.text) : std::string_view(t.text);
}

}  // namespace prowl
