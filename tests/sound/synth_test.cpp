#include <gtest/gtest.h>

#include <cmath>

#include "sound/synth.hpp"

namespace prowl::synth {
namespace {

// A note that starts shortly before the end of a one-second loop, with echo and
// room on top; when not wrapping, `laps` repeats of it (the first carried in from before).
Mix RingingPastTheEnd(bool wrap, int laps = 1) {
    Mix m(double(laps), 2, wrap);
    std::vector<float> note(size_t(0.5 * kRate));
    for (size_t i = 0; i < note.size(); ++i) note[i] = 0.5f * Sine(440.0 * double(i) / kRate);
    for (int lap = -1; lap < laps; ++lap)
        if (wrap ? lap == 0 : true)
            m.AddBlock(std::llround((lap + 0.8) * kRate), note.data(), int64_t(note.size()), 0.3f);
    m.Echo(0.1f, 0.4f, 0.3f);
    m.Reverb(0.6f, 0.3f);
    return m;
}

// Seamless means: the loop is what one lap sounds like in the middle of endless repeats.
TEST(Mix, AWrappingMixIsOneLapOfItsEndlessRepeat) {
    Mix loop = RingingPastTheEnd(true);
    Mix repeats = RingingPastTheEnd(false, 4);
    float worst = 0, peak = 0;
    for (int ch = 0; ch < 2; ++ch)
        for (int64_t i = 0; i < loop.frames(); ++i) {
            peak = std::max(peak, std::fabs(loop.At(i, ch)));
            worst = std::max(worst, std::fabs(loop.At(i, ch) - repeats.At(3 * kRate + i, ch)));
        }
    EXPECT_GT(peak, 0.3f);
    EXPECT_LT(worst, 0.005f * peak);
}

TEST(Mix, AOneShotMixDropsWhatRingsPastItsEnd) {
    Mix m(1.0, 1, false);
    std::vector<float> note(size_t(0.5 * kRate), 0.5f);
    m.AddBlock(std::llround(0.8 * kRate), note.data(), int64_t(note.size()));
    m.Reverb(0.6f, 0.3f);
    float startPeak = 0;
    for (int64_t i = 0; i < int64_t(0.25 * kRate); ++i) startPeak = std::max(startPeak, std::fabs(m.At(i, 0)));
    EXPECT_LT(startPeak, 1e-3f);
}

TEST(Mix, ToClipNormalisesToThePeakAndRounds) {
    Mix m(0.001, 1, false);
    m.Add(0, 2.f);
    m.Add(1, -1.f);
    auto c = m.ToClip("x", 0.5f);
    ASSERT_EQ(c->samples.size(), 44u);
    EXPECT_EQ(c->samples[0], 16384);
    EXPECT_EQ(c->samples[1], -8192);
    EXPECT_EQ(Mix(0.01, 1, false).ToClip("silence")->samples[0], 0) << "silence stays silent";
}

}  // namespace
}  // namespace prowl::synth
