// Hostile runs of the real program: a second game on the same data directory,
// unreadable, special and stale files, a directory the game may not search, no home
// and no working directory, waits that never end, planted links, modes, a data
// directory that cannot be written, no fonts. One row per fault; each row states how
// the run must end, a line it must print, and what must hold afterwards. Root reads
// any file, so the rows about permissions run the game as another user (setpriv)
// when the test runs as root, and are skipped when that is not possible.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/prefs_file.hpp"
#include "sound/audio_device.hpp"

namespace prowl::test {
namespace {
namespace fs = std::filesystem;

constexpr uid_t kOther = 65534;  // nobody
const char* const kProgress = R"({"version":1,"ints":{"TotalLevelsUnlock":6,"TotalStars":2400},"strings":{}})";

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

mode_t Mode(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

bool AsRoot() { return ::geteuid() == 0; }
bool CanSwitchUser() { return AsRoot() && ::access("/usr/bin/setpriv", X_OK) == 0; }

// The directory the other user's game must reach.
void HandOver(const fs::path& p) {
    if (AsRoot()) {
        EXPECT_EQ(::chown(p.c_str(), kOther, kOther), 0) << p;
    }
}

struct Run {
    std::vector<std::string> args;  // "{D}" stands for the row's directory
    std::vector<std::string> env = {};  // "NAME=value" sets, "-NAME" unsets
    bool asOther = false;           // without root's right to read everything
    bool deletedCwd = false;
    mode_t umask = 022;
    int timeoutSeconds = 180;  // the sanitizer build plays slowly on a loaded machine
};

struct Result {
    int code = -1;  // exit status; 128 + signal when killed or crashed; -1 on a time-out
    std::string out;
};

// Relative path that makes `dir`/it 4080 characters long: a directory that can be made
// and locked, but in which no longer file name fits under the 4096-byte path limit.
std::string LongTail(const fs::path& dir) {
    std::string tail;
    size_t want = 4080 - dir.string().size() - 1;
    while (tail.size() < want) {
        if (!tail.empty()) tail += '/';
        tail += std::string(std::min<size_t>(200, want - tail.size()), 'a');
    }
    if (tail.back() == '/') tail.back() = 'b';
    return tail;
}

std::string Expand(std::string s, const fs::path& dir) {
    for (size_t at; (at = s.find("{LONG}")) != std::string::npos;) s.replace(at, 6, LongTail(dir));
    for (size_t at; (at = s.find("{D}")) != std::string::npos;) s.replace(at, 3, dir.string());
    return s;
}

pid_t Start(const Run& r, const fs::path& dir, const fs::path& log) {
    std::vector<std::string> argv;
    if (r.asOther && AsRoot())
        argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    argv.push_back(PROWL_BINARY);
    for (auto& a : r.args) argv.push_back(Expand(a, dir));
    fs::path cwd = dir / "gone";
    if (r.deletedCwd) fs::create_directories(cwd);
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::umask(r.umask);
    for (auto& e : r.env) {
        std::string x = Expand(e, dir);
        if (x[0] == '-') ::unsetenv(x.c_str() + 1);
        else ::putenv(strdup(x.c_str()));
    }
    if (r.deletedCwd && (::chdir(cwd.c_str()) != 0 || ::rmdir(cwd.c_str()) != 0)) ::_exit(120);
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    ::execv(cargv[0], cargv.data());
    ::_exit(127);
}

Result Wait(pid_t pid, int timeoutSeconds, const fs::path& log) {
    Result res;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            res.out = ReadAll(log);
            return res;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    res.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    res.out = ReadAll(log);
    return res;
}

// Another run on the row's directory, its output in `logName` beside it.
Result RunProwl(const Run& r, const fs::path& dir, const std::string& logName) {
    fs::path log = dir.parent_path() / logName;
    return Wait(Start(r, dir, log), r.timeoutSeconds, log);
}

// True once some process holds the lock of `dir` (a game has started on it).
bool LockHeld(const fs::path& dir) {
    int fd = ::open((dir / "prefs.lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

bool WaitForLock(const fs::path& dir, pid_t pid) {
    for (int i = 0; i < 1000; ++i) {
        if (LockHeld(dir)) return true;
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

PrefsContent Stored(const fs::path& file) {
    PrefsContent c;
    EXPECT_EQ(ParsePrefs(ReadAll(file), c), PrefsReadResult::Ok) << file;
    return c;
}

int Count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = 0; (at = text.find(needle, at)) != std::string::npos; at += needle.size()) ++n;
    return n;
}

std::vector<fs::path> Named(const fs::path& dir, const std::string& part) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path());
    return out;
}

std::string FontConf(const fs::path& dir) {
    return "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig><dir>" +
           (dir / "fonts").string() + "</dir><cachedir>" + (dir / "fontcache").string() + "</cachedir></fontconfig>";
}

struct Row {
    std::string name;
    bool needsOtherUser = false;                    // skipped when permissions cannot be shown
    std::function<void(const fs::path&)> setup;     // prepares the directory
    Run run;
    // Checked while the game runs, once it holds the directory's lock (empty: not waited for).
    std::function<void(const fs::path&, pid_t)> during;
    int exitCode = 0;                               // -2: 0 or 1 (a bot's lost level)
    std::string line;                               // the output must hold it
    std::function<void(const fs::path&, const Result&)> after;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class HostileRuns : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("prowl-hostile-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root_);
        fs::create_directories(root_);
        ::chmod(root_.c_str(), 0755);
        dir_ = root_ / "d";
        fs::create_directories(dir_);
        HandOver(dir_);
    }
    void TearDown() override {
        // Undo the modes the rows set, so that everything can be removed.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (!it->is_symlink()) ::chmod(it->path().c_str(), 0755);
        ::chmod(dir_.c_str(), 0755);
        for (auto& e : fs::directory_iterator(dir_, ec)) ::chmod(e.path().c_str(), 0755);
        fs::remove_all(root_, ec);
    }
    fs::path root_, dir_;
};

TEST_P(HostileRuns, EndAsStated) {
    const Row& row = GetParam();
    if (row.needsOtherUser && AsRoot() && !CanSwitchUser())
        GTEST_SKIP() << "running as root without setpriv: root reads any file, so the permission fault cannot be shown";
    if (row.setup) row.setup(dir_);
    fs::path log = root_ / "game.log";
    pid_t pid = Start(row.run, dir_, log);
    ASSERT_GT(pid, 0);
    if (row.during) {
        ASSERT_TRUE(WaitForLock(dir_, pid)) << "the game never took the directory's lock\n" << ReadAll(log);
        row.during(dir_, pid);
    }
    Result r = Wait(pid, row.run.timeoutSeconds, log);
    ASSERT_NE(r.code, -1) << "still running after " << row.run.timeoutSeconds << " s (hangs)\n" << r.out.substr(0, 4000);
    if (row.exitCode == -2) EXPECT_TRUE(r.code == 0 || r.code == 1) << r.code << "\n" << r.out.substr(0, 4000);
    else EXPECT_EQ(r.code, row.exitCode) << r.out.substr(0, 4000);
    if (!row.line.empty()) {
        EXPECT_NE(r.out.find(row.line), std::string::npos) << "no line '" << row.line << "' in\n" << r.out.substr(0, 4000);
    }
    if (row.after) row.after(dir_, r);
}

const Run kHeadless{{"--headless", "--frames", "120", "--scene", "MainMenu", "--data-dir", "{D}"}};

Run Headless(std::vector<std::string> env = {}, bool asOther = false) {
    Run r = kHeadless;
    r.env = std::move(env);
    r.asOther = asOther;
    return r;
}

Run Windowed(std::vector<std::string> args, std::vector<std::string> env = {}) {
    Run r;
    r.args = std::move(args);
    r.args.insert(r.args.end(), {"--data-dir", "{D}"});
    r.env = std::move(env);
    r.env.push_back("SDL_VIDEODRIVER=offscreen");
    // In the sanitizer build: the GL driver's own allocations at exit are not the game's leaks.
    r.env.push_back("ASAN_OPTIONS=detect_leaks=0");
    return r;
}

std::vector<Row> Rows() {
    std::vector<Row> rows;

    // 1: the second game of two on one directory.
    rows.push_back({"SecondGameOnTheSameDirectory", false, nullptr,
                    Run{{"--autoplay", "--levels", "1-1", "--loops", "3", "--headless", "--seed", "1", "--data-dir", "{D}"}},
                    [](const fs::path& d, pid_t) {
                        Result second = RunProwl(Run{{"--autoplay", "--levels", "1-3", "--headless", "--seed", "2",
                                                      "--data-dir", "{D}"}},
                                                 d, "second.log");
                        EXPECT_EQ(second.code, 1) << second.out;
                        EXPECT_NE(second.out.find("another game is using the data directory " + d.string()),
                                  std::string::npos)
                            << second.out;
                        EXPECT_LE(Count(second.out, "\n"), 3) << "one clear line, not a game:\n" << second.out;
                    },
                    -2, "",
                    [](const fs::path& d, const Result&) {
                        EXPECT_GE(Stored(d / "prefs.json").ints["TotalLevelsUnlock"], 2) << "the first game's level";
                    }});

    // 3: a settings file only its owner may read.
    rows.push_back({"UnreadableFileIsLeftAlone", true,
                    [](const fs::path& d) {
                        Write(d / "prefs.json", kProgress);
                        ::chmod((d / "prefs.json").c_str(), 0);
                    },
                    Headless({}, true), nullptr, 0, "cannot read",
                    [](const fs::path& d, const Result& r) {
                        EXPECT_EQ(r.out.find("not valid JSON"), std::string::npos) << r.out;
                        EXPECT_TRUE(Named(d, "unreadable").empty()) << "set aside";
                        EXPECT_EQ(Mode(d / "prefs.json"), 0u);
                        ::chmod((d / "prefs.json").c_str(), 0600);
                        EXPECT_EQ(ReadAll(d / "prefs.json"), kProgress) << "overwritten";
                        EXPECT_NE(r.out.find("could not be stored"), std::string::npos) << "no last line\n" << r.out;
                    }});

    // 4: two unparsable files set aside within one second.
    rows.push_back({"SetAsideCopiesWithinOneSecondAllKept", false,
                    [](const fs::path& d) {
                        for (int i = 0; i < 3; ++i) {
                            Write(d / "prefs.json", "{broken " + std::to_string(i));
                            Result r = RunProwl(Run{{"--headless", "--frames", "1", "--data-dir", "{D}"}}, d,
                                                "pre" + std::to_string(i) + ".log");
                            EXPECT_EQ(r.code, 0) << r.out;
                        }
                        Write(d / "prefs.json", "{broken 3");
                    },
                    Run{{"--headless", "--frames", "1", "--data-dir", "{D}"}}, nullptr, 0, "not valid JSON",
                    [](const fs::path& d, const Result&) {
                        std::vector<fs::path> aside = Named(d, ".unreadable-");
                        ASSERT_EQ(aside.size(), 4u);
                        std::set<std::string> texts;
                        for (auto& p : aside) texts.insert(ReadAll(p));
                        EXPECT_EQ(texts.size(), 4u) << "a copy replaced another";
                    }});

    // 5: temporary files of writes that a kill cut short.
    rows.push_back({"StaleTempFilesRemovedAtStart", false,
                    [](const fs::path& d) {
                        Write(d / "prefs.json", kProgress);
                        Write(d / "prefs.json.tmp.4242", "{\"ints\":{");
                        Write(d / "prefs.json.tmp.Xy12Ab", "half");
                        Write(d / "notes.tmp.1", "the player's own");
                    },
                    Run{{"--headless", "--frames", "1", "--data-dir", "{D}"}}, nullptr, 0, "",
                    [](const fs::path& d, const Result&) {
                        EXPECT_TRUE(Named(d, "prefs.json.tmp.").empty());
                        EXPECT_TRUE(fs::exists(d / "notes.tmp.1"));
                        EXPECT_EQ(Stored(d / "prefs.json").ints["TotalStars"], 2400);
                    }});

    // 6: a data directory the game may not search (another user's 0700 directory).
    rows.push_back({"DirectoryThatCannotBeSearched", true,
                    [](const fs::path& d) {
                        fs::create_directories(d / "x");
                        Write(d / "x" / "prefs.json", kProgress);
                        ::chmod((d / "x").c_str(), 0);
                    },
                    Run{{"--headless", "--frames", "10", "--data-dir", "{D}/x"}, {}, true}, nullptr, 0, "cannot",
                    [](const fs::path& d, const Result&) {
                        ::chmod((d / "x").c_str(), 0700);
                        EXPECT_EQ(ReadAll(d / "x" / "prefs.json"), kProgress);
                    }});

    // 7: no HOME, no XDG_DATA_HOME and a working directory that was deleted.
    rows.push_back({"NoHomeAndDeletedWorkingDirectory", false, nullptr,
                    Run{{"--headless", "--frames", "10"}, {"-HOME", "-XDG_DATA_HOME"}, false, true}, nullptr, 0,
                    "no data directory", nullptr});

    // 8: a FIFO for the settings file and /dev/zero for the level table.
    rows.push_back({"FifoAndEndlessFilesAreNotRead", false,
                    [](const fs::path& d) {
                        ASSERT_EQ(::mkfifo((d / "prefs.json").c_str(), 0600), 0);
                        fs::create_directories(d / "data");
                        fs::create_symlink("/dev/zero", d / "data" / "levels.json");
                    },
                    Run{{"--headless", "--frames", "30", "--scene", "GamePlay", "--level", "1", "--data-dir", "{D}"},
                        {"PROWL_DATA_DIR={D}/data"}, false, false, 022, 30},
                    nullptr, 0, "not a regular file",
                    [](const fs::path& d, const Result& r) {
                        EXPECT_NE(r.out.find("prefs.json (not a regular file)"), std::string::npos) << r.out;
                        EXPECT_TRUE(std::regex_search(r.out, std::regex("levels\\.json.*not a regular file"))) << r.out;
                        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(d / "prefs.json"))) << "the FIFO was replaced";
                    }});

    // 9: waits with no end: an object that is never shown, a button that never appears,
    // and a run that ends before its screenshot.
    rows.push_back({"ScreenshotOfAnObjectNeverShownGivesUp", false, nullptr,
                    Windowed({"--scene", "MainMenu", "--shot-when", "NoSuchObject", "--shot-wait", "2", "--after", "0",
                              "--screenshot", "{D}/x.png"}),
                    nullptr, 1, "screenshot not taken: no object named 'NoSuchObject'",
                    [](const fs::path& d, const Result&) { EXPECT_FALSE(fs::exists(d / "x.png")); }});
    rows.push_back({"PressOfALabelNeverShownGivesUp", false, nullptr,
                    Windowed({"--scene", "MainMenu", "--press", "NO SUCH LABEL", "--shot-wait", "2"}), nullptr, 1,
                    "no button labelled 'NO SUCH LABEL'", nullptr});
    rows.push_back({"PressOfALabelNeverShownBeforeTheLastFrame", false, nullptr,
                    Windowed({"--scene", "MainMenu", "--press", "NOPE", "--frames", "100"}), nullptr, 1,
                    "no button labelled 'NOPE' was shown before the game ended", nullptr});
    rows.push_back({"HeadlessPressNeverShownBeforeTheLastFrame", false, nullptr,
                    Run{{"--headless", "--scene", "MainMenu", "--press", "NOPE", "--frames", "100", "--data-dir", "{D}"}},
                    nullptr, 1, "no button labelled 'NOPE'", nullptr});
    rows.push_back({"RunEndingBeforeTheScreenshotFails", false, nullptr,
                    Windowed({"--scene", "MainMenu", "--frames", "3", "--after", "30", "--screenshot", "{D}/x.png"}),
                    nullptr, 1, "screenshot not taken", nullptr});

    // 10: a link planted under the old, predictable temporary name while the game runs.
    rows.push_back({"PlantedTempLinkIsNotFollowed", false,
                    [](const fs::path& d) { Write(d.parent_path() / "victim", "the victim's own text"); },
                    Run{{"--autoplay", "--levels", "1-1", "--headless", "--seed", "3", "--data-dir", "{D}"}},
                    [](const fs::path& d, pid_t pid) {
                        // The name a writer that uses its pid would open.
                        ASSERT_EQ(::symlink((d.parent_path() / "victim").c_str(),
                                            (d / ("prefs.json.tmp." + std::to_string(pid))).c_str()),
                                  0);
                    },
                    -2, "",
                    [](const fs::path& d, const Result&) {
                        EXPECT_EQ(ReadAll(d.parent_path() / "victim"), "the victim's own text");
                        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(d / "prefs.json")));
                        EXPECT_GE(Stored(d / "prefs.json").ints["TotalLevelsUnlock"], 1);
                    }});

