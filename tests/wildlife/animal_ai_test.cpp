/*
 * Checks how an animal reacts, flees, hunts, tires, takes damage and idles. Most tests build a
 * scene, step once so the animals are set up, and then call DetectionEnter by hand in place of a
 * real trigger event. After that they step the world and read the AI's public state, such as
 * fleeing, huntMode and the targets. Values that a test needs to differ are mostly set inside
 * Build, before the first step.
 */
#include "packages/animal_ai/animal_ai.hpp"

#include <gtest/gtest.h>

#include "packages/animal_ai/animal_detection.hpp"
#include "content/animal_species.hpp"
#include "physics/collider.hpp"
#include "physics/rigidbody.hpp"
#include "render/animator.hpp"
#include "wildlife_fixture.hpp"

namespace prowl::test {
namespace {

TEST(AnimalAI, HerdFleesTogetherAndEscapesOverTheGround) {
    TestWorld w;
    GameObject* player = nullptr;
    std::vector<AnimalAI*> herd;
    w.Build([&](Scene& s) {
        UseGround(s);
        player = MakePlayer(s, {-8, 0, 0});
        herd = {MakeAnimal(s, "Deer1", "deer", {0, 0, 0}, 7), MakeAnimal(s, "Deer2", "deer", {3, 0, 0}, 7),
                MakeAnimal(s, "Deer3", "deer", {0, 0, 3}, 7)};
        // Another herd close by stays where it is.
        herd.push_back(MakeAnimal(s, "Stranger", "deer", {2, 0, -2}, 8));
    });
    w.Step();
    // Only the first deer is told; the other two must learn of the player through their shared
    // herd number 7.
    herd[0]->DetectionEnter(*player);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(herd[i]->fleeing) << i;
        EXPECT_EQ(herd[i]->fleeTarget.get(), player) << i;
        EXPECT_TRUE(herd[i]->targetIsPlayer) << i;
    }
    // The stranger stands about 2.8 units from the first deer, closer than its mates at 3, so the
    // herd number decides and not the distance.
    EXPECT_FALSE(herd[3]->fleeing);

