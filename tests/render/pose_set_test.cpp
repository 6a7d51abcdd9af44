// The generic pose machinery with a small set of its own: what the controller does
// is decided by the set's traits, not by the game's animals.
#include <gtest/gtest.h>

#include <array>

#include "engine/game_object.hpp"
#include "support/harness.hpp"
#include "render/animator.hpp"
#include "render/pose_controller.hpp"

namespace prowl {
namespace {

// State 0 stands, 1 walks (a cycle), 2 is a 0.5 s gesture, 3 a posture that takes
// twice the blend time. Each state's pose turns joint 1 by (state + 1) / 10 radians.
enum State { Stand, Walk, Gesture, Posture };
const std::array<PoseTraits, 4> kTraits = {{
    {0.f, true, PoseCycle::None, 1.f},
    {0.f, true, PoseCycle::Walk, 1.f},
    {0.5f, false, PoseCycle::None, 1.f},
    {0.f, false, PoseCycle::None, 2.f},
}};
const PoseSet kSet{kTraits, "Pace",
                   [](const Animator& a) { return a.GetBool("Bow") ? int(Gesture) : a.GetBool("Go") ? int(Walk) : 0; },
                   [](int s, const PoseInput&) {
                       Pose p;
                       p.rotation[1].x = float(s + 1) / 10.f;
                       return p;
                   }};

struct Rig {
    test::TestWorld w;
    PoseController* pose = nullptr;
    Animator* anim = nullptr;
    Rig(const PoseSet* set) {
        GameObject* root = w.Make("Model");
        anim = root->AddComponent<Animator>();
        pose = root->AddComponent<PoseController>();
        pose->poses = set;
        pose->joints = {w.Make("Body", root)->transform(), w.Make("Head", root)->transform()};
        pose->CaptureRest();
    }
};

TEST(PoseSet, WithoutASetTheModelKeepsItsRestPose) {
    Rig r(nullptr);
    r.pose->Step(Gesture, 1.f, 0.5f);
    r.w.Step(3);
    EXPECT_EQ(r.pose->pose().rotation[1], glm::vec3(0.f));
    EXPECT_EQ(r.pose->joints[1]->localRotation, glm::quat(1.f, 0.f, 0.f, 0.f));
}

TEST(PoseSet, TheSetsTraitsDecideGesturesCyclesAndBlends) {
    Rig r(&kSet);
    r.pose->Step(Walk, 0.1f, 0.25f);
    EXPECT_EQ(r.pose->state(), Walk);
    EXPECT_GT(r.pose->phase(), 0.f) << "a cycle state advances the phase";

    r.pose->Step(Gesture, 0.f, 0.1f);
    r.pose->Step(Stand, 0.f, 0.3f);  // asked 0.1 s in
    r.pose->Step(Stand, 0.f, 0.2f);  // asked 0.4 s in
    EXPECT_EQ(r.pose->state(), Gesture) << "a begun gesture outlasts a change to standing";
    r.pose->Step(Stand, 0.f, 0.01f);  // asked 0.6 s in
    EXPECT_EQ(r.pose->state(), Stand) << "and ends after its strike time";

    r.pose->Step(Gesture, 0.f, 0.1f);
    r.pose->Step(Posture, 0.f, 0.1f);
    EXPECT_EQ(r.pose->state(), Posture) << "a posture cuts a gesture short";
    EXPECT_FLOAT_EQ(r.pose->blend(), 0.1f / (r.pose->blendTime * 2.f)) << "over its longer blend";

    r.pose->Step(17, 0.f, 0.1f);
    EXPECT_EQ(r.pose->state(), Stand) << "a state the set lacks shows the first";
    r.pose->Step(-1, 0.f, 10.f);
    EXPECT_FLOAT_EQ(r.pose->pose().rotation[1].x, 0.1f);
}

TEST(PoseSet, UpdateAsksTheSetForTheAnimatorsState) {
    Rig r(&kSet);
    r.anim->SetBool("Go", true);
    r.anim->SetFloat("Pace", 0.2f);
    r.w.Step(2);
    EXPECT_EQ(r.pose->state(), Walk);
    const float phase = r.pose->phase();
    r.anim->SetFloat("Pace", 0.f);
    r.w.Step(2);
    EXPECT_LT(r.pose->phase() - phase, phase) << "the set's speed parameter sets the rate";
}

}  // namespace
}  // namespace prowl
