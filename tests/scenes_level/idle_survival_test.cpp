// A player who stands still at the start of a late level is found by its predators and
// loses, but not at once: the calm start, the distance they start at and their warning
// leave it 20 s and more.
#include "engine/random.hpp"
#include "game/player/player_health.hpp"
#include "support/level_scene_fixture.hpp"

namespace prowl::test {
namespace {

class IdleSurvival : public ::testing::TestWithParam<int> {};

TEST_P(IdleSurvival, AnIdlePlayerLivesAtLeast20SecondsAndDiesWithinTheCountdown) {
    const int level = GetParam();
    const float countdown = ShippedLevels().Level(level).timer;
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LevelScene scene(level);
        Random::Seed(seed);
        scene.Tap("ObjectivePlayBtn");
        auto* health = scene.Find(level_names::kPlayer)->GetComponent<PlayerHealth>();
        constexpr float kDt = 1.f / 30.f;
        float t = 0.f;
        while (!health->isDead && t < countdown) {
            scene.world.Step(1, kDt);
            t += kDt;
        }
        EXPECT_GE(t, 20.f) << "killed on arrival";
        EXPECT_TRUE(health->isDead) << "standing still, it survived the whole countdown";
        std::printf("level %d seed %d: idle player lived %.1f s\n", level, int(seed), double(t));
    }
}

INSTANTIATE_TEST_SUITE_P(LateLevels, IdleSurvival, ::testing::Range(8, 11), LevelNumberName());

}  // namespace
}  // namespace prowl::test
