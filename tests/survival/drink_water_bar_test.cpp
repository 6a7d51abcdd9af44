/*
 * Checks the thirst bar's total, slider, label, warning and the game over that follows an empty
 * bar. The total drops by the thirst factor at each tick, the first after 1 s and later ones 0.2 s
 * apart, while drinking adds 0.3 per frame. Step times are picked so that a known number of ticks,
 * or none, falls inside each stretch. Some tests write `totalThurst` directly to skip the long
 * drain.
 */
#include <algorithm>

#include "engine/input.hpp"
#include "engine/prefs.hpp"
#include "game/flow/pref_keys.hpp"
#include "survival_fixture.hpp"

namespace prowl::test {

namespace {
// A 0.2 s tick spans ten of these frames, so one frame on either side of a tick tells before from
// after.
constexpr float kDt = 0.02f;
}

TEST(DrinkWaterBAr, EmptiesAtTheHundredthTickAndEndsTheLevelOnce) {
    TestWorld w;
    // Stored before the level is built, so the 0 read next shows that the count is cleared during
    // the build.
    keys::Set(keys::WaterForLvl1, 7);
    SurvivalLevel s(w, {.thirst = true, .thirstFactor = 1.f});
    EXPECT_EQ(keys::Get(keys::WaterForLvl1), 0);
    EXPECT_EQ(s.thirstBar->minValue, 0.f);
    EXPECT_EQ(s.thirstBar->maxValue, 100.f);
    EXPECT_FLOAT_EQ(s.thirstBar->value(), 100.f);

    w.StepSeconds(0.98f, kDt);
    EXPECT_FLOAT_EQ(s.thirst->totalThurst, 100.f) << "the first tick comes 1 s after start";
    w.StepSeconds(0.04f, kDt);
    EXPECT_FLOAT_EQ(s.thirst->totalThurst, 99.f);
    EXPECT_EQ(s.label->text, "99 /100");

    // 99 ticks by 20.6 s; the 100th at 20.8 s.
    w.StepSeconds(float(20.7 - s.Since()), kDt);
    // Stepping by the time left from `s.Since()` keeps frame rounding from adding up. At 20.7 s
    // the total is 100 - 99 = 1, and 0.12 s more passes the tick at 20.8 s.
    EXPECT_FLOAT_EQ(s.thirst->totalThurst, 1.f);
    EXPECT_FALSE(s.thirst->isOver);
    EXPECT_FALSE(s.l.gameOverPanel->activeSelf());
    w.StepSeconds(0.12f, kDt);
    EXPECT_FLOAT_EQ(s.thirst->totalThurst, 0.f);
    EXPECT_TRUE(s.thirst->isOver);
    EXPECT_EQ(s.label->text, "0 /100");
    EXPECT_TRUE(s.l.gameOverPanel->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.f);

    // Even with time running again the over bar stays as it is.
    Time::timeScale = 1.f;
    // Two seconds have room for ten more ticks, so a bar that ignored `isOver` could fall below 0
    // or end the level twice.
    w.StepSeconds(2.f, kDt);
    EXPECT_FLOAT_EQ(s.thirst->totalThurst, 0.f);
    EXPECT_EQ(PlayedCount("gameOverMusic"), 1);
    EXPECT_TRUE(s.warning->enabled()) << "the warning stays on";
}

TEST(DrinkWaterBAr, DrinkingRefillsToTheFullValueWhileTheAnimalStands) {
    TestWorld w;
    SurvivalLevel s(w, {.thirst = true});
    s.thirst->totalThurst = 99.f;
    s.fish->speed = 7.f;
    const float turnBefore = s.fish->rotationSpeed;
    s.thirst->IsThirstBtnDown();
    EXPECT_TRUE(My_AnimationHandler::isDrinking);
    EXPECT_EQ(s.fish->speed, 0.f);
    EXPECT_EQ(s.fish->walkBackSpeed, 0.f);
    EXPECT_EQ(s.fish->rotationSpeed, 0.f);

    // These seven frames last about 0.1 s together, well short of the first tick, so no drain
    // mixes in: 99 + 0.3 + 0.3 = 99.6, and five more would reach 101.1 without the cap.
    w.Step(1, 0.1f);
    EXPECT_FLOAT_EQ(s.thirst->totalThurst, 99.3f) << "0.3 per frame, whatever the frame time";
    w.Step(1, 0.001f);
    EXPECT_FLOAT_EQ(s.thirst->totalThurst, 99.6f);
    EXPECT_EQ(s.label->text, "100 /100") << "the label rounds";
    w.Step(5, 0.001f);
    EXPECT_FLOAT_EQ(s.thirst->totalThurst, 100.f) << "never past the full value";
    EXPECT_FLOAT_EQ(s.thirstBar->value(), 100.f);
    EXPECT_EQ(s.label->text, "100 /100");
    EXPECT_TRUE(s.model->GetBool("Drink"));

    s.thirst->IsThirstBtnUp();
    EXPECT_FALSE(My_AnimationHandler::isDrinking);
    EXPECT_FALSE(s.thirst->isThirstyDown);
    // Release sets fixed walking speeds and does not bring back the 7 set above; the turn speed
    // alone depends on its earlier value.
    EXPECT_EQ(s.fish->speed, 3.f);
    EXPECT_EQ(s.fish->walkBackSpeed, 1.f);
    EXPECT_EQ(s.fish->rotationSpeed, std::max(80.f, turnBefore)) << "a quicker turn comes back";
    EXPECT_TRUE(w.Logged("Thurs 2"));
    w.Step(1, 0.001f);
    EXPECT_FLOAT_EQ(s.thirst->totalThurst, 100.f) << "no refill once released";
}

TEST(DrinkWaterBAr, EKeyHoldsTheDrinkButtonWhileTheLevelRuns) {
    TestWorld w;
    SurvivalLevel s(w, {.thirst = true});
    s.thirst->totalThurst = 50.f;
    Input::KeyEvent(KeyCode::E, true);
    w.Step(3, kDt);
    EXPECT_TRUE(s.thirst->isThirstyDown);
    EXPECT_NEAR(s.thirst->totalThurst, 50.9f, 1e-4);
    Input::KeyEvent(KeyCode::E, false);
    w.Step(1, kDt);
    EXPECT_FALSE(s.thirst->isThirstyDown);
    EXPECT_EQ(s.fish->speed, 3.f);

    Time::timeScale = 0.f;
    Input::KeyEvent(KeyCode::E, true);
    w.Step(2, kDt);
    EXPECT_FALSE(s.thirst->isThirstyDown) << "no drinking behind a frozen level";
    Input::KeyEvent(KeyCode::E, false);
}

TEST(DrinkWaterBAr, WarningRunsBelowThirty) {
    TestWorld w;
    SurvivalLevel s(w, {.thirst = true, .thirstFactor = 1.f});
    Transform* icon = s.warning->transform();
    w.StepSeconds(0.9f, kDt);  // up to just before the first tick
    // 30.5 drops to 29.5 and warns, 31 drops to exactly 30 and does not, so the limit itself is
    // outside the warning. The cases alternate, so each off case must stop a running warning.
    const struct {
        float before;
        bool warning;
    } cases[] = {{30.5f, true}, {31.f, false}, {10.f, true}, {60.f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        icon->localScale = glm::vec3(1.4f);
        s.thirst->totalThurst = c.before;
        w.StepSeconds(0.2f, kDt);  // one tick
        EXPECT_FLOAT_EQ(s.thirst->totalThurst, c.before - 1.f);
        EXPECT_EQ(s.warning->enabled(), c.warning);
        if (!c.warning) {
            EXPECT_EQ(icon->localScale, glm::vec3(1.f));
        }
    }
}

TEST(DrinkWaterBAr, LabelAlwaysSaysOutOfAHundred) {
    TestWorld w;
    SurvivalLevel s(w, {.thirst = true, .thirstFactor = 2.5f});
    s.thirst->maxHingerThrust = 250.f;
    s.thirst->totalThurst = 200.f;
    // One tick of 2.5 leaves 197.5, shown as 198; the label keeps its 100 although the maximum is
    // 250.
    w.StepSeconds(1.2f, kDt);
    EXPECT_EQ(s.label->text, "198 /100");
}

// The extra-time reward after a thirst game over refills the bar and lets it tick on.
TEST(DrinkWaterBAr, ExtraTimeAfterThirstRefillsTheBar) {
    TestWorld w;
    SurvivalLevel s(w, {.thirst = true, .thirstFactor = 1.f});
    s.thirst->totalThurst = 2.f;
    // Ticks at 1.0 and 1.2 s take 2 to 0. After the reward, the 0.22 s stretch holds exactly one
    // tick.
    w.StepSeconds(1.3f, kDt);
    ASSERT_TRUE(s.thirst->isOver);
    ASSERT_TRUE(s.l.gameOverPanel->activeSelf());

    s.l.gc->ExtraTime_reward();
    EXPECT_FALSE(s.thirst->isOver);
    EXPECT_FLOAT_EQ(s.thirst->totalThurst, 100.f);
    EXPECT_FLOAT_EQ(s.thirstBar->value(), 100.f);
    EXPECT_EQ(s.label->text, "100 /100");
    EXPECT_FALSE(s.warning->enabled());
    EXPECT_FALSE(s.health->isDead) << "a living player is left as it is";
    w.StepSeconds(0.22f, kDt);
    EXPECT_FLOAT_EQ(s.thirst->totalThurst, 99.f) << "ticking again";
    EXPECT_FALSE(s.l.gameOverPanel->activeSelf());
}

TEST(DrinkWaterBAr, MissingBarPlayerAndMenuAreSurvived) {
    TestWorld w;
    GameObject* g = w.Make("Thirst");
    auto* bar = g->AddComponent<DrinkWaterBAr>();
    bar->Hunger_ThurstDecreasingFactor = 50.f;
    // Two ticks of 50 fit into this time, enough to empty a bar of 100 with no slider, player or
    // menu to act on.
    w.StepSeconds(1.5f, kDt);
    bar->IsThirstBtnDown();
    w.Step(1, kDt);
    bar->IsThirstBtnUp();
    EXPECT_TRUE(bar->isOver);
    EXPECT_TRUE(w.Logged("no thirst bar"));
    EXPECT_TRUE(w.Logged("no Pause"));
}

}  // namespace prowl::test
