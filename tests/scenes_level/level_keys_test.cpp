/*
 * Rebinds two actions, rebuilds the level and checks that captions, hint and controls all follow
 * the new keys. The bindings are stored outside the scene, so the rebuild is what brings them in,
 * and the test puts them back at its end. TextOf reads what the player would see, while key events
 * followed by single world steps show what the keys do.
 */
#include <string>

#include "engine/input.hpp"
#include "game/flow/key_bindings.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/player/fish_controller.hpp"
#include "game/player/player_weapon_3rd_person.hpp"
#include "support/level_scene_fixture.hpp"

namespace prowl::test {

namespace {

// A missing object or text gives an empty string, so the comparison fails with a message instead
// of dereferencing null.
std::string TextOf(const char* object) {
    GameObject* g = GameObject::Find(object);
    Text* t = g ? g->GetComponentInChildren<Text>(true) : nullptr;
    return t ? t->text : "";
}

}  // namespace

TEST(LevelKeys, CaptionsAndTheHintNameTheChosenKeysAndThoseKeysWork) {
    LevelScene l(1);
    KeyBindings::Rebind(GameAction::Bite, KeyCode::U);
    KeyBindings::Rebind(GameAction::Run, KeyCode::Q);
    // The next level load reads the stored keys.
    l.world.Build([](Scene& s) { BuildLevelScene(s, ShippedLevels(), false); }, "GamePlay");
    l.world.Step(1, 0.02f);

    // A brace left in any text would be a key placeholder that was never filled in.
    for (Text* t : FindObjectsOfType<Text>(true)) EXPECT_EQ(t->text.find('{'), std::string::npos) << t->text;
    EXPECT_EQ(TextOf("BiteBtn"), "BITE  U");
    EXPECT_EQ(TextOf("RunBtn"), "RUN  Q");
    // Claw was not rebound and must keep its default key.
    EXPECT_EQ(TextOf("ClawBtn"), "CLAW  K");
    const std::string hint = TextOf("ObjectiveHint");
    EXPECT_NE(hint.find("bite (U)"), std::string::npos) << hint;
    EXPECT_NE(hint.find("sprint (Q)"), std::string::npos) << hint;
    EXPECT_EQ(hint.find("pick up"), std::string::npos) << "no promise the level does not keep";

    l.Tap("ObjectivePlayBtn");
    // The player is looked up only after the rebuild, which made a new scene with new objects.
    GameObject* cat = l.Find(level_names::kPlayer);
    auto* weapon = cat->GetComponent<PlayerWeapon3rdPerson>();
    auto* fish = cat->GetComponent<FishController>();
    Input::KeyEvent(KeyCode::J, true);
    l.world.Step(1, 0.02f);
    EXPECT_FALSE(weapon->isIdleAttack) << "the old key does nothing";
    Input::KeyEvent(KeyCode::J, false);
    Input::KeyEvent(KeyCode::U, true);
    l.world.Step(1, 0.02f);
    EXPECT_TRUE(weapon->isIdleAttack);
    Input::KeyEvent(KeyCode::U, false);
    l.world.Step(1, 0.02f);
    Input::KeyEvent(KeyCode::Q, true);  // the run key runs while held
    l.world.Step(1, 0.02f);
    EXPECT_EQ(fish->runCheck, 1);
    Input::KeyEvent(KeyCode::Q, false);
    l.world.Step(1, 0.02f);
    // Running must end with the key's release; a toggle would still read 1 here.
    EXPECT_EQ(fish->runCheck, 0);

    // Bindings and held keys outlive this scene and would otherwise carry over into later tests in
    // the same process.
    KeyBindings::ResetToDefaults();
    Input::Reset();
}

}  // namespace prowl::test
