#pragma once
// The built-in sprite atlas: soft and hard discs, a leaf, a flame, white, a ring and a
// diamond in the cells of a 256 x 256 RGBA texture (4 x 4 cells), made in code.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace prowl {

enum class Cell { Soft = 0, Disc = 1, Leaf = 2, Flame = 3, White = 4, Ring = 5, Diamond = 6 };

struct UvRect {
    glm::vec2 a, b;
};

constexpr int kSpriteAtlasSize = 256;

// A cell's texture coordinates, inset so that filtering stays inside it.
UvRect CellUv(Cell c);
// The atlas's RGBA8 pixels, top row first.
std::vector<uint8_t> MakeSpriteAtlas();

}  // namespace prowl
