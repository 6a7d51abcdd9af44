#pragma once
// Prefs: the stored settings, integers and strings by key, kept in one JSON file
// (prefs.json) in the data directory. Save() writes at once; any other change is
// written at the end of the frame in which it happened, and at quit. Every write
// replaces the file atomically (temporary file, fsync, rename), so a crash leaves
// the old file or the new one. A file that cannot be read is moved aside with a
// warning, and what could not be read starts from defaults.
// Without Open() the settings live in memory only.
#include <filesystem>
#include <string>
#include <string_view>

namespace prowl {

class Prefs {
public:
    // Loads the file in `dir` (made if missing).
    static bool Open(const std::filesystem::path& dir);
    // $XDG_DATA_HOME/prowl, else ~/.local/share/prowl.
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
    // Writes if anything changed since the last write.
    static void FlushIfDirty();
    static bool dirty();
    // Number of file writes so far (tests and benchmarks).
    static int writeCount();
};

}  // namespace prowl
