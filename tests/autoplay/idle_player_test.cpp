// An idle player completes no level: with every level open, the level is started and
// nothing else is pressed for 40000 frames (longer than any countdown). Only the
// player's attacks and the helpers the player calls may kill; on the predators' levels
// an idle player is bitten.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/harness.hpp"
#include "support/run_prowl.hpp"

namespace prowl::test {
namespace {

class IdlePlayer : public ::testing::TestWithParam<int> {};

TEST_P(IdlePlayer, CompletesNothingAndKillsNothing) {
    const int level = GetParam();
    for (int seed : {1, 3, 5}) {
        SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
        ProwlDir dir;
        std::filesystem::create_directories(dir.path() / "data");
        std::ofstream(dir.path() / "data" / "prefs.json")
            << R"({"ints": {"Policy": 1, "firsTime": 1, "TotalLevelsUnlock": 10}, "strings": {}, "version": 1})";
        ProwlRun run = dir.Run({"--headless", "--scene", "GamePlay", "--level", std::to_string(level), "--press",
                                "PLAY", "--frames", "40000", "--seed", std::to_string(seed), "--verbose"},
                               true);
        ASSERT_EQ(run.exitCode, 0) << run.out;
        EXPECT_NE(run.out.find("pressed PLAY"), std::string::npos) << "the level never started";
        EXPECT_EQ(run.out.find("Completed"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("wildlife: dead"), std::string::npos) << "an animal died of something else";
        // Level 5 on, the predators find a player who stands still.
        if (level >= 5) {
            EXPECT_NE(run.out.find("Player has died"), std::string::npos);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, IdlePlayer, ::testing::Range(1, 11),
                         LevelNumberName());

}  // namespace
}  // namespace prowl::test