    // An animal stops fleeing at one and a half times its detection radius.
    float safe = herd[0]->detectionRadius * 1.5f;
    // -1 marks a deer that has not escaped yet; if it never does, the lower bound below fails.
    std::vector<float> escapedAt(3, -1.f);
    for (int frame = 0; frame < 5 * 60; ++frame) {
        w.Step();
        for (int i = 0; i < 3; ++i) {
            GameObject* g = herd[i]->gameObject();
            glm::vec3 p = g->transform()->Position();
            // The height is checked after every step, so a deer that leaves the ground for a
            // moment is caught too.
            ASSERT_NEAR(p.y, Ground(p.x, p.z), 1e-4f) << i;
            // Takes the distance only in the step where fleeing ends, as the deer may wander on
            // afterwards.
            if (escapedAt[i] < 0.f && !herd[i]->fleeing) escapedAt[i] = FlatDistance(g, player);
        }
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(escapedAt[i], safe) << i;
        // The upper bound shows that the flight ends soon after the safe distance is passed.
        EXPECT_LT(escapedAt[i], safe + 1.f) << i;
        EXPECT_FALSE(herd[i]->exhausted) << i;
        EXPECT_FALSE(herd[i]->fleeTarget) << i;
    }
}

TEST(AnimalAI, ChasedPreyTiresIsCaughtAndFleesAgainWhenRested) {
    TestWorld w;
    GameObject* player = nullptr;
    AnimalAI* deer = nullptr;
    w.Build([&](Scene& s) {
        UseGround(s);
        player = MakePlayer(s, {-6, 0, 0});
        deer = MakeAnimal(s, "Deer", "deer", {0, 0, 0});
        // A wide home range, so that the leash does not interfere with a long run.
        deer->SetHome({0, 0, 0}, 500.f);
        auto* chaser = player->AddComponent<Chaser>();
        chaser->target = deer->gameObject();
        // Slightly slower than the deer, so the chaser can catch up only once the deer has tired.
        chaser->speed = deer->runSpeed - 0.5f;
    });
    w.Step();
    deer->DetectionEnter(*player);
    // Stamina lasts as many seconds of running as its value, so 0.3 s before the end the deer must
    // still run.
    w.StepSeconds(deer->stamina - 0.3f);
    EXPECT_TRUE(deer->fleeing);
    EXPECT_FALSE(deer->exhausted);

    // Passes the end of the stamina by 0.3 s, when flight gives way to rest.
    w.StepSeconds(0.6f);
    EXPECT_TRUE(deer->exhausted);
    EXPECT_FALSE(deer->fleeing);
    EXPECT_EQ(deer->activity(), AnimalAI::Activity::Rest);
    w.StepSeconds(2.f);
    // The tired deer stands still while the chaser keeps coming, so the gap has to close.
    EXPECT_LT(FlatDistance(player, deer->gameObject()), 1.1f);
    EXPECT_FLOAT_EQ(deer->currentSpeed(), 0.f);

    // While tired a new disturbance is ignored; rested, it runs from the player next to it.
    player->GetComponent<Chaser>()->speed = 0.f;
    deer->DetectionEnter(*player);
    EXPECT_FALSE(deer->fleeing);
    // This is the time to refill from empty. The deer has already rested for over two seconds, so
    // it is enough.
    w.StepSeconds(deer->stamina / deer->staminaRecovery);
    EXPECT_FALSE(deer->exhausted);
    // No new DetectionEnter was made since the one it ignored, so the rested deer has to react to
    // the nearby player by itself.
    EXPECT_TRUE(deer->fleeing);
}

TEST(AnimalAI, AggressionDecidesTheReactionToThePlayer) {
    struct Case {
        int aggression;
        bool flees, hunts;
    };
    // 0 and 1 flee, 2 does neither, and from 3 up the animal hunts; 5 shows that this holds beyond
    // the threshold.
    for (Case c : {Case{0, true, false}, Case{1, true, false}, Case{2, false, false}, Case{3, false, true},
                   Case{5, false, true}}) {
        TestWorld w;
        GameObject* player = nullptr;
        AnimalAI* ai = nullptr;
        w.Build([&](Scene& s) {
            player = MakePlayer(s, {5, 0, 0});
            ai = MakeAnimal(s, "Animal", "boar", {0, 0, 0});
            // Set after MakeAnimal, so it stands over whatever value the helper gave the animal.
            ai->aggression = c.aggression;
        });
        w.Step();
        ai->DetectionEnter(*player);
        w.Step();
        EXPECT_EQ(ai->fleeing, c.flees) << c.aggression;
        EXPECT_EQ(ai->huntMode, c.hunts) << c.aggression;
        // An animal that does not hunt must not hold a hunt target either.
        EXPECT_EQ(ai->huntTarget.get(), c.hunts ? player : nullptr) << c.aggression;
    }
}

TEST(AnimalAI, OnlyThePlayerAndPredatorsAreNoticed) {
    TestWorld w;
    AnimalAI *deer = nullptr, *mate = nullptr, *hyena = nullptr;
    GameObject* rock = nullptr;
    w.Build([&](Scene& s) {
        deer = MakeAnimal(s, "Deer", "deer", {0, 0, 0});
        mate = MakeAnimal(s, "Mate", "deer", {4, 0, 0});
        hyena = MakeAnimal(s, "Hyena", "hyena", {30, 0, 0});
        rock = s.CreateObject("Rock");
    });
    w.Step();
    // None of these three is a threat: a plain object, another deer, and the deer's own sensor
    // object.
    deer->DetectionEnter(*rock);
    deer->DetectionEnter(*mate->gameObject());
    deer->DetectionEnter(*deer->detectionTrigger->gameObject());
    EXPECT_FALSE(deer->fleeing);
    // No step follows before the checks, so the reaction must happen within the call.
    deer->DetectionEnter(*hyena->gameObject());
    EXPECT_TRUE(deer->fleeing);
    EXPECT_EQ(deer->fleeTarget.get(), hyena->gameObject());
    // Fleeing from a predator must not be marked as fleeing from the player.
    EXPECT_FALSE(deer->targetIsPlayer);
}

TEST(AnimalAI, PredatorChasesBitesWithCooldownAndGivesUpFarAway) {
    TestWorld w;
    GameObject* player = nullptr;
    AnimalAI* hyena = nullptr;
    w.Build([&](Scene& s) {
        UseGround(s);
        player = MakePlayer(s, {10, 0, 0});
        hyena = MakeAnimal(s, "Hyena", "hyena", {0, 0, 0});
    });
    w.Step();
    hyena->DetectionEnter(*player);
    EXPECT_TRUE(hyena->huntMode);
    EXPECT_TRUE(hyena->targetIsPlayer);

    // A reference, so hits recorded later show up in it without asking again.
    auto& hits = player->GetComponent<RecordingPlayer>()->hits;
    // 10 units at 6.2 u/s, then a bite every 1.2 s.
    w.StepSeconds(1.f);
    // After one second the hyena has covered about 6.2 of the 10 units and cannot have bitten yet.
    EXPECT_TRUE(hits.empty());
    w.StepSeconds(2.f);
    EXPECT_TRUE(hyena->targetInRange);
    EXPECT_LE(FlatDistance(player, hyena->gameObject()), hyena->attackRange);
    // The first bite falls after 1 s and by about 10 / 6.2 = 1.6 s. The second follows by 2.8 s
    // and a third not before 3.4 s, so at 3 s there are exactly two.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_FLOAT_EQ(hits[0], hyena->attackDamage);

    // Puts the player far out of reach at once; a single step must end the hunt and clear its
    // state.
    player->transform()->SetPosition({80, 0, 0});
    w.Step();
    EXPECT_FALSE(hyena->huntMode);
    EXPECT_FALSE(hyena->huntTarget);
    EXPECT_FALSE(hyena->targetInRange);
    // Longer than two cooldowns, so a hunt still running in the background would have time to
    // bite.
    w.StepSeconds(3.f);
    EXPECT_EQ(hits.size(), 2u);
}

TEST(AnimalAI, HuntFlagsSetByGameCodeStartAHunt) {
    TestWorld w;
    GameObject* player = nullptr;
    AnimalAI* wolf = nullptr;
    w.Build([&](Scene& s) {
        player = MakePlayer(s, {6, 0, 0});
        wolf = MakeAnimal(s, "Wolf", "wolf", {0, 0, 0});
    });
    w.Step();
    // DetectionEnter is not called here: the AI has to act on these public fields in its own
    // update.
    wolf->huntTarget = player;
    wolf->huntMode = wolf->targetIsPlayer = wolf->targetInRange = true;
    w.StepSeconds(2.f);
    EXPECT_FALSE(player->GetComponent<RecordingPlayer>()->hits.empty());
}

TEST(AnimalAI, DamageArrivesAfterTheDelayAndStopsBelowOneHealth) {
    TestWorld w;
    AnimalAI* deer = nullptr;
    w.Build([&](Scene& s) {
        deer = MakeAnimal(s, "Deer", "deer", {0, 0, 0});
        deer->damageDelay = 0.5f;
    });
    w.Step();
    deer->TakeDamage(7);
    w.StepSeconds(0.4f);
    // 0.4 s is still within the delay of 0.5 s, so the health is untouched; 0.2 s later the 7
    // points are gone.
    EXPECT_EQ(deer->currentHealth, 100);
    w.StepSeconds(0.2f);
    EXPECT_EQ(deer->currentHealth, 93);

    // Two hits in flight: the first kills, the second finds the animal dead.
    deer->TakeDamage(150);
    deer->TakeDamage(10);
    w.StepSeconds(0.6f);
    // 93 - 150 = -57; had the second hit counted as well, it would be -67.
    EXPECT_EQ(deer->currentHealth, -57);
    deer->TakeDamage(5);
    // Negative damage is refused with a warning, so it cannot be used to heal.
    deer->TakeDamage(-20);
    w.StepSeconds(0.6f);
    EXPECT_EQ(deer->currentHealth, -57);
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "negative damage"));
}

