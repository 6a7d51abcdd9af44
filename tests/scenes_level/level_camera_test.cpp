/*
 * Plays shipped levels and checks the follow camera and the prey arrow after real world steps. The
 * arrow tests read which animal it has chosen, even with hunters crowding the player. The woods
 * walk checks on each frame that the camera is clear of obstacles and turns with the cat, and
 * afterwards that the walk really met trees. The last suite checks the camera's arm length over
 * the opening seconds of every level in the shipped table.
 */
#include <algorithm>
#include <cmath>

#include "engine/input.hpp"
#include "game/wildlife/enemy_health.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "packages/follow_camera/camera_obstacles.hpp"
#include "packages/follow_camera/follow_camera.hpp"
#include "packages/follow_camera/target_arrow.hpp"
#include "physics/collider.hpp"
#include "physics/physics.hpp"
#include "support/level_scene_fixture.hpp"
#include "support/woods.hpp"

namespace prowl::test {

namespace {

// Looked up afresh on each call, because every LevelScene has its own arrow; null when the object
// or its component is missing.
TargetArrow* Arrow() {
    GameObject* g = GameObject::Find("PreyArrow");
    return g ? g->GetComponent<TargetArrow>() : nullptr;
}

}  // namespace

TEST(LevelCamera, TheArrowLeadsToTheMarkedDeerOnLevelOneAndNeverToAHunter) {
    {
        LevelScene l(1);
        l.Tap("ObjectivePlayBtn");
        l.world.StepSeconds(0.5f);
        ASSERT_NE(Arrow(), nullptr);
        GameObject* t = Arrow()->Target();
        ASSERT_NE(t, nullptr);
        ASSERT_NE(t->GetComponent<EnemyHealth>(), nullptr);
        // A deer of the right kind is not enough: its number must match the one the level marks
        // for carrying.
        EXPECT_EQ(t->GetComponent<EnemyHealth>()->EnemyNum, EnemyHealth::carryTargetNum);
    }
    for (int level : {3, 4}) {
        LevelScene l(level);
        l.Tap("ObjectivePlayBtn");
        GameObject* player = GameObject::FindWithTag("Player");
        // Every hunter moved next to the player: still the arrow shows prey.
        for (GameObject* g : GameObject::FindGameObjectsWithTag("Respawn"))
            if (auto* ai = g->GetComponent<AnimalAI>(); ai && ai->aggression >= 3 && g->activeInHierarchy())
                g->transform()->SetPosition(player->transform()->Position() + glm::vec3(2.f, 0.f, 0.f));
        // Half a second of stepping gives the arrow the chance to pick a hunter now standing 2
        // away, which would fail the check below.
        l.world.StepSeconds(0.5f);
        GameObject* t = Arrow()->Target();
        ASSERT_NE(t, nullptr) << "level " << level;
        EXPECT_LT(t->GetComponent<AnimalAI>()->aggression, 3) << "level " << level;
    }
}

TEST(LevelCamera, WalkingIntoTheWoodsTheCameraStaysOutOfTreesAndTurnsWithTheCat) {
    LevelScene l(2);
    l.Tap("ObjectivePlayBtn");
    GameObject* player = GameObject::FindWithTag("Player");
    auto* cam = GameObject::Find("Main Camera")->GetComponent<FollowCamera>();
    auto* woods = l.world.scene().FindSystem<CameraObstacles>();
    ASSERT_NE(woods, nullptr);
    // Guards the walk against passing trivially in a landscape with hardly any obstacles.
    ASSERT_GT(woods->count(), 300u) << "the landscape's trees and rocks";

    // Into the thickest woods, weaving between the trees.
    const glm::vec3 start = [&] {
        // The start is read after the cat has been moved, so the distance checked at the end
        // counts only the walking.
        IntoTheWoods(*woods, player, {18.f, 22.f}, 14.f);
        return player->transform()->Position();
    }();
    l.world.Step();
    Input::KeyEvent(KeyCode::W, true);
    float shortest = 1e9f;
    for (int f = 0; f < 60 * 8; ++f) {
        // Weave: a second of turning right, then left.
        const bool right = (f / 60) % 2 == 0;
        Input::KeyEvent(KeyCode::D, right && (f / 30) % 4 != 3);
        Input::KeyEvent(KeyCode::A, !right && (f / 30) % 4 != 1);
        l.world.Step();
        shortest = std::min(shortest, cam->armLength());
        const glm::vec3 p = cam->transform()->Position();
        const glm::vec3 eye = player->transform()->Position() + glm::vec3(0.f, cam->lookHeight, 0.f);
        // When the cat's own eye point is inside an obstacle, the camera is not held to staying
        // clear of them on that frame.
        if (!woods->Overlaps(eye, 0.f)) {
            ASSERT_FALSE(woods->Overlaps(p, 0.2f)) << "frame " << f;
        }
        // Triggers and colliders with a rigidbody may touch the camera; any other collider within
        // 0.2 of it fails.
        for (Collider* c : Physics::OverlapSphere(p, 0.2f))
            ASSERT_TRUE(c->isTrigger || c->attachedRigidbody()) << "frame " << f << " inside " << c->gameObject()->name;
        glm::vec3 f1 = cam->transform()->Forward(), f2 = player->transform()->Forward();
        // The remainder wraps the difference into half a turn either way: headings of 170 and -170
        // degrees differ by 340, which becomes -20, a lag of 20. Without it, crossing the back
        // heading would look like a huge lag.
        float lag = std::abs(std::remainder(std::atan2(f1.x, f1.z) - std::atan2(f2.x, f2.z), glm::two_pi<float>()));
        ASSERT_LT(glm::degrees(lag), cam->maxTurnLag + 15.f) << "frame " << f;
    }
    Input::Reset();
    // Eight seconds at the walking speed (2) with the weaving turns.
    EXPECT_GT(glm::distance(player->transform()->Position(), start), 10.f) << "it did walk in";
    // The hypotenuse is the arm's length with nothing in the way. The shortest arm must be more
    // than 1 below it, or the walk never put the obstacle handling to work.
    EXPECT_LT(shortest, std::hypot(cam->distance, cam->height - cam->lookHeight) - 1.f) << "and trees got in the way";
}

}  // namespace prowl::test

namespace prowl::test {
namespace {

// At every level's start the camera stands back from the cat, never on its back.
class LevelStartCamera : public ::testing::TestWithParam<int> {};

TEST_P(LevelStartCamera, StandsBackFromTheCatFromTheFirstSeconds) {
    LevelScene l(GetParam());
    l.Tap("ObjectivePlayBtn");
    auto* cam = GameObject::Find("Main Camera")->GetComponent<FollowCamera>();
    ASSERT_NE(cam, nullptr);
    float shortest = 1e9f;
    for (int f = 0; f < 150; ++f) {
        l.world.Step(1, 0.02f);
        // The first 11 frames, 0.22 s, are left out; the remaining readings run to the 3 s mark.
        if (f > 10) shortest = std::min(shortest, cam->armLength());
    }
    EXPECT_GT(shortest, 2.5f) << "level " << GetParam() << ": the camera sits on the cat's back";
}

// Range leaves out its end, so the + 1 brings in the last level.
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelStartCamera, ::testing::Range(1, ShippedLevels().Count() + 1),
                         LevelNumberName());

}  // namespace
}  // namespace prowl::test
