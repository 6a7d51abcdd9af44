/*
 * Checks the static services Random, Application and Input. Their state belongs to no object, so a
 * test first fixes what it depends on, such as a seed or a URL opener that records calls, and then
 * compares results with exact values.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/application.hpp"
#include "engine/input.hpp"
#include "engine/random.hpp"
#include "support/harness.hpp"

namespace prowl {
namespace {

TEST(Random, IntReachesBothBoundsAndNothingElse) {
    Random::Seed(3);
    std::set<int> seen;
    // With five possible values, 2000 draws make a missed one practically impossible, and the
    // fixed seed keeps the outcome repeatable.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Int(70, 74));
    EXPECT_EQ(seen, (std::set<int>{70, 71, 72, 73, 74}));
    EXPECT_EQ(Random::Int(5, 5), 5);
    // Reversed bounds are accepted and still describe the range 1 to 9.
    int swapped = Random::Int(9, 1);
    EXPECT_TRUE(swapped >= 1 && swapped <= 9);
}

TEST(Random, SeedRepeats) {
    Random::Seed(11);
    int a = Random::Int(0, 1000000);
    Random::Seed(11);
    EXPECT_EQ(Random::Int(0, 1000000), a);
}

TEST(Application, OpensOnlyWebAndMarketLinks) {
    test::TestWorld world;
    std::vector<std::string> opened;
    // The replacement records the link and returns true, so a false from OpenURL means the link
    // was refused before it got here.
    Application::SetUrlOpener([&](const std::string& u) { opened.push_back(u); return true; });
    struct Case { const char* url; bool allowed; };
    for (auto c : {Case{"https://example.org/policy", true}, Case{"http://example.org", true},
                   Case{"market://details?id=com.prowl", true}, Case{"HTTPS://EXAMPLE.ORG", true},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                   Case{"https://x.org/a b", false}, Case{"https://x.org/$(reboot)", true},
                   Case{"", false}, Case{"https:", false}, Case{"ftp://x", false}}) {
        EXPECT_EQ(Application::OpenURL(c.url), c.allowed) << c.url;
    }
    // Passed on as one argument; the shell never sees it.
    EXPECT_EQ(opened.size(), 5u);
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "refused to open 'file:///etc/passwd'"));
}

TEST(Application, QualityLevelIsClamped) {
    test::TestWorld world;
    Application::SetQualityLevel(5);
    EXPECT_EQ(Application::GetQualityLevel(), 5);
    // Levels are held to 0 through 5: 9 is lowered to 5, and -1 is raised to 0.
    Application::SetQualityLevel(9);
    EXPECT_EQ(Application::GetQualityLevel(), 5);
    Application::SetQualityLevel(-1);
    EXPECT_EQ(Application::GetQualityLevel(), 0);
}

TEST(Input, KeysPerFrameAndAxesFromEveryProvider) {
    test::TestWorld world;
    Input::KeyEvent(KeyCode::W, true);
    // The event counts at once, without a step; the next step clears the down edge but leaves the
    // key held.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
    world.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    Input::SetAxis("Vertical", "joystick", -0.5f);
    // Providers are summed: 1 from the held key and -0.5 from the joystick. Two times 0.7 below
    // would be 1.4, so the sum is clamped to 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.5f);
    Input::SetAxis("Horizontal", "joystick", 0.7f);
    Input::SetAxis("Horizontal", "pad", 0.7f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);  // clamped
    Input::KeyEvent(KeyCode::W, false);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.5f);
}

}  // namespace
}  // namespace prowl