TEST(AnimalAI, DeathStopsUntagsSilencesTheSensorAndPosesDead) {
    TestWorld w;
    GameObject* player = nullptr;
    AnimalAI* deer = nullptr;
    Animator* anim = nullptr;
    w.Build([&](Scene& s) {
        player = MakePlayer(s, {-5, 0, 0});
        deer = MakeAnimal(s, "Deer", "deer", {0, 0, 0});
        // Without a delay the killing hit lands in the next step.
        deer->damageDelay = 0.f;
        anim = deer->gameObject()->AddComponent<Animator>();
    });
    w.Step();
    // The deer is set running first, so that death has a speed to bring to zero.
    deer->DetectionEnter(*player);
    w.StepSeconds(0.5f);
    EXPECT_GT(anim->GetFloat("Speed"), 0.f);
    deer->TakeDamage(500);
    w.Step();
    // Taken after the step in which it dies; from here on the position must stay exactly the same.
    glm::vec3 at = deer->transform()->Position();
    w.StepSeconds(1.f);
    EXPECT_TRUE(deer->dead());
    EXPECT_EQ(deer->gameObject()->tag, "Untagged");
    EXPECT_FALSE(deer->detectionTrigger->enabled());
    EXPECT_FALSE(deer->fleeing);
    EXPECT_TRUE(anim->GetBool("Dead"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.f);
    EXPECT_EQ(deer->transform()->Position(), at);
    // Called directly, past the switched-off sensor: the dead animal itself must ignore it.
    deer->DetectionEnter(*player);
    EXPECT_FALSE(deer->fleeing);
}

// Prey in a mouth is placed by its carrier; a plain parent (its level's layout) carries nothing.
TEST(AnimalAI, HoldsStillWhileCarriedInAnotherBodysHierarchy) {
    TestWorld w;
    GameObject* player = nullptr;
    GameObject* mouth = nullptr;
    AnimalAI* carried = nullptr;
    AnimalAI* roaming = nullptr;
    w.Build([&](Scene& s) {
        UseGround(s);
        player = MakePlayer(s, {-4, 0, 0});
        // The body is what makes the player a carrier. The "Layout" parent below has none, so an
        // animal under it moves freely.
        player->AddComponent<Rigidbody>()->isKinematic = true;
        mouth = s.CreateObject("Mouth", player->transform());
        mouth->transform()->localPosition = {0.f, 0.75f, 1.15f};
        carried = MakeAnimal(s, "Carried", "deer", {0, 0, 0});
        roaming = MakeAnimal(s, "Roaming", "deer", {0, 0, 6});
        GameObject* layout = s.CreateObject("Layout");
        // Keeps the world position, so only the parent changes.
        roaming->transform()->SetParent(layout->transform(), true);
    });
    w.Step();
    // Both are startled before one is picked up, so the carried deer has a reason to run and holds
    // still only because it is carried.
    for (AnimalAI* ai : {carried, roaming}) ai->DetectionEnter(*player);
    carried->transform()->SetParent(mouth->transform(), false);
    carried->transform()->localPosition = {0.f, -0.72f, 0.f};
    const glm::vec3 roamingFrom = roaming->transform()->Position();
    w.StepSeconds(1.f);
    // Compared exactly, because the AI must leave the transform to the carrier.
    EXPECT_EQ(carried->transform()->localPosition, glm::vec3(0.f, -0.72f, 0.f));
    EXPECT_GT(glm::length(roaming->transform()->Position() - roamingFrom), 3.f);

    // Dropped, it runs on.
    carried->transform()->SetParent(nullptr, true);
    const glm::vec3 droppedAt = carried->transform()->Position();
    w.StepSeconds(0.5f);
    // The flight outlasts being carried: no new detection is needed after the drop.
    EXPECT_GT(glm::length(carried->transform()->Position() - droppedAt), 1.f);
}

TEST(AnimalAI, DetectionTriggerIsASphereChildThatReportsToTheAI) {
    TestWorld w;
    GameObject* player = nullptr;
    AnimalAI *deer = nullptr, *hyena = nullptr;
    w.Build([&](Scene& s) {
        player = MakePlayer(s, {-5, 0, 0});
        // The relay is handed colliders, so the player and the hyena each need one for their body.
        player->AddComponent<BoxCollider>();
        deer = MakeAnimal(s, "Deer", "deer", {0, 0, 0});
        hyena = MakeAnimal(s, "Hyena", "hyena", {20, 0, 0});
        hyena->gameObject()->AddComponent<BoxCollider>();
    });
    w.Step();
    SphereCollider* sensor = deer->detectionTrigger.get();
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->transform()->parent(), deer->transform());
    EXPECT_TRUE(sensor->isTrigger);
    EXPECT_FLOAT_EQ(sensor->radius, AnimalSpeciesTable::Find("deer")->detectionRadius);
    auto* relay = sensor->gameObject()->GetComponent<AnimalDetection>();
    ASSERT_NE(relay, nullptr);
    // The hyena is a predator, but its sensor sphere is not its body; meeting that must not
    // startle the deer.
    relay->OnTriggerEnter(*hyena->detectionTrigger.get());
    EXPECT_FALSE(deer->fleeing);
    relay->OnTriggerEnter(*hyena->gameObject()->GetComponent<BoxCollider>());
    EXPECT_TRUE(deer->fleeing);
    // Cleared by hand, so that the next check shows a reaction to the player and not what is left
    // of the last one.
    deer->fleeing = false;
    deer->fleeTarget = nullptr;
    relay->OnTriggerEnter(*player->GetComponent<BoxCollider>());
    EXPECT_TRUE(deer->fleeing);

    // A copy senses for itself.
    GameObject* copy = Instantiate(deer->gameObject(), {-50, 0, 0}, {1, 0, 0, 0});
    w.Step();
    auto* copyAI = copy->GetComponent<AnimalAI>();
    ASSERT_NE(copyAI->detectionTrigger.get(), nullptr);
    EXPECT_EQ(copyAI->detectionTrigger->transform()->parent(), copy->transform());
    // The original already had its sensor child when copied, so a single child means that the copy
    // did not end up with two.
    EXPECT_EQ(copy->transform()->childCount(), 1);
    // The relay must report to the copy; if it kept the original as owner, the wrong animal would
    // react.
    EXPECT_EQ(copyAI->detectionTrigger->gameObject()->GetComponent<AnimalDetection>()->owner.get(), copyAI);
}

