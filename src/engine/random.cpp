/*
 * All draws come from one process-wide 64-bit Mersenne Twister, seeded from the random device on
 * first use, so Seed restarts the sequence for every caller.
 */
#include "engine/random.hpp"

#include <random>
#include <utility>

namespace prowl {
namespace {
std::mt19937_64& Gen() { static std::mt19937_64 g{std::random_device{}()}; return g; }
}

int Random::Int(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(Gen());
}
float Random::Float(float lo, float hi) {
    if (lo > hi) std::swap(lo, hi);
    // Equal bounds return without drawing a number.
    if (lo == hi) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(Gen());
}
float Random::Value() { return Float(0.f, 1.f); }
void Random::Seed(uint64_t seed) { Gen().seed(seed); }

}  // namespace prowl
