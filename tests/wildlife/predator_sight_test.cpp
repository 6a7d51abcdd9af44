// Predators see the player within their notice distance (not only through their
// detection trigger), close in and bite a player who stands still; beyond it, or with
// the player outside their area, they leave the player alone.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace prowl::test
