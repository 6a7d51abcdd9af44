#include "engine/prefs.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "engine/log.hpp"
#include "engine/prefs_file.hpp"

namespace prowl {
namespace fs = std::filesystem;

namespace {
struct PrefsState {
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, std::string, std::less<>> strings;
    fs::path dir;
    bool open = false;
    bool dirty = false;
    int writes = 0;
};
PrefsState& S() { static PrefsState s; return s; }

void MoveAside(const fs::path& file, const std::string& why) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch()).count();
    fs::path aside = file;
    aside += ".unreadable-" + std::to_string(stamp);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) Log::Warning("prefs", "settings file " + why + "; could not move it aside: " + ec.message());
    else Log::Warning("prefs", "settings file " + why + "; kept as " + aside.string() + ", starting from defaults");
}

bool WriteAll(int fd, const std::string& data) {
    size_t off = 0;
    while (off < data.size()) {
        ssize_t n = ::write(fd, data.data() + off, data.size() - off);
        if (n < 0) return false;
        off += size_t(n);
    }
    return true;
}
}  // namespace

fs::path Prefs::DefaultDirectory() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "prowl";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "prowl";
    return fs::current_path() / "prowl-data";
}

fs::path Prefs::FilePath() { return S().dir / "prefs.json"; }

bool Prefs::Open(const fs::path& dir) {
    auto& s = S();
    s = PrefsState{};
    s.dir = dir;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Log::Warning("prefs", "cannot make " + dir.string() + ": " + ec.message() + "; settings kept in memory");
        return false;
    }
    s.open = true;
    fs::path file = FilePath();
    if (!fs::exists(file)) return true;

    std::ifstream in(file, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    PrefsContent content;
    switch (ParsePrefs(buf.str(), content)) {
        case PrefsReadResult::Ok: break;
        case PrefsReadResult::NotJson:
            MoveAside(file, "is not valid JSON");
            return true;
        case PrefsReadResult::WrongTypes:
            MoveAside(file, "holds values of the wrong type");
            s.dirty = true;  // write back what could be read
            break;
    }
    s.ints = std::move(content.ints);
    s.strings = std::move(content.strings);
    return true;
}

void Prefs::Close() {
    FlushIfDirty();
    S() = PrefsState{};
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
        s.dirty = false;
        return true;
    }
    PrefsContent content{s.ints, s.strings};
    std::string data = SerializePrefs(content);
    fs::path file = FilePath();
    fs::path tmp = file;
    tmp += ".tmp." + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("prefs", "cannot write " + tmp.string());
        return false;
    }
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), file.c_str()) != 0) {
        Log::Warning("prefs", "writing " + file.string() + " failed; the old file is kept");
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself must reach the disk too.
    int dfd = ::open(s.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    s.dirty = false;
    s.writes++;
    return true;
}

void Prefs::FlushIfDirty() {
    if (S().dirty) Save();
}

bool Prefs::dirty() { return S().dirty; }
int Prefs::writeCount() { return S().writes; }

}  // namespace prowl
