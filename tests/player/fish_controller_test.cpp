/*
 * Checks the classic controls one physics step at a time: how stick, keys and pad become speed,
 * turning and stamina, and how the run is switched on and off. Tests set the input, call Steps and
 * read the controller's fields, its static values and the stamina bar. The run outlives a step, so
 * a test or table row that needs another state has to switch it first. The expected numbers rest
 * on steps of 0.02 s.
 */
#include <cmath>

#include "support/player_fixture.hpp"

namespace prowl::test {
namespace {

constexpr Color kGreen{0.f, 1.f, 0.f, 1.f};
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};

class FishControllerTest : public StickPlayer {
protected:
    float Yaw() const { return player->transform()->EulerAngles().y; }
    glm::vec3 Pos() const { return player->transform()->Position(); }
};

TEST_F(FishControllerTest, StartSetsTheSharedValuesAndAFullBar) {
    EXPECT_EQ(stamina->minValue, 0.f);
    EXPECT_EQ(stamina->maxValue, 100.f);
    EXPECT_EQ(stamina->value(), 100.f);
    EXPECT_EQ(FishController::startSpeed, 5.f);
    EXPECT_EQ(FishController::temp_Speed, 5.f);
    EXPECT_TRUE(FishController::isWalkSound);
    EXPECT_FALSE(FishController::isRunSound);
}

// Ten steps at 0.1 add 1 point. From 99.95 the first step would reach 100.05, so the exact 100
// shows that the bar is capped.
TEST_F(FishControllerTest, ReleasedStickStandsStillAndRefillsByATenthPerStep) {
    stamina->SetValue(50.f);
    Steps(10);
    EXPECT_EQ(Pos(), glm::vec3(0.f));
    EXPECT_NEAR(Yaw(), 0.f, 1e-4f);
    EXPECT_EQ(FishController::playerSpeed, 0.f);
    EXPECT_NEAR(stamina->value(), 51.f, 1e-3f);

    stamina->SetValue(99.95f);
    Steps(3);
    EXPECT_EQ(stamina->value(), 100.f);
}

// The same argument is passed both times: the call flips the run and does not set it to a given
// state.
TEST_F(FishControllerTest, RunToggledTwiceIsWalkingAgain) {
    fish->IsRunDown(1);
    EXPECT_EQ(fish->runCheck, 1);
    EXPECT_EQ(fish->speed, 10.f);
    EXPECT_EQ(FishController::temp_Speed, 10.f);
    EXPECT_TRUE(My_AnimationHandler::isRunTrue);
    EXPECT_TRUE(FishController::isRunSound);
    EXPECT_FALSE(FishController::isWalkSound);
    EXPECT_EQ(runImage->color, kGreen);

    fish->IsRunDown(1);
    EXPECT_EQ(fish->runCheck, 0);
    EXPECT_EQ(fish->speed, FishController::startSpeed);
    EXPECT_EQ(FishController::temp_Speed, 5.f);
    EXPECT_FALSE(My_AnimationHandler::isRunTrue);
    EXPECT_FALSE(FishController::isRunSound);
    EXPECT_TRUE(FishController::isWalkSound);
    EXPECT_EQ(runImage->color, kWhite);
}

// One physics step from a bar at 50, with the stick at dy pixels forward.
TEST_F(FishControllerTest, MovementTable) {
    // Distance is the stick's share of 100 px times speed times step: 21 px while running gives
    // 0.21 * 10 * 0.02 = 0.042. Backward uses a speed of 1, run or not. Stamina gains 0.1 a step
    // walking and 0.2 with the run on, but loses 0.1 when sprinting beyond 20 px or moving
    // backward.
    struct Case {
        const char* what;
        float dy;
        bool running;
        float stamina;      // after the step
        float distance;     // playerSpeed: per-step forward distance
        bool runFlag;       // isRunTrue after the step
    };
    // The pair at 20 and 21 px pins the sprint limit: exactly 20 still refills. In the last row
    // the button has just set isRunTrue, and the backward step clears it although the run was
    // switched on.
    const Case cases[] = {
        {"released, walking", 0.f, false, 50.1f, 0.f, false},
        {"half forward, walking", 50.f, false, 50.1f, 0.5f * 5.f * kStep, false},
        {"full forward, walking", 100.f, false, 50.1f, 5.f * kStep, false},
        {"running at exactly 20 px", 20.f, true, 50.2f, 0.2f * 10.f * kStep, true},
        {"running, released", 0.f, true, 50.2f, 0.f, true},
        {"sprinting at 21 px", 21.f, true, 49.9f, 0.21f * 10.f * kStep, true},
        {"sprinting at full stick", 100.f, true, 49.9f, 10.f * kStep, true},
        {"backward, walking", -50.f, false, 49.9f, -0.5f * 1.f * kStep, false},
        {"backward, running", -100.f, true, 49.9f, -1.f * 1.f * kStep, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The button toggles and the run carries over between rows, so it is pressed just where
        // the wanted state differs.
        if (c.running != (fish->runCheck == 1)) fish->IsRunDown(1);
        stamina->SetValue(50.f);
        player->transform()->localPosition = glm::vec3(0.f);
        Hold(0.f, c.dy);
        Steps();
        EXPECT_NEAR(stamina->value(), c.stamina, 1e-4f);
        EXPECT_NEAR(FishController::playerSpeed, c.distance, 1e-6f);
        // There is no sideways input, so the player still faces +z and the distance shows up in z
        // alone.
        EXPECT_NEAR(Pos().z, c.distance, 1e-6f);
        EXPECT_EQ(My_AnimationHandler::isRunTrue, c.runFlag);
        Let();
    }
}

TEST_F(FishControllerTest, SprintingFromFullStopsRunningAtExactlyZero) {
    fish->IsRunDown(1);
    Hold(0.f, 100.f);
    int steps = 0;
    // The cap of 2000 ends the loop if the run never stops; the step count below then fails the
    // test.
    while (fish->runCheck == 1 && steps < 2000) {
        EXPECT_GE(stamina->value(), 0.f);
        Steps();
        ++steps;
    }
    // 100 points at 5 per second: 20 s of sprinting, 1000 steps, and the one that finds 0.
    EXPECT_NEAR(steps, 1001, 2);
    // Compared exactly, since the bar has to stop at 0 even though a thousand subtractions of 0.1
    // gather rounding errors.
    EXPECT_EQ(stamina->value(), 0.f);
    EXPECT_EQ(fish->speed, FishController::startSpeed);
    EXPECT_EQ(runImage->color, kWhite);
    EXPECT_TRUE(FishController::isWalkSound);
    EXPECT_FALSE(My_AnimationHandler::isRunTrue);
    // The step that stopped running still moved at the walking speed.
    EXPECT_NEAR(FishController::playerSpeed, 5.f * kStep, 1e-6f);

    // Running stays off until the button is pressed again; the bar refills.
    Steps(10);
    EXPECT_EQ(fish->runCheck, 0);
    // The stick is still fully forward, but this is walking now, so ten steps add 1.
    EXPECT_NEAR(stamina->value(), 1.f, 1e-3f);
    fish->IsRunDown(1);
    Steps();
    EXPECT_EQ(fish->speed, 10.f);
    // One sprinting step takes 0.1 off the 1 point regained.
    EXPECT_NEAR(stamina->value(), 0.9f, 1e-3f);
}

TEST_F(FishControllerTest, BarStaysWithinZeroAndHundred) {
    Hold(0.f, -100.f);
    // 0.05 is less than one step's drain of 0.1, so a bar without a lower limit would go negative.
    stamina->SetValue(0.05f);
    Steps(3);
    EXPECT_EQ(stamina->value(), 0.f);
    Let();
    stamina->SetValue(99.99f);
    // A resting runner gains 0.2 a step, which would carry 99.99 past 100.
    fish->IsRunDown(1);
    Steps(2);
    EXPECT_EQ(stamina->value(), 100.f);
}

TEST_F(FishControllerTest, TurnsThenMovesAlongItsOwnForward) {
    Hold(100.f, 100.f);
    Steps();
    // Moved first along the old forward, then turned 100 deg/s for one step.
    EXPECT_NEAR(Pos().x, 0.f, 1e-6f);
    EXPECT_NEAR(Pos().z, 5.f * kStep, 1e-6f);
    EXPECT_NEAR(fish->rotation, 2.f, 1e-5f);
    // 45 steps so far at 2 degrees each make 90.
    Steps(44);
    EXPECT_NEAR(Yaw(), 90.f, 1e-2f);
    // Facing +x now: the last step went sideways in the world.
    glm::vec3 before = Pos();
    Steps();
    // A full walking step is 5 * 0.02 = 0.1.
    EXPECT_GT(Pos().x - before.x, 0.09f);
    EXPECT_NEAR(Pos().z - before.z, 0.f, 0.01f);
}

TEST_F(FishControllerTest, KeyboardAndPadFollowTheSameRules) {
    struct Case {
        const char* what;
        KeyCode key;
        float padV;
        bool running;
        float stamina;
        float distance;
    };
    // A held W counts as the full stick and S as full backward; a pad value of 0.2 matches 20 px
    // and shares its limit.
    const Case cases[] = {
        {"W walks", KeyCode::W, 0.f, false, 50.1f, 5.f * kStep},
        {"W sprints when running", KeyCode::W, 0.f, true, 49.9f, 10.f * kStep},
        {"S walks back and drains", KeyCode::S, 0.f, false, 49.9f, -1.f * kStep},
        {"pad at 0.2 runs without sprinting", KeyCode::None, 0.2f, true, 50.2f, 0.2f * 10.f * kStep},
        {"pad at 0.3 sprints", KeyCode::None, 0.3f, true, 49.9f, 0.3f * 10.f * kStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.running != (fish->runCheck == 1)) fish->IsRunDown(1);
        stamina->SetValue(50.f);
        player->transform()->localPosition = glm::vec3(0.f);
        // KeyCode::None marks the pad rows, which must send no key events.
        if (c.key != KeyCode::None) Input::KeyEvent(c.key, true);
        Input::SetAxis("Vertical", "pad", c.padV);
        Steps();
        EXPECT_NEAR(stamina->value(), c.stamina, 1e-4f);
        EXPECT_NEAR(FishController::playerSpeed, c.distance, 1e-6f);
        if (c.key != KeyCode::None) Input::KeyEvent(c.key, false);
        // The axis keeps its value until set again, so it is cleared before the next row.
        Input::SetAxis("Vertical", "pad", 0.f);
    }
}

TEST_F(FishControllerTest, ShiftRunsWhileHeldAndTheButtonIsShown) {
    Input::KeyEvent(KeyCode::LeftShift, true);
    Steps();
    EXPECT_EQ(fish->runCheck, 1);
    // A release and a press inside one frame (key repeat, a step session) keep the run.
    Input::KeyEvent(KeyCode::LeftShift, false);
    Input::KeyEvent(KeyCode::LeftShift, true);
    Steps();
    EXPECT_EQ(fish->runCheck, 1);
    Input::KeyEvent(KeyCode::LeftShift, false);
    // Releasing the key for a whole step is what ends the run, unlike the quick release and press
    // above.
    Steps();
    EXPECT_EQ(fish->runCheck, 0);
    // A run the RUN button started is the button's until the key is used.
    fish->IsRunDown(1);
    Steps();
    EXPECT_EQ(fish->runCheck, 1);
    // Ends the button's run, so that the shift press below starts from walking.
    fish->IsRunDown(1);
    runImage->gameObject()->SetActive(false);
    Input::KeyEvent(KeyCode::LeftShift, true);
    Steps();
    EXPECT_EQ(fish->runCheck, 0) << "no run while the button is hidden";
    Input::KeyEvent(KeyCode::LeftShift, false);
    Steps();
}

TEST_F(FishControllerTest, RunForOtherScriptOnlyResetsTheRun) {
    fish->IsRunDown(1);
    // Both values are moved away from what the call should leave, so that the reset can be seen.
    My_AnimationHandler::isGrounded = false;
    Joystick::pos_.y = 60.f;
    fish->IsRunForOtherScript();
    EXPECT_EQ(fish->runCheck, 0);
    EXPECT_EQ(fish->speed, 5.f);
    EXPECT_TRUE(My_AnimationHandler::isGrounded);
    EXPECT_EQ(Joystick::pos_.y, 0.f);
    // Left as they were:
    EXPECT_EQ(runImage->color, kGreen);
    EXPECT_TRUE(FishController::isRunSound);
    // Speed is back at 5 while temp_Speed still holds the running 10; the two are not kept equal
    // here.
    EXPECT_EQ(FishController::temp_Speed, 10.f);
    EXPECT_TRUE(My_AnimationHandler::isRunTrue);
}

TEST_F(FishControllerTest, MissingBarAndButtonAreSurvived) {
    // Cleared before the run starts, so that the toggle itself has to cope with a missing button.
    fish->playerStamina = nullptr;
    fish->runBtn = nullptr;
    fish->IsRunDown(1);
    Hold(0.f, 100.f);
    Steps(5);
    EXPECT_NEAR(FishController::playerSpeed, 10.f * kStep, 1e-6f);
    // With no bar there is no stamina to run out, so the run goes on.
    EXPECT_EQ(fish->runCheck, 1);
    EXPECT_TRUE(world.Logged("stamina bar"));
    EXPECT_TRUE(world.Logged("run button"));
}

}  // namespace
}  // namespace prowl::test
