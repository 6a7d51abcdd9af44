/*
 * Opens font faces with FreeType from bytes in memory and renders single glyphs from them. Open
 * stores the bytes in Impl, checks the face, its ASCII glyphs and its metrics, then draws a trial
 * 'A' through Render, so a face it returns has drawn at least once. Render changes the face's
 * current size and glyph slot, so calls on one face must not overlap. The faces share one FreeType
 * library.
 */
#include "engine/font_face.hpp"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace prowl {

namespace {
// Glyph images past this many pixels a side are refused: no text of the game needs
// them, and a damaged face may ask for any size.
constexpr int kMaxGlyphSide = 512;

// Started on first use and never shut down, so a face destroyed late in the program's exit still
// has its library. A failed start is remembered as null, and Open then refuses every face.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return lib;
}
}  // namespace

struct FontFace::Impl {
    std::string data;  // FreeType reads the face from these bytes for as long as it lives
    FT_Face face = nullptr;
    // The em size last set on the face. -1 equals no size Render accepts, so the first call has to
    // set one.
    float sized = -1.f;
    // The destructor body runs before the members go, so the face is closed while `data` still
    // exists.
    ~Impl() {
        if (face) FT_Done_Face(face);
    }
};

// Defined here because unique_ptr can only delete Impl where it is a complete type.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(std::string data, int index, std::string& why) {
    FT_Library lib = Library();
    if (!lib) {
        why = "FreeType did not start";
        return nullptr;
    }
    // FreeType gives a negative index, and the bits above the low 16, other meanings than a face
    // number.
    if (index < 0 || index > 0xFFFF) {
        why = "no face " + std::to_string(index);
        return nullptr;
    }
    std::unique_ptr<FontFace> f(new FontFace);
    f->impl_ = std::make_unique<Impl>();
    Impl& im = *f->impl_;
    // Move first, then take the pointer: a short string keeps its characters inside the object, so
    // a pointer into the old one would dangle.
    im.data = std::move(data);
    const auto* bytes = reinterpret_cast<const FT_Byte*>(im.data.data());
    if (FT_Error e = FT_New_Memory_Face(lib, bytes, FT_Long(im.data.size()), index, &im.face)) {
        im.face = nullptr;
        why = "FreeType cannot read it (error " + std::to_string(e) + ")";
        return nullptr;
    }
    FT_Face face = im.face;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        why = "not a scalable face";
        return nullptr;
    }
    for (uint32_t c = 32; c < 127; ++c)
        if (!FT_Get_Char_Index(face, c)) {
            why = "no glyph for '" + std::string(1, char(c)) + "'";
            return nullptr;
        }
    const float em = float(face->units_per_EM);
    f->ascent_ = float(face->ascender) / em;
    f->descent_ = float(face->descender) / em;
    // With 2000 units per em, ascender 1900, descender -500 and height 2600, this is 1.3 - (0.95 +
    // 0.25) = 0.1 em.
    f->lineGap_ = std::max(0.f, float(face->height) / em - (f->ascent_ - f->descent_));
    // Metrics of a damaged face: a line from a twentieth of an em to four ems.
    if (!(f->ascent_ - f->descent_ >= 0.05f && f->ascent_ - f->descent_ <= 4.f) || f->ascent_ < 0.f ||
        f->descent_ > 0.f) {
        why = "its line metrics are out of range";
        return nullptr;
    }
    f->lineGap_ = std::min(f->lineGap_, 2.f);
    GlyphImage probe;
    if (!f->Render('A', 32.f, probe) || probe.width == 0) {
        why = "FreeType cannot draw its 'A'";
        return nullptr;
    }
    return f;
}

// Ascent 0.95 and descent -0.25 turn 24 pixels into an em of 24 / 1.2 = 20. Open keeps the divisor
// at 0.05 or more.
float FontFace::EmForHeight(float pixels) const { return pixels / (ascent_ - descent_); }

bool FontFace::HasGlyph(uint32_t codepoint) const { return FT_Get_Char_Index(impl_->face, codepoint) != 0; }

// `out` is cleared first and filled only after the last check, so a false return leaves an empty
// image.
bool FontFace::Render(uint32_t codepoint, float emPixels, GlyphImage& out) {
    out = GlyphImage{};
    Impl& im = *impl_;
    // Written as a negated range so that NaN fails too.
    if (!(emPixels >= 1.f && emPixels <= 256.f)) return false;
    if (im.sized != emPixels) {
        // Sizes are in 1/64 point, and at 72 dpi a point is a pixel: 32 pixels become 2048.
        if (FT_Set_Char_Size(im.face, 0, FT_F26Dot6(std::lround(emPixels * 64.f)), 72, 72)) return false;
        im.sized = emPixels;
    }
    FT_UInt glyph = FT_Get_Char_Index(im.face, codepoint);
    if (!glyph || FT_Load_Glyph(im.face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) return false;
    FT_GlyphSlot slot = im.face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.num_grays != 256) return false;
    if (bm.width > unsigned(kMaxGlyphSide) || bm.rows > unsigned(kMaxGlyphSide)) return false;
    const float advance = float(slot->advance.x) / 64.f;
    if (!std::isfinite(advance) || std::abs(advance) > 4.f * emPixels || std::abs(slot->bitmap_left) > 4 * emPixels ||
        std::abs(slot->bitmap_top) > 4 * emPixels)
        return false;
    // A glyph without a bitmap, such as a space, still succeeds: its image is empty but its
    // advance counts.
    out.width = bm.buffer ? int(bm.width) : 0;
    out.height = bm.buffer ? int(bm.rows) : 0;
    out.left = float(slot->bitmap_left);
    out.top = float(slot->bitmap_top);
    out.advance = advance;
    out.alpha.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        // A negative pitch stores the rows bottom up.
        const unsigned char* row = bm.pitch >= 0 ? bm.buffer + ptrdiff_t(y) * bm.pitch
                                                 : bm.buffer + ptrdiff_t(out.height - 1 - y) * -bm.pitch;
        // Only `width` bytes are copied, since the pitch may include padding.
        std::copy(row, row + out.width, out.alpha.begin() + ptrdiff_t(y) * out.width);
    }
    return true;
}

}  // namespace prowl
