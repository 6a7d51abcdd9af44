#pragma once
// LineReader: lines from a file descriptor (standard input or a file), calling an idle
// function every `idleSeconds` of real time while none has come, so a window stays
// drawn and closable while the program driving it thinks.
#include <functional>
#include <string>

namespace prowl {

class LineReader {
public:
    static constexpr size_t kMaxLine = 4096;  // bytes; a longer line comes whole up to this

    explicit LineReader(int fd) : fd_(fd) {}
    // The next line without its end; false at the end of the input, or once `idle`
    // returns false (the reader is to stop). A line longer than kMaxLine comes as its
    // first kMaxLine + 1 bytes (too long to read), the rest of it dropped.
    bool Next(std::string& line, const std::function<bool()>& idle, double idleSeconds = 0.05);

private:
    int fd_;
    std::string buffer_;
    bool eof_ = false;
    bool dropping_ = false;  // inside a line too long, up to its end
};

}  // namespace prowl
