/*
 * Steps a splash scene up to, through and past a pause and checks when the main menu opens.
 */
#include <gtest/gtest.h>

#include "engine/time.hpp"
#include "game/flow/splash_screen.hpp"
#include "menu_fixtures.hpp"

namespace prowl {
namespace {

TEST(SplashScreen, OpensTheMenuAfterThreeSecondsOfGameTime) {
    test::TestWorld w;
    test::RegisterTargetScenes();
    w.Build([](Scene& s) { s.CreateObject("Splash")->AddComponent<SplashScreen>(); }, "Splash");

    w.StepSeconds(2.9f, 0.1f);
    EXPECT_EQ(test::ActiveSceneName(), "Splash");
    Time::timeScale = 0.f;  // the wait is in game time
    w.StepSeconds(1.f, 0.1f);
    EXPECT_EQ(test::ActiveSceneName(), "Splash");
    Time::timeScale = 1.f;
    // The 2.9 s before the pause and these 0.3 s make 3.2 s of game time.
    w.StepSeconds(0.3f, 0.1f);
    EXPECT_EQ(test::ActiveSceneName(), "MainMenu");
}

}  // namespace
}  // namespace prowl
