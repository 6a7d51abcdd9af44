/*
 * Bakes a fixed set of characters into one coverage atlas at construction and answers every later
 * measuring and layout call from those glyphs. The constructor loads the faces, then fills the
 * bakes that point into them, and sets loaded_ only once everything is packed. A layout call picks
 * a bake, decodes the text into characters with advances, breaks these into lines and places each
 * line as quads and caret stops.
 */
#include "ui/font.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/font_files.hpp"
#include "engine/glyph_packer.hpp"
#include "engine/log.hpp"
#include "ui/utf8.hpp"

namespace prowl {
namespace {
// Two bakes per face: small labels and large titles each sample near 1:1.
constexpr float kBakeSizes[] = {30.f, 56.f};
// Printable ASCII, Latin-1, and a few symbols the menus use.
constexpr uint32_t kExtras[] = {0x2022, 0x2026, 0x20AC, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2606, 0x2713, 0x2715};
}  // namespace

struct Font::Face {
    std::string file;
    std::unique_ptr<FontFace> face;
    float ascent = 0, descent = 0, lineGap = 0;  // per em
};

struct Font::Bake {
    bool bold = false;
    float pixels = 0;  // em size in atlas pixels
    const Face* face = nullptr;
    PackedGlyphs glyphs;
    // A character outside the baked set shows as '?'. The result points into the map, so glyphs
    // must not change while a layout uses it.
    const PackedGlyph* Find(uint32_t cp) const {
        auto it = glyphs.find(cp);
        if (it == glyphs.end()) it = glyphs.find('?');
        return it == glyphs.end() ? nullptr : &it->second;
    }
};

Font& Font::Get() {
    static Font font;
    return font;
}

Font::~Font() = default;

Font::Font() {
    texture_.width = texture_.height = 1;
    texture_.alpha = {0};
    texture_.version = 1;
    for (bool bold : {false, true}) {
        auto face = std::make_unique<Face>();
        FontFile chosen;
        face->face = LoadFontFace(bold, chosen);
        if (!face->face) {
            Log::Warning("ui", bold ? "no bold font found; bold text uses the regular face"
                                    : "no usable font found; text is not drawn");
            // Regular is tried first, so an empty list means it failed. Going on would put the
            // bold face at index 0, where the regular one is expected.
            if (faces_.empty()) return;
            continue;  // bold falls back on the regular face
        }
        face->file = chosen.path;
        face->ascent = face->face->ascent();
        face->descent = face->face->descent();
        face->lineGap = face->face->lineGap();
        faces_.push_back(std::move(face));
    }

    std::vector<uint32_t> codepoints;
    for (uint32_t c = 32; c <= 126; ++c) codepoints.push_back(c);
    for (uint32_t c = 160; c <= 255; ++c) codepoints.push_back(c);
    for (uint32_t c : kExtras) codepoints.push_back(c);

    // Tries heights 1024, 2048 and 4096. Each attempt starts with an empty packer and no bakes,
    // since glyph positions from a failed one belong to a smaller texture.
    for (int height = 1024; height <= 4096; height *= 2) {
        GlyphPacker packer(1024, height);
        bakes_.clear();
        bool ok = true;
        for (float px : kBakeSizes)
            for (bool bold : {false, true}) {
                // With one face the bold bakes use the regular one but keep their bold flag, so
                // Pick finds a match for either value.
                const Face* face = faces_[bold && faces_.size() > 1 ? 1 : 0].get();
                auto bake = std::make_unique<Bake>();
                bake->bold = bold;
                bake->pixels = px;
                bake->face = face;
                ok = ok && packer.Pack(*face->face, codepoints, px, bake->glyphs);
                bakes_.push_back(std::move(bake));
            }
        if (!ok) continue;
        texture_.width = packer.width();
        texture_.height = packer.height();
        texture_.alpha = std::move(packer.alpha());  // white ink: a quarter of an RGBA copy
        texture_.version = 2;
        loaded_ = true;
        return;
    }
    bakes_.clear();
    Log::Warning("ui", "font atlas could not be packed; text is not drawn");
}

// Takes the first bake of the wanted weight that is at least 0.9 of the size, else the largest.
// Size 33 asks for 29.7 and gets the 30 pixel bake; 34 asks for 30.6 and gets 56. This relies on
// bakes_ being in ascending size and on callers checking loaded_ first, as an empty list leaves
// nothing to return.
const Font::Bake& Font::Pick(bool bold, float pixels) const {
    const Bake* best = nullptr;
    for (auto& b : bakes_) {
        if (b->bold != bold) continue;
        best = b.get();
        if (b->pixels >= pixels * 0.9f) break;
    }
    return *best;
}

float Font::LineWidth(std::string_view text, float size, bool bold) const {
    if (!loaded_) return 0.f;
    const Bake& bake = Pick(bold, size);
    float k = size / bake.pixels, w = 0.f;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = utf8::Decode(text, i);
        if (auto* g = bake.Find(cp == '\t' ? ' ' : cp)) w += g->xadvance * k;
    }
    return w;
}

