// Progress survives crashes: the game plays and shops headless in a child process that
// is killed with SIGKILL at random moments and started again on the same settings. After
// every kill the settings file reads cleanly, was never found unreadable by a restart,
// and holds at least the progress of the file before: no open level, no level's stars
// and no star (spent or not) is lost.
// PROWL_CRASH_KILLS sets the number of kills (a few dozen by default).
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/prefs_file.hpp"

extern char** environ;

namespace prowl::test {
namespace {

namespace fs = std::filesystem;

constexpr int kPrices[] = {0, 0, 6000, 7000, 10000};  // by animal; 1 is owned from the start

struct Progress {
    int unlocked = 0;
    int stars[11] = {};
    long starsEarned = 0;  // the balance plus what the bought animals cost
    int bought = 0;
};

Progress Read(const PrefsContent& c) {
    auto get = [&c](const std::string& k) { return c.ints.count(k) ? c.ints.at(k) : 0; };
    Progress p;
    p.unlocked = get("TotalLevelsUnlock");
    for (int n = 1; n <= 10; ++n) p.stars[n] = get(std::to_string(n) + "_Star_");
    p.starsEarned = get("TotalStars");
    for (int k = 2; k <= 4; ++k)
        if (get("Player_" + std::to_string(k)) == 1) {
            p.starsEarned += kPrices[k];
            ++p.bought;
        }
    return p;
}

pid_t Spawn(const fs::path& dir, unsigned seed) {
    std::vector<std::string> args = {PROWL_BINARY, "--autoplay", "--loops", "1000", "--shop",
                                     "--headless", "--data-dir", dir.string(), "--seed", std::to_string(seed)};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, PROWL_BINARY, &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    return rc == 0 ? pid : -1;
}

TEST(CrashSafety, ProgressSurvivesSigkillAtRandomMoments) {
    const char* env = std::getenv("PROWL_CRASH_KILLS");
    const int kills = env ? std::max(1, std::atoi(env)) : 30;
    const fs::path dir = fs::temp_directory_path() / ("prowl-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Enough stars that the shop is used from the first menu on.
    std::ofstream(dir / "prefs.json") << R"({"version":1,"ints":{"TotalStars":12000},"strings":{}})";

    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> shortLife(50, 2500);  // ms
    Progress last;
    {
        PrefsContent c;
        ParsePrefs(R"({"ints":{"TotalStars":12000}})", c);
        last = Read(c);
    }
    int killed = 0, exitedEarly = 0;
    for (int i = 0; i < kills; ++i) {
        SCOPED_TRACE("kill " + std::to_string(i + 1));
        pid_t pid = Spawn(dir, unsigned(i + 1));
        ASSERT_GT(pid, 0) << "cannot start " << PROWL_BINARY;
        // Every fourth life is long enough to finish levels from the menu onwards.
        int ms = i % 4 == 3 ? shortLife(rng) * 3 : shortLife(rng);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            ++exitedEarly;
            ADD_FAILURE() << "the game ended by itself, status " << status;
        } else {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ++killed;
        }

        std::ifstream in(dir / "prefs.json", std::ios::binary);
        ASSERT_TRUE(in) << "settings file missing";
        std::stringstream text;
        text << in.rdbuf();
        PrefsContent content;
        ASSERT_EQ(ParsePrefs(text.str(), content), PrefsReadResult::Ok) << "unreadable settings:\n" << text.str();
        for (const auto& e : fs::directory_iterator(dir))
            ASSERT_EQ(e.path().filename().string().find(".unreadable-"), std::string::npos)
                << "a restart found the settings unreadable: " << e.path();

        Progress now = Read(content);
        EXPECT_GE(now.unlocked, last.unlocked) << "an open level was lost";
        for (int n = 1; n <= 10; ++n) EXPECT_GE(now.stars[n], last.stars[n]) << "stars of level " << n << " lost";
        EXPECT_GE(now.starsEarned, last.starsEarned) << "stars lost (balance " << content.ints["TotalStars"] << ")";
        EXPECT_GE(now.bought, last.bought) << "a bought animal was lost";
        if (HasFailure()) break;
        last = now;
    }
    std::printf("[ crash    ] %d kills, %d early exits; levels open %d, animals bought %d, stars earned %ld\n", killed,
                exitedEarly, last.unlocked, last.bought, last.starsEarned);
    ::testing::Test::RecordProperty("kills", killed);
    ::testing::Test::RecordProperty("levelsOpen", last.unlocked);
    // The kills must have come while the game was writing progress, not only before it started.
    EXPECT_GE(last.bought, 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace prowl::test
