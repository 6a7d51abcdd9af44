#pragma once
// Image: a rect filled with a named sprite of the sprite atlas (or plain colour),
// optionally drawn only in part (fillAmount). Sprites with borders (panels, buttons,
// bars) are drawn nine-sliced so their corners keep their shape at any size.
#include <string>

#include "engine/color.hpp"
#include "engine/component.hpp"

namespace prowl {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
public:
    std::string sprite;          // a named sprite of the sprite atlas made by code; empty = plain
    std::string overrideSprite;  // drawn instead of `sprite` when set
    Color color = colors::white;
    bool filled = false;         // draw only fillAmount of the sprite (a sliced one shrinks, keeping its ends)
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.f;      // 0..1; values outside are clamped when drawn
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;   // Radial360 only
    bool preserveAspect = false; // fit the sprite's aspect inside the rect
    float pixelsPerUnitMultiplier = 1.f;  // sliced borders are borderPixels / this, in canvas units
    bool raycastTarget = true;   // blocks pointers to what is below
    float rotation = 0.f;        // degrees counter-clockwise about the rect's centre, as drawn (pointers ignore it)
    const std::string& activeSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }
};

}  // namespace prowl
