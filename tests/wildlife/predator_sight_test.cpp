// Predators see the player within their notice distance (not only through their
// detection trigger), close in and bite a player who stands still; beyond it, or with
// the player outside their area, they leave the player alone. A predator waits out its
// calm spell, then stands off facing the player (its announcement) before it charges.
#include <gtest/gtest.h>

#include "packages/animal_ai/animal_ai_hooks.hpp"

#include "support/harness.hpp"
#include "wild_area.hpp"

namespace prowl::test {
namespace {

TEST(PredatorSight, NoticesWithinItsDistanceClosesInAndBites) {
    struct Case {
        const char* what;
        float notice;      // the level's notice distance
        glm::vec2 player;  // the hyena starts at (0, 0), home there with a 40 m leash
        bool bites;
    };
    const Case cases[] = {
        {"well inside the notice distance", 30.f, {0.f, -25.f}, true},
        {"beyond it", 20.f, {0.f, -25.f}, false},
        {"outside the hyena's area", 80.f, {0.f, -55.f}, false},
    };
    for (const Case& c : cases) {
        TestWorld w;
        WildArea area;
        AnimalAI* hyena = nullptr;
        w.Build([&](Scene& s) {
            area = WildArea::Build(s, {c.player.x, 0.f, c.player.y});
            hyena = WildArea::Animal(s, "Hyena", "hyena", {0.f, 0.f});
            hyena->noticeDistance = c.notice;
            hyena->giveUpDistance = c.notice + 20.f;
            hyena->SetHome(hyena->transform()->Position(), 40.f);
            hyena->wanderRadius = 0.5f;
        });
        w.StepSeconds(12.f);
        const auto& hits = area.player->GetComponent<RecordingPlayer>()->hits;
        EXPECT_EQ(!hits.empty(), c.bites) << c.what;
        if (c.bites) {
            EXPECT_FLOAT_EQ(hits.front(), hyena->attackDamage) << c.what;
        }
    }
}

// Counts the hunts an animal starts, as a game's growl would.
class HuntLog : public AnimalAIHooks {
public:
    int starts = 0;
    void OnHuntStart(AnimalAI&, GameObject&) override { ++starts; }
};

// A hyena at the origin that sees 30 m, with a log of its hunts, and the player `z`
// metres along z; `tune` sets the rest before it wakes.
template <typename Tune>
AnimalAI* WatchingHyena(TestWorld& w, WildArea& area, float z, Tune tune) {
    AnimalAI* hyena = nullptr;
    w.Build([&](Scene& s) {
        area = WildArea::Build(s, {0.f, 0.f, z});
        hyena = WildArea::Animal(s, "Hyena", "hyena", {0.f, 0.f});
        hyena->noticeDistance = 30.f;
        hyena->SetHome(hyena->transform()->Position(), 40.f);
        hyena->gameObject()->AddComponent<HuntLog>();
        tune(*hyena);
    });
    return hyena;
}

TEST(PredatorSight, WaitsOutItsCalmAndAnnouncesItselfBeforeTheCharge) {
    struct Case {
        const char* what;
        float calm, announce;
        float hurtAt;       // seconds; below 0: never hurt
        float huntFrom;     // the hunt starts within 0.3 s after this
        float firstBiteAfter;
    };
    const Case cases[] = {
        {"no calm, no stand-off", 0.f, 0.f, -1.f, 0.f, 0.f},
        {"a calm spell", 6.f, 0.f, -1.f, 6.f, 6.f},
        {"a calm spell and a stand-off", 6.f, 2.5f, -1.f, 6.f, 8.5f},
        {"hurt during the calm", 6.f, 2.5f, 1.f, 1.f, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        WildArea area;
        AnimalAI* hyena = WatchingHyena(w, area, -8.f, [&](AnimalAI& h) {
            h.calmSeconds = c.calm;
            h.announceSeconds = c.announce;
            h.damageDelay = 0.f;
            h.wanderRadius = 0.5f;
        });
        const auto& hits = area.player->GetComponent<RecordingPlayer>()->hits;
        auto* log = hyena->GetComponent<HuntLog>();
        constexpr float kDt = 1.f / 60.f;
        float huntAt = -1.f, biteAt = -1.f, standOffMoved = 0.f;
        glm::vec3 standOffFrom{0.f};
        for (int f = 1; f <= 60 * 14 && biteAt < 0.f; ++f) {
            const float t = float(f) * kDt;
            if (c.hurtAt >= 0.f && std::abs(t - c.hurtAt) < kDt / 2) hyena->TakeDamage(1);
            w.Step(1, kDt);
            if (huntAt < 0.f && hyena->huntMode) {
                huntAt = t;
                standOffFrom = hyena->transform()->Position();
            }
            if (hyena->announcing())
                standOffMoved = std::max(standOffMoved, glm::length(hyena->transform()->Position() - standOffFrom));
            if (!hits.empty()) biteAt = t;
        }
        ASSERT_GE(huntAt, 0.f) << "it hunts in the end";
        EXPECT_GE(huntAt, c.huntFrom);
        EXPECT_LE(huntAt, c.huntFrom + 0.3f);
        ASSERT_GE(biteAt, 0.f);
        EXPECT_GE(biteAt, c.firstBiteAfter) << "no bite before the calm and the stand-off are over";
        EXPECT_LT(standOffMoved, 0.05f) << "it stands while it announces itself";
        EXPECT_EQ(log->starts, 1) << "one announcement for one hunt";
    }
}

// Calm breaks a hunt off: the animal leaves the player alone for the spell, then
// announces its next hunt again.
TEST(PredatorSight, CalmEndsTheHuntForItsSpell) {
    TestWorld w;
    WildArea area;
    AnimalAI* hyena = WatchingHyena(w, area, -3.f, [](AnimalAI& h) { h.announceSeconds = 1.f; });
    w.StepSeconds(4.f);
    auto& hits = area.player->GetComponent<RecordingPlayer>()->hits;
    ASSERT_FALSE(hits.empty());
    hyena->Calm(5.f);
    EXPECT_FALSE(hyena->huntMode);
    hits.clear();
    w.StepSeconds(4.8f);
    EXPECT_TRUE(hits.empty()) << "no bite during the calm";
    EXPECT_FALSE(hyena->huntMode);
    w.StepSeconds(3.f);
    EXPECT_FALSE(hits.empty()) << "it comes back after the calm";
    EXPECT_EQ(hyena->GetComponent<HuntLog>()->starts, 2);
}

}  // namespace
}  // namespace prowl::test
