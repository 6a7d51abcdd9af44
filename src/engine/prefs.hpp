#pragma once
// Prefs: the stored settings, integers and strings by key, kept in one JSON file
// (prefs.json) in the data directory. Save() writes at once; any other change is
// written at the end of the frame in which it happened, and at quit. Every write
// replaces the file atomically (temporary file, fsync, rename), so a crash leaves
// the old file or the new one. A file that cannot be parsed is moved aside with a
// warning, and what could not be read starts from defaults; a file that cannot be
// read at all (permissions, not a regular file) is left alone and the settings are
// kept in memory. A lock file held from Open to Close keeps a second game off the
// same directory. A failed write is retried with a growing gap and warned about
// once per cause; Close says so when progress could not be stored.
// Without Open() the settings live in memory only.
#include <filesystem>
#include <string>
#include <string_view>

namespace prowl {

class Prefs {
public:
    // Loads the file in `dir` (made 0700 if missing). False when changes cannot be
    // stored there (logged); the settings then live in memory.
    static bool Open(const std::filesystem::path& dir);
    // The last Open found another game holding the directory.
    static bool heldByAnotherGame();
    // Why the last Open could not take the directory's lock (a link, a directory, a
    // FIFO or a file it may not open where the lock belongs); empty when it could, or
    // when the directory cannot be written anyway (then the settings live in memory).
    static const std::string& lockRefused();
    // $XDG_DATA_HOME/prowl, else ~/.local/share/prowl, else ./prowl-data; empty
    // when there is no working directory either.
    static std::filesystem::path DefaultDirectory();
    static std::filesystem::path FilePath();
    static void Close();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes now; false (and a warning) when the file cannot be written.
    static bool Save();
    // Writes if anything changed since the last write (after a failure, once the
    // retry gap has passed).
    static void FlushIfDirty();
    static bool dirty();
    // Number of file writes so far (tests and benchmarks).
    static int writeCount();
};

}  // namespace prowl
