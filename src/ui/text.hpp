#pragma once
// Text: a label drawn with DejaVu Sans (or its Bold face) inside its rect.
#include <string>

#include "engine/color.hpp"
#include "engine/component.hpp"

namespace prowl {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Component {
public:
    std::string text;                 // UTF-8; '\n' breaks a line
    Color color = colors::white;
    int fontSize = 28;                // em size in canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;                 // break lines at the rect's width; otherwise overflow
    bool bold = false;
    float lineSpacing = 1.f;          // multiple of the font's line height
    // Labels let pointers through to what is below unless asked; a widget that handles
    // pointers is hit by its own rect anyway.
    bool raycastTarget = false;
    // The text may end in a key after two spaces ("JUMP  Space"), left out on touch (ui/key_hints.hpp).
    bool keyHint = false;
};

}  // namespace prowl
