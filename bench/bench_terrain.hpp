// The rolling test terrain the physics and wildlife benchmarks share, so both measure the
// same ground.
#pragma once

#include <cmath>
#include <vector>

namespace prowl::bench_terrain {

constexpr int kResolution = 257;
constexpr float kSize = 256.f;

inline float HeightAt(float x, float z) {
    return 4.f * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 1.5f * std::sin(x * 0.13f + z * 0.11f);
}

// Heights sampled row by row (z outer, x inner) over the square centred on the origin.
inline std::vector<float> Heights() {
    std::vector<float> heights;
    heights.reserve(size_t(kResolution) * size_t(kResolution));
    const float origin = -kSize / 2, cell = kSize / float(kResolution - 1);
    for (int z = 0; z < kResolution; ++z)
        for (int x = 0; x < kResolution; ++x) heights.push_back(HeightAt(origin + x * cell, origin + z * cell));
    return heights;
}

}  // namespace prowl::bench_terrain
