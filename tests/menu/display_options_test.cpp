/*
 * Checks two keyboard switches: Escape frees and takes back the mouse cursor, and F5 changes
 * between full screen and the window. Both work on the static Cursor and Screen state, so each
 * test first sets the values it starts from. Press feeds a key through Input and steps the world
 * so that the component can react.
 */
#include <gtest/gtest.h>

#include "engine/application.hpp"
#include "engine/input.hpp"
#include "game/audio/full_screen_option.hpp"
#include "game/audio/hide_mouse.hpp"
#include "support/harness.hpp"

namespace prowl {
namespace {

// Down and up each get a frame of their own, so a second call counts as a new press and not as a
// key still held.
void Press(test::TestWorld& w, KeyCode k) {
    Input::KeyEvent(k, true);
    w.Step();
    Input::KeyEvent(k, false);
    w.Step();
}

TEST(HideMouse, EscapeReleasesAndTakesBackTheCursor) {
    test::TestWorld w;
    // Starts from a free, visible cursor, so the first checks show that the component itself took
    // it.
    Cursor::visible = true;
    Cursor::lockState = CursorLockMode::None;
    w.Add<HideMouse>("Mouse");
    w.Step();
    EXPECT_FALSE(Cursor::visible);
    EXPECT_EQ(Cursor::lockState, CursorLockMode::Confined);

    Press(w, KeyCode::Escape);
    EXPECT_TRUE(Cursor::visible);
    EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
    Press(w, KeyCode::Escape);
    EXPECT_FALSE(Cursor::visible);
    EXPECT_EQ(Cursor::lockState, CursorLockMode::Confined);
}

TEST(FullScreenOption, F5SwitchesBetweenFullScreenAndTheWindow) {
    test::TestWorld w;
    Screen::SetResolution(1280, 720, false);
    // A desktop size different from the window's, so the checks can tell which of the two was
    // used.
    Screen::currentResolution = {1920, 1080};
    w.Add<FullScreenOption>("Screen");
    w.Step();
    EXPECT_FALSE(Screen::fullScreen);

    Press(w, KeyCode::F5);
    EXPECT_TRUE(Screen::fullScreen);
    EXPECT_EQ(Screen::width, 1920);
    EXPECT_EQ(Screen::height, 1080);
    Press(w, KeyCode::F5);
    EXPECT_FALSE(Screen::fullScreen);
    EXPECT_EQ(Screen::width, 1280);
    EXPECT_EQ(Screen::height, 720);
    // Static state outlives the test, so the desktop size is set back to 1280 by 720.
    Screen::currentResolution = {1280, 720};
}

}  // namespace
}  // namespace prowl
