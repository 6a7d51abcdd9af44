/*
 * Checks the command line at two depths. Most tests hand ParseOptions a ready list of arguments
 * and look at the parsed fields, or at a refusal and its message. The Program tests start the
 * built binary through a shell and judge it by its exit code or by what it wrote to stderr. Runs
 * that play frames get a data directory in the temp folder, named with the process id so that test
 * processes running side by side do not share one, and removed at the end.
 */
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "app/options.hpp"

namespace prowl {
namespace {

TEST(Options, ParsesTheFlags) {
    std::string err;
    auto o = ParseOptions({"--headless", "--frames", "30", "--scene", "MainMenu", "--seed", "9", "--data-dir", "/tmp/x"},
                          err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(*o->frames, 30);
    EXPECT_EQ(o->scene, "MainMenu");
    EXPECT_EQ(*o->seed, 9u);
    EXPECT_EQ(*o->dataDir, "/tmp/x");
    EXPECT_EQ(o->skill, "expert") << "the bot's default";
    // --skill comes with --autoplay here because it is refused on its own, even with a valid name
    // such as "casual" (see RejectsBadInput).
    o = ParseOptions({"--autoplay", "--skill", "casual"}, err);
    ASSERT_TRUE(o) << err;
    EXPECT_EQ(o->skill, "casual");
}

TEST(Options, ScreenshotHelpers) {
    std::string err;
    // The list for --press is one argument, space and comma included, and the parser must keep it
    // whole.
    auto o = ParseOptions({"--ads", "off", "--press", "GOT IT,ANIMALS", "--shot-when", "CompletePanel"}, err);
    ASSERT_TRUE(o) << err;
    EXPECT_FALSE(o->ads);
    EXPECT_EQ(o->press, "GOT IT,ANIMALS");
    EXPECT_EQ(o->shotWhen, "CompletePanel");
    EXPECT_FALSE(ParseOptions({"--ads", "maybe"}, err));
    auto f = ParseOptions({"--fps"}, err);
    ASSERT_TRUE(f) << err;
    EXPECT_TRUE(f->fps);
    EXPECT_FALSE(ParseOptions({}, err)->fps);
}

TEST(Options, StepWithOrWithoutAFile) {
    std::string err;
    // The word after --step is optional: a following flag such as --headless must be read as a
    // flag, not as the file name, and stepFile then stays empty.
    auto in = ParseOptions({"--step", "--headless"}, err);
    ASSERT_TRUE(in) << err;
    EXPECT_TRUE(in->step && in->headless);
    EXPECT_EQ(in->stepFile, "");
    auto file = ParseOptions({"--step", "moves.txt", "--level", "3"}, err);
    ASSERT_TRUE(file) << err;
    EXPECT_EQ(file->stepFile, "moves.txt");
    EXPECT_EQ(file->level, 3);
}

// Decimal waits read as written, on every platform's C++ library.
TEST(Options, DecimalWaits) {
    std::string err;
    auto o = ParseOptions({"--screenshot", "x.png", "--after", "2.5", "--shot-wait", "30"}, err);
    ASSERT_TRUE(o) << err;
    EXPECT_FLOAT_EQ(o->screenshotAfter, 2.5f);
    EXPECT_FLOAT_EQ(o->shotWait, 30.f);
}

TEST(Options, RejectsBadInput) {
    // Each inner list is a whole command line and must hold at least one word, as bad[0] labels a
    // failure.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--frames"}, {"--frames", "-3"}, {"--frames", "ten"}, {"--level", "0"}, {"--level", "x"}, {"--size", "12"},
             // Numbers are the whole text, finite, and waits have a bound.
             {"--after", "inf"}, {"--after", "nan"}, {"--after", "1abc"}, {"--after", "-1"}, {"--after", "1e9"},
             {"--after", "+1"}, {"--after", " 1"}, {"--after", "0x10"}, {"--after", ""},
             {"--frames", "10x"}, {"--seed", " 4"}, {"--shot-wait", "0"}, {"--shot-wait", "inf"},
             // Values that would be ignored or meaningless without a word.
             {"--data-dir", ""}, {"--content", ""}, {"--levels", "1-3"}, {"--loops", "3"}, {"--shop"},
             {"--skill"}, {"--skill", "pro"}, {"--skill", "casual"}, {"--after", "2"},
             {"--after", "2", "--shot-when", "CompletePanel"},
             // A step session drives the game alone.
             {"--step", "--autoplay"}, {"--step", "x", "--press", "PLAY"}, {"--frames", "5", "--step"}}) {
        // Fresh for each case, so a message left by an earlier refusal cannot satisfy the check
        // below.
        std::string err;
        EXPECT_FALSE(ParseOptions(bad, err)) << bad[0];
        EXPECT_FALSE(err.empty());
    }
}

// std::system returns a wait status, not an exit code, so the code is unpacked from it. -1 stands
// for an abnormal end and cannot be mistaken for a real code, which lies between 0 and 255.
int RunProwl(const std::string& args) {
    std::string cmd = std::string(PROWL_BINARY) + " " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// 0 is a run that did its work, 2 a command line that was refused, and 1 a run whose flags were
// accepted but which then failed, here on an unknown scene.
TEST(Program, ExitCodes) {
    auto dir = std::filesystem::temp_directory_path() / ("prowl-app-test-" + std::to_string(::getpid()));
    EXPECT_EQ(RunProwl("--help"), 0);
    EXPECT_EQ(RunProwl("--no-such-flag"), 2);
    EXPECT_EQ(RunProwl("--headless --frames 5 --data-dir " + dir.string()), 0);
    EXPECT_EQ(RunProwl("--headless --frames 5 --scene NoSuchScene --data-dir " + dir.string()), 1);
    std::filesystem::remove_all(dir);
}

// The lines a headless run writes to stderr.
std::string StderrOf(const std::string& args) {
    auto err = std::filesystem::temp_directory_path() / ("prowl-app-test-stderr-" + std::to_string(::getpid()) + ".txt");
    std::string cmd = std::string(PROWL_BINARY) + " " + args + " >/dev/null 2>" + err.string();
    (void)std::system(cmd.c_str());
    std::ifstream in(err);
    // The extra parentheses round the first iterator keep this from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(err);
    return text;
}

TEST(Program, InfoLinesOnlyWithVerbose) {
    auto dir = std::filesystem::temp_directory_path() / ("prowl-app-test-log-" + std::to_string(::getpid()));
    std::string run = "--headless --frames 30 --scene GamePlay --level 2 --data-dir " + dir.string();
    EXPECT_EQ(StderrOf(run).find("[info]"), std::string::npos);
    // The same run with --verbose must log, which shows that the silence above comes from the
    // missing flag.
    EXPECT_NE(StderrOf(run + " --verbose").find("[info]"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace prowl
