/*
 * Takes the settings store through whole lifetimes: values are set, written by a frame step or by
 * Save, and read back after a restart that rereads prefs.json from the world's data directory. The
 * store is static and shared by the process, so a test that plants a damaged file or a blocked
 * directory closes the store first, changes the disk and then opens it again. A bad file may cost
 * the values that cannot be read, but the store must go on working and writing afterwards. The
 * last part covers several writers: a newer file from elsewhere, and a child process killed while
 * writing.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/prefs.hpp"
#include "support/harness.hpp"

namespace prowl {
namespace {
namespace fs = std::filesystem;

// The stream is a temporary, so it is flushed and closed when the statement ends, before a
// following Open reads the file. Binary mode keeps the bytes as given.
void WriteFile(const fs::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary) << s;
}

// Counts names that contain "unreadable" anywhere, so prefs.json itself is not counted.
int AsideCount(const fs::path& dir) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("unreadable") != std::string::npos) ++n;
    return n;
}

TEST(Prefs, ValuesSurviveARestart) {
    test::TestWorld world;
    Prefs::SetInt("TotalStars", 12);
    Prefs::SetString("ADTYPES", "NPA");
    world.Step();  // written at the end of the frame
    EXPECT_FALSE(Prefs::dirty());
    world.RestartPrefs();
    EXPECT_EQ(Prefs::GetInt("TotalStars"), 12);
    EXPECT_EQ(Prefs::GetString("ADTYPES", "PA"), "NPA");
    EXPECT_EQ(Prefs::GetInt("Absent", 7), 7);
    EXPECT_FALSE(Prefs::HasKey("Absent"));
}

TEST(Prefs, OneFileWritePerFrameAndSaveWritesAtOnce) {
    test::TestWorld world;
    int before = Prefs::writeCount();
    // The loop leaves k at 49, so the 99 set later is a real change and gives Save something to
    // write.
    for (int i = 0; i < 50; ++i) Prefs::SetInt("k", i);
    EXPECT_EQ(Prefs::writeCount(), before);
    world.Step();
    EXPECT_EQ(Prefs::writeCount(), before + 1);
    Prefs::SetInt("k", 99);
    Prefs::Save();
    EXPECT_EQ(Prefs::writeCount(), before + 2);
    world.Step();
    EXPECT_EQ(Prefs::writeCount(), before + 2);  // nothing new to write
}

// Another game (a second browser tab) stored newer progress since this one read the
// file: this game's older copy never goes over it, and its own writes continue the count.
TEST(Prefs, AnOlderCopyNeverOverwritesANewerStoredFile) {
    test::TestWorld world;
    Prefs::SetInt("TotalLevelsUnlock", 2);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("TotalLevelsUnlock", 3);
    ASSERT_TRUE(Prefs::Save());  // its own earlier write is no newer copy
    const fs::path file = world.dataDir() / "prefs.json";
    const std::string newer = R"({"version":1,"generation":7,"ints":{"TotalLevelsUnlock":4},"strings":{}})";
    WriteFile(file, newer);
    Prefs::SetInt("MusicOn", 0);
    EXPECT_FALSE(Prefs::Save());
    // The write at the end of the frame is the other way to the disk and has to hold back as well.
    // The file is then compared byte for byte.
    world.Step();
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), newer);
    world.RestartPrefs();
    EXPECT_EQ(Prefs::GetInt("TotalLevelsUnlock"), 4);
    Prefs::SetInt("TotalLevelsUnlock", 5);
    EXPECT_TRUE(Prefs::Save()) << "a game that read the newer file writes after it";
}

TEST(Prefs, DeleteAllReadsDefaults) {
    test::TestWorld world;
    Prefs::SetInt("TotalLevelsUnlock", 4);
    Prefs::DeleteAll();
    world.Step();
    world.RestartPrefs();
    EXPECT_EQ(Prefs::GetInt("TotalLevelsUnlock"), 0);
    EXPECT_EQ(Prefs::GetString("ADTYPES", "PA"), "PA");
}

// XDG_DATA_HOME counts only as an absolute path; otherwise the home's default.
TEST(Prefs, DefaultDirectoryIgnoresARelativeXdgDataHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // setenv may invalidate what getenv returned, so the values are copied before the first
    // change. The old pointers serve afterwards only to tell a set variable from an unset one.
    std::string keepXdg = oldXdg ? oldXdg : "", keepHome = oldHome ? oldHome : "";
    ::setenv("HOME", "/home/cat", 1);
    const std::pair<const char*, const char*> cases[] = {
        {"/data/x", "/data/x/prowl"},
        {"rel/x", "/home/cat/.local/share/prowl"},
        {"./x", "/home/cat/.local/share/prowl"},
        {"", "/home/cat/.local/share/prowl"},
    };
    for (auto [xdg, want] : cases) {
        ::setenv("XDG_DATA_HOME", xdg, 1);
        EXPECT_EQ(Prefs::DefaultDirectory(), fs::path(want)) << xdg;
    }
    if (oldXdg) ::setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    if (oldHome) ::setenv("HOME", keepHome.c_str(), 1);
    else ::unsetenv("HOME");
}

// One damaged settings file. Text that does not parse to an object yields nothing, so 0 stars;
// where a single neighbour is bad, such as Hours holding "ten", TotalStars still reads 5.
struct BadFile {
    const char* name;
    const char* content;
    int survivingStars;  // what can still be read
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

class CorruptFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(CorruptFiles, AreMovedAsideAndDefaultsUsed) {
    test::TestWorld world;
    // Closed before the file is planted, so the running store cannot write over it and Open has to
    // read it.
    Prefs::Close();
    WriteFile(world.dataDir() / "prefs.json", GetParam().content);
    Prefs::Open(world.dataDir());
    EXPECT_EQ(Prefs::GetInt("TotalStars"), GetParam().survivingStars);
    EXPECT_EQ(AsideCount(world.dataDir()), 1) << "the unreadable file is kept, never deleted";
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "settings file"));
    // The game goes on writing a good file.
    Prefs::SetInt("TotalStars", 3);
    // The 3 differs from both possible survivors, 0 and 5, so reading it back proves that a new
    // file was written.
    world.Step();
    world.RestartPrefs();
    EXPECT_EQ(Prefs::GetInt("TotalStars"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CorruptFiles,
    ::testing::Values(BadFile{"garbage", "\x01\x02not json", 0},
                      BadFile{"truncated", "{\"version\":1,\"ints\":{\"TotalStars\":5", 0},
                      BadFile{"array", "[1,2,3]", 0},
                      BadFile{"wrongType", "{\"ints\":{\"TotalStars\":5,\"Hours\":\"ten\"}}", 5},
                      BadFile{"outOfRange", "{\"ints\":{\"TotalStars\":5,\"big\":99999999999}}", 5},
                      BadFile{"beyondDouble", "{\"ints\":{\"TotalStars\":5,\"huge\":-2e400},\"x\":[1e999]}", 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Prefs, UnwritableDirectoryKeepsRunningInMemory) {
    test::TestWorld world;
    Prefs::Close();
    // A plain file stands where a parent directory is needed, so "file/sub" cannot be created,
    // whatever rights the user running the test has.
    WriteFile(world.dataDir() / "file", "x");
    EXPECT_FALSE(Prefs::Open(world.dataDir() / "file" / "sub"));
    Prefs::SetInt("a", 1);
    world.Step();
    EXPECT_EQ(Prefs::GetInt("a"), 1);
}

// A child process writes settings as fast as it can; it is killed with SIGKILL at a
// random moment. The file must always read back whole, with a value it had written.
TEST(Prefs, KilledWriterNeverLeavesAnUnreadableFile) {
    test::TestWorld world;
    Prefs::Close();
    fs::path dir = world.dataDir();
    std::mt19937 rng(7);
    int lastSeen = -1;
    for (int round = 0; round < 25; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child never leaves this loop. SIGKILL cannot be caught, so no destructor or closing
        // write tidies up after it.
        if (pid == 0) {
            Prefs::Open(dir);
            int base = Prefs::GetInt("counter", 0);
            for (int i = 1;; ++i) {
                Prefs::SetInt("counter", base + i);
                // The length runs from 200 to 499 characters and changes with each write, so old
                // and new contents differ in size as well as in value.
                Prefs::SetString("pad", std::string(size_t(200 + i % 300), 'x'));
                Prefs::Save();
            }
        }
        usleep(useconds_t(std::uniform_int_distribution<int>(2000, 30000)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        // The child must be gone before the parent opens the store, or it could still be writing.
        waitpid(pid, &status, 0);
        Prefs::Open(dir);
        EXPECT_EQ(AsideCount(dir), 0) << "round " << round;
        // A first child killed before its first write leaves no counter: now is -1, equal to the
        // starting lastSeen, and the round passes. The check after the loop makes sure that some
        // round did write.
        int now = Prefs::GetInt("counter", -1);
        EXPECT_GE(now, lastSeen) << "a written value went missing";
        lastSeen = now;
        Prefs::Close();
    }
    EXPECT_GT(lastSeen, 0);
}

}  // namespace
}  // namespace prowl

namespace prowl {
namespace {
TEST(Prefs, InvalidUtf8IsWrittenNotThrown) {
    test::TestWorld world;
    // The bytes 0xff and 0xfe never occur in valid UTF-8. Only the key's presence is checked
    // afterwards, not its text, while TotalStars shows that the rest of the file came through.
    Prefs::SetString("name", "bad\xff\xfe");
    Prefs::SetInt("TotalStars", 8);
    EXPECT_TRUE(Prefs::Save());
    world.RestartPrefs();
    EXPECT_EQ(Prefs::GetInt("TotalStars"), 8);
    EXPECT_TRUE(Prefs::HasKey("name"));
}
}  // namespace
}  // namespace prowl
