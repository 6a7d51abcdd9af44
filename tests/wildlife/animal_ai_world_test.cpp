// The AI in a stepped physics world: the detection sphere reports a walking player body,
// animals follow the heightfield and steer around rocks and the pond.
#include <gtest/gtest.h>

#include "game/flow/game_controller.hpp"
#include "physics/physics.hpp"
#include "wild_area.hpp"

namespace prowl::test {
namespace {

// Records the names of the triggers its object's body enters.
struct TriggerLog : Component {
    std::vector<std::string> entered;
    void OnTriggerEnter(Collider& c) override { entered.push_back(c.gameObject()->name); }
};

GameObject* RunSound(AnimalAI* ai) { return ai->transform()->Find("RunSound")->gameObject(); }

class AnimalAIWorld : public ::testing::Test {
protected:
    void SetUp() override { GameController::totalKilled = 0; }
    TestWorld w;
    WildArea area;
};

TEST_F(AnimalAIWorld, HerdNoticesThePlayerWalkingInFleesAndEscapes) {
    std::vector<AnimalAI*> herd;
    AnimalAI* stranger = nullptr;
    w.Build([&](Scene& s) {
        area = WildArea::Build(s, {-40, 0, 0});
        herd = {WildArea::Animal(s, "Deer1", "deer", {0, 0}, 7), WildArea::Animal(s, "Deer2", "deer", {3, 0}, 7),
                WildArea::Animal(s, "Deer3", "deer", {0, 3}, 7)};
        stranger = WildArea::Animal(s, "Stranger", "deer", {-10, 45}, 8);
        // A close herd: mates already out of the player's reach would have no need to run.
        for (AnimalAI* ai : herd) {
            ai->SetHome({0, 0, 0}, 60.f);
            ai->wanderRadius = 0.5f;
        }
    });
    // The running sound may only sound once the start wait is over.
    w.StepSeconds(3.5f);
    ASSERT_FALSE(herd[0]->fleeing);
    area.WalkTo({0, 0, 0}, 3.f);

    auto nearest = [&] {
        float d = 1e9f;
        for (AnimalAI* ai : herd) d = std::min(d, FlatDistance(ai->gameObject(), area.player));
        return d;
    };
    float noticedAt = -1.f;
    for (int frame = 0; frame < 20 * 60 && noticedAt < 0.f; ++frame) {
        w.Step();
        for (AnimalAI* ai : herd) ASSERT_NEAR(ai->transform()->Position().y, area.Height(ai->gameObject()), 2e-3f);
        if (herd[0]->fleeing || herd[1]->fleeing || herd[2]->fleeing) noticedAt = nearest();
    }
    // The deer's sphere meets the player's box (half a diagonal under 1) in the step it enters.
    const float sphere = herd[0]->detectionRadius;
    ASSERT_GT(noticedAt, 0.f);
    EXPECT_LT(noticedAt, sphere + 1.f);
    EXPECT_GT(noticedAt, sphere - 3.f * 0.02f * 7.f);
    int sounding = 0;
    for (AnimalAI* ai : herd) {
        EXPECT_TRUE(ai->fleeing) << ai->gameObject()->name;
        EXPECT_EQ(ai->fleeTarget.get(), area.player) << ai->gameObject()->name;
        sounding += RunSound(ai)->activeSelf();
    }
    EXPECT_GE(sounding, 1);
    EXPECT_TRUE(w.Logged("other game object name: Player"));

    // The player stops where the herd was; the deer run to a safe distance and calm down.
    std::vector<float> escapedAt(3, -1.f);
    std::vector<bool> soundAtEscape(3, true);
    for (int frame = 0; frame < 8 * 60; ++frame) {
        w.Step();
        for (size_t i = 0; i < herd.size(); ++i) {
            GameObject* g = herd[i]->gameObject();
            ASSERT_NEAR(g->transform()->Position().y, area.Height(g), 2e-3f) << i;
            if (escapedAt[i] < 0.f && !herd[i]->fleeing) {
                escapedAt[i] = FlatDistance(g, area.player);
                soundAtEscape[i] = RunSound(herd[i])->activeSelf();
            }
        }
    }
    float safe = herd[0]->detectionRadius * 1.5f;
    for (size_t i = 0; i < herd.size(); ++i) {
        EXPECT_GE(escapedAt[i], safe) << i;
        EXPECT_LT(escapedAt[i], safe + 1.f) << i;
        EXPECT_FALSE(herd[i]->exhausted) << i;
        // Out of the sphere before that: the running sound is off.
        EXPECT_FALSE(soundAtEscape[i]) << i;
    }
    EXPECT_FALSE(stranger->fleeing);
}

TEST_F(AnimalAIWorld, PredatorChasesTheWalkingPlayerBitesAndGivesUpWhenItGetsAway) {
    AnimalAI* hyena = nullptr;
    w.Build([&](Scene& s) {
        area = WildArea::Build(s, {-30, 0, 6});
        hyena = WildArea::Animal(s, "Hyena", "hyena", {0, 0});
        hyena->SetHome({0, 0, 0}, 60.f);
        hyena->wanderRadius = 2.f;  // near the player's path
    });
    w.Step();
    auto& hits = area.player->GetComponent<RecordingPlayer>()->hits;
    area.WalkTo({45, 0, 6}, 2.f);
    int frames = 0;
    while (!hyena->huntMode && frames++ < 30 * 60) w.Step();
    ASSERT_TRUE(hyena->huntMode);
    EXPECT_EQ(hyena->huntTarget.get(), area.player);
    EXPECT_TRUE(hyena->targetIsPlayer);
    EXPECT_LT(FlatDistance(hyena->gameObject(), area.player), hyena->detectionRadius + 1.f);
    EXPECT_TRUE(hits.empty());

    // Caught up within a few seconds, then a bite every cooldown while the player walks on.
    w.StepSeconds(3.f);
    EXPECT_LE(FlatDistance(hyena->gameObject(), area.player), hyena->attackRange + 0.3f);
    size_t caught = hits.size();
    EXPECT_GE(caught, 1u);
    w.StepSeconds(6.f);
    EXPECT_GE(hits.size() - caught, 4u);
    for (float h : hits) EXPECT_FLOAT_EQ(h, hyena->attackDamage);
    EXPECT_NEAR(hyena->transform()->Position().y, area.Height(hyena->gameObject()), 2e-3f);

    // A sprint the hyena cannot match ends the hunt.
    area.WalkTo({-60, 0, -60}, 30.f);
    w.StepSeconds(4.f);
    EXPECT_FALSE(hyena->huntMode);
    EXPECT_FALSE(hyena->huntTarget);
    size_t after = hits.size();
    w.StepSeconds(2.f);
    EXPECT_EQ(hits.size(), after);
}

TEST_F(AnimalAIWorld, FleeingAroundThePondAndWanderingAmongRocksStaysOnDryGround) {
    AnimalAI* drinker = nullptr;
    std::vector<AnimalAI*> grazers;
    w.Build([&](Scene& s) {
        area = WildArea::Build(s, {52, 0, 0}, {{10.f, 6.f}, {12.f, -7.f}, {28.f, 7.f}, {30.f, -6.f}, {20.f, 9.f}});
        // Right on the east shore, the player coming from the east: straight away is the water.
        drinker = WildArea::Animal(s, "Drinker", "deer", {WildArea::pondCenter.x + WildArea::pondSize.x / 2 + 1.5f, 0});
        drinker->SetHome(WildArea::pondCenter, 60.f);
        const char* kinds[] = {"zebra", "boar", "deer", "buffalo"};
        for (int i = 0; i < 4; ++i) {
            AnimalAI* ai = WildArea::Animal(s, std::string("Grazer") + char('A' + i), kinds[i],
                                            {10.f + 6.f * float(i), i % 2 ? 10.f : -10.f});
            ai->SetHome(WildArea::pondCenter, 16.f);
            ai->wanderRadius = 16.f;
            grazers.push_back(ai);
        }
    });
    w.Step();
    area.WalkTo({WildArea::pondCenter.x + 12.f, 0, 0}, 5.f);
    float escapedAt = -1.f;
    bool fled = false;
    for (int frame = 0; frame < 90 * 60; ++frame) {
        w.Step();
        for (AnimalAI* ai : grazers) {
            glm::vec3 p = ai->transform()->Position();
            ASSERT_FALSE(WildArea::InPond(p)) << ai->gameObject()->name << " at " << p.x << "," << p.z;
            ASSERT_FALSE(area.InRock(p)) << ai->gameObject()->name << " at " << p.x << "," << p.z;
            ASSERT_NEAR(p.y, area.Height(ai->gameObject()), 2e-3f);
        }
        glm::vec3 p = drinker->transform()->Position();
        ASSERT_FALSE(WildArea::InPond(p)) << "drinker at " << p.x << "," << p.z << " frame " << frame;
        ASSERT_NEAR(p.y, area.Height(drinker->gameObject()), 2e-3f);
        if (fled && !drinker->fleeing && escapedAt < 0.f) escapedAt = FlatDistance(drinker->gameObject(), area.player);
        fled |= drinker->fleeing;
        if (frame == 10 * 60) {
            // Around the water and away, in the time a straight run would take.
            EXPECT_FALSE(drinker->exhausted);
            EXPECT_GE(escapedAt, drinker->detectionRadius * 1.5f);
        }
    }
    int leashed = 0;
    for (AnimalAI* ai : grazers) leashed += FlatDistance(ai->gameObject(), area.pond) < 16.f + 1e-3f;
    EXPECT_EQ(leashed, 4);
}

TEST_F(AnimalAIWorld, DeadAnimalsSphereTakesPartAndItsSensorGoesQuiet) {
    AnimalAI* deer = nullptr;
    TriggerLog* log = nullptr;
    w.Build([&](Scene& s) {
        area = WildArea::Build(s, {-4, 0, 0});
        log = area.player->AddComponent<TriggerLog>();
        deer = WildArea::Animal(s, "Deer", "deer", {0, 0});
        deer->damageDelay = 0.f;
    });
    w.Step(2);
    // Noticed in the first physics step: the player starts inside the sphere.
    EXPECT_TRUE(deer->fleeing);
    deer->TakeDamage(500);
    w.Step();
    ASSERT_TRUE(deer->dead());
    glm::vec3 at = deer->transform()->Position();
    auto found = Physics::OverlapSphere(at + glm::vec3(0, 0.5f, 0), 0.3f);
    auto* sphere = deer->gameObject()->GetComponent<SphereCollider>();
    EXPECT_NE(std::find(found.begin(), found.end(), sphere), found.end());
    EXPECT_EQ(std::find(found.begin(), found.end(), deer->detectionTrigger.get()), found.end());

    // The player walks onto the carcass: its eating sphere reports, the dead sensor does not.
    log->entered.clear();
    area.WalkTo(at, 4.f);
    w.StepSeconds(1.2f);
    EXPECT_NE(std::find(log->entered.begin(), log->entered.end(), "Deer"), log->entered.end());
    EXPECT_EQ(std::find(log->entered.begin(), log->entered.end(), "Detection"), log->entered.end());
    EXPECT_FALSE(deer->fleeing);
    EXPECT_EQ(deer->transform()->Position(), at);
    Ref<GameObject> carcass = deer->gameObject();
    w.StepSeconds(0.5f);
    EXPECT_FALSE(carcass);
    EXPECT_EQ(GameController::totalKilled, 1);
}

}  // namespace
}  // namespace prowl::test
