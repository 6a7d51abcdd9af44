// Pictures of a level at play distance drawn by the real renderer, for looking at
// (docs/look_*.png): the cat from behind, its three attacks, wading and swimming in
// the pond, the den and rain. Written only when PROWL_UI_DUMP_DIR names a folder.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/ui_raster.hpp"
#include "content/animal_builder.hpp"
#include "engine/input.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "content/den_model.hpp"
#include "game/mainmenu/camera_change_on_click.hpp"
#include "level_shot.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "render/camera.hpp"
#include "render/light.hpp"
#include "render/mesh_renderer.hpp"
#include "render/nature_world.hpp"
#include "render/world_models.hpp"

namespace prowl::test {
namespace {

TEST(LevelLooks, Pictures) {
    if (DumpDir().empty()) GTEST_SKIP() << "set PROWL_UI_DUMP_DIR to write the pictures";
    LevelShot shot(3);
    if (!shot.ok()) GTEST_SKIP() << "no GL ES 3 context on this machine";
    // The cat standing, then each attack at about the moment it shows most, side by side
    // as the follow camera sees them (the middle of the frame).
    constexpr int kW = 360, kH = 300, kLeft = 460, kTop = 220;
    std::vector<uint8_t> strip(size_t(kW * 4 * kH * 4), 0);
    auto crop = [&](const Picture& p, int slot) {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                for (int c = 0; c < 4; ++c)
                    strip[(size_t(y) * kW * 4 + size_t(slot * kW + x)) * 4 + size_t(c)] =
                        p.rgba[(size_t(y + kTop) * size_t(p.w) + size_t(x + kLeft)) * 4 + size_t(c)];
    };
    crop(shot.Draw("look_behind.png"), 0);
    const struct {
        const char* button;
        int frames;
    } attacks[] = {{"BiteBtn", 19}, {"ClawBtn", 16}, {"PounceBtn", 12}};
    for (int k = 0; k < 3; ++k) {
        shot.Step(90);
        shot.Press(attacks[k].button, true);
        shot.Step(attacks[k].frames);
        crop(shot.Draw(std::string("look_") + attacks[k].button + ".png"), k + 1);
        shot.Press(attacks[k].button, false);
    }
    WritePng(DumpDir() + "/look_attacks.png", kW * 4, kH, strip);
    shot.Step(60);
    shot.Place({7.5f, 22.f}, 90.f);
    shot.Draw("look_wading.png");
    shot.Place({12.f, 22.f}, 90.f);
    shot.Draw("look_swimming.png");
    auto* weather = FindObjectOfType<CameraChange_OnClick>();
    ASSERT_NE(weather, nullptr);
    weather->WeatherCheck(2);
    shot.Place({0.f, 0.f}, 0.f);
    shot.Draw("look_rain.png", true);
}

// Deer and the cat in the pond, as the follow camera sees them: their backs and heads
// stand above the surface.
TEST(LevelLooks, Pond) {
    if (DumpDir().empty()) GTEST_SKIP() << "set PROWL_UI_DUMP_DIR to write the pictures";
    LevelShot shot(1);
    if (!shot.ok()) GTEST_SKIP() << "no GL ES 3 context on this machine";
    shot.Place({9.f, 22.f}, 90.f);
    const glm::vec2 spots[] = {{15.f, 21.f}, {17.5f, 24.5f}, {13.5f, 25.f}};
    int n = 0;
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Respawn")) {
        if (n == 3 || g->name.rfind("deer", 0) != 0) continue;
        const glm::vec2 at = spots[n++];
        g->transform()->SetPosition({at.x, g->transform()->Position().y, at.y});
    }
    ASSERT_EQ(n, 3);
    shot.Step(20);
    shot.Draw("look_pond.png");
}

// A wolf that hunts the player: the orange arrow while it is behind, the "!" over it in view.
TEST(LevelLooks, PredatorWarning) {
    if (DumpDir().empty()) GTEST_SKIP() << "set PROWL_UI_DUMP_DIR to write the pictures";
    LevelShot shot(5);
    if (!shot.ok()) GTEST_SKIP() << "no GL ES 3 context on this machine";
    shot.Step(60 * 16);  // the calm start is over
    AnimalAI* wolf = nullptr;
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Respawn"))
        if (g->name.rfind("wolf", 0) == 0) wolf = g->GetComponent<AnimalAI>();
    ASSERT_NE(wolf, nullptr);
    const LevelTuning& five = ShippedLevels().Level(5);
    const float yaw = glm::radians(five.startYaw);
    const glm::vec2 ahead(std::sin(yaw), std::cos(yaw));
    for (float along : {-22.f, 18.f}) {
        shot.Place(five.start, five.startYaw);
        wolf->transform()->SetPosition(shot.scene->Find(level_names::kPlayer)->transform()->Position() +
                                       glm::vec3(ahead.x, 0.f, ahead.y) * along);
        wolf->Hunt(*shot.player());
        shot.Step(20);
        shot.Draw(along < 0.f ? "look_predator_behind.png" : "look_predator_ahead.png", true);
    }
}

// Health bars over a wounded animal near the camera and one far off keep one size on
// screen, with the touch buttons shrunk and faded while the keyboard is used
// (docs/world_bars.png); they come back in full at a touch (docs/buttons_touch.png).
TEST(LevelLooks, WorldBarsAndButtonsForKeys) {
    if (DumpDir().empty()) GTEST_SKIP() << "set PROWL_UI_DUMP_DIR to write the pictures";
    LevelShot shot(3);
    if (!shot.ok()) GTEST_SKIP() << "no GL ES 3 context on this machine";
    shot.Place({0.f, -30.f}, 0.f);
    GameObject* cat = shot.player();
    const glm::vec3 me = cat->transform()->Position();
    std::vector<AnimalAI*> prey;
    for (AnimalAI* ai : FindObjectsOfType<AnimalAI>())
        if (ai->gameObject()->CompareTag("Respawn") && ai->gameObject()->activeInHierarchy()) prey.push_back(ai);
    ASSERT_GE(prey.size(), 2u);
    for (int i = 0; i < 2; ++i) prey[size_t(i)]->TakeDamage(prey[size_t(i)]->startingHealth / 3);
    shot.Step(40);
    // Held still where the picture wants them: one beside the cat, one far ahead.
    const glm::vec3 at[2] = {{-2.2f, 0.f, 2.5f}, {3.f, 0.f, 26.f}};
    for (int i = 0; i < 2; ++i) {
        prey[size_t(i)]->SetEnabled(false);
        prey[size_t(i)]->transform()->SetPosition(me + at[i]);
    }
    shot.Step(3);
    Input::KeyEvent(KeyCode::LeftArrow, true);
    shot.Step(2);
    Input::KeyEvent(KeyCode::LeftArrow, false);
    shot.Step(2);
    shot.Draw("world_bars.png", true);
    Input::PointerInput({PointerEvent::Type::Down, 1, {640.f, 360.f}});
    shot.Step(1);
    Input::PointerInput({PointerEvent::Type::Up, 1, {640.f, 360.f}});
    shot.Step(2);
    shot.Draw("buttons_touch.png", true);
}

// The den alone on open ground, from where the follow camera would see it.
TEST(LevelLooks, Den) {
    if (DumpDir().empty()) GTEST_SKIP() << "set PROWL_UI_DUMP_DIR to write the pictures";
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TestWorld w;
    Window window;
    Renderer renderer;
    WindowOptions wo;
    wo.vsync = false;
    if (!window.Open(wo) || !renderer.Init()) GTEST_SKIP() << "no GL ES 3 context on this machine";
    w.Build([&](Scene& s) {
        NatureOptions no;
        no.trees = no.rocks = no.bushes = no.flowers = 0;
        no.pondRadius = 0.f;
        NatureWorld world = NatureWorld::Build(s, no);
        s.CreateObject("Sun")->AddComponent<Light>();
        GameObject* home = s.CreateObject("Home");
        home->transform()->SetPosition(world.Ground({0.f, 0.f}));
        auto* den = home->AddComponent<MeshRenderer>();
        den->mesh = DenModel::Mesh();
        den->SetMaterial(DenModel::Skin(0));
        GameObject* cam = s.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        cam->transform()->SetPosition(world.Ground({2.5f, 9.f}) + glm::vec3(0.f, 1.9f, 0.f));
        cam->transform()->LookAt(world.Ground({0.f, 2.5f}) + glm::vec3(0.f, 0.7f, 0.f));
    });
    w.Step(2);
    renderer.Render(window.width(), window.height());
    renderer.SaveScreenshot(DumpDir() + "/look_den.png");
}

}  // namespace
}  // namespace prowl::test
