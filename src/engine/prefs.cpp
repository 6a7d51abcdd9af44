#include "engine/prefs.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/file_read.hpp"
#include "engine/log.hpp"
#include "engine/prefs_file.hpp"
#include "engine/time.hpp"

namespace prowl {
namespace fs = std::filesystem;

namespace {
constexpr const char* kTempPrefix = "prefs.json.tmp.";
constexpr double kMaxRetryGap = 60.0;  // seconds between attempts to write, at most

struct PrefsState {
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, std::string, std::less<>> strings;
    fs::path dir;
    bool open = false;       // changes go to the file
    std::string unstorable;  // why changes cannot go to the file, after an Open that failed
    bool lockedElsewhere = false;
    std::string lockRefused;  // why the lock cannot be taken, when no game may use the directory
    bool readOnly = false;    // a lock that cannot be taken in a directory no game can write
    int lockFd = -1;
    bool dirty = false;
    int writes = 0;
    int generation = 0;  // of the file as this game last read or wrote it
    // Failed writes: retried with a growing gap, each cause warned about once.
    int failures = 0;
    double retryAt = 0, retryGap = 0;
    std::string lastFailure;
    std::set<std::string> warned;
};
PrefsState& S() { static PrefsState s; return s; }

std::string Errno(int e) { return std::strerror(e); }

void ReleaseLock(PrefsState& s) {
    if (s.lockFd >= 0) ::close(s.lockFd);
    s.lockFd = -1;
}

// Makes each missing directory of `dir` with mode 0700: the settings hold the
// player's consent choice. Existing directories are left as they are.
bool MakeDirectories(const fs::path& dir, std::string& why) {
    fs::path built;
    for (const fs::path& part : dir) {
        built /= part;
        // An existing directory first: some file systems (a browser's mount point) answer
        // mkdir on one with another error than EEXIST.
        struct stat have {};
        if (::stat(built.c_str(), &have) == 0 && S_ISDIR(have.st_mode)) continue;
        if (::mkdir(built.c_str(), 0700) == 0 || errno == EEXIST) continue;
        // A missing parent we cannot search, a path too long...: say so with the path.
        why = Errno(errno);
        return false;
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) {
        why = Errno(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        why = "not a directory";
        return false;
    }
    return true;
}

// True when nothing can be made or renamed in `dir`: no game can write its settings there.
bool ReadOnlyDirectory(const fs::path& dir) {
    return ::access(dir.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
}

// Another game on the same directory would overwrite this one's progress: an
// advisory lock held until Close (or the process's end, however it ends). The lock
// is a regular file opened without following links; one that cannot be opened so
// (a link, a directory, a FIFO, a file we may not open) refuses the directory, since
// a lock that anyone could plant would otherwise switch it off.
void TakeLock(PrefsState& s) {
    fs::path lock = s.dir / "prefs.lock";
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | flags, 0600);
    int e = errno;
    // A directory we may only read: an existing lock file still locks.
    if (fd < 0 && (e == EACCES || e == EROFS)) fd = ::open(lock.c_str(), O_RDONLY | flags);
    std::string why;
    struct stat st {};
    if (fd < 0) why = e == ELOOP ? "it is a symbolic link" : e == EISDIR ? "it is a directory" : Errno(e);
    else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) why = "it is not a regular file";
    if (!why.empty()) {
        if (fd >= 0) ::close(fd);
        if (ReadOnlyDirectory(s.dir)) {
            Log::Warning("prefs", "cannot lock " + lock.string() + " (" + why + ") in a directory that cannot be "
                                  "written; settings kept in memory");
            s.readOnly = true;
            return;
        }
        s.lockRefused = "cannot lock " + lock.string() + " (" + why + ")";
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) s.lockedElsewhere = true;
        // A file system without locks: nothing a player can plant, so the game goes on.
        else Log::Warning("prefs", "cannot lock " + lock.string() + ": " + Errno(e));
        return;
    }
    s.lockFd = fd;
}

// Temporary files of a write that never finished (the game was killed): with the
// lock held, no other game can be writing one.
void RemoveStaleTemps(const fs::path& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(kTempPrefix, 0) != 0) continue;
        std::error_code tc;
        auto type = it->symlink_status(tc).type();
        if (tc || (type != fs::file_type::regular && type != fs::file_type::symlink)) continue;
        if (::unlink(it->path().c_str()) == 0) Log::Info("prefs", "removed " + name + " left by an unfinished write");
    }
}

