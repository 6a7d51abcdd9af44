// The font loader: FreeType opens a sound face, and every damaged copy of it (cut
// short, only a header, outlines overwritten, not a font at all) is refused with a
// reason instead of being trusted; a face bakes into the atlas within its bounds.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/font_face.hpp"
#include "engine/glyph_packer.hpp"

namespace prowl {
namespace {

std::string DejaVu() {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FontFace, DamagedCopiesAreRefusedWithAReason) {
    const std::string good = DejaVu();
    ASSERT_GT(good.size(), 100000u) << "fonts-dejavu-core is installed by scripts/setup.sh";
    std::string scrambled = good;
    for (size_t i = good.size() / 4; i < good.size(); i += 7) scrambled[i] = char(i * 131);
    const std::pair<const char*, std::string> bad[] = {
        {"empty", ""},
        {"not a font", std::string(5000, 'x')},
        {"header only", good.substr(0, 12) + std::string(4000, '\xff')},
        {"cut short", good.substr(0, good.size() / 3)},
        {"scrambled", scrambled},
    };
    for (const auto& [name, bytes] : bad) {
        std::string why;
        EXPECT_EQ(FontFace::Open(bytes, 0, why), nullptr) << name;
        EXPECT_FALSE(why.empty()) << name;
    }
    std::string why;
    EXPECT_EQ(FontFace::Open(good, 7, why), nullptr) << "no face 7 in a single-face file";
    auto face = FontFace::Open(good, 0, why);
    ASSERT_NE(face, nullptr) << why;
    EXPECT_NEAR(face->ascent() - face->descent(), 1.164f, 0.01f);
    EXPECT_TRUE(face->HasGlyph(0x2605));
}

TEST(FontFace, GlyphsBakeInsideTheAtlasUntilItIsFull) {
    std::string why;
    auto face = FontFace::Open(DejaVu(), 0, why);
    ASSERT_NE(face, nullptr) << why;
    std::vector<uint32_t> ascii;
    for (uint32_t c = 33; c < 127; ++c) ascii.push_back(c);
    GlyphPacker packer(256, 256);
    PackedGlyphs glyphs;
    ASSERT_TRUE(packer.Pack(*face, ascii, 20.f, glyphs));
    EXPECT_EQ(glyphs.size(), ascii.size());
    const PackedGlyph& a = glyphs.at('A');
    EXPECT_GT(a.x1 - a.x0, 8.f);
    EXPECT_LT(a.yoff, -10.f) << "above the baseline";
    EXPECT_NEAR(a.xadvance, 13.7f, 0.5f);
    for (const auto& [cp, g] : glyphs) EXPECT_TRUE(g.x1 <= 256 && g.y1 <= 256) << cp;
    GlyphPacker small(64, 64);
    PackedGlyphs some;
    EXPECT_FALSE(small.Pack(*face, ascii, 40.f, some)) << "a full atlas says so";
}

}  // namespace
}  // namespace prowl
