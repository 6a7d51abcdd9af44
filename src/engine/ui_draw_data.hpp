#pragma once
// What the UI hands the renderer each frame: textured, coloured triangles in window
// pixels (origin top left), in draw order, and the two textures they sample. Plain
// data below both: the UI builds it (ui/ui_draw_list.hpp), the renderer draws it.
#include <cstdint>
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
    std::vector<uint8_t> rgba;  // width * height * 4
    uint64_t version = 0;       // bumped when the pixels change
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
