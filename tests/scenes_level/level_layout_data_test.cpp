// The layout the level scene takes from the levels file: the shared landscape, the den
// with its cubs and the free-roaming texts. Bad fields are logged and keep the built-in
// value; good ones move what the scene builds.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "bad_level_table.hpp"
#include "engine/game_object.hpp"
#include "game/flow/level_controller.hpp"
#include "support/harness.hpp"
#include "render/animator.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/level_data.hpp"
#include "ui/widgets.hpp"

namespace prowl::test {
namespace {

// Covers the parts of the table shared by all levels. The empty level list in each text keeps the
// attention on the world, den and free-roaming fields.
TEST(LevelLayoutData, BadFieldsAreLoggedAndKeepTheBuiltInLayout) {
    const BadLevelTableCase cases[] = {
        {"world not an object", R"({"world": 7, "levels": []})", "'world' must be an object"},
        {"pond off the map", R"({"world": {"pond": [300, 0]}, "levels": []})", "'pond' must be [x, z]"},
        {"negative trees", R"({"world": {"trees": -4}, "levels": []})", "'trees' must be a whole number"},
        {"den not an object", R"({"den": [1, 2], "levels": []})", "'den' must be an object"},
        {"three cubs", R"({"den": {"cubs": [{}, {}, {}]}, "levels": []})", "'cubs' must list 2 cubs"},
        {"unknown pose", R"({"den": {"cubs": [{"pose": "Dance"}, {}]}, "levels": []})", "unknown pose 'Dance'"},
        {"cub not an object", R"({"den": {"cubs": [3, {}]}, "levels": []})", "cub 1: must be an object"},
        {"title not a text", R"({"freeMode": {"title": 5}, "levels": []})", "'title' must be a text"},
    };
    // A const reference works whether the call returns a reference or a temporary, whose life it
    // would extend.
    const LevelTable& built = LevelTable::BuiltIn();
    // Every case compares all of these fields, not just the broken one, so a fault in the den that
    // upset the world would show too.
    ParseEachBadLevelTable(cases, [&](const BadLevelTableCase& c, const LevelTable& t) {
        EXPECT_EQ(t.world.pond, built.world.pond) << c.name;
        EXPECT_EQ(t.world.trees, built.world.trees) << c.name;
        EXPECT_EQ(t.den.offset, built.den.offset) << c.name;
        for (size_t i = 0; i < t.den.cubs.size(); ++i) EXPECT_EQ(t.den.cubs[i].pose, built.den.cubs[i].pose) << c.name;
        EXPECT_EQ(t.freeModeText.title, built.freeModeText.title) << c.name;
    });
}

// A table with the den moved and both cubs asleep, and free roaming renamed.
LevelTable MovedDen() {
    // The cubs mirror each other about the den, and both sleep, so a single set of checks fits
    // either of them. No levels are listed, so those stay built in.
    return LevelTable::Parse(R"({"den": {"offset": [6, -3], "yaw": 0,
                                          "cubs": [{"offset": [1, 1], "pose": "Sleep"},
                                                   {"offset": [-1, 1], "pose": "Sleep"}]},
                                 "freeMode": {"title": "OPEN COUNTRY"}})",
                             "test.json");
}

// Works out the den's place by hand from the level's start point and compares it with what the
// scene built.
TEST(LevelLayoutData, TheDenAndItsCubsStandWhereTheFileSays) {
    const LevelTable table = MovedDen();
    // The level number is not passed to the scene builder, so this static has to be set before the
    // build.
    LevelController::SelectedLevel = 2;
    TestWorld world;
    world.Build([&](Scene& s) { BuildLevelScene(s, table, false); }, "GamePlay");
    world.Step(1, 0.02f);
    const LevelTuning& two = table.Level(2);
    const float yaw = glm::radians(two.startYaw);
    // Directions on the ground, with world z in the second number. A yaw of 0 gives forward (0, 1)
    // and right (1, 0); a yaw of 90 degrees gives forward (1, 0) and right (0, -1).
    const glm::vec2 forward(std::sin(yaw), std::cos(yaw)), right(std::cos(yaw), -std::sin(yaw));
    // The den's offset turns with the player's start heading: 6 to the right and 3 behind. From a
    // start at (0, 0) with yaw 0 that is (6, -3).
    const glm::vec2 expected = two.start + right * 6.f - forward * 3.f;
    GameObject* home = GameObject::Find("Home");
    ASSERT_NE(home, nullptr);
    const glm::vec3 at = home->transform()->Position();
    EXPECT_NEAR(at.x, expected.x, 0.01f);
    EXPECT_NEAR(at.z, expected.y, 0.01f);
    int asleep = 0, cubs = 0;
    // Cubs are known by their parent, whose name must begin with the prefix; rfind from position 0
    // tests just that.
    for (GameObject* g : world.scene().Objects())
        if (g->transform()->parent() && g->transform()->parent()->gameObject()->name.rfind("Cubs_", 0) == 0)
            if (auto* a = g->GetComponent<Animator>()) {
                ++cubs;
                asleep += a->GetBool("Sleep");
                const glm::vec3 p = g->transform()->Position();
                // With a den yaw of 0 the cub offsets run along the world axes. One cub is at x +1
                // and the other at -1, so x is compared by size, while z is +1 for both.
                EXPECT_NEAR(std::abs(p.x - at.x), 1.f, 0.01f) << g->name;
                EXPECT_NEAR(p.z - at.z, 1.f, 0.01f) << g->name;
            }
    // The file lists two cubs but the scene holds four, all standing at those two offsets, so both
    // numbers must be 4 for every one to have taken the pose.
    EXPECT_EQ(cubs, 4);
    EXPECT_EQ(asleep, 4);
}

// The last argument of the builder selects free roaming, which takes its title from the table and
// not from the selected level.
TEST(LevelLayoutData, FreeRoamingShowsTheTitleFromTheFile) {
    const LevelTable table = MovedDen();
    LevelController::SelectedLevel = 1;
    TestWorld world;
    world.Build([&](Scene& s) { BuildLevelScene(s, table, true); }, "GamePlay_freeMood");
    world.Step(2, 0.02f);
    GameObject* title = GameObject::Find("LevelTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Text>()->text, "OPEN COUNTRY");
}

}  // namespace
}  // namespace prowl::test