namespace {

struct Ch {
    uint32_t cp;
    size_t byte;
    float adv;
    const PackedGlyph* g;
};
struct Line {
    size_t begin, end;  // char indices, end exclusive, newline excluded
};

// The characters of `text` with their advances; `find` gives a code point's glyph.
template <class Find>
std::vector<Ch> DecodeChars(std::string_view text, float k, Find find) {
    std::vector<Ch> chars;
    for (size_t i = 0; i < text.size();) {
        size_t at = i;
        uint32_t cp = utf8::Decode(text, i);
        // Dropping carriage returns makes CRLF one line break; caret offsets stay right because
        // each character keeps its own byte position.
        if (cp == '\r') continue;
        if (cp == '\t') cp = ' ';
        const PackedGlyph* g = cp == '\n' ? nullptr : find(cp);
        chars.push_back({cp, at, g ? g->xadvance * k : 0.f, g});
    }
    return chars;
}

// Lines at each newline and, when wrapping, at the last space before `maxWidth` (or
// mid-word when a word alone is wider).
std::vector<Line> BreakLines(const std::vector<Ch>& chars, float maxWidth, bool wrap) {
    std::vector<Line> lines;
    // Each turn handles one paragraph. Empty text still gives the line {0, 0}, and a trailing
    // newline an empty last line, so the caret has a place there.
    size_t para = 0;
    while (true) {
        size_t paraEnd = para;
        while (paraEnd < chars.size() && chars[paraEnd].cp != '\n') ++paraEnd;
        size_t lineStart = para, lastBreak = para;
        float x = 0.f;
        for (size_t j = para; j < paraEnd; ++j) {
            if (chars[j].cp == ' ') {
                x += chars[j].adv;
                lastBreak = j + 1;
                continue;
            }
            // A line keeps at least one character, or a very narrow rect would add empty lines.
            // Spaces never force a break. With advances of 10 and a width of 35, 'ab cd' stands at
            // 30 after the space, 'c' would make 40, and the cut falls at index 3.
            if (wrap && j > lineStart && x + chars[j].adv > maxWidth + 1e-3f) {
                size_t cut = lastBreak > lineStart ? lastBreak : j;
                lines.push_back({lineStart, cut});
                lineStart = cut;
                x = 0.f;
                for (size_t m = cut; m < j; ++m) x += chars[m].adv;
            }
            x += chars[j].adv;
        }
        lines.push_back({lineStart, paraEnd});
        if (paraEnd >= chars.size()) return lines;
        para = paraEnd + 1;
    }
}

// One line's glyph quads and caret stops, from `x` along `baseline`.
void PlaceLine(const std::vector<Ch>& chars, const Line& line, std::string_view text, float x, float baseline,
               float k, glm::vec2 texSize, TextLayout& out) {
    size_t firstByte = line.begin < chars.size() ? chars[line.begin].byte : text.size();
    // At a wrap, the last stop of one line and the first of the next share a byte offset at two
    // positions.
    out.stops.push_back({firstByte, {x, baseline}});
    for (size_t j = line.begin; j < line.end; ++j) {
        const Ch& c = chars[j];
        if (c.g && c.cp != ' ') {
            const PackedGlyph& g = *c.g;
            GlyphQuad q;
            // Glyph offsets grow downward from the baseline while canvas y grows upward, so yoff2,
            // the lower edge, gives the minimum y.
            q.min = {x + g.xoff * k, baseline - g.yoff2 * k};
            q.max = {x + g.xoff2 * k, baseline - g.yoff * k};
            q.uvMin = {g.x0 / texSize.x, g.y0 / texSize.y};
            q.uvMax = {g.x1 / texSize.x, g.y1 / texSize.y};
            out.quads.push_back(q);
        }
        x += c.adv;
        size_t next = j + 1 < chars.size() ? chars[j + 1].byte : text.size();
        out.stops.push_back({next, {x, baseline}});
    }
}

}  // namespace

void Font::Layout(std::string_view text, const UiRect& rect, const TextStyle& style, TextLayout& out) const {
    out = TextLayout{};
    if (!loaded_ || style.size <= 0.f) return;
    const Bake& bake = Pick(style.bold, style.size * style.pixelsPerUnit);
    const Face& face = *bake.face;
    float k = style.size / bake.pixels;
    out.ascent = face.ascent * style.size;
    out.lineHeight = (face.ascent - face.descent + face.lineGap) * style.size * style.lineSpacing;

    std::vector<Ch> chars = DecodeChars(text, k, [&bake](uint32_t cp) { return bake.Find(cp); });
    std::vector<Line> lines = BreakLines(chars, rect.size().x, style.wrap);
    out.lines = int(lines.size());

    int h = int(style.alignment) % 3, v = int(style.alignment) / 3;  // 0 left/upper, 1 centre, 2 right/lower
    float blockH = out.lineHeight * float(lines.size());
    // With the centre at y 100 and two lines of height 20, middle alignment puts the top at 120;
    // an ascent of 15 then gives baselines 105 and 85.
    float top = v == 0 ? rect.max.y : v == 1 ? rect.center().y + blockH * 0.5f : rect.min.y + blockH;
    glm::vec2 texSize{float(texture_.width), float(texture_.height)};
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        // Trailing spaces don't count for alignment, but PlaceLine still gets the whole line, so
        // the caret can move through them.
        size_t visibleEnd = line.end;
        while (visibleEnd > line.begin && chars[visibleEnd - 1].cp == ' ') --visibleEnd;
        float width = 0.f;
        for (size_t j = line.begin; j < visibleEnd; ++j) width += chars[j].adv;
        float x = h == 0 ? rect.min.x : h == 1 ? rect.center().x - width * 0.5f : rect.max.x - width;
        float baseline = top - out.ascent - out.lineHeight * float(li);
        PlaceLine(chars, line, text, x, baseline, k, texSize, out);
    }
}

}  // namespace prowl
