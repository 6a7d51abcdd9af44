#pragma once
// The frame's camera-facing quads, gathered from the live blob shadows, particle
// systems and billboards (bars, icons, texts), in the groups the sprite pass draws.
#include <vector>

#include "render/gl/sprite_pass.hpp"

namespace prowl {

// The camera a frame's sprites face, and how far they are drawn.
struct SpriteView {
    glm::vec3 pos{0.f}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    float drawDistance = 0.f;
};

struct WorldSprites {
    std::vector<SpriteVertex> shadows, particles, glow, marks, texts, overlayMarks, overlayTexts;
};

void CollectWorldSprites(const SpriteView& view, const SpritePass& pass, WorldSprites& out);

}  // namespace prowl
