/*
 * Drives the menu's controls panel through named button presses and key events, then compares the
 * labels shown with the stored settings. The one test keeps a single menu world throughout, so
 * each expectation builds on the bindings the steps before it left.
 */
#include <string>

#include "engine/input.hpp"
#include "game/flow/key_bindings.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/mainmenu/controls_popup.hpp"
#include "support/menu_scene_fixture.hpp"

namespace prowl::test {

namespace {

// Gives an empty string when the button or its label is missing, so a wrong name fails a
// comparison instead of crashing.
std::string Label(const std::string& button) {
    GameObject* g = Named(button);
    Text* t = g ? g->GetComponentInChildren<Text>(true) : nullptr;
    return t ? t->text : "";
}

// Press and release are each followed by a frame, so the menu runs once with the key down and once
// with it up.
void Key(MenuWorld& w, KeyCode k) {
    Input::KeyEvent(k, true);
    w.Step(1);
    Input::KeyEvent(k, false);
    w.Step(1);
}

}  // namespace

TEST(ControlsPanel, SwitchesTheSteeringAndBindsTheNextKeyPressedAndEscGivesUp) {
    MenuWorld w;
    w.ToMenuPastFirstRun();
    Press("Settings Button");
    Press("Controls Button");
    w.Step(2);
    ASSERT_TRUE(Named("Controls Panel")->activeInHierarchy());
    EXPECT_EQ(Label("Steering Button"), "STEERING: CAMERA") << "new players steer by the camera";
    Press("Steering Button");
    EXPECT_EQ(Label("Steering Button"), "STEERING: CLASSIC");
    EXPECT_EQ(keys::Get(keys::Steering), 1);

    EXPECT_EQ(Label("Key Bite"), "BITE: J");
    Press("Key Bite");
    w.Step(1);
    EXPECT_EQ(Label("Key Bite"), "BITE: press a key");
    Key(w, KeyCode::K);  // Claw's key: the two swap
    EXPECT_EQ(Label("Key Bite"), "BITE: K");
    EXPECT_EQ(Label("Key Claw"), "CLAW: J");

    Press("Key Run");
    w.Step(1);
    Key(w, KeyCode::Escape);
    EXPECT_EQ(KeyBindings::Key(GameAction::Run), KeyCode::LeftShift) << "Esc keeps the old key";

    Press("Keys Reset");
    EXPECT_EQ(Label("Key Bite"), "BITE: J");
    // A reset stores an empty string, not a written-out list of the default keys.
    EXPECT_EQ(keys::Get(keys::KeyBindings), "");
    EXPECT_EQ(w.Problems(), "");
}

}  // namespace prowl::test
