/*
 * Checks how an Animator's bools pick a PoseState, how stepping the controller blends and moves
 * the cycle phase, and how the result reaches the bones. The first test calls StateFor alone, the
 * second drives Step by hand with a state, a speed and a time step, and the third sets a bool and
 * lets the world's frames do the rest. The last test covers the Animator's own scale pulse.
 * Time::timeScale is shared by all of them, so the test that stops it has to start it again.
 */
#include "render/pose_controller.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "render/animal_builder.hpp"
#include "render/animator.hpp"
#include "support/harness.hpp"

namespace prowl {
namespace {

// One row of the table: the bools named in `on` are true, the others the test writes are false,
// and `why` is printed when the row fails.
struct StateCase {
    const char* why;
    std::set<std::string> on;
    PoseState expected;
};

// The bools the animation handler leaves set after its operations; a state operation
// clears the others it names but never the postures (except GroundedIdle_Animation).
const StateCase kCases[] = {
    {"nothing set", {}, PoseState::Idle},
    {"grounded idle", {"GroundedIdle"}, PoseState::Idle},
    {"walking", {"Walk"}, PoseState::Walk},
    {"walking backward", {"ReverseWalk"}, PoseState::ReverseWalk},
    {"running", {"Run"}, PoseState::Run},
    {"jump", {"Jump"}, PoseState::Jump},
    {"jump attack", {"JumpAttack"}, PoseState::JumpAttack},
    {"standing attack", {"Attack"}, PoseState::Attack},
    {"drinking", {"Drink"}, PoseState::Drink},
    {"dead", {"Death"}, PoseState::Death},
    {"seated", {"Sit"}, PoseState::Sit},
    {"asleep", {"Sleep"}, PoseState::Sleep},
    {"roaring", {"Roar"}, PoseState::Roar},
    {"sit pressed while asleep leaves Sleep set", {"Sleep", "Sit"}, PoseState::Sit},
    {"sleep pressed during a roar", {"Roar", "Sleep"}, PoseState::Sleep},
    {"sit pressed during a roar", {"Roar", "Sit"}, PoseState::Sit},
    {"a posture outranks death", {"Sit", "Death"}, PoseState::Sit},
    {"death outranks a stale walk", {"Death", "Walk"}, PoseState::Death},
    {"a posture outranks locomotion", {"Sleep", "Run"}, PoseState::Sleep},
    {"drinking outranks a stale run", {"Drink", "Run"}, PoseState::Drink},
};

TEST(PoseController, ParametersPickTheState) {
    test::TestWorld world;
    auto* a = world.Add<Animator>("model");
    for (const StateCase& c : kCases) {
        // All twelve bools are written for each row because one animator serves the whole table; a
        // bool left over from the row before could outrank the one under test.
        for (const char* name : {"GroundedIdle", "Walk", "Run", "ReverseWalk", "Jump", "JumpAttack", "Attack", "Drink",
                                 "Death", "Sit", "Sleep", "Roar"})
            a->SetBool(name, c.on.count(name) > 0);
        EXPECT_EQ(PoseController::StateFor(*a), c.expected) << c.why;
    }
}

TEST(PoseController, ChangesBlendAndSpeedSetsTheCycleRate) {
    test::TestWorld world;
    GameObject* cat = AnimalBuilder::Build(world.scene(), Species::Cheetah, 0);
    auto* pose = cat->GetComponent<PoseController>();

    // A step of zero seconds separates the two effects: the state changes at once while the blend
    // stays at its start.
    pose->Step(PoseState::Walk, 0.1f, 0.f);
    EXPECT_EQ(pose->state(), PoseState::Walk);
    EXPECT_FLOAT_EQ(pose->blend(), 0.f);
    pose->Step(PoseState::Walk, 0.1f, pose->blendTime * 0.5f);
    EXPECT_GT(pose->blend(), 0.f);
    EXPECT_LT(pose->blend(), 1.f);
    // This brings the total to one and a half blend times, so the blend has to stop at 1 and not
    // run past it.
    pose->Step(PoseState::Walk, 0.1f, pose->blendTime);
    EXPECT_FLOAT_EQ(pose->blend(), 1.f);

    // Differences are compared because the phase need not be zero after the blend steps. Both
    // steps last 0.25 s, so doubling the speed from 0.1 to 0.2 has to double the advance.
    float p0 = pose->phase();
    pose->Step(PoseState::Walk, 0.1f, 0.25f);
    float slow = pose->phase() - p0;
    p0 = pose->phase();
    pose->Step(PoseState::Walk, 0.2f, 0.25f);
    float fast = pose->phase() - p0;
    EXPECT_GT(slow, 0.f);
    EXPECT_NEAR(fast, slow * 2.f, 1e-4f);

    // Out of the cycles the phase stands still.
    pose->Step(PoseState::Idle, 0.2f, 0.5f);
    // Read after the first Idle step, so that only time spent wholly in Idle is measured.
    p0 = pose->phase();
    pose->Step(PoseState::Idle, 0.2f, 0.5f);
    EXPECT_FLOAT_EQ(pose->phase(), p0);
}

TEST(PoseController, PosesMoveTheBonesFromTheAnimator) {
    test::TestWorld world;
    GameObject* cat = AnimalBuilder::Build(world.scene(), Species::Cheetah, 0);
    auto* body = cat->transform()->Find("Body");
    ASSERT_NE(body, nullptr);
    // The height of the freshly built model, before any frame has posed it, is the reference for
    // both lying down and standing up again.
    float standing = body->localPosition.y;
    world.Step(1);
    cat->GetComponent<Animator>()->SetBool("Sleep", true);
    world.StepSeconds(1.5f);
    EXPECT_EQ(cat->GetComponent<PoseController>()->state(), PoseState::Sleep);
    EXPECT_LT(body->localPosition.y, standing * 0.6f);  // lying down

    // Frozen game time: the pose holds.
    cat->GetComponent<Animator>()->SetBool("Sleep", false);
    // With no game time passing, the state still turns to Idle but its blend stays at 0, so the
    // body has not begun to rise.
    Time::timeScale = 0.f;
    world.Step(10);
    EXPECT_EQ(cat->GetComponent<PoseController>()->state(), PoseState::Idle);
    EXPECT_FLOAT_EQ(cat->GetComponent<PoseController>()->blend(), 0.f);
    // The half second below needs running time to finish the blend back to standing.
    Time::timeScale = 1.f;
    world.StepSeconds(0.5f);
    EXPECT_NEAR(body->localPosition.y, standing, 0.02f);
}

TEST(Animator, PulsesItsScaleOnlyWhileEnabled) {
    test::TestWorld world;
    auto* icon = world.Add<Animator>("warning");
    icon->scalePulse.enabled = true;
    icon->scalePulse.amplitude = 0.2f;
    icon->scalePulse.period = 0.5f;
    world.Step(1);
    // Starts at the resting scale. The bounds in the loop would also hold for a scale stuck at 1,
    // so the peak is kept to prove that the pulse really swells.
    float top = 1.f;
    for (int i = 0; i < 30; ++i) {
        world.Step(1);
        top = std::max(top, icon->transform()->localScale.x);
        EXPECT_GE(icon->transform()->localScale.x, 1.f - 1e-5f);
        EXPECT_LE(icon->transform()->localScale.x, 1.2f + 1e-5f);
    }
    EXPECT_GT(top, 1.15f);
    // Disabled first, then put back to 1 by hand: a pulse still running would move the scale off
    // exactly 1 within the ten frames.
    icon->SetEnabled(false);
    icon->transform()->localScale = glm::vec3(1.f);
    world.Step(10);
    EXPECT_EQ(icon->transform()->localScale, glm::vec3(1.f));
}

}  // namespace
}  // namespace prowl
