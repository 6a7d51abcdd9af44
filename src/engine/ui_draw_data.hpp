#pragma once
// What the UI hands the renderer each frame: textured, coloured triangles in window
// pixels (origin top left), in draw order, and the two textures they sample. Plain
// data below both: the UI builds it (ui/ui_draw_list.hpp), the renderer draws it.
#include <cstdint>
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/color.hpp"

namespace prowl {

struct UiVertex {
    glm::vec2 pos;   // window pixels, origin at the top left
    glm::vec2 uv;
    Color color;
};

enum class UiTextureId : int { Sprites = 0, Font = 1 };

struct UiDrawCmd {
    UiTextureId texture;
    uint32_t firstIndex;
    uint32_t indexCount;
};

struct UiTexture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;   // width * height * 4
    std::vector<uint8_t> alpha;  // width * height, for white texels: used when rgba is empty (the font)
    uint64_t version = 0;        // bumped when the pixels change

    bool AlphaOnly() const { return rgba.empty() && !alpha.empty(); }
    size_t Texels() const { return size_t(width > 0 ? width : 0) * size_t(height > 0 ? height : 0); }
    // Texel i as RGBA, whichever form the texture holds.
    std::array<uint8_t, 4> Texel(size_t i) const {
        if (AlphaOnly()) return {255, 255, 255, alpha[i]};
        return {rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]};
    }
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCmd> cmds;
    const UiTexture* sprites = nullptr;
    const UiTexture* font = nullptr;
    void Clear() { vertices.clear(); indices.clear(); cmds.clear(); }
};

}  // namespace prowl