// Keeps an unparsable file under a name no other copy has; false when it stays in place.
bool MoveAside(const fs::path& file, const std::string& why, const std::string& then) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch()).count();
    int e = 0;
    for (int n = 0; n < 1000; ++n) {
        fs::path aside = file;
        aside += ".unreadable-" + std::to_string(stamp) + (n ? "-" + std::to_string(n) : "");
#ifdef RENAME_NOREPLACE
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            Log::Warning("prefs", "settings file " + why + "; kept as " + aside.string() + ", " + then);
            return true;
        }
        e = errno;
        if (e == EEXIST) continue;
        // Filesystems without the no-replace rename: a hard link refuses an existing name too.
        if (e != EINVAL && e != ENOSYS) break;
#endif
        if (::link(file.c_str(), aside.c_str()) == 0) {
            ::unlink(file.c_str());
            Log::Warning("prefs", "settings file " + why + "; kept as " + aside.string() + ", " + then);
            return true;
        }
        e = errno;
        if (e != EEXIST) break;
    }
    Log::Warning("prefs", "settings file " + why + "; could not move it aside (" + Errno(e) +
                              "), so it is left as it is and progress is kept in memory only");
    return false;
}

void KeepInMemory(PrefsState& s, std::string why) {
    s.open = false;
    s.unstorable = std::move(why);
}

bool WriteAll(int fd, const std::string& data) {
    size_t off = 0;
    while (off < data.size()) {
        ssize_t n = ::write(fd, data.data() + off, data.size() - off);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        off += size_t(n);
    }
    return true;
}

// The generation of the stored file; -1 when there is none to be read.
int StoredGeneration(const fs::path& file) {
    std::string text, why;
    PrefsContent content;
    if (ReadDataFile(file, text, why) != FileRead::Ok || ParsePrefs(text, content) == PrefsReadResult::NotJson) return -1;
    return content.generation;
}

bool Failed(PrefsState& s, const std::string& cause) {
    if (s.warned.insert(cause).second)
        Log::Warning("prefs", cause + "; progress is kept in memory and the write is tried again later");
    s.failures++;
    s.lastFailure = cause;
    s.retryGap = std::min(kMaxRetryGap, s.retryGap > 0 ? s.retryGap * 2 : 1.0);
    s.retryAt = Time::unscaledTime + s.retryGap;
    return false;
}
}  // namespace

fs::path Prefs::DefaultDirectory() {
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules say.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return fs::path(x) / "prowl";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "prowl";
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    if (ec) return {};  // no home and no working directory: Open keeps the settings in memory
    return here / "prowl-data";
}

fs::path Prefs::FilePath() { return S().dir / "prefs.json"; }

bool Prefs::Open(const fs::path& dir) {
    auto& s = S();
    ReleaseLock(s);
    s = PrefsState{};
    s.dir = dir;
    std::string why;
    if (dir.empty()) {
        Log::Warning("prefs", "no data directory (no HOME, XDG_DATA_HOME or working directory); settings kept in "
                              "memory, pass --data-dir to keep them");
        KeepInMemory(s, "there is no data directory");
        return false;
    }
    if (!MakeDirectories(dir, why)) {
        Log::Warning("prefs", "cannot make " + dir.string() + ": " + why + "; settings kept in memory");
        KeepInMemory(s, "cannot make " + dir.string() + ": " + why);
        return false;
    }
    TakeLock(s);
    if (s.lockedElsewhere) {
        KeepInMemory(s, "another game is using " + dir.string());
        return false;
    }
    if (!s.lockRefused.empty()) {
        KeepInMemory(s, s.lockRefused);
        return false;
    }
    if (s.readOnly) {
        KeepInMemory(s, dir.string() + " cannot be written");
        return false;
    }
    if (s.lockFd >= 0) RemoveStaleTemps(dir);
    s.open = true;

    fs::path file = FilePath();
    std::string text;
    switch (ReadDataFile(file, text, why)) {
        case FileRead::Ok: break;
        case FileRead::Missing: return true;
        case FileRead::CannotRead:
        case FileRead::NotRegular:
        case FileRead::TooLarge:
            // Not a parse failure: the file may be fine, so it is neither moved nor replaced.
            Log::Warning("prefs", "cannot read " + file.string() + " (" + why +
                                      "); it is left as it is and progress is kept in memory only");
            KeepInMemory(s, "cannot read " + file.string() + " (" + why + ")");
            return false;
    }
    PrefsContent content;
    switch (ParsePrefs(text, content)) {
        case PrefsReadResult::Ok: break;
        case PrefsReadResult::NotJson:
            if (!MoveAside(file, "cannot be parsed (not valid JSON)", "starting from defaults")) {
                KeepInMemory(s, file.string() + " cannot be parsed and could not be moved aside");
                return false;
            }
            return true;
        case PrefsReadResult::WrongTypes:
            if (!MoveAside(file, "holds values of the wrong type or out of range", "keeping every key that could be read")) {
                KeepInMemory(s, file.string() + " holds unreadable values and could not be moved aside");
                break;
            }
            s.dirty = true;  // write back what could be read
            break;
    }
    s.ints = std::move(content.ints);
    s.strings = std::move(content.strings);
    s.generation = content.generation;
    return s.open;
}

