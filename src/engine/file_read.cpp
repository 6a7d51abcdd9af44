/*
 * Opens a file without blocking, checks its type and size, then reads it in blocks up to the cap.
 * Failures leave `out` empty and a reason in `why`.
 */
#include "engine/file_read.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace prowl {

FileRead ReadDataFile(const std::filesystem::path& path, std::string& out, std::string& why, size_t cap) {
    out.clear();
    // O_NONBLOCK: opening a FIFO with no writer must not wait.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, since later library calls may change errno.
        int e = errno;
        why = std::strerror(e);
        return e == ENOENT ? FileRead::Missing : FileRead::CannotRead;
    }
    struct stat st {};
    FileRead result = FileRead::Ok;
    // Asks the open descriptor, not the path, so the file checked is the file read.
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        result = FileRead::CannotRead;
    } else if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
        result = FileRead::NotRegular;
    } else if (size_t(st.st_size) > cap) {
        // The shift gives whole megabytes: the default cap prints as 16, one below 1 MB as 0.
        why = "larger than " + std::to_string(cap >> 20) + " MB";
        result = FileRead::TooLarge;
    } else {
        out.reserve(size_t(st.st_size));
        char buf[65536];
        while (true) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            // A signal interrupted the read before any data came; try again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::strerror(errno);
                result = FileRead::CannotRead;
                break;
            }
            if (n == 0) break;
            // The file may grow while it is read.
            if (out.size() + size_t(n) > cap) {
                why = "larger than " + std::to_string(cap >> 20) + " MB";
                result = FileRead::TooLarge;
                break;
            }
            out.append(buf, size_t(n));
        }
    }
    ::close(fd);
    // Drops what was read before a late failure, so callers never see half a file.
    if (result != FileRead::Ok) out.clear();
    return result;
}

}  // namespace prowl
