/*
 * Measures how loud interleaved samples sound and how high the waveform between them peaks.
 * MeasureLoudness filters each channel through its own KWeight, gathers mean power in 100 ms
 * steps, joins the steps into overlapping blocks and averages the blocks that pass two gates. It
 * then hands the unfiltered samples to TruePeak, which interpolates between them with the table
 * from Phases. The clip overload converts 16-bit samples to floats and forwards them.
 */
#include "sound/loudness.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace prowl {
namespace {

// The K-weighting pre-filter: a high shelf (+4 dB above ~1.7 kHz, the head's effect)
// then a high pass at ~38 Hz, derived for any sample rate from their analog prototypes.
struct KWeight {
    // b weighs inputs and a weighs past outputs. a[0] comes out as 1, so Run skips it and needs no
    // division.
    double b[5]{}, a[5]{};
    // The last four inputs and outputs, newest first. They belong to one signal, so channels must
    // not share a KWeight.
    double x[4]{}, y[4]{};
    explicit KWeight(int rate) {
        const double fs = double(rate);
        double f0 = 1681.974450955533, g = 3.999843853973347, q = 0.7071752369554196;
        double k = std::tan(M_PI * f0 / fs), vh = std::pow(10.0, g / 20.0), vb = std::pow(vh, 0.4996667741545416);
        double a0 = 1.0 + k / q + k * k;
        const double pb[3] = {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0};
        const double pa[3] = {1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
        f0 = 38.13547087602444, q = 0.5003270373238773;
        k = std::tan(M_PI * f0 / fs);
        const double rb[3] = {1.0, -2.0, 1.0};
        const double ra[3] = {1.0, 2.0 * (k * k - 1.0) / (1.0 + k / q + k * k), (1.0 - k / q + k * k) / (1.0 + k / q + k * k)};
        // The two stages as one fourth-order filter.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // Multiplying the two stages' polynomials: b[2], for example, collects pb[0]*rb[2]
                // + pb[1]*rb[1] + pb[2]*rb[0].
                b[i + j] += pb[i] * rb[j];
                a[i + j] += pa[i] * ra[j];
            }
    }
    double Run(double in) {
        double out = b[0] * in;
        for (int i = 0; i < 4; ++i) out += b[i + 1] * x[i] - a[i + 1] * y[i];
        // Shifts from the oldest end, so each value is moved before it is overwritten.
        for (int i = 3; i > 0; --i) x[i] = x[i - 1], y[i] = y[i - 1];
        x[0] = in;
        y[0] = out;
        return out;
    }
};

// Only zero power is caught, to keep log10 finite. Tiny positive power can still read below -70:
// 1e-8 gives -80.691.
double ToLufs(double power) { return power > 0.0 ? -0.691 + 10.0 * std::log10(power) : -70.0; }

// Interpolating filters for the three in-between phases of 4x oversampling:
// Blackman-windowed sinc, 32 taps each.
constexpr int kHalf = 16;
const std::array<std::array<double, 2 * kHalf>, 3>& Phases() {
    static const auto table = [] {
        std::array<std::array<double, 2 * kHalf>, 3> t{};
        for (int p = 1; p <= 3; ++p) {
            double sum = 0.0;
            for (int k = 0; k < 2 * kHalf; ++k) {
                // Tap k belongs to the sample k - 15 frames from the left neighbour. For p = 2,
                // taps 15 and 16 lie at -0.5 and +0.5.
                double d = double(k - kHalf + 1) - double(p) / 4.0;  // distance from the new point
                double s = std::fabs(d) < 1e-12 ? 1.0 : std::sin(M_PI * d) / (M_PI * d);
                double w = (d + kHalf) / (2.0 * kHalf);
                double win = 0.42 - 0.5 * std::cos(2 * M_PI * w) + 0.08 * std::cos(4 * M_PI * w);
                t[size_t(p - 1)][size_t(k)] = s * win;
                sum += s * win;
            }
            // Scales the taps to sum to 1, so a constant signal keeps its level.
            for (auto& v : t[size_t(p - 1)]) v /= sum;
        }
        return t;
    }();
    return table;
}

}  // namespace

