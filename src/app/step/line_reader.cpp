/*
 * Cuts the bytes of a descriptor into lines, keeping what was read past one line for the next
 * call. Each pass tries the buffer before it polls, so lines that arrive together come out one by
 * one without a wait.
 */
#include "app/step/line_reader.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace prowl {

bool LineReader::Next(std::string& line, const std::function<bool()>& idle, double idleSeconds) {
    for (;;) {
        const auto end = buffer_.find('\n');
        if (dropping_) {
            buffer_.erase(0, end == std::string::npos ? buffer_.size() : end + 1);
            dropping_ = end == std::string::npos;
            if (!dropping_) continue;
        } else if (end != std::string::npos) {
            line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return true;
        } else if (buffer_.size() > kMaxLine) {
            // The one byte past the limit lets AnswerLines tell a cut line from one of exactly
            // 4096 bytes.
            line = buffer_.substr(0, kMaxLine + 1);
            buffer_.clear();
            dropping_ = true;
            return true;
        }
        if (eof_) {
            // The last line may lack its end.
            if (buffer_.empty()) return false;
            line = std::move(buffer_);
            buffer_.clear();
            return true;
        }
        pollfd p{fd_, POLLIN, 0};
        // Without an idle function the poll waits without limit; the default 0.05 gives 50 ms.
        const int ready = poll(&p, 1, idle ? int(idleSeconds * 1000.0) : -1);
        if (ready < 0 && errno != EINTR) eof_ = true;
        if (ready == 0 && idle && !idle()) return false;
        if (ready <= 0) continue;
        char chunk[4096];
        const ssize_t n = read(fd_, chunk, sizeof chunk);
        if (n > 0) buffer_.append(chunk, size_t(n));
        else if (n == 0 || errno != EINTR) eof_ = true;
    }
}

}  // namespace prowl
