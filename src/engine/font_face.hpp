#pragma once
// FontFace: one TrueType/OpenType face read by FreeType from bytes in memory, which
// FreeType checks as it reads (a damaged file is refused, not trusted). It gives the
// face's vertical metrics and renders one glyph at a time into an 8-bit coverage image.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace prowl {

struct GlyphImage {
    int width = 0, height = 0;
    float left = 0.f, top = 0.f;  // pixels from the pen to the image's left edge and up to its top
    float advance = 0.f;          // pixels to the next pen position
    std::vector<uint8_t> alpha;   // width x height, rows top down
};

class FontFace {
public:
    // The face `index` of the font file `data` (kept by the face); nothing when FreeType
    // refuses it, the face is not scalable, or it lacks a glyph the game's texts need
    // (printable ASCII); `why` then says which.
    static std::unique_ptr<FontFace> Open(std::string data, int index, std::string& why);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Per em: the height above the baseline, below it (negative) and the gap between lines.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    // Em size that makes ascent - descent `pixels` tall.
    float EmForHeight(float pixels) const;
    bool HasGlyph(uint32_t codepoint) const;
    // `codepoint` at `emPixels` per em; false when the face has no such glyph or
    // FreeType cannot render it.
    bool Render(uint32_t codepoint, float emPixels, GlyphImage& out);

private:
    FontFace() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    float ascent_ = 0.f, descent_ = 0.f, lineGap_ = 0.f;
};

}  // namespace prowl
