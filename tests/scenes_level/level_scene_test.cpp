// The level scenes: every level builds clean with its own layout switched on and the
// player at its start point; free roaming holds every level's animals.
#include <glm/glm.hpp>

#include "game/flow/game_controller.hpp"
#include "game/flow/level_manager.hpp"
#include "game/levelmenu/pause.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "support/level_scene_fixture.hpp"

namespace prowl::test {
namespace {

// Counts the animals in play and holds each level scene against the level table. The parameterised
// test builds one level, checks layout, start point, animal count and objective texts while the
// scene still waits at the objective panel, then taps the play button and steps the world to see
// that the clock moves. The free roaming test builds the scene without a level and expects the sum
// of the table's animal counts. Checks on the timer belong after the tap.
int LiveAnimals() {
    int n = 0;
    // The tag alone is not enough: an object counts only if it is also active in the hierarchy and
    // carries an AnimalAI.
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Respawn"))
        if (g->activeInHierarchy() && g->GetComponent<AnimalAI>()) ++n;
    return n;
}

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, BuildsCleanWithItsLayoutAndStartPoint) {
    const int level = GetParam();
    LevelScene scene(level);
    EXPECT_EQ(scene.Problems(), 0);
    auto* manager = FindObjectOfType<LevelManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->layout.get(), nullptr);
    EXPECT_EQ(manager->layout->name, std::string(level_names::kLayoutPrefix) + std::to_string(level));
    EXPECT_TRUE(manager->layout->activeSelf());
    // Only its own level: no other level's layout, start point or record is made.
    for (int n = 1; n <= ShippedLevels().Count(); ++n) {
        if (n == level) continue;
        EXPECT_EQ(scene.Find(std::string(level_names::kLayoutPrefix) + std::to_string(n)), nullptr) << n;
        EXPECT_EQ(scene.Find(std::string(level_names::kStartPrefix) + std::to_string(n)), nullptr) << n;
        EXPECT_EQ(scene.Find("LevelTarget_" + std::to_string(n)), nullptr) << n;
    }
    GameObject* player = scene.Find(level_names::kPlayer);
    GameObject* start = scene.Find(std::string(level_names::kStartPrefix) + std::to_string(level));
    ASSERT_TRUE(player && start);
    // The flat distance and the height are judged apart, since the ground may hold the player
    // slightly off the marker's height. An offset of 0.03 in x and 0.03 in z gives about 0.042 and
    // passes.
    glm::vec3 d = player->transform()->Position() - start->transform()->Position();
    EXPECT_LT(glm::length(glm::vec2(d.x, d.z)), 0.05f);
    EXPECT_LT(std::abs(d.y), 0.5f);  // standing on the ground, not fallen through
    EXPECT_EQ(LiveAnimals(), ShippedLevels().Level(level).AnimalCount());

    auto* gc = FindObjectOfType<GameController>();
    ASSERT_NE(gc, nullptr);
    const LevelTuning& tuning = ShippedLevels().Level(level);
    EXPECT_EQ(gc->levelTarget, tuning.target);
    EXPECT_EQ(gc->levelCount, ShippedLevels().Count());
    EXPECT_TRUE(scene.Find("ObjectivePanel")->activeSelf());  // frozen until the player reads the goal
    // One goal on the panel, the count the kill counter shows.
    const std::string objective = scene.Find("ObjectiveText")->GetComponent<Text>()->text;
    const std::string hint = scene.Find("ObjectiveHint")->GetComponent<Text>()->text;
    const std::string count = std::to_string(tuning.target);
    EXPECT_EQ(scene.Find("KillCounter")->GetComponent<Text>()->text, "0/" + count);
    // Level 1 words its objective differently, so the exact sentence is only expected from level 2
    // on.
    if (level > 1) {
        EXPECT_EQ(objective, "Eat " + count + " Animals To Complete The Level.");
    }
    EXPECT_EQ(hint.find("Kill "), std::string::npos) << hint;
    EXPECT_EQ(objective.find("All Animals"), std::string::npos) << objective;
    scene.Tap("ObjectivePlayBtn");
    // 30 steps of 0.02 s are 0.6 s of play, enough for the timer to drop below its starting value.
    scene.world.Step(30, 0.02f);
    EXPECT_EQ(scene.Problems(), 0);
    EXPECT_LT(gc->levelTimer, tuning.timer);
}

// Range leaves out its end, hence the + 1 to include the last level.
INSTANTIATE_TEST_SUITE_P(LevelScene, EveryLevel, ::testing::Range(1, ShippedLevels().Count() + 1),
                         LevelNumberName());

TEST(FreeRoaming, HoldsEveryLevelsAnimalsAndNoTarget) {
    LevelScene scene(0, true);
    EXPECT_EQ(scene.Problems(), 0);
    int all = 0;
    for (const LevelTuning& s : ShippedLevels().levels) all += s.AnimalCount();
    EXPECT_EQ(LiveAnimals(), all);
    auto* gc = FindObjectOfType<GameController>();
    ASSERT_NE(gc, nullptr);
    EXPECT_FALSE(gc->totalKilled_Txt->activeSelf());
    scene.Tap("ObjectivePlayBtn");
    scene.world.Step(30, 0.02f);
    EXPECT_EQ(scene.Problems(), 0);
    // After the same 0.6 s the clock still stands above 1000, so free roaming is not played
    // against a level's countdown.
    EXPECT_GT(gc->levelTimer, 1000.f);
}

}  // namespace
}  // namespace prowl::test
