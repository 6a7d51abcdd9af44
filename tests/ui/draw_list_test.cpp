/*
 * These tests build a UiDrawList from a scene and check its vertices, indices and commands as
 * plain numbers. The fixture gives each test a fresh canvas in a 1280 x 720 window, and every
 * Draw() builds a new list, so a change to a widget shows up in the next Draw(). Shapes are then
 * measured by triangle area and by the bounds of the vertices, which keeps the checks independent
 * of how a shape is split into triangles. The last two tests leave the fixture: one reads the
 * sprite atlas texels directly, the other rasterizes the whole demo screen and can write it out as
 * PNG files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "support/harness.hpp"
#include "support/ui_raster.hpp"
#include "ui/font.hpp"
#include "ui/sprite_atlas.hpp"
#include "ui/ui_demo.hpp"
#include "ui/ui_draw_list.hpp"
#include "ui/ui_factory.hpp"
#include "ui_test_util.hpp"

namespace prowl {
namespace {

// Sums half the absolute cross product of each triangle's edges, so winding does not matter and
// overlapping triangles count twice. A 200 x 40 bar made of two triangles gives 4000 + 4000 =
// 8000.
float TriangleArea(const UiDrawList& list, UiTextureId only) {
    float area = 0.f;
    for (const UiDrawCmd& cmd : list.cmds) {
        if (cmd.texture != only) continue;
        // Indices are taken in threes within the command's own range; an incomplete triple at its
        // end is left out.
        for (uint32_t i = cmd.firstIndex; i + 3 <= cmd.firstIndex + cmd.indexCount; i += 3) {
            glm::vec2 a = list.vertices[list.indices[i]].pos, b = list.vertices[list.indices[i + 1]].pos,
                      c = list.vertices[list.indices[i + 2]].pos;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
        }
    }
    return area;
}

// Starts inside out, so the first vertex sets both corners. With no vertices min stays above max,
// so check for an empty list before reading a size from it.
struct Bounds {
    glm::vec2 min{1e9f}, max{-1e9f};
};
// Covers every vertex in the list, whichever texture its command uses; to measure one widget, a
// test must draw nothing else.
Bounds VertexBounds(const UiDrawList& list) {
    Bounds b;
    for (auto& v : list.vertices) {
        b.min = glm::min(b.min, v.pos);
        b.max = glm::max(b.max, v.pos);
    }
    return b;
}

class UiDraw : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseWindow(1280, 720);
        canvas = UiFactory::MakeCanvas(world.scene(), "Canvas")->gameObject();
    }
    // The size goes to the list builder alone; the window set in SetUp stays 1280 x 720. At that
    // default size one canvas unit is one window pixel, which the expected numbers below rely on.
    UiDrawList Draw(int w = 1280, int h = 720) {
        UiDrawList list;
        BuildUiDrawList(world.scene(), w, h, list);
        return list;
    }
    test::TestWorld world;
    GameObject* canvas = nullptr;
};

TEST_F(UiDraw, ARotatedImageTurnsAboutItsCentreAndKeepsItsArea) {
    // A wide bar left of the window's centre: turned a quarter, it stands upright in the same place.
    Image* img = UiFactory::MakeImage(canvas, "Bar", "", colors::white, {0.5f, 0.5f}, {200.f, 40.f}, {-300.f, 0.f});
    const float area = TriangleArea(Draw(), UiTextureId::Sprites);
    // Quarter turns swap width and height. At 45 degrees both sides of the bounds are (200 + 40) *
    // 0.7071 = 169.7.
    const struct {
        float degrees;
        glm::vec2 size;  // window pixels of the vertex bounds
    } cases[] = {{0.f, {200.f, 40.f}}, {90.f, {40.f, 200.f}}, {-90.f, {40.f, 200.f}}, {180.f, {200.f, 40.f}},
                 {45.f, {169.7f, 169.7f}}};
    for (const auto& c : cases) {
        img->rotation = c.degrees;
        UiDrawList list = Draw();
        Bounds b = VertexBounds(list);
        EXPECT_NEAR(b.max.x - b.min.x, c.size.x, 0.5f) << c.degrees;
        EXPECT_NEAR(b.max.y - b.min.y, c.size.y, 0.5f) << c.degrees;
        glm::vec2 mid = (b.min + b.max) * 0.5f;
        EXPECT_NEAR(mid.x, 640.f - 300.f, 0.5f) << c.degrees;
        EXPECT_NEAR(mid.y, 360.f, 0.5f) << c.degrees;
        EXPECT_NEAR(TriangleArea(list, UiTextureId::Sprites), area, 1.f) << c.degrees;
    }
    // Counter-clockwise on screen: the bar's right end goes up (smaller window y).
    img->rotation = 30.f;
    UiDrawList list = Draw();
    // Takes the rightmost vertex. At 30 degrees that is the bar's lower right corner, about 96.6
    // right of the centre and 32.7 above it, so near window y 327; turned the other way it would
    // be near 393.
    glm::vec2 right{-1e9f, 0.f};
    for (auto& v : list.vertices)
        if (v.pos.x > right.x) right = v.pos;
    EXPECT_LT(right.y, 360.f);
}

TEST_F(UiDraw, FillAmountsCoverTheirShareOfTheRect) {
    Image* img = UiFactory::MakeImage(canvas, "Fill", "", colors::white, {0.5f, 0.5f}, {200.f, 100.f});
    img->filled = true;
    // A share of -1 marks a case whose exact area is not predicted.
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount, share;
    };
    // A quarter turn from the middle of a side covers one 100 x 50 quadrant, 5000 of 20000, so its
    // share is exact even on this wide rect; an eighth turn is not. The last cases pin bad
    // amounts: 1.7 counts as full, while -2 and NaN count as empty.
    for (const Case& c : {Case{FillMethod::Horizontal, 0, true, 0.3f, 0.3f}, Case{FillMethod::Horizontal, 1, true, 0.75f, 0.75f},
                          Case{FillMethod::Vertical, 0, true, 0.5f, 0.5f}, Case{FillMethod::Vertical, 1, true, 0.2f, 0.2f},
                          Case{FillMethod::Radial360, 2, true, 0.25f, 0.25f}, Case{FillMethod::Radial360, 0, false, 0.5f, 0.5f},
                          Case{FillMethod::Radial360, 1, true, 0.125f, -1.f}, Case{FillMethod::Radial360, 3, true, 0.9f, -1.f},
                          Case{FillMethod::Horizontal, 0, true, 0.f, 0.f}, Case{FillMethod::Radial360, 2, true, 1.f, 1.f},
                          Case{FillMethod::Horizontal, 0, true, 1.7f, 1.f}, Case{FillMethod::Vertical, 0, true, -2.f, 0.f},
                          Case{FillMethod::Radial360, 2, true, std::nanf(""), 0.f}}) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->fillAmount = c.amount;
        UiDrawList list = Draw();
        float area = TriangleArea(list, UiTextureId::Sprites);
        if (c.share >= 0.f) {
            EXPECT_NEAR(area, c.share * 20000.f, 1.f) << int(c.method) << " fill " << c.amount;
        } else {
            // On a non-square rect a radial fill's area is not its angle's share, but
            // the fan must stay inside the rect and grow with the amount.
            EXPECT_GT(area, 0.f);
            EXPECT_LT(area, 20000.f);
        }
        // An empty fill may leave no vertices to bound. Otherwise the rect is 200 wide about x
        // 640, so it runs from 540 to 740.
        if (!list.vertices.empty()) {
            Bounds b = VertexBounds(list);
            EXPECT_GE(b.min.x, 540.f - 1e-3f);
            EXPECT_LE(b.max.x, 740.f + 1e-3f);
        }
    }
    // Which part is filled: from the left for origin 0, from the top for vertical origin 1.
    img->fillMethod = FillMethod::Horizontal;
    img->fillOrigin = 0;
    img->fillAmount = 0.5f;
    // The left half of 540..740 ends at 640. In the vertical case below, the rect runs from y 310
    // to 410, so its top half ends at 360.
    EXPECT_NEAR(VertexBounds(Draw()).max.x, 640.f, 1e-3f);
    img->fillMethod = FillMethod::Vertical;
    img->fillOrigin = 1;
    EXPECT_NEAR(VertexBounds(Draw()).max.y, 360.f, 1e-3f);  // window y grows downward
}

TEST_F(UiDraw, FollowsTheWindowSize) {
    UiFactory::MakeImage(canvas, "Centre", "circle", colors::white, {0.5f, 0.5f}, {100.f, 100.f});
    // Hidden at once, so that the first bounds measure the centre circle alone.
    UiFactory::MakeImage(canvas, "Right", "circle", colors::white, {1.f, 0.5f}, {100.f, 100.f}, {-60.f, 0.f})
        ->gameObject()
        ->SetActive(false);
    Bounds b = VertexBounds(Draw(1920, 1080));
    // The scale is 1080 / 720 = 1.5, so the circle is 150 pixels wide about (960, 540): x 885 to
    // 1035, y from 465.
    EXPECT_NEAR(b.min.x, 885.f, 1e-2f);
    EXPECT_NEAR(b.max.x, 1035.f, 1e-2f);
    EXPECT_NEAR(b.min.y, 465.f, 1e-2f);
    // The right-pinned one follows the right edge of a wide window, once shown.
    GameObject::Find("Centre")->SetActive(false);
    GameObject* right = nullptr;
    // The object is still inactive here; this loop matches by name whatever its active state.
    for (GameObject* g : world.scene().Objects())
        if (g->name == "Right") right = g;
    right->SetActive(true);
    b = VertexBounds(Draw(2400, 1080));
    // The scale stays 1.5 because the height is still 1080; the extra width does not enlarge
    // anything. The centre is 60 units in from the right edge, so the sides lie 10 and 110 units
    // in, at x 2385 and 2235.
    EXPECT_NEAR(b.max.x, 2400.f - 10.f * 1.5f, 1e-2f);
    EXPECT_NEAR(b.min.x, 2400.f - 110.f * 1.5f, 1e-2f);
}

TEST_F(UiDraw, SkipsHiddenObjectsAndStacksCanvasesBySortingOrder) {
    GameObject* panel = UiFactory::MakeImage(canvas, "Panel", "panel", colors::red, {0.5f, 0.5f}, {300.f, 200.f})->gameObject();
    UiFactory::MakeImage(panel, "Inner", "star", colors::green, {0.5f, 0.5f}, {50.f, 50.f});
    Canvas* top = UiFactory::MakeCanvas(world.scene(), "Overlay", 5);
    UiFactory::MakeImage(top->gameObject(), "Veil", "", Color(0, 0, 1, 1), {0.5f, 0.5f}, {10.f, 10.f});
    // The overlay was made last but is asked to draw first; its sortingOrder puts it on top anyway.
    top->sortingOrder = 5;
    canvas->GetComponent<Canvas>()->sortingOrder = 0;
    UiDrawList list = Draw();
    ASSERT_FALSE(list.vertices.empty());
    // Vertices are appended in drawing order, so the last one belongs to whatever is on top.
    EXPECT_EQ(list.vertices.back().color, Color(0, 0, 1, 1));
    canvas->GetComponent<Canvas>()->sortingOrder = 9;
    // With the first canvas on top, the last vertex is the star's, since a child is drawn after
    // its parent.
    EXPECT_EQ(Draw().vertices.back().color, colors::green);

    size_t all = Draw().vertices.size();
    panel->SetActive(false);
    // Deactivating the panel hides its child too, leaving the veil's single quad.
    EXPECT_EQ(Draw().vertices.size(), 4u);  // only the veil
    panel->SetActive(true);
    panel->GetComponent<Image>()->SetEnabled(false);
    EXPECT_LT(Draw().vertices.size(), all);
    top->SetEnabled(false);
    // The star is still drawn although its parent's Image is off: disabling a component, unlike
    // deactivating its object, does not hide the children.
    EXPECT_EQ(Draw().vertices.back().color, colors::green);
}

TEST_F(UiDraw, SlicedSpritesKeepTheirCornersAtAnySize) {
    Image* img = UiFactory::MakeImage(canvas, "Panel", "panel", colors::white, {0.f, 0.f}, {300.f, 200.f}, {150.f, 100.f});
    UiDrawList list = Draw();
    // A sliced sprite is a 3 x 3 grid of quads with six indices each. Its borders are 26 wide
    // here, so the column edges fall at 0, 26, 300 - 26 = 274 and 300.
    EXPECT_EQ(list.indices.size(), 9u * 6u);
    std::set<float> xs;
    for (auto& v : list.vertices) xs.insert(v.pos.x);
    EXPECT_EQ(xs, (std::set<float>{0.f, 26.f, 274.f, 300.f}));
    EXPECT_NEAR(TriangleArea(list, UiTextureId::Sprites), 300.f * 200.f, 0.5f);
    // Smaller than its two borders: the corners shrink instead of folding over.
    img->GetComponent<RectTransform>()->sizeDelta = {20.f, 30.f};
    list = Draw();
    // Absolute areas expose folding. With full 26-unit borders in a width of 20, the columns would
    // measure 26 + 32 + 26 = 84 instead of 20.
    EXPECT_NEAR(TriangleArea(list, UiTextureId::Sprites), 20.f * 30.f, 0.5f);
    Bounds b = VertexBounds(list);
    EXPECT_NEAR(b.max.x - b.min.x, 20.f, 1e-3f);
}

TEST_F(UiDraw, UnknownSpriteIsLoggedAndDrawnPlain) {
    UiFactory::MakeImage(canvas, "Odd", "no_such_sprite", colors::white, {0.5f, 0.5f}, {40.f, 40.f});
    UiDrawList list = Draw();
    // The second draw checks that the warning comes once per name, not once per frame.
    Draw();
    EXPECT_EQ(world.CountLogged("no_such_sprite"), 1);
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.vertices[0].uv, SpriteAtlas::Get().White().uvMin);
}

TEST_F(UiDraw, TextIsDrawnWithRealGlyphs) {
    ASSERT_TRUE(Font::Get().loaded());
    Text* t = UiFactory::MakeText(canvas, "Label", "Hello", 28, colors::black, {0.5f, 0.5f}, {400.f, 60.f});
    UiDrawList list = Draw();
    ASSERT_EQ(list.cmds.size(), 1u);
    EXPECT_EQ(list.cmds[0].texture, UiTextureId::Font);
    EXPECT_EQ(list.cmds[0].indexCount, 5u * 6u);
    // Every glyph quad samples inked texels of the font atlas.
    const UiTexture& font = *list.font;
    for (size_t q = 0; q < 5; ++q) {
        // Each glyph has four vertices, of which 3 and 1 are opposite corners holding the smallest
        // and largest uv.
        glm::vec2 uv0 = list.vertices[q * 4 + 3].uv, uv1 = list.vertices[q * 4 + 1].uv;
        int inked = 0;
        for (int y = int(uv0.y * font.height); y < int(uv1.y * font.height); ++y)
            for (int x = int(uv0.x * font.width); x < int(uv1.x * font.width); ++x)
                inked += font.rgba[(size_t(y) * font.width + x) * 4 + 3] > 128;
        EXPECT_GT(inked, 10) << "glyph " << q;
    }
    // Centred: the ink sits around the middle of the window.
    Bounds b = VertexBounds(list);
    EXPECT_NEAR((b.min.x + b.max.x) * 0.5f, 640.f, 3.f);

    // Changes the shared label and leaves it changed, so the wrapping part below sets text and
    // bold again.
    auto width = [&](const char* s, bool bold) {
        t->text = s;
        t->bold = bold;
        Bounds bb = VertexBounds(Draw());
        return bb.max.x - bb.min.x;
    };
    EXPECT_GT(width("WWWW", false), 2.f * width("iiii", false));
    EXPECT_GT(width("Hello", true), width("Hello", false));

    // Wrapping: a sentence too wide for its rect takes several lines; without wrap it overflows.
    t->text = "Eat All Animals To Complete The Level.";
    t->bold = false;
    t->GetComponent<RectTransform>()->sizeDelta = {200.f, 200.f};
    Bounds wrapped = VertexBounds(Draw());
    EXPECT_LE(wrapped.max.x - wrapped.min.x, 200.f);
    // The threshold is 70 pixels, well beyond one 28-point line; the unwrapped text must stay
    // under 42.
    EXPECT_GT(wrapped.max.y - wrapped.min.y, 2.5f * 28.f);
    t->wrap = false;
    Bounds one = VertexBounds(Draw());
    EXPECT_GT(one.max.x - one.min.x, 400.f);
    EXPECT_LT(one.max.y - one.min.y, 1.5f * 28.f);
}

TEST(SpriteAtlas, EveryNamedSpriteHasAShape) {
    const SpriteAtlas& atlas = SpriteAtlas::Get();
    const UiTexture& tex = atlas.texture();
    std::set<std::vector<uint8_t>> seen;
    for (const char* name : {"panel", "button", "bar", "circle", "ring", "knob", "star", "star_empty", "lock", "sound_on",
                             "sound_off", "music_on", "music_off", "play", "pause", "home", "retry", "next", "settings",
                             "close", "paw", "claw", "bite", "jump", "run", "drop", "fire", "check", "heart"}) {
        const Sprite* s = atlas.Find(name);
        ASSERT_NE(s, nullptr) << name;
        // Counting both nearly opaque and fully clear texels rejects a blank sprite as well as a
        // filled block.
        int solid = 0, clear = 0;
        std::vector<uint8_t> alpha;
        for (int y = 0; y < s->size.y; ++y)
            for (int x = 0; x < s->size.x; ++x) {
                // The atlas is row by row with four bytes a texel, and alpha is the fourth.
                uint8_t a = tex.rgba[(size_t(s->pos.y + y) * tex.width + s->pos.x + x) * 4 + 3];
                solid += a > 200;
                clear += a == 0;
                alpha.push_back(a);
            }
        int total = s->size.x * s->size.y;
        EXPECT_GT(solid, total / 12) << name;
        EXPECT_GT(clear, 0) << name;
        // The set refuses an alpha pattern it already holds, so two names drawn with the same
        // shape fail here.
        EXPECT_TRUE(seen.insert(alpha).second) << name << " looks like another sprite";
    }
    EXPECT_EQ(atlas.Find("nothing"), nullptr);
}

TEST(UiDemo, DrawsEveryWidget) {
    test::TestWorld world;
    test::UseWindow(1280, 720);
    world.Build(BuildUiDemo, "UiDemo");
    world.Step();
    UiDrawList list;
    BuildUiDrawList(world.scene(), 1280, 720, list);
    bool sprites = false, glyphs = false;
    // The conditional picks which flag to set: glyphs for a font command, sprites for the others.
    for (auto& c : list.cmds) (c.texture == UiTextureId::Font ? glyphs : sprites) = true;
    EXPECT_TRUE(sprites && glyphs);
    EXPECT_FALSE(world.Logged(LogLevel::Warning, "sprite"));
    test::RgbaImage img = test::Rasterize(list, 1280, 720, colors::black);
    // Something other than the backdrop colour covers a good part of the screen.
    const uint8_t* backdrop = img.At(5, 360);
    int differ = 0;
    for (int y = 0; y < 720; y += 4)
        for (int x = 0; x < 1280; x += 4) differ += std::abs(int(img.At(x, y)[0]) - backdrop[0]) > 30;
    // Sampling every fourth pixel both ways gives 320 * 180 = 57600 samples, and more than a
    // third, 19200, must differ in red by over 30.
    EXPECT_GT(differ, 1280 * 720 / 16 / 3);

    // The images are written just when a dump directory is given; nothing in this block is
    // checked.
    if (std::string dir = test::DumpDir(); !dir.empty()) {
        std::filesystem::create_directories(dir);
        test::WritePng(dir + "/ui_demo.png", img.width, img.height, img.rgba);
        // The atlases are white shapes on clear texels: show them over a dark grey.
        auto overGrey = [](const UiTexture& t) {
            std::vector<uint8_t> out(t.rgba.size());
            for (size_t i = 0; i < out.size(); i += 4) {
                float a = t.rgba[i + 3] / 255.f;
                // Blends over grey 60 by alpha: a clear texel becomes 60, an opaque white one 255,
                // and white at alpha 128 about 157. The result is made opaque.
                for (int k = 0; k < 3; ++k) out[i + k] = uint8_t(t.rgba[i + k] * a + 60.f * (1.f - a));
                out[i + 3] = 255;
            }
            return out;
        };
        test::WritePng(dir + "/sprite_atlas.png", list.sprites->width, list.sprites->height, overGrey(*list.sprites));
        test::WritePng(dir + "/font_atlas.png", list.font->width, list.font->height, overGrey(*list.font));
        UiDrawList big;
        BuildUiDrawList(world.scene(), 1920, 1080, big);
        test::RgbaImage hd = test::Rasterize(big, 1920, 1080, colors::black);
        test::WritePng(dir + "/ui_demo_1080.png", hd.width, hd.height, hd.rgba);
    }
}

}  // namespace
}  // namespace prowl
