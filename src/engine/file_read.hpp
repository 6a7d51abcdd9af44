#pragma once
// ReadDataFile: reads a whole file the game did not write itself (settings, tuning,
// fonts) without trusting it: only a regular file is read (a FIFO would block, a
// link to /dev/zero never ends), up to a size cap far above any real file, and every
// failure comes back as a reason instead of an exception.
#include <cstddef>
#include <filesystem>
#include <string>

namespace prowl {

enum class FileRead {
    Ok,
    Missing,     // no such file
    CannotRead,  // exists but cannot be opened or read (permissions, I/O error)
    NotRegular,  // a FIFO, device, directory or socket
    TooLarge,    // above the cap
};

inline constexpr size_t kDataFileCap = size_t(16) << 20;

// Fills `out` on Ok; otherwise `why` says what went wrong, in words for a log line.
FileRead ReadDataFile(const std::filesystem::path& path, std::string& out, std::string& why,
                      size_t cap = kDataFileCap);

}  // namespace prowl
