#pragma once
// Small signal measures for the sound tests: test tones and what a mix contains.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "sound/audio_clip.hpp"

namespace prowl::test {

inline ClipPtr ToneClip(float hz, float seconds, std::string name = "tone", int rate = 44100) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->sampleRate = rate;
    c->samples.resize(size_t(seconds * float(rate)));
    for (size_t i = 0; i < c->samples.size(); ++i)
        c->samples[i] = int16_t(std::lrint(12000.0 * std::sin(2.0 * M_PI * hz * double(i) / rate)));
    return c;
}

// The left channel of an interleaved stereo mix, from `skip` frames on.
inline std::vector<float> Left(const std::vector<float>& stereo, size_t skip = 0) {
    std::vector<float> out;
    for (size_t i = skip * 2; i + 1 < stereo.size(); i += 2) out.push_back(stereo[i]);
    return out;
}

inline float Rms(const std::vector<float>& x) {
    double s = 0;
    for (float v : x) s += double(v) * v;
    return x.empty() ? 0.f : float(std::sqrt(s / double(x.size())));
}

inline float Peak(const std::vector<float>& x) {
    float p = 0;
    for (float v : x) p = std::max(p, std::fabs(v));
    return p;
}

// Amplitude of the `hz` component (Goertzel).
inline float ToneLevel(const std::vector<float>& x, float hz, int rate = 44100) {
    double w = 2.0 * M_PI * hz / rate, c = 2.0 * std::cos(w), s1 = 0, s2 = 0;
    for (float v : x) {
        double s0 = v + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return x.empty() ? 0.f : float(2.0 * std::sqrt(std::max(0.0, power)) / double(x.size()));
}

}  // namespace prowl::test
