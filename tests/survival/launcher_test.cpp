/*
 * Checks how the zone and the launcher work together through one static slot,
 * PlayerBullet::enemyTarget. The zone fills and empties the slot from its trigger reports; the
 * launcher reads it, runs fireDelay down while the target counts, and then fires the template that
 * tmp points at. Some tests move animals through a real zone, others write the slot or call the
 * handlers themselves to reach a single case. Shots are read from the static ShotLog list, which a
 * copied template fills as it wakes.
 */
#include <functional>

#include "hazards_fixture.hpp"

namespace prowl::test {

TEST_F(Hazards, LauncherFiresOncePerSecondAtANewTargetCyclingItsTemplates) {
    Zone();
    LionController* lion = Launcher();
    GameObject* deer = Prey("Deer", {20.f, 0.f, 0.f});
    Steps(5);
    EXPECT_FALSE(PlayerBullet::enemyTarget);

    deer->transform()->SetPosition({0.f, 0.f, 0.f});
    Steps(1);
    ASSERT_EQ(PlayerBullet::enemyTarget.get(), deer) << "taken on entry";
    const double t0 = Time::time;
    // Five intervals of 1.00 to 1.02 s end by 5.1 s at the latest, while a sixth shot could not
    // come before 6 s.
    Seconds(5.1f);

    EXPECT_EQ(ShotNames(), (std::vector<std::string>{"B1(Clone)", "B2(Clone)", "B3(Clone)", "B4(Clone)",
                                                      "B1(Clone)"}));
    // The countdown fires once it is below 0, so a shot may come one frame late.
    ASSERT_EQ(ShotLog::shots.size(), 5u);
    EXPECT_NEAR(ShotLog::shots[0].time - t0, 1.0 + kDt / 2, kDt / 2 + 1e-4);
    for (size_t i = 1; i < ShotLog::shots.size(); ++i)
        EXPECT_NEAR(ShotLog::shots[i].time - ShotLog::shots[i - 1].time, 1.0 + kDt / 2, kDt / 2 + 1e-4) << i;
    // The index runs 0 to 3 and wraps, so after four shots it is back at 0 and the fifth leaves it
    // at 1.
    EXPECT_EQ(lion->tmp, 1);
    EXPECT_FALSE(lion->bullet->activeSelf()) << "the templates stay switched off";
}

TEST_F(Hazards, LauncherCountdownCarriesOverToTheNextTarget) {
    Zone();
    LionController* lion = Launcher();
    GameObject* deer = Prey("Deer", {20.f, 0.f, 0.f});
    GameObject* hare = Prey("Hare", {-20.f, 0.f, 0.f});
    Steps(2);
    deer->transform()->SetPosition({0.f, 0.f, 0.f});
    Steps(1);
    ASSERT_EQ(PlayerBullet::enemyTarget.get(), deer);
    // Of the entry and exit frames one counts towards the delay, which with these 29 makes 30
    // frames of 0.02 s: 1 - 0.6 = 0.4 s left.
    Steps(29);  // 0.6 s with the target
    deer->transform()->SetPosition({20.f, 0.f, 0.f});
    Steps(1);
    EXPECT_FALSE(PlayerBullet::enemyTarget) << "emptied on exit";
    EXPECT_NEAR(lion->fireDelay, 0.4f, 1e-4);
    Seconds(2.f);
    EXPECT_TRUE(ShotLog::shots.empty());
    EXPECT_NEAR(lion->fireDelay, 0.4f, 1e-4) << "no target, no countdown";

    hare->transform()->SetPosition({0.5f, 0.f, 0.f});
    Steps(1);
    ASSERT_EQ(PlayerBullet::enemyTarget.get(), hare);
    const double t1 = Time::time;
    Seconds(0.5f);
    ASSERT_EQ(ShotLog::shots.size(), 1u);
    EXPECT_NEAR(ShotLog::shots[0].time - t1, 0.4 + kDt / 2, kDt / 2 + 1e-4);
}

// Targets that do not make the launcher fire, from the slot as each case leaves it.
TEST_F(Hazards, LauncherIdlesOrHoldsFireForTargetsThatDoNotCount) {
    struct Case {
        const char* name;
        std::function<void(GameObject* deer)> make;
        // A value of 1 means that the countdown did not run. A value of 0.5 means that it ran out
        // after about 1 s, restarted at 1 and has since lost another 0.5.
        float fireDelayAfter;  // after 1.5 s
    };
    const Case cases[] = {
        {"empty slot", [](GameObject*) { PlayerBullet::enemyTarget = nullptr; }, 1.f},
        {"box collider disabled",
         [](GameObject* d) {
             d->GetComponent<BoxCollider>()->SetEnabled(false);
             PlayerBullet::enemyTarget = d;
         },
         1.f},
        // The countdown runs and restarts, but nothing is fired at an inactive target.
        {"inactive, box enabled",
         [](GameObject* d) {
             PlayerBullet::enemyTarget = d;
             d->SetActive(false);
         },
         0.5f},
        {"destroyed", [](GameObject* d) {
             PlayerBullet::enemyTarget = d;
             Destroy(d);
         },
         1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().NewActiveScene(c.name);
        // SetUp runs once per test and not once per case, so the static shot list has to be
        // emptied here. The target slot needs no such line, because each case sets it in make.
        ShotLog::shots.clear();
        LionController* lion = Launcher();
        GameObject* deer = Prey("Deer", {30.f, 0.f, 0.f});
        c.make(deer);
        Seconds(1.5f);
        EXPECT_NEAR(lion->fireDelay, c.fireDelayAfter, 0.021f);
        EXPECT_TRUE(ShotLog::shots.empty());
        EXPECT_EQ(lion->tmp, 0) << "the template index waits for a real shot";
    }
}

TEST_F(Hazards, LauncherSurvivesMissingTemplatesAndSpawnPoint) {
    LionController* lion = Launcher();
    GameObject* deer = Prey("Deer", {30.f, 0.f, 0.f});
    PlayerBullet::enemyTarget = deer;
    lion->bullet_2 = nullptr;
    // tmp counts from 0, so 1 selects bullet_2, which the log calls template 2.
    lion->tmp = 1;
    lion->BulletGenrator();
    EXPECT_EQ(lion->tmp, 2) << "a missing template is skipped";
    EXPECT_TRUE(world.Logged("template 2 is missing"));
    lion->tmp = 7;  // a stray index fires the fourth and starts over
    lion->BulletGenrator();
    // A single frame takes only 0.02 s off the 1 s delay, so the launcher adds no shot of its own
    // to the one asked for.
    Steps(1);
    EXPECT_EQ(ShotNames(), std::vector<std::string>{"B4(Clone)"});
    EXPECT_EQ(lion->tmp, 0);

    lion->pointToBeSpawnBullet = nullptr;
    lion->BulletGenrator();
    Steps(1);
    EXPECT_EQ(ShotLog::shots.size(), 1u);
    EXPECT_EQ(lion->tmp, 0);
    EXPECT_TRUE(world.Logged("no spawn point"));
}

TEST_F(Hazards, ZoneTakesPreyOnEntryWithABoxOnStayWithoutAndDropsItOnAnyExit) {
    TriangleTest* zone = Zone();
    GameObject* deer = Prey("Deer", {30.f, 0.f, 0.f});
    GameObject* hare = Prey("Hare", {-30.f, 0.f, 0.f}, false);  // a sphere, no box
    GameObject* rock = world.Make("Rock");
    auto* rockBox = rock->AddComponent<BoxCollider>();
    Collider& deerBox = *deer->GetComponent<BoxCollider>();
    Collider& hareBody = *hare->GetComponent<SphereCollider>();
    // A zone empties the slot when it starts, so it has to start before the handlers are called by
    // hand. The animals stand 30 units away, which keeps real trigger reports about them out of
    // the test.
    Steps(1);

    zone->OnTriggerEnter(hareBody);
    EXPECT_FALSE(PlayerBullet::enemyTarget) << "no box collider: not taken on entry";
    zone->OnTriggerEnter(deerBox);
    EXPECT_EQ(PlayerBullet::enemyTarget.get(), deer);
    zone->OnTriggerStay(hareBody);
    EXPECT_EQ(PlayerBullet::enemyTarget.get(), hare) << "a stay report takes it without the test";
    zone->OnTriggerEnter(*rockBox);
    zone->OnTriggerStay(*rockBox);
    zone->OnTriggerExit(*rockBox);
    EXPECT_EQ(PlayerBullet::enemyTarget.get(), hare) << "other tags are ignored";

    // Both inside; one leaves: empty until the other's next stay report.
    zone->OnTriggerExit(deerBox);
    // The slot held the hare, yet the deer's exit empties it: the zone does not compare the
    // leaving animal with the current target.
    EXPECT_FALSE(PlayerBullet::enemyTarget);
    zone->OnTriggerStay(hareBody);
    EXPECT_EQ(PlayerBullet::enemyTarget.get(), hare);

    deer->GetComponent<BoxCollider>()->SetEnabled(false);
    zone->OnTriggerEnter(deerBox);
    EXPECT_EQ(PlayerBullet::enemyTarget.get(), hare) << "a disabled box is not taken on entry";
}

TEST_F(Hazards, TargetOfAnEarlierSceneReadsEmptyAndANewZoneClearsTheSlot) {
    GameObject* deer = Prey("Deer", {0.f, 0.f, 0.f});
    PlayerBullet::enemyTarget = deer;
    world.Build([](Scene&) {}, "Next");
    EXPECT_FALSE(PlayerBullet::enemyTarget);

    GameObject* survivor = world.Make("Survivor");
    // The object has to outlive scene changes and stay alive, so that an empty slot afterwards is
    // the new zone's doing and not just a reference to something destroyed.
    DontDestroyOnLoad(survivor);
    PlayerBullet::enemyTarget = survivor;
    Zone();
    Steps(1);
    EXPECT_FALSE(PlayerBullet::enemyTarget) << "a zone starts with an empty slot";
}

}  // namespace prowl::test
