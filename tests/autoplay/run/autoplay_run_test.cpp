// The bot plays levels 1 to 3 from a fresh start, through the splash, the menu and
// the level scene, headless, and wins each with time to spare.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/run_prowl.hpp"

namespace prowl::test {
namespace {

TEST(AutoplayRun, CompletesLevelsOneToThree) {
    ProwlDir dir;
    ProwlRun run = dir.Run({"--autoplay", "--levels", "1-3", "--headless", "--seed", "12"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    auto lines = run.Lines();
    ASSERT_EQ(lines.size(), 3u) << run.out;
    // level N  completed  kills K/T  time left mm:ss  stars S  of mm:ss  health H
    const std::regex line(
        R"(level +(\d+) +completed +kills +(\d+)/(\d+) +time left (\d\d):(\d\d) +stars ([1-3]) +of (\d\d):(\d\d) +health (\d+))");
    for (int i = 0; i < 3; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(lines[size_t(i)], m, line)) << lines[size_t(i)];
        EXPECT_EQ(std::stoi(m[1]), i + 1);
        EXPECT_GE(std::stoi(m[2]), std::stoi(m[3])) << "the target was reached";
        const int left = std::stoi(m[4]) * 60 + std::stoi(m[5]);
        EXPECT_GT(left, 0) << "time to spare";
        EXPECT_GT(std::stoi(m[7]) * 60 + std::stoi(m[8]), left) << "the countdown given at the start";
        EXPECT_GT(std::stoi(m[9]), 0) << "alive";
    }
}

}  // namespace
}  // namespace prowl::test
