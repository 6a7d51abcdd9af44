// The font loader: any bytes as a font file, opened by FreeType and baked at the UI's
// sizes. Nothing crashes; a face that opens has sane line metrics, and every glyph
// packed lies inside the atlas.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/font_face.hpp"
#include "engine/glyph_packer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    auto face = prowl::FontFace::Open(std::string(reinterpret_cast<const char*>(data), size), 0, why);
    if (!face) {
        if (why.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (!(face->ascent() - face->descent() > 0.f)) std::abort();
    std::vector<uint32_t> codepoints;
    for (uint32_t c = 32; c < 127; ++c) codepoints.push_back(c);
    codepoints.push_back(0x2605);
    prowl::GlyphPacker packer(256, 256);
    prowl::PackedGlyphs glyphs;
    for (float em : {12.f, face->EmForHeight(30.f)})
        if (!packer.Pack(*face, codepoints, em, glyphs)) break;
    for (const auto& [cp, g] : glyphs)
        if (g.x0 < 0 || g.y0 < 0 || g.x1 > 256 || g.y1 > 256 || g.x1 < g.x0 || g.y1 < g.y0) std::abort();
    return 0;
}
