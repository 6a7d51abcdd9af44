/*
 * Bakes one font face into a single alpha atlas, then turns text into textured quads. Load fills
 * the glyph table, the texture size and the pixels together. Layout reads that table and gives
 * positions in pixels and uvs as fractions of the atlas; before any successful Load the entries
 * are zero, so it gives no quads and a width of 0.
 */
#include "render/gl/font_atlas.hpp"


#include "engine/font_files.hpp"
#include "engine/glyph_packer.hpp"
#include "engine/log.hpp"

namespace prowl {

bool FontAtlas::Load(float px) {
    FontFile chosen;
    std::unique_ptr<FontFace> face = LoadFontFace(true, chosen);
    if (!face) {
        Log::Warning("render", "no font found; world texts are not drawn");
        return false;
    }
    const float em = face->EmForHeight(px);
    std::vector<uint32_t> codepoints;
    for (uint32_t c = 32; c < 128; ++c) codepoints.push_back(c);
    GlyphPacker packer(512, 512);
    PackedGlyphs packed;
    if (!packer.Pack(*face, codepoints, em, packed)) {
        Log::Warning("render", "font '" + chosen.path + "' could not be baked");
        alpha.clear();
        return false;
    }
    glyphs_ = {};
    // The table starts at the space: 'A' (65) goes into entry 33.
    for (const auto& [cp, g] : packed) glyphs_[size_t(cp - 32)] = {g.x0, g.y0, g.x1, g.y1, g.xoff, g.yoff, g.xadvance};
    width = packer.width();
    height = packer.height();
    alpha = std::move(packer.alpha());
    ascent_ = face->ascent() * em;
    pixelHeight_ = px;
    return true;
}

std::vector<GlyphQuad> FontAtlas::Layout(std::string_view text, float& w) const {
    std::vector<GlyphQuad> out;
    float x = 0.f;
    for (unsigned char ch : text) {
        int i = (ch >= 32 && ch < 128) ? ch - 32 : '?' - 32;
        const Baked& b = glyphs_[size_t(i)];
        // A glyph with an empty box adds no quad but still moves x on.
        if (b.x1 > b.x0) {
            GlyphQuad q;
            q.p0 = glm::vec2(x + b.xoff, b.yoff);
            q.p1 = q.p0 + glm::vec2(b.x1 - b.x0, b.y1 - b.y0);
            q.uv0 = glm::vec2(b.x0 / float(width), b.y0 / float(height));
            q.uv1 = glm::vec2(b.x1 / float(width), b.y1 / float(height));
            out.push_back(q);
        }
        x += b.xadvance;
    }
    w = x;
    return out;
}

}  // namespace prowl
