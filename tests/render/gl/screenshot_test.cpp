/*
 * Draws small worlds and the game's own scenes, then judges the pictures by colour relations,
 * pixel counts and variance, with no stored reference images. The fixture tests share one path:
 * build a meadow, step the world, render, read the RGBA bytes back and sample them. The quality
 * level is application-wide, so the UI test sets it back to 3 at its end. The parameterized group
 * instead runs the built program once per scene in a child process and checks its exit status, its
 * log and the saved PNG.
 */
#include <gtest/gtest.h>

#include <cctype>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "content/animal_builder.hpp"
#include "engine/application.hpp"
#include "engine/game_object.hpp"
#include "support/gl_window_suite.hpp"
#include "support/harness.hpp"
#include "render/billboard.hpp"
#include "render/camera.hpp"
#include "render/gl/renderer.hpp"
#include "render/gl/window.hpp"
#include "render/light.hpp"
#include "render/mesh_renderer.hpp"
#include "render/nature_world.hpp"
#include "render/skinned_mesh_renderer.hpp"
#include "render/sky.hpp"
#include "ui/ui_draw_list.hpp"

namespace prowl {
namespace {

// Sample points, quad corners and pixel counts in the tests assume this size. The command test
// spells out 320x180 itself and does not follow these constants.
constexpr int kW = 320, kH = 180;

struct Rgb {
    float r, g, b;
};

class Screenshot : public test::GlWindowSuite<kW, kH> {
protected:
    // A flat meadow at noon, a camera looking level along +z and a big cat in front of it.
    GameObject* BuildSmallWorld() {
        // Every kind of scenery is set to zero, so nothing can stand in front of the sampled
        // pixels.
        NatureOptions no;
        no.size = 120.f;
        no.resolution = 41;
        no.trees = 0;
        no.rocks = 0;
        no.bushes = 0;
        no.flowers = 0;
        no.grass = 0;
        no.pondRadius = 0.f;
        no.clearingRadius = 30.f;
        NatureWorld w = NatureWorld::Build(world.scene(), no);
        auto* sun = world.Add<Light>("sun");
        auto* sky = world.Add<Sky>("sky");
        sky->hour = 12.f;
        sky->cloudCover = 0.f;
        sky->sun = sun;
        auto* cam = world.Add<Camera>("camera");
        cam->gameObject()->tag = "MainCamera";
        // The camera stands 5 units back and aims almost level, which puts the horizon near
        // mid-frame: sky in the top rows, meadow in the bottom rows and the cat at the centre.
        cam->transform()->SetPosition(w.Ground({0.f, -5.f}) + glm::vec3(0.f, 0.7f, 0.f));
        cam->transform()->LookAt(w.Ground({0.f, 0.f}) + glm::vec3(0.f, 0.75f, 0.f));
        GameObject* cat = AnimalBuilder::Build(world.scene(), Species::Cheetah, 0);
        cat->transform()->SetPosition(w.Ground({0.f, 0.f}));
        cat->transform()->SetRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
        return cat;
    }
    std::vector<uint8_t> Frame() {
        world.Step(2);
        renderer->Render(kW, kH);
        int w = 0, h = 0;
        auto px = renderer->ReadPixels(w, h);
        // PROWL_TEST_SHOTS=DIR keeps the pictures for a look.
        if (const char* dir = std::getenv("PROWL_TEST_SHOTS"))
            renderer->SaveScreenshot(std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        // EXPECT, not ASSERT: a fatal assertion contains a plain return, which does not compile in
        // a function that returns a value.
        EXPECT_EQ(w, kW);
        EXPECT_EQ(h, kH);
        return px;
    }
    // Share of the pixels around the centre that pass `test` (a coat's spots are not its colour).
    template <class F>
    static float CentreShare(const std::vector<uint8_t>& px, F test) {
        // The patch is 9 x 9 around (160, 90), 81 pixels in all, so a share above 0.6 means at
        // least 49 of them pass.
        int pass = 0, all = 0;
        for (int y = kH / 2 - 4; y <= kH / 2 + 4; ++y)
            for (int x = kW / 2 - 4; x <= kW / 2 + 4; ++x, ++all)
                if (test(At(px, x, y))) ++pass;
        return float(pass) / float(all);
    }
    static Rgb At(const std::vector<uint8_t>& px, int x, int y) {
        // Rows lie top first with four bytes a pixel, and alpha is ignored: (30, 20) starts at
        // byte (20 * 320 + 30) * 4 = 25720. There is no bounds check, so x and y must lie inside
        // the frame.
        const uint8_t* p = &px[(size_t(y) * kW + size_t(x)) * 4];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
    }

    test::TestWorld world;
};

TEST_F(Screenshot, SkyAboveTerrainBelowAnimalInTheMiddle) {
    BuildSmallWorld();
    auto px = Frame();
    // Counts grid samples whose summed channel difference from the top left pixel exceeds 0.1.
    // Steps of 7 give 46 x 26 = 1196 samples, and a single-coloured frame scores 0.
    int distinct = 0;
    Rgb first = At(px, 0, 0);
    for (int y = 0; y < kH; y += 7)
        for (int x = 0; x < kW; x += 7) {
            Rgb c = At(px, x, y);
            if (std::abs(c.r - first.r) + std::abs(c.g - first.g) + std::abs(c.b - first.b) > 0.1f) ++distinct;
        }
    EXPECT_GT(distinct, 100) << "the frame is blank";
    for (int x : {10, kW / 2, kW - 10}) {
        Rgb sky = At(px, x, 3);
        EXPECT_GT(sky.b, sky.r + 0.15f) << "sky at x " << x;
        EXPECT_GT(sky.b, sky.g) << "sky at x " << x;
        Rgb ground = At(px, x, kH - 3);
        EXPECT_GT(ground.g, ground.b + 0.1f) << "terrain at x " << x;
        // Dry grass may be slightly redder than green: with red at 0.5, green must only exceed
        // 0.45.
        EXPECT_GT(ground.g, ground.r * 0.9f) << "terrain at x " << x;
    }
    // The savanna coat: warm, red over blue.
    EXPECT_GT(CentreShare(px, [](Rgb c) { return c.r > c.b + 0.15f; }), 0.6f);
}

// While the context is lost nothing is drawn nor read; once it is back the renderer
// makes its objects again and draws the same picture as before.
TEST_F(Screenshot, ALostAndRestoredContextDrawsTheSameFrameAgain) {
    BuildSmallWorld();
    auto before = Frame();
    Renderer::ContextLost();
    // Rendering must be harmless in this state; the empty read below shows that no stale picture
    // is handed out.
    renderer->Render(kW, kH);
    int w = -1, h = -1;
    EXPECT_TRUE(renderer->ReadPixels(w, h).empty()) << "read while the context is lost";
    Renderer::ContextRestored();
    auto after = Frame();
    // Must be fatal, because the loop indexes `before` by the size of `after`.
    ASSERT_EQ(after.size(), before.size());
    size_t differ = 0;
    // Counts single channel bytes, not pixels. Frame() steps the world again, so the pictures need
    // not match exactly: of 230400 bytes, fewer than 2304 may be off by more than 8.
    for (size_t i = 0; i < after.size(); ++i) differ += std::abs(int(after[i]) - int(before[i])) > 8;
    EXPECT_LT(differ, after.size() / 100) << "the frame after the restore differs";
}

TEST_F(Screenshot, SwappedMaterialShowsTheNewColour) {
    GameObject* cat = BuildSmallWorld();
    auto blue = Material::Make("blue coat", Color(0.1f, 0.25f, 1.f, 1.f));
    cat->GetComponent<SkinnedMeshRenderer>()->SetMaterial(0, blue);
    auto px = Frame();
    EXPECT_GT(CentreShare(px, [](Rgb c) { return c.b > c.r + 0.2f && c.b > c.g + 0.1f; }), 0.6f);
}

TEST_F(Screenshot, WorldBarsFaceTheCameraInFrontOfTheAnimal) {
    GameObject* cat = BuildSmallWorld();
    auto* bar = world.Add<Billboard>("health");
    // One unit nearer the camera than the cat, at the height the camera aims at. At 4 units a 60
    // degree view shows about 39 px per unit, so the bar is some 58 x 16 px and covers the whole 9
    // x 9 patch.
    bar->transform()->SetPosition(cat->transform()->Position() + glm::vec3(0.f, 0.75f, -1.f));
    bar->showBar = true;
    bar->fill = 1.f;
    bar->barSize = {1.5f, 0.4f};
    // Magenta occurs in neither sky, meadow nor coat, so a passing pixel can only be the bar.
    bar->barColor = Color(1.f, 0.f, 1.f, 1.f);
    auto px = Frame();
    EXPECT_GT(CentreShare(px, [](Rgb c) { return c.r > 0.8f && c.b > 0.8f && c.g < 0.2f; }), 0.9f);
}

// A bar held at one screen size is as many pixels tall near the camera as far off.
TEST_F(Screenshot, FixedSizeWorldBarsKeepTheirScreenSizeAtAnyDistance) {
    Destroy(BuildSmallWorld());  // nothing between the camera and the bar
    Camera* cam = GameObject::Find("camera")->GetComponent<Camera>();
    const glm::vec3 eye = cam->transform()->Position(), ahead = cam->transform()->Forward();
    auto* bar = world.Add<Billboard>("health");
    bar->showBar = true;
    bar->barSize = {0.4f, 0.1f};
    bar->barColor = Color(1.f, 0.f, 1.f, 1.f);
    // Same colour as the bar itself, so the count does not depend on how full the bar is.
    bar->barBackColor = Color(1.f, 0.f, 1.f, 1.f);
    bar->fixedSizeAt = 8.f;
    // Moves the bar along the view axis, which keeps it at the frame's centre, and returns how
    // many pixels of the middle column are magenta.
    auto rows = [&](float metres) {
        bar->transform()->SetPosition(eye + ahead * metres);
        auto px = Frame();
        int tall = 0;
        for (int y = 0; y < kH; ++y) {
            Rgb c = At(px, kW / 2, y);
            if (c.r > 0.8f && c.b > 0.8f && c.g < 0.2f) ++tall;
        }
        return tall;
    };
    const int at8 = rows(8.f);
    // 0.1 m + rims at 8 m under a 60 degree view 180 px tall: about 3 px.
    EXPECT_GE(at8, 2);
    // One pixel of slack, since the bar's edges may round to different rows at different
    // distances.
    for (float metres : {1.5f, 3.f, 25.f}) EXPECT_NEAR(rows(metres), at8, 1) << metres << " m";
    bar->fixedSizeAt = 0.f;
    // At 1.5 m a metre spans about 104 px, so 0.1 m is over 10 px before the rims, against about 3
    // px at 8 m.
    EXPECT_GT(rows(1.5f), at8 * 3) << "plain metres swell near the camera";
}

// At every quality: the 3D frame (scaled or drawn straight into the window) with the UI
// at full resolution on top.
TEST_F(Screenshot, UiIsDrawnOverTheWorld) {
    BuildSmallWorld();
    for (int quality : {0, 2, 3, 5}) {
        Application::SetQualityLevel(quality);
        world.Step(1);
        renderer->Render(kW, kH);
        // A single white texel, so the quad shows its vertex colour alone. The list keeps only a
        // pointer to it, so it must outlive DrawUi.
        UiTexture white;
        white.width = white.height = 1;
        white.rgba = {255, 255, 255, 255};
        white.version = 1;
        UiDrawList list;
        list.sprites = &white;
        Color red(1.f, 0.f, 0.f, 1.f);
        list.vertices = {{{10, 10}, {0, 0}, red}, {{60, 10}, {1, 0}, red}, {{60, 40}, {1, 1}, red}, {{10, 40}, {0, 1}, red}};
        // Six indices make the two triangles of the quad. The seventh, 99, names no vertex, as
        // there are only four, and lies outside the first command.
        list.indices = {0, 1, 2, 0, 2, 3, 99};
        // The second command asks for 100 indices from position 4 of a list of 7. DrawUi has to
        // survive it and still show the red quad.
        list.cmds = {{UiTextureId::Sprites, 0, 6}, {UiTextureId::Sprites, 4, 100}};  // the second is out of range
        renderer->DrawUi(list);
        int w = 0, h = 0;
        auto px = renderer->ReadPixels(w, h);
        ASSERT_EQ(w, kW) << "quality " << quality;
        Rgb in = At(px, 30, 20), out = At(px, 100, 20), ground = At(px, kW / 2, kH - 5);
        EXPECT_GT(in.r, 0.95f) << "quality " << quality;
        EXPECT_LT(in.g, 0.05f) << "quality " << quality;
        EXPECT_GT(out.b, out.r) << "quality " << quality;  // still sky beside it
        EXPECT_GT(ground.g, ground.b) << "quality " << quality;  // the meadow below
        // The UI's edge is sharp at full resolution even when the 3D frame is scaled.
        EXPECT_LT(At(px, 61, 20).r - out.r, 0.05f) << "quality " << quality;
    }
    Application::SetQualityLevel(3);
}

struct SceneShot {
    const char* scene;
    // Pasted unquoted into the shell command, so it may hold several words or none.
    const char* extra;  // more flags
};

// GoogleTest finds this by argument-dependent lookup and prints the scene and flags in failures
// instead of raw bytes.
void PrintTo(const SceneShot& s, std::ostream* os) { *os << s.scene << ' ' << s.extra; }

class ScreenshotCommand : public ::testing::TestWithParam<SceneShot> {};

// Every scene of the game draws a real, varied picture with no X server.
TEST_P(ScreenshotCommand, SavesAPictureWithoutAnXServer) {
    // The name leaves out the extra flags, so both GamePlay rows use the same directory within one
    // process; the removal at the end gives the second a fresh start.
    auto dir = std::filesystem::temp_directory_path() /
               ("prowl-shot-" + std::to_string(::getpid()) + "-" + GetParam().scene);
    std::filesystem::create_directories(dir);
    auto png = dir / "shot.png";
    // Only stderr goes to the log. The data directory lies inside the temporary one, so a player's
    // own settings neither affect the picture nor get changed.
    std::string cmd = "env -u DISPLAY SDL_VIDEODRIVER=offscreen '" + std::string(PROWL_BINARY) + "' --scene " +
                      GetParam().scene + " " + GetParam().extra + " --ads off --size 320x180 --after 0.3 --screenshot '" +
                      png.string() + "' --data-dir '" + (dir / "data").string() + "' > /dev/null 2> '" +
                      (dir / "log.txt").string() + "'";
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 0);
    // A normal run prints no warning (the splash has no 3D world, and that is no fault).
    std::stringstream log;
    // With an empty log this insertion sets the stream's failbit, but str() still returns an empty
    // string and the searches below find nothing, as wanted.
    log << std::ifstream(dir / "log.txt").rdbuf();
    EXPECT_EQ(log.str().find("[warning]"), std::string::npos) << log.str();
    EXPECT_EQ(log.str().find("[error]"), std::string::npos) << log.str();
    int w = 0, h = 0, n = 0;
    // The last argument forces three channels whatever the PNG holds, which is why the loop covers
    // w * h * 3 bytes; n receives the file's own channel count.
    unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
    double sum = 0, sum2 = 0;
    for (int i = 0; i < w * h * 3; ++i) {
        sum += data[i];
        sum2 += double(data[i]) * data[i];
    }
    // Variance as the mean of the squares minus the square of the mean. Bytes split evenly between
    // 100 and 130 give 225 and pass; the same byte everywhere gives 0.
    double mean = sum / (w * h * 3), var = sum2 / (w * h * 3) - mean * mean;
    EXPECT_GT(var, 200.0) << "a flat picture";
    stbi_image_free(data);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenshotCommand,
                         ::testing::Values(SceneShot{"RenderDemo", ""}, SceneShot{"Splash", ""},
                                           SceneShot{"MainMenu", ""}, SceneShot{"GamePlay", "--level 1"},
                                           SceneShot{"GamePlay", "--level 10"}, SceneShot{"GamePlay_freeMood", ""}),
                         [](const auto& info) {
                             // The flags keep the two GamePlay names apart, and test names may
                             // hold only letters, digits and underscores: "GamePlay--level 1"
                             // becomes "GamePlay__level_1".
                             std::string n = std::string(info.param.scene) + info.param.extra;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace
}  // namespace prowl
