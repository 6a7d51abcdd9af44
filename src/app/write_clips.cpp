// prowl_clips DIR: makes every clip the game plays, writes each to DIR/<name>.wav and
// prints what the meter reads of it (loudness, true peak, DC, first sample).
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "content/clips.hpp"
#include "sound/loudness.hpp"
#include "sound/wav_writer.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    prowl::Clips::Preload();
    std::printf("%-18s %6s %9s %7s %7s %8s\n", "clip", "secs", "LUFS", "dBTP", "DC%", "first");
    int failed = 0;
    for (const auto& name : prowl::Clips::Names()) {
        prowl::ClipPtr c = prowl::Clips::Get(name);
        if (!c || !prowl::WriteWav(dir / (name + ".wav"), *c)) {
            ++failed;
            continue;
        }
        auto l = prowl::MeasureLoudness(*c);
        double dc = 0;
        for (int16_t s : c->samples) dc += s;
        dc /= std::max<size_t>(1, c->samples.size()) * 32768.0;
        std::printf("%-18s %6.2f %9.1f %7.1f %7.2f %8.3f\n", name.c_str(), c->length(), l.integrated, l.truePeak,
                    100.0 * dc, c->samples.empty() ? 0.0 : c->samples[0] / 32768.0);
    }
    return failed ? 1 : 0;
}
