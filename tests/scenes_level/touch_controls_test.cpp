// The touch controls give way to a game controller and come back at a touch or click;
// the pad's buttons reach the attacks while they are hidden.
#include <regex>

#include "engine/input.hpp"
#include "engine/input_mode.hpp"
#include "ui/key_hints.hpp"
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

// Every text of the level's screen as drawn, joined.
std::string ShownTexts(Transform* t) {
    std::string out;
    if (auto* text = t->gameObject()->GetComponent<Text>()) out += std::string(ShownText(*text)) + "\n";
    for (int i = 0; i < t->childCount(); ++i) out += ShownTexts(t->GetChild(i));
    return out;
}

// Played by touch, no caption and no level hint names a key; by keys they do. The
// latest input decides: a touch, then a keyboard key.
TEST(TouchControls, KeyHintsOnlyWhilePlayingByKeys) {
    // A key named in a text: "(J)", "(WASD)", "press F", "  Space", "  1"...
    const std::regex key(R"(\([A-Z0-9]+\)|\((Shift|WASD|Space)\)|[Pp]ress [A-Z0-9]\b|  (Space|Shift|[A-Z0-9])\b)");
    for (int level : {1, 3, 4, 5, 7, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        {
            LevelScene scene(level);
            Input::PointerInput({PointerEvent::Type::Down, 1, {10.f, 10.f}});
            EXPECT_TRUE(InputMode::touch()) << "a touch";
            Input::KeyEvent(KeyCode::W, true);
            EXPECT_FALSE(InputMode::touch()) << "then a key";
            Input::KeyEvent(KeyCode::Mouse0, true);
            Input::KeyEvent(KeyCode::PadA, true);
            EXPECT_FALSE(InputMode::touch()) << "mouse and pad buttons are no touch";
            std::smatch m;
            std::string shown = ShownTexts(scene.Find("HUD")->transform()) + ShownTexts(scene.Find("ObjectiveHint")->transform());
            EXPECT_TRUE(std::regex_search(shown, m, key)) << "keys named when playing by keys";
        }
        InputMode::Note(InputKind::Touch);  // the page found a touch screen
        LevelScene touched(level);
        std::string shown = ShownTexts(touched.Find("HUD")->transform()) + ShownTexts(touched.Find("ObjectiveHint")->transform());
        std::smatch m;
        EXPECT_FALSE(std::regex_search(shown, m, key)) << "a key named on touch: '" << m.str() << "' in\n" << shown;
        EXPECT_NE(shown.find("BITE"), std::string::npos) << "the captions stay";
        EXPECT_NE(shown.find("Kill"), std::string::npos) << "the target stays in the hint";
    }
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
