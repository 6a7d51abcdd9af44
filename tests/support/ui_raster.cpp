/*
 * Turns a UI draw list into 8-bit RGBA pixels on the CPU and can save such pixels as a PNG.
 * Rasterize takes the commands in order and blends each covered pixel over what is there, so later
 * commands lie on top. Colours stay floating point until the end, so layers do not pile up byte
 * rounding.
 */
#include "support/ui_raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace prowl::test {
namespace {
glm::vec4 Sample(const UiTexture& t, glm::vec2 uv) {
    // Texel centres sit at half coordinates: with width 4, uv.x 0.5 gives x 1.5, an even mix of
    // texels 1 and 2. At uv.x 0, x is -0.5 and floor gives -1, which texel clamps to the edge.
    float x = uv.x * t.width - 0.5f, y = uv.y * t.height - 0.5f;
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto texel = [&](int tx, int ty) {
        tx = std::clamp(tx, 0, t.width - 1);
        ty = std::clamp(ty, 0, t.height - 1);
        const uint8_t* p = &t.rgba[(size_t(ty) * t.width + tx) * 4];
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.f;
    };
    return glm::mix(glm::mix(texel(x0, y0), texel(x0 + 1, y0), fx), glm::mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), fx),
                    fy);
}
}  // namespace

RgbaImage Rasterize(const UiDrawList& list, int width, int height, Color clear) {
    std::vector<glm::vec4> px(size_t(width) * height, clear);
    for (const UiDrawCmd& cmd : list.cmds) {
        const UiTexture& tex = cmd.texture == UiTextureId::Font ? *list.font : *list.sprites;
        for (uint32_t i = cmd.firstIndex; i + 3 <= cmd.firstIndex + cmd.indexCount; i += 3) {
            const UiVertex& a = list.vertices[list.indices[i]];
            const UiVertex& b = list.vertices[list.indices[i + 1]];
            const UiVertex& c = list.vertices[list.indices[i + 2]];
            // Twice the signed area. Dividing the weights by it makes them positive inside for
            // either winding, so no triangle is culled; near-zero areas are skipped to avoid
            // dividing by almost nothing.
            float area = (b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) - (b.pos.y - a.pos.y) * (c.pos.x - a.pos.x);
            if (std::abs(area) < 1e-8f) continue;
            int x0 = std::max(0, int(std::floor(std::min({a.pos.x, b.pos.x, c.pos.x}))));
            int x1 = std::min(width - 1, int(std::ceil(std::max({a.pos.x, b.pos.x, c.pos.x}))));
            int y0 = std::max(0, int(std::floor(std::min({a.pos.y, b.pos.y, c.pos.y}))));
            int y1 = std::min(height - 1, int(std::ceil(std::max({a.pos.y, b.pos.y, c.pos.y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    // Off-centre samples keep pixels on a shared edge from being drawn twice.
                    glm::vec2 p{x + 0.5f + 1.3e-4f, y + 0.5f + 0.7e-4f};
                    // w0 is the share of a: 1 at a itself and 0 on the edge from b to c.
                    float w0 = ((b.pos.x - p.x) * (c.pos.y - p.y) - (b.pos.y - p.y) * (c.pos.x - p.x)) / area;
                    float w1 = ((c.pos.x - p.x) * (a.pos.y - p.y) - (c.pos.y - p.y) * (a.pos.x - p.x)) / area;
                    float w2 = 1.f - w0 - w1;
                    if (w0 < 0.f || w1 < 0.f || w2 < 0.f) continue;
                    glm::vec2 uv = a.uv * w0 + b.uv * w1 + c.uv * w2;
                    glm::vec4 col = (a.color * w0 + b.color * w1 + c.color * w2) * Sample(tex, uv);
                    glm::vec4& dst = px[size_t(y) * width + x];
                    // Half-transparent white over opaque black gives grey 0.5 with alpha 0.5 + 1 *
                    // 0.5 = 1.
                    dst = glm::vec4(glm::vec3(col) * col.a + glm::vec3(dst) * (1.f - col.a), col.a + dst.a * (1.f - col.a));
                }
        }
    }
    RgbaImage img{width, height, std::vector<uint8_t>(px.size() * 4)};
    // Clamped first, since a value above 1 would not fit a byte; 0.5 becomes 127.5 and rounds to
    // 128.
    for (size_t i = 0; i < px.size(); ++i)
        for (int k = 0; k < 4; ++k) img.rgba[i * 4 + k] = uint8_t(std::lround(std::clamp(px[i][k], 0.f, 1.f) * 255.f));
    return img;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // Rows are tightly packed, so rgba must hold width * height * 4 bytes.
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

std::string DumpDir() {
    const char* d = std::getenv("PROWL_UI_DUMP_DIR");
    return d ? d : "";
}

}  // namespace prowl::test
