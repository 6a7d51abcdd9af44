/*
 * Puts binding texts into the settings, loads them and checks which key each action ends up with,
 * what a change writes back, and how the keys reach the movement axes and the help texts. The
 * bindings are static and outlive a test, so the fixture loads them before each test and puts the
 * defaults back after it. Load reads the stored text, Rebind changes and stores it, and
 * ResetToDefaults empties it.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "game/flow/key_bindings.hpp"
#include "game/flow/pref_keys.hpp"
#include "support/harness.hpp"

namespace prowl::test {

namespace {

using A = GameAction;

// A fresh store and the default keys; defaults again afterwards, for the next test.
class KeyBindingsTest : public ::testing::Test {
protected:
    // The world is a member and so exists before SetUp runs; Load therefore reads that world's
    // fresh settings.
    void SetUp() override { KeyBindings::Load(); }
    // Runs while the world is still alive, so its settings can be cleared before Load reads them.
    // Input is reset because a test may end with a key held down.
    void TearDown() override {
        keys::Set(keys::KeyBindings, "");
        KeyBindings::Load();
        Input::Reset();
    }
    TestWorld w;
};

TEST_F(KeyBindingsTest, StoredBindingsLoadAndBadOnesFallBackToTheDefaultsWithAWarning) {
    struct Case {
        const char* stored;
        KeyCode bite, claw;
        bool warns;
    };
    // Pairs are written Action=Key with commas between them. A bad pair normally costs only
    // itself, but two actions on one key both lose it: "Bite=U,Claw=U" gives J and K again.
    const Case cases[] = {
        {"", KeyCode::J, KeyCode::K, false},
        {"Bite=U", KeyCode::U, KeyCode::K, false},
        {"Bite=U,Claw=I", KeyCode::U, KeyCode::I, false},
        {"Bite=Nope", KeyCode::J, KeyCode::K, true},      // no such key
        {"Chew=U", KeyCode::J, KeyCode::K, true},         // no such action
        {"Bite=Esc", KeyCode::J, KeyCode::K, true},       // kept for the menus
        {"Bite=F5", KeyCode::J, KeyCode::K, true},        // and the window
        {"Bite", KeyCode::J, KeyCode::K, true},           // no key at all
        {"Bite=U,Bite=I", KeyCode::U, KeyCode::K, true},  // the first one holds
        {"Bite=K", KeyCode::J, KeyCode::K, true},         // on Claw's key: both keep their defaults
        {"Bite=U,Claw=U", KeyCode::J, KeyCode::K, true},  // one key for two
        {"Bite=W", KeyCode::J, KeyCode::K, true},         // a movement key
        {",,Bite=U,", KeyCode::U, KeyCode::K, false},     // empty pairs are skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The rows share the fixture's world, so a warning from an earlier row would otherwise
        // count for this one.
        w.logs.clear();
        keys::Set(keys::KeyBindings, c.stored);
        KeyBindings::Load();
        EXPECT_EQ(KeyBindings::Key(A::Bite), c.bite);
        EXPECT_EQ(KeyBindings::Key(A::Claw), c.claw);
        EXPECT_EQ(w.Logged(LogLevel::Warning, "key"), c.warns);
        // Whatever was stored, no key works two actions.
        for (int a = 0; a < KeyBindings::kCount; ++a)
            for (int b = a + 1; b < KeyBindings::kCount; ++b)
                EXPECT_NE(KeyBindings::Key(GameAction(a)), KeyBindings::Key(GameAction(b))) << a << " " << b;
    }
}

TEST_F(KeyBindingsTest, RebindingSwapsWithTheActionThatHadTheKeyAndIsStored) {
    // By default Bite is on J and Claw on K, so taking K for Bite hands J to Claw and no action is
    // left without a key.
    ASSERT_TRUE(KeyBindings::Rebind(A::Bite, KeyCode::K));
    EXPECT_EQ(KeyBindings::Key(A::Bite), KeyCode::K);
    EXPECT_EQ(KeyBindings::Key(A::Claw), KeyCode::J) << "Claw takes Bite's old key";
    EXPECT_FALSE(KeyBindings::Rebind(A::Bite, KeyCode::Escape));
    EXPECT_FALSE(KeyBindings::Rebind(A::Bite, KeyCode::PadA)) << "a pad button is no keyboard key";
    // What a new run reads back.
    KeyBindings::ResetToDefaults();
    keys::Set(keys::KeyBindings, "Bite=K,Claw=J");
    KeyBindings::Load();
    ASSERT_TRUE(KeyBindings::Rebind(A::Run, KeyCode::Q));
    // Loading again drops whatever was held only in memory. Q is still there because Rebind stored
    // it, and Bite's K because the other pairs were stored along with it.
    KeyBindings::Load();
    EXPECT_EQ(KeyBindings::Key(A::Run), KeyCode::Q);
    EXPECT_EQ(KeyBindings::Key(A::Bite), KeyCode::K);
    KeyBindings::ResetToDefaults();
    EXPECT_EQ(keys::Get(keys::KeyBindings), "");
    EXPECT_EQ(KeyBindings::Key(A::Bite), KeyCode::J);
}

TEST_F(KeyBindingsTest, TheMovementKeysDriveTheAxesAndTheArrowsStillDo) {
    ASSERT_TRUE(KeyBindings::Rebind(A::Forward, KeyCode::I));
    Input::KeyEvent(KeyCode::W, true);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
    Input::KeyEvent(KeyCode::I, true);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.f);
    // Released before the arrow goes down, so the next 1 can come from the arrow alone.
    Input::KeyEvent(KeyCode::I, false);
    Input::KeyEvent(KeyCode::UpArrow, true);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.f);
}

TEST_F(KeyBindingsTest, TextsNameTheChosenKeysOrTheButtonsOnTouch) {
    KeyBindings::Rebind(A::Bite, KeyCode::U);
    struct Case {
        const char* text;
        bool touch;
        const char* shown;
    };
    // Without touch a name in braces becomes the current key, here U; with touch it becomes the
    // button's caption, whatever the key. An unknown name or an unclosed brace stays as typed.
    const Case cases[] = {
        {"bite ({Bite}), run ({Run})", false, "bite (U), run (Shift)"},
        {"bite ({Bite}), run ({Run})", true, "bite (BITE), run (RUN)"},
        {"steer ({Move})", false, "steer (WASD)"},
        {"steer ({Move})", true, "steer (stick)"},
        {"{Chew} stays, { and } too", false, "{Chew} stays, { and } too"},
        {"an open {Bite", false, "an open {Bite"},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyBindings::Fill(c.text, c.touch), c.shown) << c.text;
}

}  // namespace

}  // namespace prowl::test
