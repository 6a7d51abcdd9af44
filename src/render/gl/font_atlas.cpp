/*
 * Bakes 96 characters of a font into a 512 by 512 alpha bitmap, then turns text into quads that
 * point into it. Load fills the glyph table that Layout reads, so it has to succeed first.
 * Positions stay in baked pixels, leaving the scale to the caller.
 */
#include "render/gl/font_atlas.hpp"


#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/log.hpp"
#include "engine/font_files.hpp"

namespace prowl {

bool FontAtlas::Load(float px) {
    std::string data;
    FontFile chosen;
    if (!LoadFontFile(true, data, chosen)) {
        Log::Warning("render", "no font found; world texts are not drawn");
        return false;
    }
    const auto* ttf = reinterpret_cast<const unsigned char*>(data.data());
    const int offset = stbtt_GetFontOffsetForIndex(ttf, chosen.index);
    const std::string& path = chosen.path;
    width = height = 512;
    alpha.assign(size_t(width) * size_t(height), 0);
    stbtt_bakedchar baked[96];
    int rows = stbtt_BakeFontBitmap(ttf, offset, px, alpha.data(), width, height, 32, 96, baked);
    if (rows == 0) {
        Log::Warning("render", "font '" + path + "' could not be baked");
        // An empty bitmap is what makes loaded() report false.
        alpha.clear();
        return false;
    }
    for (int i = 0; i < 96; ++i) {
        const stbtt_bakedchar& b = baked[i];
        glyphs_[size_t(i)] = {float(b.x0), float(b.y0), float(b.x1), float(b.y1), b.xoff, b.yoff, b.xadvance};
    }
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, ttf, offset)) {
        int asc = 0, desc = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
        // The ascent comes in font units and is scaled to the baked pixel height.
        ascent_ = float(asc) * stbtt_ScaleForPixelHeight(&info, px);
    }
    pixelHeight_ = px;
    return true;
}

std::vector<GlyphQuad> FontAtlas::Layout(std::string_view text, float& w) const {
    std::vector<GlyphQuad> out;
    float x = 0.f;
    for (unsigned char ch : text) {
        // Slot 0 is the space, so 'A' (65) uses slot 33. Bytes are mapped singly: a two-byte UTF-8
        // character becomes two question marks.
        int i = (ch >= 32 && ch < 128) ? ch - 32 : '?' - 32;
        const Baked& b = glyphs_[size_t(i)];
        // A blank glyph such as the space adds no quad but still advances x.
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
