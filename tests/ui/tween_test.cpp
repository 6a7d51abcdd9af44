/*
 * Checks a position tween by stepping the world and reading where the rect ends up. The fixture
 * slides a rect from y = -800 to 0 in one second at an even rate, so y = -800 + 800 * factor and a
 * 0.05 s step moves it 40 units. The tween switches itself off on reaching either end, and the
 * tests read that through enabled().
 */
#include <gtest/gtest.h>

#include "engine/time.hpp"
#include "packages/tween/tween_position.hpp"
#include "support/harness.hpp"
#include "ui/ui_factory.hpp"
#include "ui_test_util.hpp"

namespace prowl {
namespace {

// The slide sits under a panel of its own, so a test can hide the parent without touching the
// tween's object. The pointers refer to objects in the scene of `world`.
class Tween : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseWindow(1280, 720);
        Canvas* canvas = UiFactory::MakeCanvas(world.scene(), "Canvas");
        panel = UiFactory::MakeStretched(canvas->gameObject(), "Panel")->gameObject();
        rt = UiFactory::MakeRect(panel, "Slide", {0.5f, 0.5f}, {400.f, 300.f});
        tween = rt->gameObject()->AddComponent<TweenPosition>();
        tween->from = {0.f, -800.f};
        tween->to = {0.f, 0.f};
        tween->duration = 1.f;
        tween->method = TweenMethod::Linear;
    }
    float Y() const { return rt->anchoredPosition.y; }
    test::TestWorld world;
    GameObject* panel = nullptr;
    RectTransform* rt = nullptr;
    TweenPosition* tween = nullptr;
};

TEST_F(Tween, ForwardReverseAndEnabledAgain) {
    // Played forward: halfway after half the duration, then at `to` and switched off.
    tween->PlayForward();
    world.StepSeconds(0.5f, 0.05f);
    // Half the duration is half the way. The tolerance of 1 is far below the 40 units of one step,
    // so a single step too many or too few fails.
    EXPECT_NEAR(Y(), -400.f, 1.f);
    // Runs 0.1 s past the end, so the position must stop at `to` and not overshoot.
    world.StepSeconds(0.6f, 0.05f);
    EXPECT_FLOAT_EQ(Y(), 0.f);
    EXPECT_FALSE(tween->enabled());

    // Reversed: back to `from`, switched off again.
    tween->PlayReverse();
    world.StepSeconds(0.25f, 0.05f);
    // A quarter second back from the end leaves factor 0.75: -800 + 600 = -200.
    EXPECT_NEAR(Y(), -200.f, 1.f);
    world.StepSeconds(1.f, 0.05f);
    EXPECT_FLOAT_EQ(Y(), -800.f);
    EXPECT_FALSE(tween->enabled());

    // Enabled again after closing (as the menu does): it stays out of view.
    tween->SetEnabled(true);
    // Enabling does not change the direction, which is still reverse, and the factor is already 0,
    // so the tween ends again at once.
    world.Step(3);
    EXPECT_FLOAT_EQ(Y(), -800.f);
    EXPECT_FALSE(tween->enabled());

    // And the next open slides in from the start again.
    tween->PlayForward();
    world.StepSeconds(0.5f, 0.05f);
    EXPECT_NEAR(Y(), -400.f, 1.f);
}

TEST_F(Tween, ReverseMidwayTurnsBackFromWhereItIs) {
    tween->PlayForward();
    world.StepSeconds(0.3f, 0.05f);
    tween->PlayReverse();
    world.StepSeconds(0.1f, 0.05f);
    // 0.3 s forward and 0.1 s back leave factor 0.2, which is y = -640; a restart from either end
    // would miss this.
    EXPECT_NEAR(Y(), -800.f + 0.2f * 800.f, 1.f);
}

TEST_F(Tween, WaitsWhileHiddenOrFrozen) {
    tween->PlayForward();
    panel->SetActive(false);
    world.StepSeconds(2.f, 0.05f);
    EXPECT_FLOAT_EQ(tween->factor(), 0.f);
    // Shown again before time is frozen, so the next check depends on the time scale alone.
    panel->SetActive(true);
    Time::timeScale = 0.f;
    world.StepSeconds(2.f, 0.05f);
    EXPECT_FLOAT_EQ(tween->factor(), 0.f);
    // With this set the tween runs on real step time, so it moves although the scale is still 0.
    tween->ignoreTimeScale = true;
    world.StepSeconds(0.5f, 0.05f);
    EXPECT_NEAR(tween->factor(), 0.5f, 0.03f);
    // The time scale is global and would otherwise stay frozen after this test.
    Time::timeScale = 1.f;
}

TEST_F(Tween, ZeroDurationJumpsToTheEnd) {
    // There is no duration to divide by, yet one step must land exactly on `to` and switch off.
    tween->duration = 0.f;
    tween->PlayForward();
    world.Step();
    EXPECT_FLOAT_EQ(Y(), 0.f);
    EXPECT_FALSE(tween->enabled());
}

}  // namespace
}  // namespace prowl
