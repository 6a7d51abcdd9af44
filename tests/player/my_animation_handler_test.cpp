/*
 * Drives the animal's animation handler frame by frame and checks the animator bools, movement
 * speed, sound objects and on-screen controls it leaves behind. The tests put the stick in place
 * with Hold, run frames with Steps, release with Let and read an animator bool with B. Many of the
 * handler's flags are static, so the tests write them straight through the class to force a state
 * before a step. Together the cases pin one order of precedence: sitting or sleeping beats death,
 * then come drinking, jump, jump attack and idle attack, and locomotion shows only when none of
 * these is set.
 */
#include <optional>

#include "animation_fixture.hpp"
#include "physics/collider.hpp"
#include "physics/rigidbody.hpp"

namespace prowl::test {
namespace {

using H = My_AnimationHandler;

class AnimationTest : public AnimationRig {};

TEST_F(AnimationTest, StartResetsTheFlagsItOwns) {
    // Each flag starts at the opposite of the value expected after Start, so a check can pass only
    // if Start wrote it. The two jump flags start true and must stay true.
    H::isDeathTrue = H::isDrinking = H::isIdleAttackTrue = true;
    H::isGrounded = false;
    H::isJumpTrue = H::isJumpAttackTrue = true;
    handler->Start();
    EXPECT_FALSE(H::isDeathTrue);
    EXPECT_FALSE(H::isDrinking);
    EXPECT_FALSE(H::isIdleAttackTrue);
    EXPECT_TRUE(H::isGrounded);
    // Not reset on start.
    EXPECT_TRUE(H::isJumpTrue);
    EXPECT_TRUE(H::isJumpAttackTrue);
}

TEST_F(AnimationTest, ModelIsChosenBySelectedAnimal) {
    const struct { int selected; int child; } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    for (auto c : cases) {
        SCOPED_TRACE(c.selected);
        // The selection is stored before Start because Start is where the model is picked. Values
        // 0 and 1 share the first model, while 2 and 3 share the second.
        Prefs::SetInt("SelectedDragon", c.selected);
        handler->Start();
        EXPECT_EQ(handler->anim.get(), models[c.child]);
    }
}

TEST_F(AnimationTest, MissingModelIsSurvived) {
    Prefs::SetInt("SelectedDragon", 2);
    models[1]->gameObject()->transform()->SetParent(nullptr);
    handler->Start();
    EXPECT_EQ(handler->anim.get(), nullptr);
    EXPECT_TRUE(world.Logged("no Animator"));
    // The handler now has no animator, yet a held stick must still move the player forward over
    // these frames.
    Hold(0.f, 100.f);
    Steps(3);
    EXPECT_GT(player->transform()->Position().z, 0.f);
}

// One frame with the stick and run state given; p is the step's distance.
TEST_F(AnimationTest, LocomotionTable) {
    struct Case {
        const char* what;
        float dy;           // stick, pixels
        bool running;
        float speedBefore;  // movement speed going into the step
        const char* state;  // the bool set true
        float speedParam;   // "Speed"
        float speedAfter;   // movement speed after the frame
        bool walkOn, runOn;
        std::optional<bool> buttons;  // sit and roar interactable; none: left alone
    };
    // The step's distance p picks the row: speed 7 gives p = 7 * kStep, which is walking, while
    // speed 100 pushes p over 1 without the run state and falls through to idle. Walking and
    // idling bring the movement speed to 5; running and going backward leave it as it was.
    const Case cases[] = {
        {"p < 0", -100.f, false, 0.f, "ReverseWalk", 5.f, 0.f, false, false, std::nullopt},
        {"0 < p <= 1", 100.f, false, 7.f, "Walk", 7.f * kStep, 5.f, true, false, false},
        {"p > 0 running", 100.f, true, 10.f, "Run", 10.f * kStep, 10.f, false, true, false},
        {"p = 0", 0.f, false, 3.f, "GroundedIdle", 0.f, 5.f, false, false, true},
        {"p > 1 not running", 100.f, false, 100.f, "GroundedIdle", 0.f, 5.f, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same call switches running on and off, so it is made only when the current state
        // differs from the row's.
        if (c.running != (fish->runCheck == 1)) fish->IsRunDown(1);
        fish->speed = c.speedBefore;
        // Set on the animator alone, not through the handler's posture flag, so locomotion still
        // runs and the row shows whether it clears the bool.
        Anim()->SetBool("Sit", true);
        // The buttons start opposite to the expected value, which proves that the frame wrote
        // them. A row without an expectation starts at false and must still read false.
        const bool buttonsBefore = c.buttons ? !*c.buttons : false;
        sitButton->interactable = roarButton->interactable = buttonsBefore;
        walk->SetActive(false);
        run->SetActive(false);
        Hold(0.f, c.dy);
        Steps();
        for (const char* p : {"GroundedIdle", "Walk", "Run", "ReverseWalk"})
            EXPECT_EQ(B(p), std::string(p) == c.state) << p;
        EXPECT_NEAR(Anim()->GetFloat("Speed"), c.speedParam, 1e-5f);
        EXPECT_EQ(fish->speed, c.speedAfter);
        EXPECT_EQ(walk->activeSelf(), c.walkOn);
        EXPECT_EQ(run->activeSelf(), c.runOn);
        EXPECT_EQ(sitButton->interactable, c.buttons.value_or(buttonsBefore));
        EXPECT_EQ(roarButton->interactable, c.buttons.value_or(buttonsBefore));
        // Only idle clears the postures.
        EXPECT_EQ(B("Sit"), std::string(c.state) != "GroundedIdle");
        Let();
    }
}

TEST_F(AnimationTest, ActionsOutrankLocomotionInOrder) {
    struct Case {
        const char* what;
        bool* flag;
        const char* state;
        bool stopsMovement;
    };
    const Case cases[] = {
        {"death", &H::isDeathTrue, "Death", false},
        {"drinking", &H::isDrinking, "Drink", false},
        {"jump", &H::isJumpTrue, "Jump", false},
        {"jump attack", &H::isJumpAttackTrue, "JumpAttack", true},
        {"idle attack", &H::isIdleAttackTrue, "Attack", true},
    };
    Hold(0.f, 100.f);
    // Every later flag is set too: the first one wins.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        // For i = 2 this clears death and drinking and sets jump, jump attack and idle attack;
        // only Jump may then show.
        for (size_t j = 0; j < std::size(cases); ++j) *cases[j].flag = j >= i;
        // Restored for each row, since the jump attack row leaves the speed at 0 and would hide
        // whether the next row stops movement itself.
        fish->speed = 5.f;
        Steps();
        for (const Case& other : cases) EXPECT_EQ(B(other.state), &other == &cases[i]) << other.state;
        EXPECT_FALSE(B("Walk"));
        EXPECT_EQ(fish->speed, cases[i].stopsMovement ? 0.f : 5.f);
    }
}

TEST_F(AnimationTest, SpeedStaysZeroThroughAnAttackAndBackwardUntilIdle) {
    Hold(0.f, 100.f);
    H::isIdleAttackTrue = true;
    Steps(3);
    EXPECT_EQ(fish->speed, 0.f);
    H::isIdleAttackTrue = false;
    Let();
    Hold(0.f, -100.f);
    Steps(3);
    EXPECT_TRUE(B("ReverseWalk"));
    EXPECT_EQ(fish->speed, 0.f);
    EXPECT_LT(FishController::playerSpeed, 0.f);  // backward uses walkBackSpeed
    Let();
    // Idle is the step that gives the speed back; going backward did not, so the three frames
    // before it still read 0.
    Steps();
    EXPECT_TRUE(B("GroundedIdle"));
    EXPECT_EQ(fish->speed, FishController::temp_Speed);
}

TEST_F(AnimationTest, PostureOutranksDeath) {
    H::isDeathTrue = true;
    handler->IsSitBtnPres();
    Steps();
    EXPECT_TRUE(B("Sit"));
    EXPECT_FALSE(B("Death"));
    handler->IsSleepBtnPres();
    Steps();
    EXPECT_TRUE(B("Sleep"));
    EXPECT_FALSE(B("Sit"));
    EXPECT_FALSE(B("Death"));

    // Only the sleep flag is lowered here. Death can show only if the sleep press had already
    // lowered the sit flag, as sitting would outrank it.
    handler->isSleepTrue = false;
    Steps();
    EXPECT_TRUE(B("Death"));
    EXPECT_FALSE(B("GroundedIdle"));
    // A posture after death shows again, over it.
    handler->IsSitBtnPres();
    Steps();
    EXPECT_TRUE(B("Sit"));
}

TEST_F(AnimationTest, SeatedThenRoarThenStanding) {
    handler->SitPanelOpen();
    EXPECT_TRUE(sitPanel->activeSelf());
    EXPECT_FALSE(controls->activeSelf());
    Steps();
    EXPECT_TRUE(B("Sit"));

    handler->IsRoarBtnPres();
    EXPECT_EQ(PlayedCount("wolf_Roar"), 1);
    EXPECT_TRUE(handler->isRoarTrue);
    EXPECT_FALSE(handler->isSitTrue);
    Steps();
    EXPECT_TRUE(B("Roar"));
    EXPECT_FALSE(B("Sit"));
    // The roar is bracketed in time: still on after 1.9 s, over 0.2 s later. The controls stay
    // hidden until it ends.
    world.StepSeconds(1.9f, kStep);
    EXPECT_TRUE(B("Roar"));
    EXPECT_FALSE(controls->activeSelf());
    world.StepSeconds(0.2f, kStep);
    EXPECT_FALSE(handler->isRoarTrue);
    EXPECT_FALSE(B("Roar"));
    EXPECT_TRUE(B("GroundedIdle"));
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_TRUE(H::isGrounded);
}

TEST_F(AnimationTest, StandUpShowsTheControlsOnceTheAnimalIsUp) {
    handler->SitPanelOpen();
    handler->IsSleepBtnPres();
    Steps();
    // Lowered so that the check below proves the stand press raises it. No frame runs between the
    // press and the checks, so the press itself must switch the animator and close the panel.
    H::isGrounded = false;
    handler->IsStandBtnPres();
    EXPECT_FALSE(handler->isSleepTrue);
    EXPECT_TRUE(H::isGrounded);
    EXPECT_TRUE(B("GroundedIdle"));
    EXPECT_FALSE(B("Sleep"));
    EXPECT_FALSE(sitPanel->activeSelf());
    // Not hidden past the getting up itself (a blend of the idle pose).
    world.StepSeconds(H::kStandUpSeconds - 0.1f, kStep);
    EXPECT_FALSE(controls->activeSelf());
    world.StepSeconds(0.2f, kStep);
    EXPECT_TRUE(controls->activeSelf());
}

TEST_F(AnimationTest, TwoJumpPressesAndTheFirstEndsBoth) {
    handler->CanJump();
    EXPECT_TRUE(H::isJumpTrue);
    EXPECT_TRUE(B("Jump"));
    // With presses 0.06 s apart, the first is about 0.12 s old at the checks and the second only
    // about 0.06 s.
    world.StepSeconds(0.06f, kStep);
    handler->CanJump();
    world.StepSeconds(0.06f, kStep);
    // The first routine has ended: the flag is down although the second still waits.
    EXPECT_FALSE(H::isJumpTrue);
    EXPECT_TRUE(H::isGrounded);
    // The second press found the first jump sound still playing.
    EXPECT_EQ(PlayedCount("jumpBtnSound"), 1);
    world.StepSeconds(0.1f, kStep);
    EXPECT_FALSE(H::isJumpTrue);
}

TEST_F(AnimationTest, SpaceJumpsWhileTheControlsAreShown) {
    Input::KeyEvent(KeyCode::Space, true);
    Steps();
    EXPECT_TRUE(H::isJumpTrue);
    // The key has to go up before the second press can count as a new one, and the wait lets the
    // first jump finish.
    Input::KeyEvent(KeyCode::Space, false);
    world.StepSeconds(0.2f, kStep);
    EXPECT_FALSE(H::isJumpTrue);
    controls->SetActive(false);
    Input::KeyEvent(KeyCode::Space, true);
    Steps();
    EXPECT_FALSE(H::isJumpTrue);
}

TEST_F(AnimationTest, Ambience) {
    // Releasing the stick silences all three in the same frame.
    water->SetActive(true);
    Hold(0.f, 100.f);
    Steps();
    EXPECT_TRUE(walk->activeSelf());
    Let();
    Steps();
    EXPECT_FALSE(water->activeSelf());
    EXPECT_FALSE(walk->activeSelf());
    EXPECT_FALSE(run->activeSelf());

    // In water with a finger on the stick: the water sound, unless airborne and idle.
    PlayerTriggerHandler::waterWalk = true;
    // A held stick with no travel differs from a released one: the animal idles, but the water
    // sound may play.
    Hold(0.f, 0.f);
    Steps();
    EXPECT_TRUE(water->activeSelf());
    H::isGrounded = false;
    Steps();
    EXPECT_FALSE(water->activeSelf());
}

TEST_F(AnimationTest, GroundContactOnLayerEightOnly) {
    GameObject* ground = world.Make("Ground");
    GameObject* rock = world.Make("Rock");
    ground->layer = My_AnimationHandler::kGroundLayer;
    Collision onGround;
    onGround.gameObject = ground;
    Collision onRock;
    onRock.gameObject = rock;

    H::isGrounded = false;
    // Landing must end a jump attack, while touching the rock, which is not on the ground layer,
    // must change neither flag.
    H::isJumpAttackTrue = true;
    handler->OnCollisionEnter(onRock);
    EXPECT_FALSE(H::isGrounded);
    EXPECT_TRUE(H::isJumpAttackTrue);
    handler->OnCollisionEnter(onGround);
    EXPECT_TRUE(H::isGrounded);
    EXPECT_FALSE(H::isJumpAttackTrue);
    handler->OnCollisionExit(onRock);
    EXPECT_TRUE(H::isGrounded);
    handler->OnCollisionExit(onGround);
    EXPECT_FALSE(H::isGrounded);
}

TEST_F(AnimationTest, FreezePosOfLeavesOnlyTheHeightFree) {
    handler->FreezePosOf();
    EXPECT_TRUE(world.Logged("has no Rigidbody"));
    auto* body = player->AddComponent<Rigidbody>();
    handler->FreezePosOf();
    // Comparing the whole mask catches an extra frozen axis as well as a missing one; the next
    // check names the bit that must stay clear.
    EXPECT_EQ(body->constraints, 122);
    EXPECT_EQ(body->constraints & RigidbodyConstraints::FreezePositionY, 0);
}

}  // namespace
}  // namespace prowl::test
