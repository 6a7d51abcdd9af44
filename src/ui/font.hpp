#pragma once
// Font: DejaVu Sans and DejaVu Sans Bold (or the sans face fontconfig offers in
// their place, see font_files.hpp) baked through FreeType (engine/glyph_packer.hpp) into one atlas texture
// (white, coverage in alpha) at two pixel sizes, and the text layout that turns a
// string into glyph quads. Without any font it logs a warning once and lays out
// nothing (a windowed game then refuses to start).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "ui/rect_transform.hpp"
#include "ui/text.hpp"
#include "ui/ui_draw_list.hpp"

namespace prowl {

struct GlyphQuad {
    glm::vec2 min, max;      // canvas units, y up
    glm::vec2 uvMin, uvMax;  // uvMin at the glyph's top left
};

// A point between characters, for the caret.
struct CaretStop {
    size_t byte;             // offset into the text
    glm::vec2 pos;           // canvas units: x, and the baseline's y
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    std::vector<CaretStop> stops;
    float lineHeight = 0.f;  // canvas units
    float ascent = 0.f;      // canvas units above the baseline
    int lines = 0;
};

struct TextStyle {
    float size = 28.f;            // em size, canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.f;
    float pixelsPerUnit = 1.f;    // window pixels per canvas unit: picks the sharper bake
};

class Font {
public:
    static Font& Get();
    Font();
    ~Font();

    bool loaded() const { return loaded_; }
    const UiTexture& texture() const { return texture_; }

    // Lays `text` out inside `rect` (canvas units).
    void Layout(std::string_view text, const UiRect& rect, const TextStyle& style, TextLayout& out) const;
    // Width of one line of text, canvas units.
    float LineWidth(std::string_view text, float size, bool bold) const;

private:
    struct Face;
    struct Bake;
    const Bake& Pick(bool bold, float pixels) const;

    bool loaded_ = false;
    UiTexture texture_;
    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<std::unique_ptr<Bake>> bakes_;
};

}  // namespace prowl
