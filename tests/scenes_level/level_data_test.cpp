// The level table: the shipped file is complete and clean; bad files and bad fields
// are logged and survived with the built-in tuning.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "bad_level_table.hpp"
#include "scenes/level_data.hpp"
#include "support/harness.hpp"

namespace prowl::test {
namespace {

TEST(LevelTable, ShippedFileIsCleanAndGrowsWithTheLevel) {
    TestWorld world;
    LevelTable t = LevelTable::Load(std::string(PROWL_DATA_DIR) + "/levels.json");
    EXPECT_FALSE(world.Logged(LogLevel::Warning, "levels"));
    ASSERT_EQ(t.levels.size(), size_t(LevelTable::kLevels));
    int stars = 0;
    for (size_t i = 0; i < t.levels.size(); ++i) {
        const LevelTuning& s = t.levels[i];
        EXPECT_LE(s.target, s.AnimalCount()) << i + 1;
        stars += s.starReward;
        if (i == 0) continue;
        // Countdowns are tuned to the bot's difficulty curve and need not grow; each still
        // leaves at least five seconds a kill.
        EXPECT_GE(s.timer, 5.f * float(s.target)) << i + 1;
        EXPECT_GT(s.target, t.levels[i - 1].target) << i + 1;
        EXPECT_GE(s.thirstPerTick, t.levels[i - 1].thirstPerTick) << i + 1;
    }
    EXPECT_TRUE(t.levels[0].carry);
    EXPECT_TRUE(t.levels[0].tutorial);
    EXPECT_TRUE(t.levels[9].bitesOnly);
    // One playthrough with every star is not the whole shop (23000); a few replays are.
    EXPECT_LT(stars, 23000);
    EXPECT_GT(stars * 2, 23000);
}

TEST(LevelTable, BadDataIsLoggedAndSurvived) {
    const BadLevelTableCase cases[] = {
        {"not json", "{ levels: [", "not a JSON object"},
        {"no list", R"({"freeMode": {"timer": 99}})", "no 'levels' list"},
        {"short list", R"({"levels": [{"timer": 100}]})", "1 levels instead of 10"},
        {"bad timer", R"({"levels": [{"timer": "long"}]})", "'timer' must be a number"},
        {"negative target", R"({"levels": [{"target": -3}]})", "'target' must be a whole number"},
        {"unknown species", R"({"levels": [{"animals": [{"species": "dragon"}, {"species": "deer", "count": 4}]}]})",
         "unknown species 'dragon'"},
        {"unreachable target", R"({"levels": [{"target": 50}]})", "the target becomes 5"},
        {"point off the map", R"({"levels": [{"start": [500, 0]}]})", "'start' must be [x, z]"},
        {"bad predators", R"({"levels": [{"predators": [1, 2]}]})", "'predators' must be an object"},
        {"predators hunting at once", R"({"levels": [{"predators": {"calm": 3}}]})", "'calm' must be a number"},
        {"predators at the start", R"({"levels": [{"predators": {"startGap": 10}}]})", "'startGap' must be a number"},
        {"bad helper", R"({"helpers": {"fire": {"cooldown": -5}}, "levels": []})", "'cooldown' must be a number"},
    };
    const LevelTable defaults = LevelTable::BuiltIn();
    ParseEachBadLevelTable(cases, [&](const BadLevelTableCase& c, const LevelTable& t) {
        ASSERT_EQ(t.levels.size(), size_t(LevelTable::kLevels)) << c.name;
        const LevelTuning& one = t.levels[0];
        EXPECT_GE(one.timer, 10.f) << c.name;
        EXPECT_GE(one.target, 1) << c.name;
        EXPECT_LE(one.target, one.AnimalCount()) << c.name;
        EXPECT_EQ(one.start, defaults.levels[0].start) << c.name;
        EXPECT_EQ(one.predators.notice, defaults.levels[0].predators.notice) << c.name;
        EXPECT_GE(one.predators.calm, 15.f) << c.name;
        EXPECT_GE(one.predators.startGap, 40.f) << c.name;
        EXPECT_EQ(t.fire.cooldown, defaults.fire.cooldown) << c.name;
    });
}

TEST(LevelTable, GoodFieldsBesideBadOnesAreKept) {
    TestWorld world;
    LevelTable t = LevelTable::Parse(
        R"({"freeMode": {"timer": 900}, "levels": [{"timer": 99, "target": "x", "animals": [{"species": "hare", "count": 2}]}]})",
        "test.json");
    EXPECT_FLOAT_EQ(t.freeModeTimer, 900.f);
    EXPECT_FLOAT_EQ(t.levels[0].timer, 99.f);
    ASSERT_EQ(t.levels[0].animals.size(), 1u);
    EXPECT_EQ(t.levels[0].animals[0].species, "hare");
    // The built-in target of 3 is more than the two hares left.
    EXPECT_EQ(t.levels[0].target, 2);
}

TEST(LevelTable, MissingFileGivesTheBuiltInLevels) {
    TestWorld world;
    LevelTable t = LevelTable::Load(world.dataDir() / "nowhere" / "levels.json");
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "cannot be read"));
    EXPECT_EQ(t.levels.size(), size_t(LevelTable::kLevels));
    EXPECT_EQ(t.levels[4].target, LevelTable::BuiltIn().levels[4].target);
}

TEST(LevelTable, OutOfRangeLevelPlaysLevelOne) {
    TestWorld world;
    LevelTable t = LevelTable::BuiltIn();
    EXPECT_EQ(&t.Level(11), &t.levels[0]);
    EXPECT_EQ(&t.Level(0), &t.levels[0]);
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "no level 11"));
    EXPECT_EQ(&t.Level(10), &t.levels[9]);
}

}  // namespace
}  // namespace prowl::test
