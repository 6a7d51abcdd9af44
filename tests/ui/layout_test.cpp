/*
 * Checks the arithmetic that turns anchors, pivots and window sizes into rectangles. The first
 * test hands a parent rectangle straight to RectIn, the second checks the canvas scale and the
 * conversion between pixels and canvas units, and the third joins both by reading a nested
 * CanvasRect under two window shapes. Canvas units grow upward and window pixels downward. The
 * window size is global state, so a test that changes it sets 1280x720 again.
 */
#include <gtest/gtest.h>

#include "support/harness.hpp"
#include "ui/ui_factory.hpp"
#include "ui_test_util.hpp"

namespace prowl {
namespace {

// Compares edge by edge with a small tolerance for float rounding; `what` names the failing case.
void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 max, const char* what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

TEST(RectTransform, PlacesByAnchorsPivotSizeAndOffset) {
    test::TestWorld world;
    const UiRect parent{{100.f, 50.f}, {500.f, 250.f}};  // 400 x 200
    struct Case {
        const char* what;
        glm::vec2 aMin, aMax, pivot, size, pos;
        glm::vec2 min, max;
    };
    // The anchors pick a span of the parent, the size is added to that span, and the pivot is the
    // point that the offset moves. For "offset", the parent's centre (300, 150) moves to (310,
    // 130), and 100 x 40 around it gives (260, 110) to (360, 150). For "stretch inset", the 400 x
    // 200 span shrinks to 380 x 190, which leaves 10 and 5 on the sides.
    for (const Case& c : {
             Case{"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 40}, {0, 0}, {250, 130}, {350, 170}},
             Case{"offset", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 40}, {10, -20}, {260, 110}, {360, 150}},
             Case{"top-left pivot", {0, 1}, {0, 1}, {0, 1}, {100, 40}, {5, -5}, {105, 205}, {205, 245}},
             Case{"bottom-right", {1, 0}, {1, 0}, {1, 0}, {60, 30}, {0, 0}, {440, 50}, {500, 80}},
             Case{"stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50}, {500, 250}},
             Case{"stretch inset", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -10}, {0, 0}, {110, 55}, {490, 245}},
             Case{"horizontal band", {0, .5f}, {1, .5f}, {.5f, .5f}, {0, 30}, {0, 20}, {100, 155}, {500, 185}},
             Case{"left half", {0, 0}, {.5f, 1}, {0, .5f}, {0, 0}, {0, 0}, {100, 50}, {300, 250}},
         }) {
        RectTransform rt;
        rt.anchorMin = c.aMin;
        rt.anchorMax = c.aMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.size;
        rt.anchoredPosition = c.pos;
        ExpectRect(rt.RectIn(parent), c.min, c.max, c.what);
    }
}

TEST(Canvas, ScalesWithTheWindowHeight) {
    test::TestWorld world;
    Canvas* canvas = UiFactory::MakeCanvas(world.scene(), "Canvas");
    struct Case {
        int w, h;
        float scale;
        glm::vec2 size;
    };
    // The scale is the height over 720 and the canvas is the window divided by it: 2400x1080 gives
    // 1.5 and 1600 x 720. A window of zero height falls back to scale 1, so nothing is divided by
    // zero.
    for (const Case& c : {Case{1280, 720, 1.f, {1280, 720}}, Case{1920, 1080, 1.5f, {1280, 720}},
                          Case{2400, 1080, 1.5f, {1600, 720}}, Case{960, 720, 1.f, {960, 720}},
                          Case{640, 360, 0.5f, {1280, 720}}, Case{800, 0, 1.f, {800, 0}}}) {
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(c.w, c.h), c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(canvas->CanvasSize(c.w, c.h).x, c.size.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(canvas->CanvasSize(c.w, c.h).y, c.size.y) << c.w << "x" << c.h;
    }
    // 300 / 1.5 = 200 across; 90 / 1.5 = 60 down from the top, which is 720 - 60 = 660 up from the
    // bottom.
    glm::vec2 p = canvas->WindowToCanvas({300.f, 90.f}, 1920, 1080);
    EXPECT_FLOAT_EQ(p.x, 200.f);
    EXPECT_FLOAT_EQ(p.y, 660.f);
    glm::vec2 back = canvas->CanvasToWindow(p, 1920, 1080);
    EXPECT_FLOAT_EQ(back.x, 300.f);
    EXPECT_FLOAT_EQ(back.y, 90.f);
}

TEST(RectTransform, NestedRectsFollowTheWindow) {
    test::TestWorld world;
    Canvas* canvas = UiFactory::MakeCanvas(world.scene(), "Canvas");
    // A bar pinned to the top-right corner, and a child filling its left half.
    RectTransform* bar = UiFactory::MakeRect(canvas->gameObject(), "Bar", {1.f, 1.f}, {200.f, 50.f}, {-110.f, -35.f});
    RectTransform* half = UiFactory::MakeStretched(bar->gameObject(), "Half");
    // A stretched rect fills its parent; pulling the right anchor to the middle leaves the left
    // half.
    half->anchorMax = {0.5f, 1.f};
    test::UseWindow(1280, 720);
    // The bar's centre is (1280 - 110, 720 - 35) = (1170, 685), so it spans x 1070 to 1270 and its
    // left half ends at 1170.
    ExpectRect(half->CanvasRect(), {1070, 660}, {1170, 710}, "16:9");
    test::UseWindow(2400, 1080);  // a wide phone: the canvas is 1600 units wide
    // No step runs after the window change, so the rect must be worked out from the current size
    // when asked. The canvas is 320 units wider and x moves by just that.
    ExpectRect(half->CanvasRect(), {1390, 660}, {1490, 710}, "wide phone");
    test::UseWindow(1280, 720);
}

}  // namespace
}  // namespace prowl
