#pragma once
// Key hints in captions: "JUMP  Space" names its key after two spaces. While the player
// plays by touch (InputMode) a caption marked Text::keyHint shows only "JUMP".
#include <string_view>

namespace prowl {

class Text;

// `text` without a trailing key hint: up to its first double space.
std::string_view WithoutKeyHint(std::string_view text);
// What `t` shows now.
std::string_view ShownText(const Text& t);

}  // namespace prowl
