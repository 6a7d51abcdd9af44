/*
 * Follows a camera as it eases towards a rest pose behind and above its target, in fixed scenes
 * whose rest positions can be worked out by hand. Rig starts the camera with no target and the
 * tests assign one afterwards; one test sets it before the start instead, where the camera must be
 * in place at once. Checks after long runs ask for closeness to the rest pose, and those after a
 * few frames ask for a distance still to cover.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/time.hpp"
#include "packages/follow_camera/follow_camera.hpp"
#include "support/harness.hpp"

namespace prowl::test {

namespace {

// Zero degrees faces +z, so 90 faces +x and 180 faces -z.
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

struct Rig {
    TestWorld w;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    FollowCamera* cam = nullptr;
    Rig() {
        a = w.Make("A");
        a->transform()->localPosition = {10.f, 0.f, 5.f};
        a->transform()->localRotation = Yaw(90.f);  // faces +x
        b = w.Make("B");
        b->transform()->localPosition = {-20.f, 1.f, 0.f};
        cam = w.Add<FollowCamera>("Rig");
        w.Step();  // started without a target: what follows is set at run time
    }
    glm::vec3 pos() const { return cam->transform()->Position(); }
};

}  // namespace

TEST(FollowCamera, SettlesBehindAndAboveItsTargetLookingAtIt) {
    Rig r;
    r.cam->SetTarget(r.a->transform());
    r.w.StepSeconds(6.f);
    // Rest is 6 units behind and 2.5 above. The target faces +x, so behind is -x and the camera
    // settles at (4, 2.5, 5).
    glm::vec3 expected = glm::vec3(10.f, 0.f, 5.f) + glm::vec3(-6.f, 2.5f, 0.f);
    EXPECT_LT(glm::distance(r.pos(), expected), 0.05f);
    // The camera aims one unit above the target's origin, not at the origin itself.
    glm::vec3 toLook = glm::normalize(glm::vec3(10.f, 1.f, 5.f) - r.pos());
    EXPECT_GT(glm::dot(r.cam->transform()->Forward(), toLook), 0.999f);
}

TEST(FollowCamera, MovesSmoothlyAndTrailsATurningTarget) {
    Rig r;
    r.cam->SetTarget(r.a->transform());
    r.w.Step(1);
    float first = glm::distance(r.pos(), r.cam->RestPosition());
    EXPECT_GT(first, 1.f) << "one frame does not jump there";
    r.w.StepSeconds(6.f);
    r.a->transform()->localRotation = Yaw(180.f);  // now faces -z
    r.w.Step(3);
    EXPECT_GT(glm::distance(r.pos(), r.cam->RestPosition()), 0.5f);
    r.w.StepSeconds(8.f);
    // Behind a target facing -z is +z, so the rest position moves to z = 5 + 6 = 11.
    EXPECT_LT(glm::distance(r.pos(), glm::vec3(10.f, 2.5f, 11.f)), 0.05f);
}

TEST(FollowCamera, RetargetsStandsStillWhenFrozenAndSurvivesALostTarget) {
    Rig r;
    r.cam->SetTarget(r.a->transform());
    r.w.StepSeconds(6.f);
    r.cam->SetTarget(r.b->transform());
    // Time is frozen before any step with the new target, so the comparison is exact: the camera
    // may not start towards it.
    Time::timeScale = 0.f;
    glm::vec3 held = r.pos();
    r.w.Step(30);
    EXPECT_EQ(r.pos(), held);
    Time::timeScale = 1.f;
    r.w.StepSeconds(10.f);
    EXPECT_LT(glm::distance(r.pos(), r.cam->RestPosition()), 0.05f);
    Destroy(r.b);
    // The target's loss is taken in before the position is recorded; from then on the camera must
    // not drift.
    r.w.Step(2);
    held = r.pos();
    r.w.Step(10);
    EXPECT_EQ(r.pos(), held);
    EXPECT_EQ(r.cam->GetTarget(), nullptr);
}

TEST(FollowCamera, ATargetConfiguredOnTheSceneStartsInPlace) {
    TestWorld w;
    FollowCamera* cam = nullptr;
    w.Build([&](Scene& s) {
        GameObject* t = s.CreateObject("T");
        t->transform()->localPosition = {0.f, 0.f, 10.f};
        cam = s.CreateObject("Rig")->AddComponent<FollowCamera>();
        // Assigned while the scene is built, so the first step places the camera without easing: z
        // = 10 - 6 = 4.
        cam->target = t->transform();
    });
    w.Step();
    EXPECT_LT(glm::distance(cam->transform()->Position(), glm::vec3(0.f, 2.5f, 4.f)), 1e-3f);
}

TEST(FollowCamera, SnapJumpsToTheRestPose) {
    Rig r;
    r.cam->SetTarget(r.a->transform());
    // No step follows, so the jump has to happen inside the call itself.
    r.cam->Snap();
    EXPECT_LT(glm::distance(r.pos(), glm::vec3(4.f, 2.5f, 5.f)), 1e-4f);
}

}  // namespace prowl::test