    // 11: modes under umask 000: a new directory and file for the player alone, an
    // existing file's mode kept.
    rows.push_back({"ModesOfTheDirectoryAndFile", false, nullptr,
                    Run{{"--headless", "--frames", "60", "--scene", "MainMenu", "--data-dir", "{D}/new/prowl"},
                        {}, false, false, 0},
                    nullptr, 0, "",
                    [](const fs::path& d, const Result&) {
                        EXPECT_EQ(Mode(d / "new"), 0700u);
                        EXPECT_EQ(Mode(d / "new" / "prowl"), 0700u);
                        EXPECT_EQ(Mode(d / "new" / "prowl" / "prefs.json"), 0600u);
                        fs::create_directories(d / "kept");
                        Write(d / "kept" / "prefs.json", kProgress);
                        ::chmod((d / "kept" / "prefs.json").c_str(), 0640);
                        Result r = RunProwl(Run{{"--headless", "--frames", "60", "--scene", "MainMenu", "--data-dir",
                                                 "{D}/kept"}, {}, false, false, 0},
                                            d, "kept.log");
                        EXPECT_EQ(r.code, 0) << r.out;
                        EXPECT_NE(ReadAll(d / "kept" / "prefs.json"), kProgress) << "never written";
                        EXPECT_EQ(Mode(d / "kept" / "prefs.json"), 0640u);
                    }});

