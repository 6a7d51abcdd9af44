// The touch controls give way to the keyboard or a game controller (smaller and half
// transparent) and come back in full at a touch or click; their keys work throughout.
// Key hints show only while the player plays by keys.
#include <map>
#include <regex>

#include "engine/application.hpp"
#include "engine/input.hpp"
#include "engine/input_mode.hpp"
#include "ui/key_hints.hpp"
#include "game/player/player_weapon_3rd_person.hpp"
#include "scenes/touch_controls_switch.hpp"
#include "support/level_scene_fixture.hpp"
#include "ui/canvas.hpp"
#include "ui/ui_layout.hpp"

namespace prowl::test {
namespace {

// How `name` is drawn: its alpha and its width on the canvas, 0 when not drawn.
struct Look {
    float alpha = 0.f;
    float width = 0.f;
};
Look Drawn(const std::string& name) {
    std::vector<UiNode> nodes;
    for (Canvas* c : Canvas::LiveCanvases()) {
        CollectUiNodes(*c, c->CanvasSize(Screen::width, Screen::height), nodes);
        for (const UiNode& n : nodes)
            if (n.object->name == name) return {n.alpha, n.rect.size().x};
    }
    return {};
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
    const std::regex key(R"(\([A-Z0-9]\)|\((Shift|WASD|Space)\)|[Pp]ress [A-Z0-9]\b|  (Space|Shift|[A-Z0-9])\b)");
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
        InputMode::Note(PlayMode::Touch);  // the page found a touch screen
        LevelScene touched(level);
        std::string shown = ShownTexts(touched.Find("HUD")->transform()) + ShownTexts(touched.Find("ObjectiveHint")->transform());
        std::smatch m;
        EXPECT_FALSE(std::regex_search(shown, m, key)) << "a key named on touch: '" << m.str() << "' in\n" << shown;
        EXPECT_NE(shown.find("BITE"), std::string::npos) << "the captions stay";
    }
}

TEST(TouchControls, KeysAndPadShrinkAndFadeThemATouchOrClickBringsThemBack) {
    LevelScene scene(1);
    scene.Tap("ObjectivePlayBtn");
    scene.world.Step(2, 0.02f);
    auto* weapon = FindObjectOfType<PlayerWeapon3rdPerson>();
    ASSERT_NE(weapon, nullptr);
    const char* const controls[] = {"BiteBtn", "JoystickBackground", "JoystickHandle", "RunBtn", "FireBtn2 Lock"};
    std::map<std::string, float> fullWidth;
    for (const char* n : controls) {
        Look l = Drawn(n);
        EXPECT_FLOAT_EQ(l.alpha, 1.f) << n;
        fullWidth[n] = l.width;
    }
    const float pauseWidth = Drawn("PauseBtn").width;
    auto expectDimmed = [&](bool dimmed, const char* why) {
        for (const char* n : controls) {
            Look l = Drawn(n);
            EXPECT_FLOAT_EQ(l.alpha, dimmed ? TouchControlsSwitch::kDimAlpha : 1.f) << n << ": " << why;
            EXPECT_NEAR(l.width, fullWidth[n] * (dimmed ? TouchControlsSwitch::kDimScale : 1.f), 0.5f) << n << ": " << why;
        }
        // The bars, the countdown and the menu buttons stay as they are.
        EXPECT_FLOAT_EQ(Drawn("PauseBtn").alpha, 1.f) << why;
        EXPECT_FLOAT_EQ(Drawn("PauseBtn").width, pauseWidth) << why;
        EXPECT_EQ(FindObjectOfType<TouchControlsSwitch>()->dimmed(), dimmed) << why;
    };
    auto touch = [&](int id) {
        Input::PointerInput({PointerEvent::Type::Down, id, {640.f, 100.f}});
        scene.world.Step(1, 0.02f);
        Input::PointerInput({PointerEvent::Type::Up, id, {640.f, 100.f}});
        scene.world.Step(1, 0.02f);
    };
    auto key = [&](KeyCode k) {
        Input::KeyEvent(k, true);
        scene.world.Step(1, 0.02f);
        Input::KeyEvent(k, false);
        scene.world.Step(1, 0.02f);
    };

    key(KeyCode::W);
    expectDimmed(true, "the keyboard was used");
    touch(1);
    expectDimmed(false, "a touch");

    Input::KeyEvent(KeyCode::PadX, true);
    scene.world.Step(1, 0.02f);
    EXPECT_TRUE(weapon->isIdleAttack) << "the pad's X bites";
    Input::KeyEvent(KeyCode::PadX, false);
    scene.world.Step(1, 0.02f);
    expectDimmed(true, "the pad was used");
    touch(0);
    expectDimmed(false, "a click");

    // The pad's stick alone counts too, past its threshold.
    Input::SetAxis("Vertical", "pad", 0.1f);
    scene.world.Step(1, 0.02f);
    expectDimmed(false, "a stick barely touched");
    Input::SetAxis("Vertical", "pad", 0.9f);
    scene.world.Step(1, 0.02f);
    expectDimmed(true, "the stick pushed");
    Input::SetAxis("Vertical", "pad", 0.f);
    EXPECT_EQ(scene.Problems(), 0);
}

}  // namespace
}  // namespace prowl::test