double TruePeak(const float* samples, int64_t frames, int channels, bool loop) {
    if (frames <= 0 || channels <= 0) return 0.0;
    const auto& ph = Phases();
    auto at = [&](int64_t i, int c) -> double {
        // The remainder of a negative index is negative in C++, hence the second step: -1 with 100
        // frames gives 99, the last frame.
        if (loop) i = ((i % frames) + frames) % frames;
        else if (i < 0 || i >= frames) return 0.0;
        return samples[size_t(i) * size_t(channels) + size_t(c)];
    };
    double top = 0.0;
    // The raw sample peak is the starting value, so the result is never below it.
    for (int64_t i = 0; i < frames * channels; ++i) top = std::max(top, double(std::fabs(samples[i])));
    // An in-between point rises well above its neighbours only near a loud sample:
    // interpolate only there.
    double peak = top;
    const double near = 0.6 * top;
    for (int c = 0; c < channels; ++c)
        for (int64_t i = 0; i < frames; ++i) {
            if (std::fabs(at(i, c)) < near && std::fabs(at(i + 1, c)) < near) continue;
            // The taps reach from i - 15 to i + 16. Away from the ends they are read directly;
            // near them at() wraps the index or supplies zeros.
            const bool inside = i >= kHalf && i + kHalf < frames;
            const float* p = samples + (i - kHalf + 1) * channels + c;
            for (const auto& h : ph) {
                double v = 0.0;
                if (inside)
                    for (int k = 0; k < 2 * kHalf; ++k) v += h[size_t(k)] * double(p[k * channels]);
                else
                    for (int k = 0; k < 2 * kHalf; ++k) v += h[size_t(k)] * at(i + k - kHalf + 1, c);
                peak = std::max(peak, std::fabs(v));
            }
        }
    return peak;
}

Loudness MeasureLoudness(const float* samples, int64_t frames, int channels, int rate, bool loop) {
    Loudness out;
    if (frames <= 0 || channels <= 0 || rate <= 0) return out;
    // Mean square of the weighted signal in 100 ms steps; a block is four steps.
    const int64_t step = std::max<int64_t>(1, rate / 10);
    std::vector<double> steps;
    std::vector<KWeight> k(size_t(channels), KWeight{rate});
    double sum = 0.0;
    int64_t inStep = 0;
    for (int64_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            double v = k[size_t(c)].Run(samples[size_t(i) * size_t(channels) + size_t(c)]);
            sum += v * v;  // both channels weigh 1
        }
        if (++inStep == step) {
            // A last, incomplete step is not pushed. It stays in sum and counts only when there
            // are fewer than four full steps.
            steps.push_back(sum / double(step));
            sum = 0.0;
            inStep = 0;
        }
    }
    std::vector<double> blocks;
    if (steps.size() < 4) {
        // Shorter than one block: the whole signal is the block.
        double all = sum;
        // Turns means back into sums. At 44100 Hz, 10000 frames give two steps of 4410 and 1180
        // frames left in sum, all divided by 10000.
        for (double s : steps) all += s * double(step);
        blocks.push_back(all / double(frames));
    } else {
        // Blocks advance by one step and so overlap by three: ten steps give seven blocks.
        for (size_t i = 0; i + 4 <= steps.size(); ++i)
            blocks.push_back((steps[i] + steps[i + 1] + steps[i + 2] + steps[i + 3]) / 4.0);
    }
    auto gatedMean = [&](double threshold) {
        double s = 0.0;
        size_t n = 0;
        for (double b : blocks)
            if (ToLufs(b) > threshold) s += b, ++n;
        return n ? s / double(n) : 0.0;
    };
    // The first gate drops blocks at or below -70, the second those 10 dB or more under the mean
    // of the rest. A first mean of -20 sets the second gate at -30. Means are taken over power,
    // not decibels.
    double absolute = gatedMean(-70.0);
    if (absolute > 0.0) out.integrated = ToLufs(gatedMean(std::max(-70.0, ToLufs(absolute) - 10.0)));
    double tp = TruePeak(samples, frames, channels, loop);
    out.truePeak = tp > 0.0 ? 20.0 * std::log10(tp) : -120.0;
    return out;
}

Loudness MeasureLoudness(const AudioClip& clip, bool loop) {
    std::vector<float> f(clip.samples.size());
    for (size_t i = 0; i < f.size(); ++i) f[i] = float(clip.samples[i]) / 32768.f;
    // At least one channel keeps the division below valid, and that division drops an incomplete
    // last frame.
    int ch = std::max(1, clip.channels);
    return MeasureLoudness(f.data(), int64_t(f.size()) / ch, ch, clip.sampleRate, loop);
}

}  // namespace prowl
