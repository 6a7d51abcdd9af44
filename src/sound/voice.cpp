/*
 * Renders a call one sample at a time: a sawtooth mixed with noise follows the pitch contour,
 * passes through parallel bandpass formants, and is saturated, fluttered and shaped before it is
 * added to the mix. All randomness comes from one seeded generator, so the order of its draws is
 * part of the sound.
 */
#include "sound/voice.hpp"

#include <algorithm>

namespace prowl::synth {
namespace {
constexpr float kDt = 1.f / float(kRate);
int64_t At(float seconds) { return int64_t(seconds * kRate); }
}  // namespace

// Needs at least one point and rising times; outside them the end values hold.
float Contour(const std::vector<float>& ts, const std::vector<float>& vs, float t) {
    if (t <= ts.front()) return vs.front();
    for (size_t i = 1; i < ts.size(); ++i)
        if (t <= ts[i]) return vs[i - 1] + (vs[i] - vs[i - 1]) * (t - ts[i - 1]) / (ts[i] - ts[i - 1]);
    return vs.back();
}

void Voice(Mix& m, float start, const Call& c, const std::vector<float>& envT, const std::vector<float>& envV,
           uint32_t seed, float gain) {
    Noise n(seed);
    std::vector<Biquad> f(c.formants.size());
    for (size_t k = 0; k < f.size(); ++k) f[k].Bandpass(c.formants[k], c.formantQ + float(k) * 1.5f);
    Biquad chest;
    chest.Lowpass(260.f, 0.7f);
    OnePole wobble;
    wobble.Cutoff(12.f);
    double ph = 0.0;
    // Lasts until the later of the two contours ends.
    float end = std::max(c.times.back(), envT.back());
    int64_t s0 = At(start);
    for (int64_t i = 0; i < At(end); ++i) {
        float t = float(i) * kDt;
        float hz = Contour(c.times, c.hz, t) * (1.f + c.jitter * 8.f * wobble.Low(n.Next()));
        double dt = double(hz) / kRate;
        // Summing the phase keeps the wave unbroken while the pitch moves.
        ph += dt;
        float src = Saw(ph, dt) * (1.f - c.breath) + n.Next() * c.breath;
        float flutter = 1.f - c.roughness * (0.5f + 0.5f * Sine(t * c.flutterHz + 0.3f * n.Uniform()));
        float y = 0.f;
        for (size_t k = 0; k < f.size(); ++k) y += f[k].Run(src) / float(k + 1);
        if (c.chest > 0.f) y += chest.Run(src) * c.chest;
        m.Add(s0 + i, Soft(y * 2.f) * flutter * Contour(envT, envV, t) * gain);
    }
}

}  // namespace prowl::synth