    // 12: memory over passes of play: the heap in the menu stays flat, and the record
    // of played sounds stays bounded however many are played.
    rows.push_back({"FlatMemoryOverTenPasses", false, nullptr,
                    Run{{"--autoplay", "--levels", "1-1", "--loops", "10", "--headless", "--seed", "1", "--data-dir",
                         "{D}"}},
                    nullptr, -2, "loop 10 of 10",
                    [](const fs::path&, const Result& r) {
                        std::regex heap(R"(loop (\d+) of 10 done in the menu: heap ([0-9.]+) MB)");
                        std::vector<double> mb;
                        for (std::sregex_iterator it(r.out.begin(), r.out.end(), heap), end; it != end; ++it)
                            mb.push_back(std::stod((*it)[2]));
                        ASSERT_EQ(mb.size(), 10u) << r.out;
                        EXPECT_LE(mb.back(), mb[1] + 0.3) << "heap grew from " << mb[1] << " to " << mb.back() << " MB";
                        AudioDevice::ClearRecord();
                        for (int i = 0; i < 20000; ++i) AudioDevice::Record({"clip" + std::to_string(i), 1.f, false});
                        EXPECT_LE(AudioDevice::played().size(), AudioDevice::kRecordLimit);
                        EXPECT_EQ(AudioDevice::played().back().clip, "clip19999");
                        AudioDevice::ClearRecord();
                    }});

