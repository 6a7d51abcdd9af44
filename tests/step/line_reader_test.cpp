#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <thread>

#include "app/step/line_reader.hpp"

namespace prowl {
namespace {

// A pipe written from another thread, as a driving program writes the game's input.
struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() { EXPECT_EQ(pipe(fd), 0); }
    ~Pipe() {
        if (fd[0] >= 0) close(fd[0]);
        if (fd[1] >= 0) close(fd[1]);
    }
    void WriteAndClose(const std::string& text) {
        EXPECT_EQ(write(fd[1], text.data(), text.size()), ssize_t(text.size()));
        close(fd[1]);
        fd[1] = -1;
    }
};

TEST(LineReader, LinesInPiecesTheTooLongCutAndTheLastWithoutItsEnd) {
    Pipe p;
    const std::string longLine(3 * LineReader::kMaxLine, 'x');
    std::thread writer([&] { p.WriteAndClose("look\r\n" + longLine + "\nwait 1\n\nquit"); });
    LineReader in(p.fd[0]);
    std::string line;
    int idles = 0;
    auto idle = [&] { return ++idles < 1000; };
    ASSERT_TRUE(in.Next(line, idle));
    EXPECT_EQ(line, "look\r");
    ASSERT_TRUE(in.Next(line, idle));
    EXPECT_EQ(line.size(), LineReader::kMaxLine + 1);  // refused as too long by the caller
    ASSERT_TRUE(in.Next(line, idle));
    EXPECT_EQ(line, "wait 1");  // the rest of the long line is not read as commands
    ASSERT_TRUE(in.Next(line, idle));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(in.Next(line, idle));
    EXPECT_EQ(line, "quit");
    EXPECT_FALSE(in.Next(line, idle));
    writer.join();
}

TEST(LineReader, IdleRunsWhileNothingComesAndCanStopTheReading) {
    Pipe p;
    LineReader in(p.fd[0]);
    std::string line;
    int idles = 0;
    EXPECT_FALSE(in.Next(line, [&] { return ++idles < 3; }, 0.001));
    EXPECT_EQ(idles, 3);
}

}  // namespace
}  // namespace prowl
