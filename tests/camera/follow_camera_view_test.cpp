#include <algorithm>
#include <cmath>
#include <functional>

#include "camera_fixture.hpp"
#include "physics/sphere_collider.hpp"
#include "physics/terrain_collider.hpp"

namespace prowl::test {

namespace {

struct Pose {
    glm::vec3 at;
    float yaw;
};

struct Scenery {
    const char* name;
    std::function<void(CameraRig&)> build;
    std::function<Pose(float)> move;  // the cat's pose at t seconds
    float seconds;
    float maxStep;   // metres the camera may move in one frame at most (no popping)
    float armAtEnd;  // >= 0: the arm's length at the end, within 0.6 m
};

// A slope rising behind a cat that faces +z: 0.5 m up per metre towards -z.
void Hill(CameraRig& r) {
    GameObject* g = r.w.Make("Hill");
    g->layer = 8;
    g->transform()->localPosition = {-20.f, 0.f, -20.f};
    auto* t = g->AddComponent<TerrainCollider>();
    t->resolution = 21;
    t->size = {40.f, 40.f};
    for (int z = 0; z < 21; ++z)
        for (int x = 0; x < 21; ++x) t->heights.push_back(std::max(0.f, (20.f - float(z) * 2.f) * 0.5f - 0.5f));
}

Pose Still(float) { return {{0.f, 0.f, 0.f}, 0.f}; }

// More than this in one frame (at 60 frames a second) reads as a jump, not a move.
constexpr float kPop = 0.8f;

}  // namespace

TEST(FollowCameraView, NeverEndsInsideAnythingSolidAndDoesNotPop) {
    const Scenery setups[] = {
        {"a wall right behind: it cranes up and over, keeping most of its reach",
         [](CameraRig& r) { r.Wall("Wall", {0.f, 2.f, -3.f}, {12.f, 6.f, 0.5f}); }, Still, 2.f, kPop, 6.3f},
        {"a rock the arm sweeps over as the cat turns on the spot",
         [](CameraRig& r) {
             GameObject* rock = r.w.Make("Rock");
             rock->transform()->localPosition = {2.5f, 1.5f, -4.5f};
             rock->AddComponent<SphereCollider>()->radius = 1.4f;
         },
         [](float t) { return Pose{{0.f, 0.f, 0.f}, 100.f * t}; }, 5.f, kPop, -1.f},
        {"a hill rising behind", Hill, Still, 2.f, kPop, -1.f},
        {"walking down off a hill", Hill,
         [](float t) {
             float z = -6.f + 3.f * t;
             return Pose{{0.f, std::max(0.f, -0.5f - z * 0.5f), z}, 0.f};
         },
         3.f, kPop, -1.f},
        {"a tree right behind", [](CameraRig& r) { r.Tree({0.f, -3.5f}); }, Still, 2.f, kPop, -1.f},
        {"under a wide crown", [](CameraRig& r) { r.Tree({0.f, -1.5f}, 0.f, 1.6f); }, Still, 2.f, kPop, -1.f},
        {"along a lane through a grove, weaving",
         [](CameraRig& r) {
             for (int j = -3; j <= 12; ++j)
                 for (float x : {-10.f, -6.f, -2.6f, 2.6f, 6.f, 10.f}) r.Tree({x + float(j % 2), float(j) * 4.f});
         },
         [](float t) {
             // Up the lane at 5 m/s, swinging 25 degrees either way (the trunks pass through the arm).
             return Pose{{1.2f * std::sin(t * 1.5f), 0.f, 5.f * t}, 25.f * std::cos(t * 1.5f)};
         },
         6.f, kPop, -1.f},
        {"a tower on open ground", [](CameraRig& r) { r.Wall("Tower", {-1.5f, 1.7f, -5.f}, {2.2f, 3.4f, 2.2f}); },
         [](float t) { return Pose{{0.f, 0.f, 0.f}, -60.f + 40.f * t}; }, 3.f, kPop, -1.f},
    };
    for (const Scenery& s : setups) {
        SCOPED_TRACE(s.name);
        CameraRig r;
        s.build(r);
        Pose p0 = s.move(0.f);
        r.Start(p0.at, p0.yaw);
        ASSERT_EQ(r.Fault(), "") << "after the snap";
        glm::vec3 last = r.Pos();
        float worst = 0.f;
        for (int f = 1; f <= int(s.seconds * 60.f); ++f) {
            Pose p = s.move(float(f) / 60.f);
            r.cat->transform()->localPosition = p.at;
            r.cat->transform()->localRotation = YawQ(p.yaw);
            r.w.Step();
            std::string fault = r.Fault();
            ASSERT_EQ(fault, "") << "frame " << f;
            worst = std::max(worst, glm::distance(r.Pos(), last));
            last = r.Pos();
        }
        EXPECT_LT(worst, s.maxStep) << "the largest jump in one frame";
        if (s.armAtEnd >= 0.f) {
            EXPECT_NEAR(r.cam->armLength(), s.armAtEnd, 0.6f);
        }
    }
}

TEST(FollowCameraView, OnOpenGroundItKeepsItsFullReach) {
    // What passes through the arm but is not solid scenery: the followed animal's own body,
    // another animal's body crossing behind it, a trigger zone round it.
    CameraRig r;
    GameObject* deer = r.Wall("Deer", {-6.f, 0.6f, -4.f}, {0.9f, 1.2f, 1.8f});
    deer->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* zone = r.Wall("Zone", {0.f, 1.f, -3.f}, {8.f, 5.f, 8.f});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    r.Start();
    const float full = std::hypot(6.5f, 3.f - 1.1f);
    for (int f = 0; f < 120; ++f) {
        deer->transform()->localPosition = {-6.f + 0.1f * float(f), 0.6f, -4.f};
        r.w.Step();
        ASSERT_GT(r.cam->armLength(), full - 0.05f) << "frame " << f;
    }
    EXPECT_LT(glm::distance(r.Pos(), r.cam->RestPosition()), 0.05f);
}

TEST(FollowCameraView, ComesBackOutSmoothlyOnceTheWayIsClear) {
    CameraRig r;
    GameObject* wall = r.Wall("Wall", {0.f, 2.f, -3.f}, {12.f, 6.f, 0.5f});
    r.cam->maxCrane = 0.f;  // no way over: it must come in
    r.Start();
    const float near = r.cam->armLength();
    ASSERT_LT(near, 2.6f);
    wall->transform()->localPosition = {0.f, 2.f, -50.f};
    r.w.Step();
    EXPECT_LT(r.cam->armLength(), near + 0.5f) << "no jump out";
    r.w.StepSeconds(4.f);
    EXPECT_GT(r.cam->armLength(), std::hypot(6.5f, 1.9f) - 0.1f);
}

TEST(FollowCameraView, DropsUnderALowCrownRatherThanComingRightIn) {
    // A tree beside the way back whose crown, from 3 m up, hangs over the arm's far end.
    CameraRig r;
    r.Tree({2.f, -4.f}, 0.f, 1.2f);
    r.Start();
    r.w.StepSeconds(3.f);
    EXPECT_EQ(r.Fault(), "");
    EXPECT_LT(r.Pos().y, 2.8f) << "lower than the rest height of 3 m";
    EXPECT_GT(r.cam->armLength(), 5.5f) << "and still well back from the cat";
}

}  // namespace prowl::test
