/*
 * Follows a level range from its text to the final verdict. ParseLevelRange turns the text into a
 * first and last level or an error, and the program's exit code and printed lines show what it
 * does with either. AutoplayReport is tested in memory, with hand-made results, for when a range
 * counts as completed.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/autoplay/autoplay_bot.hpp"
#include "app/autoplay/level_range.hpp"
#include "scenes/level_data.hpp"
#include "support/run_prowl.hpp"

namespace prowl::test {
namespace {

// first and last are compared only when ok is true; rejected rows leave them at 0.
struct RangeCase {
    int levels;  // the table's count
    const char* text;
    bool ok;
    int first = 0, last = 0;
};

TEST(LevelRange, ParsesRangesWithinTheTableAndRejectsTheRest) {
    // An empty text means the whole table, so 1 to 12 for 12 levels. A single number is a range of
    // one, "4" giving 4 to 4, and leading zeros are decimal, "07-09" giving 7 to 9.
    const RangeCase cases[] = {
        {12, "", true, 1, 12},     {12, "1-12", true, 1, 12}, {12, "1-3", true, 1, 3},  {12, "4", true, 4, 4},
        {12, "12-12", true, 12, 12}, {12, "07-09", true, 7, 9}, {14, "11-14", true, 11, 14}, {1, "", true, 1, 1},
        {12, "0-3", false},  {12, "3-13", false}, {12, "13", false}, {1, "2", false}, {12, "5-2", false},
        {12, "1-", false},  {12, "-3", false}, {12, "a-b", false},  {12, "1-3-5", false}, {12, " 1-3", false},
        {12, "1 - 3", false}, {12, "+1-3", false}, {12, "100", false}, {12, "1--3", false}, {12, "-", false},
    };
    for (const RangeCase& c : cases) {
        std::string error;
        auto r = ParseLevelRange(c.text, c.levels, error);
        // Stops the test at a wrong verdict, because r is dereferenced below when the row is ok.
        ASSERT_EQ(r.has_value(), c.ok) << "'" << c.text << "' of " << c.levels;
        if (c.ok) {
            EXPECT_EQ(r->first, c.first) << c.text;
            EXPECT_EQ(r->last, c.last) << c.text;
        } else {
            EXPECT_NE(error.find(c.text), std::string::npos) << "the message names the bad range";
        }
    }
}

// The program refuses a bad range with exit 2 before it plays; a good one starts the
// bot, which cannot finish in one frame, so the run ends in 1 with "not played" lines.
TEST(LevelRange, ProgramExitCodes) {
    ProwlDir dir;
    // Taken from the built-in table, so it stays one past the end when levels are added.
    const std::string pastTheTable = std::to_string(LevelTable::BuiltIn().Count() + 1);
    for (const std::string& bad : {std::string("0-3"), std::string("3-1"), pastTheTable, std::string("x"), std::string("2-")})
        EXPECT_EQ(dir.Run({"--autoplay", "--headless", "--levels", bad, "--frames", "1"}).exitCode, 2) << bad;

    ProwlRun run = dir.Run({"--autoplay", "--headless", "--levels", "2-3", "--frames", "1"});
    EXPECT_EQ(run.exitCode, 1);
    auto lines = run.Lines();
    // Each level of the range gets a line even though none was played.
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_NE(lines[0].find("level  2  not played"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("level  3  not played"), std::string::npos) << lines[1];
}

TEST(AutoplayReport, CompletedOnlyWhenEveryListedLevelWas) {
    AutoplayReport r;
    r.range = {2, 3};
    auto result = [](int level, bool listed, bool completed) {
        LevelResult x;
        x.level = level;
        x.listed = listed;
        x.completed = completed;
        return x;
    };
    // Level 1 lies outside the range 2 to 3, so its unlisted result has no say.
    r.results = {result(1, false, true), result(2, true, true)};
    r.finished = true;
    EXPECT_FALSE(r.AllCompleted()) << "level 3 has no result";
    r.results.push_back(result(3, false, true));
    EXPECT_FALSE(r.AllCompleted()) << "a catch-up play does not count for a listed level";
    // The unlisted result for level 3 stays in the list; the listed one beside it settles the
    // matter.
    r.results.push_back(result(3, true, true));
    EXPECT_TRUE(r.AllCompleted());
    // Index 1 is the listed result of level 2. One listed failure is enough to turn the verdict,
    // though finished is still true.
    r.results[1].completed = false;
    EXPECT_FALSE(r.AllCompleted());
}

}  // namespace
}  // namespace prowl::test
