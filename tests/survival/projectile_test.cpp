/*
 * Tries the things that fly, burn, explode and vanish in the stepped physics world. A projectile
 * takes its direction from the shared target slot once, at its start, and then flies on without
 * looking at the target again; fire and blast act on the colliders they meet. Projectile, blast
 * and smoke remove themselves after a fixed time, so those tests hold a Ref, which reads as empty
 * once the object is gone.
 */
#include "engine/log.hpp"
#include "game/wildlife/destroyer_script.hpp"
#include "game/wildlife/fire_damage.hpp"
#include "game/wildlife/man_add_force.hpp"
#include "game/wildlife/player_hit_script.hpp"
#include "hazards_fixture.hpp"
#include "packages/animal_ai/animal_ai.hpp"

namespace prowl::test {

namespace {
glm::vec3 Pos(GameObject* g) { return g->transform()->Position(); }
}

TEST_F(Hazards, ProjectileFliesStraightToWhereTheTargetWasAndGoesAfterThreeSeconds) {
    GameObject* deer = Prey("Deer", {0.f, 0.f, 10.f});
    PlayerBullet::enemyTarget = deer;
    auto* shot = world.Add<PlayerBullet>("Shot");
    Ref<GameObject> shotObj = shot->gameObject();
    Steps(1);  // starts, then the first frame moves it
    // moveDir keeps the full distance to the target as its length and is not scaled to 1.
    EXPECT_NEAR(glm::length(shot->moveDir), 10.f, 1e-4);
    deer->transform()->SetPosition({8.f, 0.f, 0.f});  // it does not follow
    Seconds(0.48f);
    // The first frame and 0.48 s make 0.5 s of flight at 10 units per second, which is 5 units,
    // half of the way.
    EXPECT_NEAR(Pos(shotObj.get()).z, 5.f, 1e-3);
    EXPECT_NEAR(Pos(shotObj.get()).x, 0.f, 1e-5);

    Time::timeScale = 0.f;
    world.StepSeconds(1.f, kDt);
    EXPECT_NEAR(Pos(shotObj.get()).z, 5.f, 1e-3) << "frozen with the game";
    Time::timeScale = 1.f;
    // Game time is now 2.9 s, because the frozen second does not count; the 0.14 s after it lead
    // past the limit of 3 s.
    Seconds(2.4f);
    ASSERT_TRUE(shotObj);
    Seconds(0.14f);
    EXPECT_FALSE(shotObj) << "gone 3 s of game time after its start";
}

TEST_F(Hazards, ProjectileWithoutTargetStandsStillAndStillGoes) {
    auto* shot = world.Add<PlayerBullet>("Shot");
    shot->transform()->SetPosition({1.f, 2.f, 3.f});
    Ref<GameObject> shotObj = shot->gameObject();
    Seconds(2.9f);
    EXPECT_EQ(Pos(shotObj.get()), glm::vec3(1.f, 2.f, 3.f));
    Seconds(0.2f);
    EXPECT_FALSE(shotObj);
}

TEST_F(Hazards, FireHurtsPreyOncePerEntry) {
    GameObject* fire = world.Make("Fire");
    auto* area = fire->AddComponent<BoxCollider>();
    area->isTrigger = true;
    area->size = glm::vec3(3.f);
    fire->AddComponent<FireDamage>();

    GameObject* deer = Prey("Deer", {20.f, 0.f, 0.f});
    auto* ai = deer->AddComponent<AnimalAI>();
    ai->walkSpeed = ai->runSpeed = 0.f;  // it stays where it is put
    GameObject* stone = Prey("Stone", {-20.f, 0.f, 0.f});  // prey-tagged, no AI
    GameObject* wolf = world.Make("Wolf");                  // an AI, not prey
    wolf->transform()->SetPosition({0.f, 0.f, 20.f});
    wolf->AddComponent<BoxCollider>();
    wolf->AddComponent<Rigidbody>()->isKinematic = true;
    auto* wolfAi = wolf->AddComponent<AnimalAI>();
    wolfAi->walkSpeed = wolfAi->runSpeed = 0.f;
    Steps(2);
    // Read after two frames, so that the AI has started and the damage is measured from its
    // settled health.
    const int start = ai->currentHealth;

    for (GameObject* g : {deer, stone, wolf}) g->transform()->SetPosition({0.f, 0.f, 0.f});
    Seconds(1.f);
    EXPECT_EQ(ai->currentHealth, start - 10) << "once, however long it stays";
    EXPECT_EQ(wolfAi->currentHealth, wolfAi->startingHealth);

    deer->transform()->SetPosition({20.f, 0.f, 0.f});
    // The animal must be seen outside the fire before it comes back, or its return would not count
    // as a new entry.
    Steps(2);
    deer->transform()->SetPosition({0.f, 0.f, 0.f});
    Seconds(0.5f);
    EXPECT_EQ(ai->currentHealth, start - 20) << "again on a new entry";
}

TEST_F(Hazards, ExplosionPushesBodiesInRangeOncePerColliderAndGoes) {
    auto body = [&](const char* name, glm::vec3 pos, int colliders) {
        GameObject* g = world.Make(name);
        g->transform()->SetPosition(pos);
        for (int i = 0; i < colliders; ++i) g->AddComponent<SphereCollider>()->radius = 0.5f;
        g->AddComponent<Rigidbody>()->useGravity = false;
        return g->GetComponent<Rigidbody>();
    };
    Rigidbody* near1 = body("Near", {2.f, 0.f, 0.f}, 1);
    // It stands as far from the blast as the first body, on the other side, so each push is
    // equally strong and two colliders give twice the speed. Gravity is off, which leaves the
    // blast as the source of the velocities.
    Rigidbody* near2 = body("NearTwice", {-2.f, 0.f, 0.f}, 2);
    Rigidbody* far = body("Far", {0.f, 0.f, 8.f}, 1);
    GameObject* wall = world.Make("Wall");  // a collider without a body
    wall->transform()->SetPosition({0.f, 0.f, -2.f});
    wall->AddComponent<BoxCollider>();
    Steps(1);

    auto* blast = world.Add<ManAddForce>("Blast");
    Ref<GameObject> blastObj = blast->gameObject();
    Steps(2);
    const glm::vec3 v1 = near1->velocity(), v2 = near2->velocity();
    EXPECT_GT(v1.x, 0.f) << "away from the centre";
    // Seen from a centre at y = -3, a body at (2, 0, 0) lies 2 to the side and 3 up, so the push
    // lifts it as well.
    EXPECT_GT(v1.y, 0.f) << "and upward: the centre is lowered by 3";
    EXPECT_LT(v2.x, 0.f);
    EXPECT_NEAR(glm::length(v2), 2.f * glm::length(v1), 0.05f * glm::length(v1)) << "pushed once per collider";
    EXPECT_EQ(far->velocity(), glm::vec3(0.f)) << "out of range";

    Seconds(2.9f);
    EXPECT_TRUE(blastObj);
    Seconds(0.2f);
    EXPECT_FALSE(blastObj);
}

TEST_F(Hazards, ExplosionWithNothingInRangeOnlyRemovesItself) {
    Rigidbody* far = world.Make("Far")->AddComponent<Rigidbody>();
    far->useGravity = false;
    far->gameObject()->AddComponent<BoxCollider>();
    // Much nearer than the 8 units of the test above and still out of range. No gravity and no
    // push act on it, so its place can be compared exactly.
    far->transform()->SetPosition({0.f, 0.f, 5.6f});
    auto* blast = world.Add<ManAddForce>("Blast");
    Ref<GameObject> blastObj = blast->gameObject();
    Seconds(2.9f);
    EXPECT_TRUE(blastObj);
    EXPECT_EQ(far->velocity(), glm::vec3(0.f));
    EXPECT_EQ(far->transform()->Position(), glm::vec3(0.f, 0.f, 5.6f));
    Seconds(0.2f);
    EXPECT_FALSE(blastObj);
}

TEST_F(Hazards, TimedRemovalAfterOneSecond) {
    Ref<GameObject> g = world.Add<Destroyer_Script>("Smoke")->gameObject();
    Seconds(0.96f);
    EXPECT_TRUE(g);
    Seconds(0.08f);
    EXPECT_FALSE(g);
}

TEST_F(Hazards, CollisionReporterLogsEnemiesOnly) {
    GameObject* ground = world.Make("Ground");
    ground->transform()->SetPosition({0.f, -0.5f, 0.f});
    ground->AddComponent<BoxCollider>()->size = {20.f, 1.f, 20.f};
    ground->AddComponent<PlayerHit_Script>();
    auto drop = [&](const char* name, const char* tag, float x) {
        GameObject* g = world.Make(name);
        // The tag is what the reporter goes by: the two bodies are otherwise alike, and they fall
        // 6 units apart so that they do not touch each other.
        g->tag = tag;
        g->transform()->SetPosition({x, 2.f, 0.f});
        g->AddComponent<SphereCollider>();
        g->AddComponent<Rigidbody>();
    };
    drop("Raider", "Enemy", -3.f);
    drop("Pebble", "Untagged", 3.f);
    Seconds(2.f);
    // The top of the ground is at y = 0 (-0.5 + 0.5), and 2 s are ample for the fall. The Raider
    // then lies there, yet it is logged once and not at each step.
    EXPECT_EQ(world.CountLogged("Raider"), 1);
    EXPECT_EQ(world.CountLogged("Pebble"), 0);
}

}  // namespace prowl::test
