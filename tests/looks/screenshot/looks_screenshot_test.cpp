/*
 * Renders a small meadow with the real renderer, once for a morning hour and once for a late one,
 * and checks a few pixels of each picture. Shoot stores the settings, builds the scene, draws the
 * world and then the interface over it, and returns the pixels. An empty frame means that no
 * window or renderer could be had.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/player/change_player_material.hpp"
#include "packages/follow_camera/follow_camera.hpp"
#include "packages/minimap/minimap.hpp"
#include "packages/sky/time_of_day_sky.hpp"
#include "render/animal_builder.hpp"
#include "render/camera.hpp"
#include "render/gl/renderer.hpp"
#include "render/gl/window.hpp"
#include "render/light.hpp"
#include "render/nature_world.hpp"
#include "support/harness.hpp"
#include "support/ui_raster.hpp"
#include "ui/ui_draw_list.hpp"

namespace prowl::test {

namespace {

struct Frame {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // Four bytes a pixel, row by row from the top; alpha is dropped and colours come back as 0 to
    // 1. Nothing checks the range, so the frame must be filled and x and y must lie inside it.
    glm::vec3 At(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.f;
    }
};

// A meadow with the player's cat, followed by the camera, two marked deer on the map.
Frame Shoot(int storedHour, const std::string& file) {
    TestWorld w;
    // Stored before the scene is built, because the build reads the hour back to set the sky.
    keys::Set(keys::Hours, storedHour);
    keys::Set(keys::SelectedDragon, 1);
    Window window;
    // Declared after the window so that it is destroyed before it.
    Renderer renderer;
    WindowOptions wo;
    wo.vsync = false;
    if (!window.Open(wo) || !renderer.Init()) return {};
    w.Build([&](Scene& s) {
        NatureOptions no;
        no.trees = 80;
        NatureWorld world = NatureWorld::Build(s, no);
        s.CreateObject("Sun")->AddComponent<Light>();
        auto* sky = s.CreateObject("Sky")->AddComponent<TimeOfDaySky>();
        sky->StartFromSetting(keys::Get(keys::Hours));
        // A day length of zero holds the clock at the stored hour, so the frames stepped below do
        // not shift the light.
        sky->dayLengthMinutes = 0.f;

        GameObject* cat = AnimalBuilder::Build(s, Species::Cheetah, 0);
        cat->tag = "Player";
        cat->transform()->localPosition = world.Ground({0.f, 0.f});
        auto* skin = cat->AddComponent<ChangePlayerMaterial>();
        skin->player_1_Mesh = cat;
        for (int i = 0; i < 4; ++i) skin->newMaterials_1.push_back(AnimalBuilder::Skin(Species::Cheetah, i));
        for (glm::vec2 at : {glm::vec2(6.f, 12.f), glm::vec2(-14.f, 20.f)}) {
            GameObject* deer = AnimalBuilder::Build(s, Species::Deer, 0);
            deer->tag = "Respawn";
            deer->transform()->localPosition = world.Ground(at);
            // The marker child together with the "Respawn" tag is what puts a deer on the map.
            s.CreateObject("MinimapMarker", deer->transform());
        }

        GameObject* camObj = s.CreateObject("Main Camera");
        camObj->tag = "MainCamera";
        camObj->AddComponent<Camera>();
        auto* rig = camObj->AddComponent<FollowCamera>();
        rig->distance = 4.5f;
        rig->height = 1.8f;
        rig->lookHeight = 0.6f;
        rig->target = cat->transform();
        s.CreateObject("Minimap")->AddComponent<Minimap>();
    });
    w.Step(3);
    renderer.Render(window.width(), window.height());
    UiDrawList ui;
    BuildUiDrawList(w.scene(), window.width(), window.height(), ui);
    // Comes after the world so that the map lies on top of it, and before the pixels are read so
    // that they include it.
    renderer.DrawUi(ui);
    Frame f;
    // Also fills in the frame's width and height.
    f.rgba = renderer.ReadPixels(f.w, f.h);
    if (std::string dir = DumpDir(); !dir.empty()) renderer.SaveScreenshot(dir + "/" + file);
    return f;
}

}  // namespace

TEST(LooksScreenshot, DayAndNightSkyCatSkinAndMinimap) {
    // The last argument 0 keeps a driver that is already set in the environment; the offscreen one
    // is chosen just for machines without a display.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Frame day = Shoot(9, "looks_day.png");
    if (day.rgba.empty()) GTEST_SKIP() << "no GL ES 3 context on this machine";
    Frame night = Shoot(23, "looks_night.png");
    // Once the day picture worked, a missing night picture is a failure and no reason to skip.
    ASSERT_FALSE(night.rgba.empty());
    // The pixel positions below are counted from a width of 1280.
    ASSERT_EQ(day.w, 1280);

    glm::vec3 daySky = day.At(300, 20), nightSky = night.At(300, 20);
    EXPECT_GT(daySky.b, 0.6f) << "a bright blue sky by day";
    EXPECT_LT(nightSky.b, daySky.b - 0.3f) << "a dark sky by night";

    // The map in the top right: green ground, and the two deer as red dots.
    glm::vec3 ground = day.At(1280 - 139, 139 + 40);
    EXPECT_GT(ground.g, ground.r);
    int red = 0;
    // Scans the 240 by 240 square that starts 24 pixels in from the corner. A round dot 16 across
    // covers about 200 pixels, so the bound of 150 leaves room for blended edges.
    for (int y = 24; y < 264; ++y)
        for (int x = 1280 - 264; x < 1280 - 24; ++x) {
            glm::vec3 c = day.At(x, y);
            if (c.r > 0.7f && c.g < 0.3f && c.b < 0.3f) ++red;
        }
    EXPECT_GT(red, 150) << "two dots of about 16 units each";
}

}  // namespace prowl::test
