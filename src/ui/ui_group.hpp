#pragma once
// UiGroup: fades and shrinks a UI object with everything under it, for drawing and hit
// tests alike: `alpha` multiplies every colour below it, `scale` shrinks the rects (and
// the text sizes) about the group's own centre, and with `blocksRaycasts` off nothing
// under it takes a pointer (a panel on its way out lets clicks through to what is
// below). The widgets' own colours, sizes and flags are left as they are, so whatever
// sets those keeps working.
#include "engine/component.hpp"

namespace prowl {

class UiGroup : public Component {
public:
    float alpha = 1.f;  // 0..1
    float scale = 1.f;  // 1: as laid out
    bool blocksRaycasts = true;
};

}  // namespace prowl