bool Prefs::heldByAnotherGame() { return S().lockedElsewhere; }

const std::string& Prefs::lockRefused() { return S().lockRefused; }

void Prefs::Close() {
    auto& s = S();
    if (s.dirty && (s.open || !s.unstorable.empty())) {
        bool stored = s.open && Save();
        if (!stored)
            Log::Error("prefs", "progress of this session could not be stored (" +
                                    (s.open ? s.lastFailure : s.unstorable) + ")");
    }
    ReleaseLock(s);
    s = PrefsState{};
}

int Prefs::GetInt(std::string_view key, int def) {
    auto it = S().ints.find(key);
    return it == S().ints.end() ? def : it->second;
}

void Prefs::SetInt(std::string_view key, int value) {
    auto& s = S();
    auto it = s.ints.find(key);
    if (it != s.ints.end() && it->second == value && !s.strings.count(key)) return;
    s.strings.erase(std::string(key));
    s.ints[std::string(key)] = value;
    s.dirty = true;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
    auto it = S().strings.find(key);
    return it == S().strings.end() ? std::string(def) : it->second;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    auto& s = S();
    auto it = s.strings.find(key);
    if (it != s.strings.end() && it->second == value && !s.ints.count(key)) return;
    s.ints.erase(std::string(key));
    s.strings[std::string(key)] = std::string(value);
    s.dirty = true;
}

bool Prefs::HasKey(std::string_view key) { return S().ints.count(key) || S().strings.count(key); }

void Prefs::DeleteKey(std::string_view key) {
    auto& s = S();
    if (s.ints.erase(std::string(key)) + s.strings.erase(std::string(key))) s.dirty = true;
}

void Prefs::DeleteAll() {
    auto& s = S();
    s.ints.clear();
    s.strings.clear();
    s.dirty = true;
}

bool Prefs::Save() {
    auto& s = S();
    if (!s.open) {
        // Memory only by choice (no Open): nothing is owed to a file.
        if (s.unstorable.empty()) s.dirty = false;
        return s.unstorable.empty();
    }
    fs::path file = FilePath();
    // Another game (a second browser tab, a copy of the folder) stored a newer file since
    // this one read it: this older copy never goes over that progress.
    if (int stored = StoredGeneration(file); stored > s.generation) {
        Log::Error("prefs", file.string() + " was stored by another game since this one read it (write " +
                                std::to_string(stored) + ", this copy " + std::to_string(s.generation) +
                                "); this game's changes are kept in memory only");
        KeepInMemory(s, "another game stored a newer " + file.string());
        return false;
    }
    PrefsContent content{s.ints, s.strings, s.generation + 1};
    std::string data = SerializePrefs(content);
    // A fresh name made with O_EXCL: nothing planted in the directory can redirect the write.
    std::string tmp = (s.dir / (std::string(kTempPrefix) + "XXXXXX")).string();
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return Failed(s, "cannot make a temporary file in " + s.dir.string() + ": " + Errno(errno));
    // The file keeps the mode it had; a new one is for the player alone.
    struct stat old {};
    mode_t mode = ::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : 0600;
    ::fchmod(fd, mode);
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    int e = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        e = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return Failed(s, "cannot write " + file.string() + ": " + Errno(e));
    }
    if (std::rename(tmp.c_str(), file.c_str()) != 0) {
        e = errno;
        ::unlink(tmp.c_str());
        return Failed(s, "cannot replace " + file.string() + ": " + Errno(e));
    }
    // The rename itself must reach the disk too.
    int dfd = ::open(s.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (s.failures > 0)
        Log::Info("prefs", "settings stored again after " + std::to_string(s.failures) + " failed attempts");
    s.failures = 0;
    s.retryGap = 0;
    s.dirty = false;
    s.writes++;
    s.generation = content.generation;
    return true;
}

void Prefs::FlushIfDirty() {
    auto& s = S();
    if (!s.dirty || !s.open) return;
    // After a failure, wait out the gap (a clock set back by a reset counts as waited).
    double now = Time::unscaledTime;
    if (s.failures > 0 && now < s.retryAt && now >= s.retryAt - s.retryGap) return;
    Save();
}

bool Prefs::dirty() { return S().dirty; }
int Prefs::writeCount() { return S().writes; }

}  // namespace prowl
