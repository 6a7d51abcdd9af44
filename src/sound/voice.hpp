#pragma once
// Voice: a voiced call (an animal's cry, growl or roar): a pitch contour through a
// buzzy source and a few formants, with flutter, breath and a chest's body.
#include <cstdint>
#include <vector>

#include "sound/synth.hpp"

namespace prowl::synth {

struct Call {
    std::vector<float> times, hz;   // pitch contour, linear between points
    std::vector<float> formants;    // Hz
    float roughness = 0.f;          // depth of the growl's amplitude flutter
    float flutterHz = 28.f;
    float breath = 0.1f;            // share of noise
    float jitter = 0.01f;           // pitch wobble
    float formantQ = 4.f;           // narrower formants sound like a horn, wider like a throat
    float chest = 0.f;              // share of the low, unfiltered source: the chest's body
};

// The pitch or envelope at `t` of the points (`ts`, `vs`), linear between them.
float Contour(const std::vector<float>& ts, const std::vector<float>& vs, float t);
// Adds the call `c` into `m` from `start` seconds on, shaped by the envelope points
// (`envT` seconds, `envV` gains), at `gain`.
void Voice(Mix& m, float start, const Call& c, const std::vector<float>& envT, const std::vector<float>& envV,
           uint32_t seed, float gain);

}  // namespace prowl::synth
