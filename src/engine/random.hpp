#pragma once
// Random numbers for game code: uniform, seedable for tests and bots.
#include <cstdint>

namespace prowl {

class Random {
public:
    // Uniform integer in [lo, hi], both bounds included; lo > hi are swapped.
    static int Int(int lo, int hi);
    // Uniform float in [lo, hi].
    static float Float(float lo, float hi);
    // Uniform float in [0, 1].
    static float Value();
    static void Seed(uint64_t seed);
};

}  // namespace prowl
