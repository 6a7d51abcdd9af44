#pragma once
// Small UTF-8 helpers for text editing and layout. Broken sequences count as one
// byte each, so no input can make a loop run past the end.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace prowl::utf8 {

inline bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// Bytes of the sequence starting at `i` (1 for a broken one).
inline size_t SequenceLength(std::string_view s, size_t i) {
    uint8_t b = uint8_t(s[i]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if (!IsContinuation(uint8_t(s[i + k]))) return 1;
    return n;
}

// The code point starting at `i`; U+FFFD for a broken sequence. Advances `i`.
inline uint32_t Decode(std::string_view s, size_t& i) {
    size_t n = SequenceLength(s, i);
    uint8_t b = uint8_t(s[i]);
    uint32_t cp;
    if (n == 1) cp = b < 0x80 ? b : 0xFFFD;
    else {
        cp = b & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (uint8_t(s[i + k]) & 0x3F);
    }
    i += n;
    return cp;
}

inline bool Valid(std::string_view ch) {
    size_t i = 0;
    return Decode(ch, i) != 0xFFFD || ch == "\xEF\xBF\xBD";
}

inline size_t Length(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += SequenceLength(s, i)) ++n;
    return n;
}

}  // namespace prowl::utf8
