/*
 * Checks the choice of levels for the bot from three sides: the parser, the whole program and the
 * final report. Parser and report are called in process, while the middle test starts the program
 * through ProwlDir and judges it by exit code and printed lines. A range that parses has to lie
 * within levels 1 to 10, with first no greater than last.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/autoplay/autoplay_bot.hpp"
#include "app/autoplay/level_range.hpp"
#include "support/run_prowl.hpp"

namespace prowl::test {
namespace {

struct RangeCase {
    const char* text;
    bool ok;
    // Rejected rows keep these zeros, which are not compared.
    int first = 0, last = 0;
};

TEST(LevelRange, ParsesRangesAndRejectsTheRest) {
    const RangeCase cases[] = {
        {"", true, 1, 10},     {"1-10", true, 1, 10}, {"1-3", true, 1, 3},  {"4", true, 4, 4},
        {"10-10", true, 10, 10}, {"07-09", true, 7, 9},
        {"0-3", false},  {"3-11", false}, {"11", false}, {"5-2", false}, {"1-", false},  {"-3", false},
        {"a-b", false},  {"1-3-5", false}, {" 1-3", false}, {"1 - 3", false}, {"+1-3", false}, {"100", false},
        {"1--3", false}, {"-", false},
    };
    for (const RangeCase& c : cases) {
        std::string error;
        auto r = ParseLevelRange(c.text, error);
        // This has to be an ASSERT, since r is dereferenced below whenever the row is a good one.
        ASSERT_EQ(r.has_value(), c.ok) << "'" << c.text << "'";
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
    for (const char* bad : {"0-3", "3-1", "11", "x", "2-"})
        EXPECT_EQ(dir.Run({"--autoplay", "--headless", "--levels", bad, "--frames", "1"}).exitCode, 2) << bad;

    ProwlRun run = dir.Run({"--autoplay", "--headless", "--levels", "2-3", "--frames", "1"});
    EXPECT_EQ(run.exitCode, 1);
    auto lines = run.Lines();
    // Stops here on a wrong count, because the next two checks index the lines directly.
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
    // Level 1 lies outside the range 2 to 3 and must not stand in for the missing level 3.
    r.results = {result(1, false, true), result(2, true, true)};
    r.finished = true;
    EXPECT_FALSE(r.AllCompleted()) << "level 3 has no result";
    r.results.push_back(result(3, false, true));
    EXPECT_FALSE(r.AllCompleted()) << "a catch-up play does not count for a listed level";
    r.results.push_back(result(3, true, true));
    EXPECT_TRUE(r.AllCompleted());
    // Index 1 holds the sole result for level 2, so clearing it undoes the whole range although
    // level 3 stays complete.
    r.results[1].completed = false;
    EXPECT_FALSE(r.AllCompleted());
}

}  // namespace
}  // namespace prowl::test
