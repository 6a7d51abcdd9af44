#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sound/loudness.hpp"
#include "sound/synth.hpp"

namespace prowl {
namespace {

constexpr int kRate = 44100;

// `seconds` of a sine of `hz` at `amp`, from `phase` (cycles), on `channels`.
std::vector<float> Tone(float hz, float amp, double seconds, int channels = 1, double phase = 0.0) {
    std::vector<float> x;
    for (int64_t i = 0; i < int64_t(seconds * kRate); ++i)
        for (int c = 0; c < channels; ++c) x.push_back(amp * float(std::sin(2 * M_PI * (hz * double(i) / kRate + phase))));
    return x;
}

std::vector<float> Join(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The reference readings: a 997 Hz sine at full scale in one channel reads -3.01 LUFS;
// the gates drop silence and passages far below the rest; a click is read while it sounds.
TEST(Loudness, ReadsTheReferenceSignals) {
    const struct {
        const char* what;
        std::vector<float> x;
        int channels;
        double lufs;
    } cases[] = {
        {"full-scale sine", Tone(997, 1.f, 3.0), 1, -3.01},
        {"sine 20 dB down", Tone(997, 0.1f, 3.0), 1, -23.01},
        {"both channels add", Tone(997, 0.1f, 3.0, 2), 2, -20.0},
        {"silence is gated out", Join(Tone(997, 0.1f, 8.0), std::vector<float>(4 * kRate, 0.f)), 1, -23.01},
        {"a passage 30 dB down is gated out", Join(Tone(997, 0.1f, 4.0), Tone(997, 0.00316f, 4.0)), 1, -23.0},
        {"shorter than a block", Tone(997, 0.1f, 0.05), 1, -23.0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Loudness l = MeasureLoudness(c.x.data(), int64_t(c.x.size()) / c.channels, c.channels, kRate);
        EXPECT_NEAR(l.integrated, c.lufs, 0.3);
    }
    std::vector<float> silence(kRate, 0.f);
    EXPECT_EQ(MeasureLoudness(silence.data(), kRate, 1, kRate).integrated, -70.0);
}

// A quarter-rate sine sampled 45 degrees off its crests: every sample is at 0.707 of
// the wave's true crest, which only the oversampled reading sees.
TEST(Loudness, TruePeakSeesTheCrestBetweenSamples) {
    auto x = Tone(kRate / 4.f, 0.5f, 0.5, 1, 0.125);
    float samplePeak = 0;
    for (float v : x) samplePeak = std::max(samplePeak, std::fabs(v));
    EXPECT_NEAR(samplePeak, 0.354f, 0.01f);
    EXPECT_NEAR(MeasureLoudness(x.data(), int64_t(x.size()), 1, kRate).truePeak, -6.02, 0.2);
}

// Levelling a mix: peaky material is held under the ceiling and still lands near its
// loudness; DC is taken out; a one-shot starts at zero.
TEST(Loudness, AMixIsMadeAtItsLevel) {
    synth::Mix m(1.0, 1, false);
    synth::Noise n(5);
    for (int64_t i = 0; i < m.frames(); ++i) m.Add(i, 0.3f + 0.05f * n.Next() + (i % 4410 == 10 ? 2.f : 0.f));
    ClipPtr c = m.ToClip("peaky", synth::Level{-12.f});
    Loudness l = MeasureLoudness(*c);
    EXPECT_NEAR(l.integrated, -12.0, 1.5);
    EXPECT_LE(l.truePeak, -1.0);
    double mean = 0;
    for (int16_t s : c->samples) mean += s / 32768.0;
    EXPECT_LT(std::fabs(mean / double(c->samples.size())), 0.002);
    EXPECT_EQ(c->samples.front(), 0);
    EXPECT_EQ(synth::Mix(0.5, 1, false).ToClip("silence", synth::Level{-14.f})->samples[100], 0);
}

}  // namespace
}  // namespace prowl
