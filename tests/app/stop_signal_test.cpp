// A run stopped from outside (SIGTERM, as a session manager or `kill` sends) ends cleanly
// and names the signal, instead of blaming --frames or a quit.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

TEST(StopSignal, ARunStoppedBySigtermSaysSoAndFailsItsScreenshot) {
    const auto dir = std::filesystem::temp_directory_path() / ("prowl_sigterm_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string log = (dir / "stderr.txt").string();
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The reopened stderr stays open across execl, so what the game writes there lands in the
        // log file.
        std::freopen(log.c_str(), "w", stderr);
        const std::string data = (dir / "data").string(), shot = (dir / "never.png").string();
        ::execl(PROWL_BINARY, PROWL_BINARY, "--ads", "off", "--scene", "MainMenu", "--data-dir", data.c_str(), "--after",
                "1000", "--screenshot", shot.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl failed. _Exit leaves without running the exit handlers copied
        // from the test process, and 127 is the code the parent turns into a skip.
        std::_Exit(127);
    }
    // The screenshot is due after 1000 s, so it is still pending when the signal comes at about 3
    // s; hence the expected exit code 1.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    // Signalling a child that has already exited but was not waited for still succeeds, so a
    // failed execl gets past this line to the skip below.
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    std::stringstream err;
    err << std::ifstream(log).rdbuf();
    std::filesystem::remove_all(dir);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) GTEST_SKIP() << "no game program to run";
    ASSERT_TRUE(WIFEXITED(status)) << "killed instead of ending: " << err.str();
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(err.str().find("stopped by SIGTERM"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("--frames or quit"), std::string::npos) << err.str();
}

}  // namespace