    // 13: a data directory where no file can be written (the temporary name is past the
    // longest path): one warning, not one per frame, and a last line at exit.
    rows.push_back({"UnwritableDirectoryWarnsOnce", false, nullptr,
                    Run{{"--autoplay", "--levels", "1-1", "--headless", "--seed", "1", "--data-dir", "{D}/{LONG}"}},
                    nullptr, -2, "progress of this session could not be stored",
                    [](const fs::path&, const Result& r) {
                        EXPECT_EQ(Count(r.out, "[warning] prefs: cannot make a temporary file"), 1) << r.out.substr(0, 3000);
                        EXPECT_LE(Count(r.out, "[warning] prefs"), 2) << r.out.substr(0, 3000);
                    }});

    // 15: a lock that cannot be taken refuses the directory: a planted link, a directory, a
    // FIFO, another user's file of mode 000. Nothing is written, so a second game cannot
    // overwrite the first either.
    const std::pair<const char*, std::function<void(const fs::path&)>> locks[] = {
        {"LockIsADanglingLink", [](const fs::path& d) { fs::create_symlink("nowhere", d / "prefs.lock"); }},
        {"LockIsALinkToAFile",
         [](const fs::path& d) {
             Write(d / "elsewhere", "");
             fs::create_symlink(d / "elsewhere", d / "prefs.lock");
         }},
        {"LockIsADirectory", [](const fs::path& d) { fs::create_directories(d / "prefs.lock"); }},
        {"LockIsAFifo", [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "prefs.lock").c_str(), 0600), 0); }},
        {"LockIsAForeignFileOfMode000",
         [](const fs::path& d) {
             Write(d / "prefs.lock", "");
             ::chmod((d / "prefs.lock").c_str(), 0);
             if (AsRoot()) {
                 EXPECT_EQ(::chown((d / "prefs.lock").c_str(), 0, 0), 0);
             }
         }},
    };
    for (const auto& [name, plant] : locks) {
        const bool foreign = std::string(name).find("Foreign") != std::string::npos;
        rows.push_back({name, foreign,
                        [plant = plant](const fs::path& d) {
                            Write(d / "prefs.json", kProgress);
                            if (AsRoot()) {
                                EXPECT_EQ(::chown((d / "prefs.json").c_str(), kOther, kOther), 0);
                            }
                            plant(d);
                        },
                        Run{{"--autoplay", "--levels", "1-3", "--headless", "--seed", "2", "--data-dir", "{D}"},
                            {}, foreign},
                        nullptr, 1, "cannot lock",
                        [](const fs::path& d, const Result& r) {
                            EXPECT_NE(r.out.find("another --data-dir"), std::string::npos) << r.out;
                            EXPECT_LE(Count(r.out, "\n"), 3) << "one clear line, not a game:\n" << r.out;
                            EXPECT_EQ(ReadAll(d / "prefs.json"), kProgress) << "written without the lock";
                        }});
    }
    // A read-only directory cannot be written by any game: it plays in memory and says so.
    rows.push_back({"LockInAReadOnlyDirectoryPlaysInMemory", true,
                    [](const fs::path& d) {
                        fs::create_directories(d / "ro");
                        Write(d / "ro" / "prefs.json", kProgress);
                        ::chmod((d / "ro" / "prefs.json").c_str(), 0644);
                        ::chmod((d / "ro").c_str(), 0555);
                        if (AsRoot()) {
                            EXPECT_EQ(::chown((d / "ro").c_str(), 0, 0), 0);
                        }
                    },
                    Run{{"--autoplay", "--levels", "1-1", "--headless", "--seed", "1", "--data-dir", "{D}/ro"},
                        {}, true},
                    nullptr, -2, "settings kept in memory",
                    [](const fs::path& d, const Result& r) {
                        EXPECT_NE(r.out.find("completed"), std::string::npos) << "did not play\n" << r.out;
                        EXPECT_EQ(ReadAll(d / "ro" / "prefs.json"), kProgress);
                        EXPECT_FALSE(fs::exists(fs::symlink_status(d / "ro" / "prefs.lock")));
                    }});

    // 14: no font on the machine, then only a sans font that is not DejaVu.
    rows.push_back({"NoFontIsAClearError", false,
                    [](const fs::path& d) {
                        fs::create_directories(d / "fonts");
                        Write(d / "fonts.conf", FontConf(d));
                    },
                    Windowed({"--frames", "5"}, {"FONTCONFIG_FILE={D}/fonts.conf"}), nullptr, 1, "no usable font",
                    [](const fs::path& d, const Result&) {
                        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                                      d / "fonts" / "DejaVuSansMono.ttf");
                        Result r = RunProwl(Windowed({"--frames", "5"}, {"FONTCONFIG_FILE={D}/fonts.conf"}), d,
                                            "again.log");
                        EXPECT_EQ(r.code, 0) << r.out;
                        EXPECT_NE(r.out.find("text uses DejaVu Sans Mono"), std::string::npos) << r.out;
                    }});
    // 16: damaged copies of the first-ranked font (cut short, glyph outlines overwritten):
    // each is skipped with a warning and the next face draws the text.
    rows.push_back({"DamagedFontsAreSkipped", false,
                    [](const fs::path& d) {
                        fs::create_directories(d / "fonts");
                        Write(d / "fonts.conf", FontConf(d));
                        const std::string good = ReadAll("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
                        Write(d / "fonts" / "DejaVuSans-cut.ttf", good.substr(0, good.size() / 3));
                        std::string scrambled = good;
                        for (size_t i = good.size() / 4; i < good.size(); i += 7) scrambled[i] = char(i * 131);
                        Write(d / "fonts" / "DejaVuSans-scrambled.ttf", scrambled);
                        Write(d / "fonts" / "DejaVuSans-header.ttf", good.substr(0, 12) + std::string(4000, '\xff'));
                        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                                      d / "fonts" / "DejaVuSansMono.ttf");
                    },
                    Windowed({"--scene", "GamePlay", "--level", "1", "--frames", "20"},
                             {"FONTCONFIG_FILE={D}/fonts.conf"}),
                    nullptr, 0, "skipped",
                    [](const fs::path&, const Result& r) {
                        // fontconfig itself leaves out the files it cannot parse; FreeType refuses the rest.
                        EXPECT_EQ(Count(r.out, "DejaVuSans-scrambled.ttf skipped"), 1) << "warned once\n" << r.out;
                        EXPECT_NE(r.out.find("text uses DejaVu Sans Mono"), std::string::npos) << r.out;
                    }});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Reliability, HostileRuns, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace prowl::test
