// The touch controls give way to a game controller and come back at a touch or click;
// the pad's buttons reach the attacks while they are hidden.
#include "engine/input.hpp"
#include "game/player/player_weapon_3rd_person.hpp"
#include "scenes/touch_controls_switch.hpp"
#include "support/level_scene_fixture.hpp"

namespace prowl::test {
namespace {

bool Drawn(const LevelScene& scene, const std::string& name) {
    GameObject* g = scene.Find(name);
    Image* img = g ? g->GetComponent<Image>() : nullptr;
    return img && img->enabled();
}

TEST(TouchControls, HiddenWhileThePadIsUsedShownAgainAtATouch) {
    LevelScene scene(1);
    scene.Tap("ObjectivePlayBtn");
    scene.world.Step(2, 0.02f);
    auto* weapon = FindObjectOfType<PlayerWeapon3rdPerson>();
    ASSERT_NE(weapon, nullptr);
    // Switched off by the level before the pad came: stays off after.
    scene.Find("FireBtn1 Lock")->GetComponent<Image>()->SetEnabled(false);
    for (const char* n : {"BiteBtn", "JoystickBackground", "JoystickHandle", "RunBtn"}) EXPECT_TRUE(Drawn(scene, n)) << n;

    Input::KeyEvent(KeyCode::PadX, true);
    scene.world.Step(1, 0.02f);
    EXPECT_TRUE(weapon->isIdleAttack) << "the pad's X bites";
    Input::KeyEvent(KeyCode::PadX, false);
    scene.world.Step(1, 0.02f);
    for (const char* n : {"BiteBtn", "JoystickBackground", "JoystickHandle", "RunBtn", "FireBtn2 Lock"})
        EXPECT_FALSE(Drawn(scene, n)) << n;
    // The bars, the countdown and the menu buttons stay.
    EXPECT_TRUE(Drawn(scene, "PauseBtn"));
    EXPECT_TRUE(FindObjectOfType<TouchControlsSwitch>()->hidden());

    Input::PointerInput({PointerEvent::Type::Down, 1, {640.f, 100.f}});
    scene.world.Step(1, 0.02f);
    Input::PointerInput({PointerEvent::Type::Up, 1, {640.f, 100.f}});
    scene.world.Step(1, 0.02f);
    for (const char* n : {"BiteBtn", "JoystickBackground", "JoystickHandle", "RunBtn", "FireBtn2 Lock"})
        EXPECT_TRUE(Drawn(scene, n)) << n;
    EXPECT_FALSE(Drawn(scene, "FireBtn1 Lock"));

    // The pad's stick alone counts too, past its threshold.
    Input::SetAxis("Vertical", "pad", 0.1f);
    scene.world.Step(1, 0.02f);
    EXPECT_TRUE(Drawn(scene, "BiteBtn"));
    Input::SetAxis("Vertical", "pad", 0.9f);
    scene.world.Step(1, 0.02f);
    EXPECT_FALSE(Drawn(scene, "BiteBtn"));
    Input::SetAxis("Vertical", "pad", 0.f);
    EXPECT_EQ(scene.Problems(), 0);
}

}  // namespace
}  // namespace prowl::test
