#pragma once
// GlyphPacker: glyphs of a FontFace rendered into one 8-bit coverage atlas, row by row,
// with the placement each needs to be drawn. The UI font and the world-text font both
// bake through it.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/font_face.hpp"

namespace prowl {

struct PackedGlyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // atlas pixels, y down
    float xoff = 0, yoff = 0;              // pen to the image's top left, pixels, y down
    float xoff2 = 0, yoff2 = 0;            // pen to its bottom right
    float xadvance = 0;
};

using PackedGlyphs = std::unordered_map<uint32_t, PackedGlyph>;

class GlyphPacker {
public:
    GlyphPacker(int width, int height);
    // `codepoints` of `face` at `emPixels` per em into `out`; a glyph the face lacks or
    // cannot render is left out (text shows its '?'). False when the atlas is full.
    bool Pack(FontFace& face, const std::vector<uint32_t>& codepoints, float emPixels, PackedGlyphs& out);

    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<uint8_t>& alpha() { return alpha_; }

private:
    int width_, height_;
    int x_ = 1, y_ = 1, rowHeight_ = 0;  // the next free spot; a pixel's gap around each glyph
    std::vector<uint8_t> alpha_;
};

}  // namespace prowl
