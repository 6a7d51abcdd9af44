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
    // The log is read from the TestWorld, which therefore has to exist before the table is loaded.
    EXPECT_FALSE(world.Logged(LogLevel::Warning, "levels"));
    ASSERT_EQ(t.levels.size(), LevelTable::BuiltIn().levels.size());
    ASSERT_GT(t.Count(), 1);
    int stars = 0;
    for (size_t i = 0; i < t.levels.size(); ++i) {
        const LevelTuning& s = t.levels[i];
        // A level asking for more kills than it has animals could not be won.
        EXPECT_LE(s.target, s.AnimalCount()) << i + 1;
        stars += s.starReward;
        // The first level has no predecessor to compare with, so the countdown check and the
        // growth checks start at the second.
        if (i == 0) continue;
        // Countdowns are tuned to the bot's difficulty curve and need not grow; each still
        // leaves at least five seconds a kill.
        EXPECT_GE(s.timer, 5.f * float(s.target)) << i + 1;
        EXPECT_GT(s.target, t.levels[i - 1].target) << i + 1;
        EXPECT_GE(s.thirstPerTick, t.levels[i - 1].thirstPerTick) << i + 1;
    }
    EXPECT_TRUE(t.levels[0].carry);
    EXPECT_TRUE(t.levels[0].tutorial);
    EXPECT_TRUE(t.levels.back().bitesOnly);
    // One playthrough with every star is not the whole shop (23000); a few replays are.
    EXPECT_LT(stars, 23000);
    // Together the two bounds keep the sum of all star rewards between 11501 and 22999, so two
    // full playthroughs pay for the shop and one does not.
    EXPECT_GT(stars * 2, 23000);
}

TEST(LevelTable, BadDataIsLoggedAndSurvived) {
    // Each row breaks one thing and names text expected for it. In the unreachable target row no
    // animals are given, so level one keeps its built-in ones, and a target of 50 comes down to 5.
    const BadLevelTableCase cases[] = {
        {"not json", "{ levels: [", "not a JSON object"},
        {"no list", R"({"freeMode": {"timer": 99}})", "no 'levels' list"},
        {"empty list", R"({"levels": []})", "an empty 'levels' list"},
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
    // The same checks run for every row, whichever field was broken: a rejected value must leave
    // level one playable. A start of [500, 0], for instance, has to read back as the built-in
    // start, and a cooldown of -5 as the built-in cooldown.
    ParseEachBadLevelTable(cases, [&](const BadLevelTableCase& c, const LevelTable& t) {
        // ASSERT leaves only this lambda, and does so before levels[0] is read from an empty list.
        ASSERT_GE(t.Count(), 1) << c.name;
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
    // A file's animal list replaces the built-in one rather than adding to it, so one group
    // remains.
    ASSERT_EQ(t.levels[0].animals.size(), 1u);
    EXPECT_EQ(t.levels[0].animals[0].species, "hare");
    // The built-in target of 3 is more than the two hares left.
    EXPECT_EQ(t.levels[0].target, 2);
}

TEST(LevelTable, MissingFileGivesTheBuiltInLevels) {
    TestWorld world;
    LevelTable t = LevelTable::Load(world.dataDir() / "nowhere" / "levels.json");
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "cannot be read"));
    EXPECT_EQ(t.levels.size(), LevelTable::BuiltIn().levels.size());
    // Equal sizes alone would not show that the entries are the built-in ones, so one level's
    // content is compared too.
    EXPECT_EQ(t.levels[4].target, LevelTable::BuiltIn().levels[4].target);
}

TEST(LevelTable, OutOfRangeLevelPlaysLevelOne) {
    TestWorld world;
    LevelTable t = LevelTable::BuiltIn();
    // Levels are numbered from 1 while the vector starts at 0, so Count() is the last valid number
    // and Count() + 1 the first past the end.
    const int past = t.Count() + 1;
    // Comparing addresses shows that Level hands out the table's own entry, not an equal copy.
    EXPECT_EQ(&t.Level(past), &t.levels[0]);
    EXPECT_EQ(&t.Level(0), &t.levels[0]);
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "no level " + std::to_string(past)));
    EXPECT_EQ(&t.Level(t.Count()), &t.levels.back());
}

// The file's list is the game's: as many levels as it lists, the known ones read over the
// built-in ones, new ones from their own fields; a list past the bound is cut.
TEST(LevelTable, CountFollowsTheFile) {
    const LevelTable& builtIn = LevelTable::BuiltIn();
    const std::string newLevel =
        R"({"title": "Zebra Crossing", "timer": 200, "target": 4, "animals": [{"species": "zebra", "count": 3, "herd": 1}, {"species": "hyena", "count": 2}]})";
    // `n` blank entries (built-in tuning where the table has one), then `last` of each.
    auto levelsText = [&](int n, std::initializer_list<std::pair<int, std::string>> last = {}) {
        // levelsText(2, {{1, newLevel}}) gives a list of two {} entries followed by the new level.
        std::string text = R"({"levels": [)";
        bool first = true;
        // The comma goes before every entry but the first, since a leading or trailing one would
        // make the text invalid JSON.
        auto add = [&](const std::string& entry) { text += (first ? "" : ", ") + entry; first = false; };
        for (int i = 0; i < n; ++i) add("{}");
        for (const auto& [times, entry] : last)
            for (int i = 0; i < times; ++i) add(entry);
        return text + "]}";
    };
    struct Case {
        const char* name;
        std::string text;
        int count;
        const char* logged;  // part of a warning; empty: none
    };
    // In the third row the first blank entry past the built-in levels has no tuning to fall back
    // on and so no animals. The list ends there, and even the complete level after it is dropped,
    // which leaves the built-in count.
    const Case cases[] = {
        {"fewer than built in", levelsText(3), 3, ""},
        {"one new after the built-in ones", levelsText(builtIn.Count(), {{1, newLevel}}), builtIn.Count() + 1, ""},
        {"a new one without animals", levelsText(builtIn.Count() + 1, {{1, newLevel}}), builtIn.Count(),
         "has no usable animals; the list ends before it"},
        {"past the bound", levelsText(builtIn.Count(), {{LevelTable::kMaxLevels, newLevel}}), LevelTable::kMaxLevels,
         "only the first"},
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps a warning logged by one from counting for the next.
        TestWorld world;
        LevelTable t = LevelTable::Parse(c.text, "test.json");
        ASSERT_EQ(t.Count(), c.count) << c.name;
        if (*c.logged) EXPECT_TRUE(world.Logged(LogLevel::Warning, c.logged)) << c.name;
        else EXPECT_FALSE(world.Logged(LogLevel::Warning, "levels")) << c.name;
        // Every case begins with a blank entry, so level one must still carry its built-in title.
        EXPECT_EQ(t.levels[0].title, builtIn.levels[0].title) << c.name;
    }
    LevelTable grown = LevelTable::Parse(levelsText(builtIn.Count(), {{1, newLevel}}), "test.json");
    const LevelTuning& added = grown.levels.back();
    EXPECT_EQ(added.title, "Zebra Crossing");
    EXPECT_EQ(added.target, 4);
    // Three zebras and two hyenas make 5, enough for the target of 4 to stand without being
    // lowered.
    EXPECT_EQ(added.AnimalCount(), 5);
    // The entry does not mention the tutorial, and a level with no built-in counterpart gets none.
    EXPECT_FALSE(added.tutorial);
}

}  // namespace
}  // namespace prowl::test
