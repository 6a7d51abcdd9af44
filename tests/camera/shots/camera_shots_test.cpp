#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "packages/follow_camera/camera_obstacles.hpp"
#include "packages/follow_camera/follow_camera.hpp"
#include "render/gl/renderer.hpp"
#include "render/gl/window.hpp"
#include "support/level_scene_fixture.hpp"
#include "support/ui_raster.hpp"
#include "support/woods.hpp"
#include "ui/ui_draw_list.hpp"

namespace prowl::test {

namespace {

// Pixels of the cat's coat (the first skin: orange with dark spots).
int CoatPixels(const std::vector<uint8_t>& rgba) {
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        int r = rgba[i], g = rgba[i + 1], b = rgba[i + 2];
        // The gap between red and green keeps yellows out: (230, 150, 60) counts, while (200, 170,
        // 60) has a gap of 30 and does not.
        if (r > 190 && g > 110 && g < 190 && b < 90 && r - g > 45) ++n;
    }
    return n;
}

}  // namespace

TEST(CameraShots, WalkingIntoTheWoodsTheCatStaysInSight) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window window;
    Renderer renderer;
    WindowOptions wo;
    wo.vsync = false;
    if (!window.Open(wo) || !renderer.Init()) GTEST_SKIP() << "no GL ES 3 context on this machine";
    LevelScene l(2);
    l.Tap("ObjectivePlayBtn");
    GameObject* player = GameObject::FindWithTag("Player");
    auto* woods = l.world.scene().FindSystem<CameraObstacles>();
    ASSERT_NE(woods, nullptr);

    // Into the thickest woods, weaving between the trees.
    IntoTheWoods(*woods, player, {18.f, 22.f}, 14.f);
    l.world.Step();
    Input::KeyEvent(KeyCode::W, true);
    const int shots[] = {150, 270, 390};
    int next = 0;
    for (int f = 1; f <= 390; ++f) {
        const bool right = (f / 60) % 2 == 0;
        Input::KeyEvent(KeyCode::D, right && (f / 30) % 4 != 3);
        Input::KeyEvent(KeyCode::A, !right && (f / 30) % 4 != 1);
        l.world.Step();
        if (f != shots[next]) continue;
        renderer.Render(window.width(), window.height());
        // Counted before the HUD is drawn: the orange buttons are no cat.
        int w = 0, h = 0;
        std::vector<uint8_t> px = renderer.ReadPixels(w, h);
        UiDrawList ui;
        BuildUiDrawList(l.world.scene(), window.width(), window.height(), ui);
        renderer.DrawUi(ui);
        ASSERT_EQ(size_t(w) * size_t(h) * 4, px.size());
        // The cat is in the picture: a camera buried in a crown sees none of it. (Counted on
        // the 3D frame alone; with the HUD, the orange buttons used to pass for the cat.)
        EXPECT_GT(CoatPixels(px), w * h / 2000) << "frame " << f;
        std::string name = "camera_woods_" + std::to_string(next + 1) + ".png";
        if (std::string dir = DumpDir(); !dir.empty()) renderer.SaveScreenshot(dir + "/" + name);
        ++next;
    }
    Input::Reset();
}

}  // namespace prowl::test
