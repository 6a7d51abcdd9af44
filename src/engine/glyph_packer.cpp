/*
 * Places rendered glyphs left to right in rows, each row starting below the tallest glyph of the
 * last. The position is kept between calls, so a later Pack with another face or size continues in
 * the same atlas.
 */
#include "engine/glyph_packer.hpp"

#include <algorithm>

namespace prowl {

GlyphPacker::GlyphPacker(int width, int height)
    : width_(width), height_(height), alpha_(size_t(width) * size_t(height), 0) {}

bool GlyphPacker::Pack(FontFace& face, const std::vector<uint32_t>& codepoints, float emPixels, PackedGlyphs& out) {
    GlyphImage g;
    for (uint32_t cp : codepoints) {
        if (!face.Render(cp, emPixels, g)) continue;
        if (x_ + g.width + 1 > width_) {
            x_ = 1;
            y_ += rowHeight_ + 1;
            rowHeight_ = 0;
        }
        // Tested after the wrap. On false, glyphs already placed stay in the atlas and in `out`.
        if (g.width + 2 > width_ || y_ + g.height + 1 > height_) return false;
        for (int row = 0; row < g.height; ++row)
            std::copy_n(g.alpha.begin() + ptrdiff_t(row) * g.width, g.width,
                        alpha_.begin() + ptrdiff_t(y_ + row) * width_ + x_);
        PackedGlyph p;
        p.x0 = float(x_);
        p.y0 = float(y_);
        p.x1 = float(x_ + g.width);
        p.y1 = float(y_ + g.height);
        p.xoff = g.left;
        // `top` counts up and yoff down: a top of 20 gives -20.
        p.yoff = -g.top;
        p.xoff2 = g.left + float(g.width);
        p.yoff2 = -g.top + float(g.height);
        p.xadvance = g.advance;
        out[cp] = p;
        x_ += g.width + 1;
        rowHeight_ = std::max(rowHeight_, g.height);
    }
    return true;
}

}  // namespace prowl
