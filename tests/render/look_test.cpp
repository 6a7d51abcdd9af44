// What a player sees of the animals at play distance: attacks that show, a body from
// behind, wading instead of walking on the water, rain that does not smear the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "render/animal_builder.hpp"
#include "render/particle_system.hpp"
#include "render/pose_controller.hpp"
#include "render/skinned_mesh_renderer.hpp"
#include "render/wader.hpp"
#include "render/water_body.hpp"
#include "support/harness.hpp"

namespace prowl {
namespace {

constexpr float kFrame = 1.f / 60.f;

glm::vec3 At(PoseController* p, Joint j) { return p->joints[size_t(j)]->Position(); }

// The game raises an attack's flag and, on a miss, drops it a frame later: the gesture
// still plays out, and moves the part a player watches far enough to be seen from the
// follow camera 4.5 m behind.
TEST(Looks, AnAttackFlaggedForOneFramePlaysOutAndShows) {
    const struct {
        PoseState state;
        Joint part;
        float metres;  // least the part moves during the gesture
    } cases[] = {
        {PoseState::Attack, Joint::Head, 0.2f},      // the bite's lunge
        {PoseState::Attack, Joint::TailTip, 0.25f},  // and its raised tail
        {PoseState::JumpAttack, Joint::LowerFL, 0.4f},
        {PoseState::JumpAttack, Joint::Head, 0.3f},  // rearing up
        {PoseState::Jump, Joint::LowerFL, 0.3f},     // forepaws reaching out
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(PoseStateName(c.state)) + " " + std::to_string(int(c.part)));
        test::TestWorld world;
        auto* pose = AnimalBuilder::Build(world.scene(), Species::Cheetah, 0)->GetComponent<PoseController>();
        pose->Step(PoseState::Idle, 0.f, 1.f);
        const glm::vec3 rest = At(pose, c.part);
        pose->Step(c.state, 0.f, kFrame);
        float moved = 0.f, shown = kFrame;
        for (int f = 0; f < 90; ++f) {
            pose->Step(PoseState::Idle, 0.f, kFrame);
            if (pose->state() == c.state) shown += kFrame;
            moved = std::max(moved, glm::length(At(pose, c.part) - rest));
        }
        EXPECT_GE(shown, PoseController::StrikeTime(c.state) - kFrame);
        EXPECT_GE(PoseController::StrikeTime(c.state), 0.4f) << "long enough to see";
        EXPECT_EQ(pose->state(), PoseState::Idle) << "and then it ends";
        EXPECT_GT(moved, c.metres);
    }
}

TEST(Looks, APostureOrDeathCutsAnAttackShort) {
    for (PoseState next : {PoseState::Sit, PoseState::Death, PoseState::Drink}) {
        test::TestWorld world;
        auto* pose = AnimalBuilder::Build(world.scene(), Species::Cheetah, 0)->GetComponent<PoseController>();
        pose->Step(PoseState::Attack, 0.f, kFrame);
        pose->Step(next, 0.f, kFrame);
        EXPECT_EQ(pose->state(), next) << PoseStateName(next);
    }
}

// Seen from behind, the big cat is as wide across the haunches as a body, not a stick:
// its width is well over half its height.
TEST(Looks, TheCatFromBehindIsABody) {
    test::TestWorld world;
    GameObject* cat = AnimalBuilder::Build(world.scene(), Species::Cheetah, 0);
    world.Step(1);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const SkinPart& p : cat->GetComponent<SkinnedMeshRenderer>()->parts) {
        glm::mat4 m = p.bone->LocalToWorldMatrix();
        for (const Vertex& v : p.mesh->vertices) {
            glm::vec3 w = glm::vec3(m * glm::vec4(v.position, 1.f));
            if (w.z > 0.3f) continue;  // the rump and haunches, which hide the rest from behind
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
    }
    EXPECT_GT(hi.x - lo.x, 0.55f * (hi.y - lo.y));
}

// A pond with its surface at y = 0 and a cat standing with its feet at a depth.
TEST(Looks, AnAnimalWadesIntoWaterAndSwimsWhereItIsDeep) {
    test::TestWorld world;
    world.Add<WaterBody>("Pond")->radius = 6.f;
    GameObject* cat = AnimalBuilder::Build(world.scene(), Species::Cheetah, 0);
    auto* wader = cat->GetComponent<Wader>();
    auto* pose = cat->GetComponent<PoseController>();
    ASSERT_NE(wader, nullptr);
    const struct {
        const char* where;
        glm::vec3 feet;
        bool wet, floats;
    } cases[] = {
        {"dry ground beside the pond", {9.f, -0.3f, 0.f}, false, false},
        {"wading in to the knees", {2.f, -0.3f, 0.f}, true, false},
        {"deeper than its legs", {0.f, -1.5f, 0.f}, true, true},
        {"back out on dry ground", {9.f, 0.1f, 0.f}, false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.where);
        cat->transform()->SetPosition(c.feet);
        world.Step(3);
        EXPECT_EQ(wader->depth() > 0.f, c.wet);
        EXPECT_EQ(wader->lift() > 0.f, c.floats);
        GameObject* ring = wader->waterline();
        if (c.wet) {
            ASSERT_NE(ring, nullptr);
            EXPECT_TRUE(ring->activeInHierarchy());
            EXPECT_NEAR(ring->transform()->Position().y, 0.f, 0.05f) << "the ring lies on the surface";
            EXPECT_GT(At(pose, Joint::Body).y, -0.1f) << "the back stays above the water";
        } else {
            EXPECT_TRUE(!ring || !ring->activeInHierarchy());
            EXPECT_NEAR(cat->transform()->Position().y, c.feet.y, 1e-4f) << "stands where it is put";
        }
    }
}

// Rain drops are born around the camera but never right over it, where a falling
// streak would pass the lens and smear the view as a thick bar.
TEST(Looks, RainIsBornAwayFromTheCamera) {
    test::TestWorld world;
    auto* rain = world.Add<ParticleSystem>("rain");
    rain->ApplyPreset(ParticlePreset::Rain);
    rain->playOnAwake = false;
    rain->Emit(1000);
    ASSERT_GT(rain->particles().size(), 500u);
    float nearest = 1e9f;
    for (const Particle& p : rain->particles()) nearest = std::min(nearest, glm::length(glm::vec2(p.position.x, p.position.z)));
    EXPECT_GT(nearest, 2.f);
}

}  // namespace
}  // namespace prowl
