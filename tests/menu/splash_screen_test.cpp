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

// Given what it waits for, the splash opens the menu once that holds, but never before
// the logo's minimum nor after its 3 s.
TEST(SplashScreen, WithAReadyTestOpensTheMenuWhenReadyWithinItsBounds) {
    struct Case {
        const char* what;
        float readyAt;   // seconds of game time; never when negative
        float menuFrom;  // the menu is open from about then
    } const cases[] = {
        {"ready at once: the logo's minimum", 0.f, SplashScreen::kMinSeconds},
        {"ready later", 1.6f, 1.6f},
        {"never ready: the 3 s bound", -1.f, SplashScreen::kSeconds},
    };
    for (const Case& c : cases) {
        test::TestWorld w;
        test::RegisterTargetScenes();
        w.Build([&](Scene& s) {
            auto* splash = s.CreateObject("Splash")->AddComponent<SplashScreen>();
            splash->ready = [&c] { return c.readyAt >= 0.f && Time::time >= c.readyAt; };
        }, "Splash");
        w.StepSeconds(c.menuFrom - 0.15f, 0.05f);
        EXPECT_EQ(test::ActiveSceneName(), "Splash") << c.what;
        w.StepSeconds(0.3f, 0.05f);
        EXPECT_EQ(test::ActiveSceneName(), "MainMenu") << c.what;
    }
}

}  // namespace
}  // namespace prowl
