#pragma once
// FontAtlas: the printable ASCII glyphs of the bold UI face baked into one alpha
// texture (through FreeType, engine/glyph_packer.hpp), with the metrics to lay out a
// line of text.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace prowl {

struct GlyphQuad {
    glm::vec2 p0, p1;    // pixels at the baked size, y down from the baseline
    glm::vec2 uv0, uv1;
};

class FontAtlas {
public:
    // Bakes the bold UI face (font_files.hpp) at `pixelHeight`; false (logged) when
    // there is none.
    bool Load(float pixelHeight);
    bool loaded() const { return !alpha.empty(); }
    // Glyph quads of a line starting at x = 0; unknown characters become '?'.
    std::vector<GlyphQuad> Layout(std::string_view text, float& width) const;
    float pixelHeight() const { return pixelHeight_; }
    float ascent() const { return ascent_; }

    int width = 0, height = 0;
    std::vector<uint8_t> alpha;

private:
    struct Baked { float x0, y0, x1, y1, xoff, yoff, xadvance; };
    std::array<Baked, 96> glyphs_{};
    float pixelHeight_ = 0.f;
    float ascent_ = 0.f;
};

}  // namespace prowl
