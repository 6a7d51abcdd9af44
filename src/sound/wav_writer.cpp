/*
 * Checks a clip, then writes a 44-byte header and the samples. The sizes come first in the file,
 * which works because the sample count is known before writing.
 */
#include "sound/wav_writer.hpp"

#include <cstdint>
#include <fstream>
#include <limits>

#include "engine/log.hpp"

namespace prowl {
namespace {
void Put16(std::ofstream& f, uint16_t v) {
    // Low byte first, as WAV requires, whatever the machine's own byte order.
    char b[2] = {char(v & 0xff), char(v >> 8)};
    f.write(b, 2);
}
void Put32(std::ofstream& f, uint32_t v) {
    char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    f.write(b, 4);
}
}  // namespace

bool WriteWav(const std::filesystem::path& path, const AudioClip& clip) {
    // The channel test must come before the remainder, which would otherwise divide by zero.
    if (clip.channels < 1 || clip.channels > 8 || clip.sampleRate <= 0 ||
        clip.samples.size() % size_t(clip.channels) != 0) {
        Log::Warning("sound", "clip \"" + clip.name + "\" is malformed; not written to " + path.string());
        return false;
    }
    uint64_t dataBytes = uint64_t(clip.samples.size()) * 2;
    // The RIFF size field is 32 bits and counts 36 header bytes besides the data.
    if (dataBytes > std::numeric_limits<uint32_t>::max() - 36) {
        Log::Warning("sound", "clip \"" + clip.name + "\" is too long for a WAV file");
        return false;
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        Log::Warning("sound", "cannot write " + path.string());
        return false;
    }
    uint16_t channels = uint16_t(clip.channels);
    uint32_t rate = uint32_t(clip.sampleRate);
    f.write("RIFF", 4);
    Put32(f, uint32_t(36 + dataBytes));
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, rate * channels * 2);
    Put16(f, uint16_t(channels * 2));
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, uint32_t(dataBytes));
    for (int16_t s : clip.samples) Put16(f, uint16_t(s));
    f.flush();
    // Buffered data may fail only when flushed, so the stream is checked after that; a partial
    // file can remain.
    if (!f) {
        Log::Warning("sound", "writing " + path.string() + " failed");
        return false;
    }
    return true;
}

}  // namespace prowl
