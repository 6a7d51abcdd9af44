/*
 * Paints the sprite shapes by formula into one texture and tells where each cell lies. The painter
 * walks the pixels of one cell and writes the same spot in seven cells at once, with the shape
 * held in alpha and the colour left white or lightly tinted. CellUv uses the same numbering of
 * four cells to a row, so the two must change together.
 */
#include "render/gl/sprite_atlas.hpp"

#include <algorithm>
#include <cmath>

namespace prowl {

UvRect CellUv(Cell c) {
    int i = int(c);
    // The inset of 1.5 texels keeps linear filtering off the neighbours: cell 2 spans about 0.506
    // to 0.744 instead of 0.5 to 0.75.
    float s = 1.f / 4.f, inset = 1.5f / float(kSpriteAtlasSize);
    glm::vec2 a(float(i % 4) * s + inset, float(i / 4) * s + inset);
    return {a, a + glm::vec2(s - 2.f * inset)};
}

std::vector<uint8_t> MakeSpriteAtlas() {
    const int N = kSpriteAtlasSize, C = N / 4;
    std::vector<uint8_t> px(size_t(N) * N * 4, 0);
    auto put = [&](int cell, int x, int y, float a, glm::vec3 rgb = glm::vec3(1.f)) {
        // With cells 64 pixels wide, cell 5 is column 1, row 1 and starts at (64, 64).
        int X = (cell % 4) * C + x, Y = (cell / 4) * C + y;
        uint8_t* p = &px[(size_t(Y) * N + size_t(X)) * 4];
        p[0] = uint8_t(std::clamp(rgb.r, 0.f, 1.f) * 255.f);
        p[1] = uint8_t(std::clamp(rgb.g, 0.f, 1.f) * 255.f);
        p[2] = uint8_t(std::clamp(rgb.b, 0.f, 1.f) * 255.f);
        p[3] = uint8_t(std::clamp(a, 0.f, 1.f) * 255.f);
    };
    auto sstep = [](float e0, float e1, float x) {
        float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
        return t * t * (3 - 2 * t);
    };
    for (int y = 0; y < C; ++y)
        for (int x = 0; x < C; ++x) {
            // Samples pixel centres in -1 to 1, so the shapes are symmetrical: the first and last
            // pixels lie at -0.984 and 0.984.
            float u = (float(x) + 0.5f) / C * 2.f - 1.f, v = (float(y) + 0.5f) / C * 2.f - 1.f;
            float r = std::sqrt(u * u + v * v);
            put(0, x, y, 1.f - sstep(0.35f, 1.f, r));
            put(1, x, y, 1.f - sstep(0.85f, 0.97f, r));
            // Leaf: a pointed ellipse with a darker vein.
            float lw = 0.5f * (1.f - v * v);
            // At the middle of the leaf lw is 0.5, so it is solid up to |u| = 0.44 and gone at
            // 0.52.
            float leaf = 1.f - sstep(lw - 0.06f, lw + 0.02f, std::abs(u));
            float vein = std::abs(u) < 0.05f ? 0.75f : 1.f;
            put(2, x, y, leaf * (1.f - sstep(0.9f, 0.98f, std::abs(v))), glm::vec3(vein));
            // Flame: a soft teardrop, pointed at the top (v = -1).
            float fw = 0.75f * std::sqrt(std::max(0.f, (v + 1.f) * 0.5f));
            // The first factor narrows to nothing at the tip, the second rounds off the wide lower
            // end from v = 0.7.
            float flame = (1.f - sstep(fw * 0.4f, fw + 0.01f, std::abs(u))) * (1.f - sstep(0.7f, 1.f, v));
            put(3, x, y, flame, glm::vec3(1.f, 0.9f + 0.1f * (1.f - r), 0.8f));
            put(4, x, y, 1.f);
            put(5, x, y, sstep(0.62f, 0.7f, r) * (1.f - sstep(0.9f, 0.98f, r)));
            // The sum |u| + |v| is constant along a diamond's edges, as r is along a circle.
            put(6, x, y, 1.f - sstep(0.88f, 0.96f, std::abs(u) + std::abs(v)));
        }
    return px;
}

}  // namespace prowl
