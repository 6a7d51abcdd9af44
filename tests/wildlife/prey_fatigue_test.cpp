// Prey tire in flight: fresh they run at their run speed, after some seconds they slow to
// their tired speed and keep it until they rest; so a chase at the player's sprint ends.
#include <gtest/gtest.h>

#include "game/player/player_trigger_handler.hpp"
#include "wildlife_fixture.hpp"

namespace prowl::test {
namespace {

// The player's sprint: walking speed plus the run bonus.
constexpr float kSprint = PlayerTriggerHandler::kExitWalkSpeed + PlayerTriggerHandler::kExitRunBonus;

struct Chase {
    TestWorld w;
    GameObject* player = nullptr;
    AnimalAI* prey = nullptr;
    Chaser* chaser = nullptr;

    Chase(const char* species, float gap, float speed) {
        w.Build([&](Scene& s) {
            UseGround(s);
            player = MakePlayer(s, {-gap, 0, 0});
            prey = MakeAnimal(s, "Prey", species, {0, 0, 0});
            prey->SetHome({0, 0, 0}, 500.f);
            chaser = player->AddComponent<Chaser>();
            chaser->target = prey->gameObject();
            chaser->speed = speed;
        });
        w.Step();
        prey->DetectionEnter(*player);
    }
};

TEST(PreyFatigue, FlightSlowsAfterItsFreshSecondsAndHoldsTheTiredSpeed) {
    // A pursuer that keeps up (it stops a unit short), so the flight lasts.
    Chase c("deer", 2.f, 8.f);
    AnimalAI* deer = c.prey;
    const float run = deer->runSpeed, tired = deer->tiredSpeed * run;
    const float t0 = deer->fatigueAfter, t1 = deer->fatigueAfter + deer->fatigueSeconds;
    ASSERT_LT(tired, run);
    ASSERT_GT(deer->stamina, t1 + 0.5f);
    struct Sample {
        float at;  // seconds of flight
        float speed;
    };
    const Sample curve[] = {
        {0.5f, run}, {t0 - 0.2f, run}, {(t0 + t1) / 2.f, (run + tired) / 2.f}, {t1 + 0.3f, tired},
        {deer->stamina - 0.3f, tired},
    };
    float clock = 0.f;
    for (const Sample& s : curve) {
        c.w.StepSeconds(s.at - clock);
        clock = s.at;
        SCOPED_TRACE("after " + std::to_string(s.at) + " s of flight");
        ASSERT_TRUE(deer->fleeing);
        EXPECT_NEAR(deer->currentSpeed(), s.speed, 0.2f);
    }
    // Spent: it stops to rest, and rested it runs at full speed again.
    c.w.StepSeconds(0.6f);
    EXPECT_TRUE(deer->exhausted);
    EXPECT_NEAR(deer->FleeSpeed(), tired, 0.01f);
    c.chaser->speed = 0.f;
    c.w.StepSeconds(deer->stamina / deer->staminaRecovery + 0.2f);
    EXPECT_FALSE(deer->exhausted);
    EXPECT_FLOAT_EQ(deer->FleeSpeed(), run);
}

TEST(PreyFatigue, ASprintThatCommitsToTheChaseCatchesUpWhileThePreyStillRuns) {
    for (const char* species : {"deer", "hare", "boar", "zebra"}) {
        SCOPED_TRACE(species);
        const AnimalSpecies* sp = AnimalSpeciesTable::Find(species);
        ASSERT_NE(sp, nullptr);
        ASSERT_LT(sp->runSpeed, kSprint);
        // From the edge of the prey's detection, straight after it at the sprint.
        Chase c(species, sp->detectionRadius, kSprint);
        float t = 0.f;
        while (t < sp->stamina && FlatDistance(c.player, c.prey->gameObject()) > 3.f) {
            c.w.StepSeconds(0.1f);
            t += 0.1f;
        }
        EXPECT_LT(t, sp->stamina) << "caught only once it was spent";
        EXPECT_TRUE(c.prey->fleeing);
        EXPECT_FALSE(c.prey->exhausted);
    }
}

}  // namespace
}  // namespace prowl::test