TEST(AnimalAI, IdleLifeStaysWithinTheLeashOnTheGround) {
    TestWorld w;
    AnimalAI* zebra = nullptr;
    w.Build([&](Scene& s) {
        UseGround(s);
        zebra = MakeAnimal(s, "Zebra", "zebra", {20, 0, 20});
        zebra->SetHome({20, 0, 20}, 8.f);
        // Wider than the leash of 8, so the leash alone has to keep the zebra near home.
        zebra->wanderRadius = 30.f;
    });
    bool wandered = false, grazed = false, rested = false;
    float farthest = 0.f;
    // 7200 steps give the zebra time to show all three idle activities.
    for (int i = 0; i < 60 * 120; ++i) {
        w.Step();
        glm::vec3 p = zebra->transform()->Position();
        farthest = std::max(farthest, glm::length(glm::vec2(p.x - 20.f, p.z - 20.f)));
        ASSERT_NEAR(p.y, Ground(p.x, p.z), 1e-4f);
        // The activity alone is not enough, since the zebra must also really be moving.
        wandered |= zebra->activity() == AnimalAI::Activity::Wander && zebra->currentSpeed() > 0.f;
        grazed |= zebra->activity() == AnimalAI::Activity::Graze;
        rested |= zebra->activity() == AnimalAI::Activity::Rest;
    }
    EXPECT_LE(farthest, 8.f + 1e-3f);
    // Guards against a zebra that keeps within the leash just by standing still.
    EXPECT_GT(farthest, 3.f);
    EXPECT_TRUE(wandered && grazed && rested);
}

TEST(AnimalAI, UnknownSpeciesKeepsTheConfiguredNumbers) {
    TestWorld w;
    auto* ai = w.Add<AnimalAI>("Thing");
    ai->runSpeed = 3.f;
    // An unknown name returns false and leaves the numbers alone, and the warning has to contain
    // that name.
    EXPECT_FALSE(ApplySpecies(*ai, "unicorn"));
    EXPECT_FLOAT_EQ(ai->runSpeed, 3.f);
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "unicorn"));
}

}  // namespace
}  // namespace prowl::test
