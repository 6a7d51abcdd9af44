#pragma once
// The sprites of the atlas as a table: each one's name, texel size, nine-slice border
// and the painter that draws it.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace prowl {

// Straight-alpha RGBA for a point p in [-1, 1]^2 (y up); `px` is one texel in those units.
using SpritePainter = std::function<glm::vec4(glm::vec2 p, float px)>;

struct SpriteDef {
    const char* name;
    int size;
    float border;  // texels on every side; 0 = not sliced
    SpritePainter paint;
};

// In atlas order; the first is the white block plain images use.
const std::vector<SpriteDef>& SpriteDefinitions();

}  // namespace prowl
