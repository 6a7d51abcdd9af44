/*
 * Writes a small stereo clip with WriteWav and checks the file's header fields and samples at
 * fixed byte offsets, then checks that a malformed clip and an unwritable path each return false
 * and log a warning.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "sound/wav_writer.hpp"
#include "support/harness.hpp"

namespace prowl {
namespace {

// Copies bytes in host order, so the checks match the file's little-endian fields on a
// little-endian host; the caller must keep at + 4 within the buffer.
uint32_t U32(const std::vector<char>& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
uint16_t U16(const std::vector<char>& b, size_t at) {
    uint16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

TEST(WriteWav, WritesAPcmFileThatReadsBackTheSameSamples) {
    test::TestWorld world;
    AudioClip clip;
    clip.name = "stereo";
    clip.sampleRate = 22050;
    clip.channels = 2;
    // Three stereo frames that include both int16 extremes, so a sign or clamping error would
    // show.
    clip.samples = {0, 1, -1, 32767, -32768, 1234};
    auto path = world.dataDir() / "clip.wav";
    std::filesystem::create_directories(world.dataDir());
    ASSERT_TRUE(WriteWav(path, clip));

    std::ifstream f(path, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Stops the test here on a short file, since the reads below use fixed offsets: 44 header
    // bytes plus 6 samples of 2 bytes.
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(std::string(b.data(), 4), "RIFF");
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(U16(b, 20), 1);       // PCM
    EXPECT_EQ(U16(b, 22), 2);       // channels
    EXPECT_EQ(U32(b, 24), 22050u);  // frames per second
    // Bytes per second: 2 channels of 2 bytes make 4 per frame.
    EXPECT_EQ(U32(b, 28), 22050u * 4);
    EXPECT_EQ(U16(b, 32), 4);
    EXPECT_EQ(U16(b, 34), 16);
    EXPECT_EQ(std::string(b.data() + 36, 4), "data");
    EXPECT_EQ(U32(b, 40), 12u);
    // The cast restores the sign: 65535 reads back as -1.
    for (size_t i = 0; i < clip.samples.size(); ++i) EXPECT_EQ(int16_t(U16(b, 44 + 2 * i)), clip.samples[i]);
}

TEST(WriteWav, RefusesMalformedClipsAndUnwritablePaths) {
    test::TestWorld world;
    AudioClip ragged;
    ragged.name = "ragged";
    ragged.channels = 2;
    // Three samples cannot fill whole two-channel frames.
    ragged.samples = {1, 2, 3};
    EXPECT_FALSE(WriteWav(world.dataDir() / "ragged.wav", ragged));
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "ragged"));

    AudioClip ok;
    ok.samples = {1, 2};
    EXPECT_FALSE(WriteWav(world.dataDir() / "no" / "such" / "dir" / "x.wav", ok));
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "cannot write"));
}

}  // namespace
}  // namespace prowl
