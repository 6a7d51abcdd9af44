/*
 * Generates a square grid of heights from layered noise and answers height and normal queries on
 * it. Generate runs HeightFunction at each grid node, and Sample later interpolates those stored
 * values instead of the noise. HeightField works in coordinates centred on its own origin; Terrain
 * subtracts its position before asking and adds its y back to heights. Rotation and scale play no
 * part.
 */
#include "render/terrain.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/transform.hpp"

namespace prowl {

namespace {

// Unsigned arithmetic wraps on overflow, so negative coordinates are fine and the same inputs
// always give the same terrain.
uint32_t Hash(int x, int z, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(z) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Lattice(int x, int z, uint32_t seed) { return float(Hash(x, z, seed) & 0xffffu) / 65535.f; }

float ValueNoise(float x, float z, uint32_t seed) {
    // Floor, unlike a plain cast, keeps the fraction in 0..1 below zero: -0.25 gives cell -1 and
    // fraction 0.75.
    int x0 = int(std::floor(x)), z0 = int(std::floor(z));
    float tx = x - float(x0), tz = z - float(z0);
    // The eased fraction has zero slope at both ends, which avoids creases along cell borders.
    tx = tx * tx * (3 - 2 * tx);
    tz = tz * tz * (3 - 2 * tz);
    float a = Lattice(x0, z0, seed), b = Lattice(x0 + 1, z0, seed);
    float c = Lattice(x0, z0 + 1, seed), d = Lattice(x0 + 1, z0 + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

}  // namespace

float HeightField::HeightFunction(const TerrainShape& s, float x, float z) {
    float f = 1.f / std::max(s.hillScale, 1.f);
    float h = 0.f, amp = 1.f, norm = 0.f;
    for (int o = 0; o < 4; ++o) {
        h += (ValueNoise(x * f, z * f, s.seed + uint32_t(o) * 101u) - 0.5f) * amp;
        norm += amp;
        amp *= 0.45f;
        f *= 2.1f;
    }
    // Dividing by the summed amplitudes leaves -0.5..0.5, so doubling makes hillHeight the largest
    // rise or drop.
    h = h / norm * 2.f * s.hillHeight;
    if (s.flatRadius > 0.f) {
        float d = glm::length(glm::vec2(x, z) - s.flatCenter);
        // For a flatRadius of 10, hills keep 15% of their height within 6 of the centre and all of
        // it from 14 outwards.
        h *= 0.15f + 0.85f * Smooth(s.flatRadius * 0.6f, s.flatRadius * 1.4f, d);
    }
    for (const Basin& b : s.basins) {
        float d = glm::length(glm::vec2(x, z) - b.center);
        float k = 1.f - Smooth(b.radius * 0.35f, b.radius * 1.25f, d);
        // Mixing towards a fixed level gives a basin an even floor whatever hills were there;
        // where basins overlap, the later one weighs more.
        h = glm::mix(h, -b.depth, k);
    }
    // The larger axis distance makes the rim follow the square border, starting 62% of the way
    // out.
    float edge = std::max(std::abs(x), std::abs(z)) / (s.size * 0.5f);
    h += s.rimHeight * Smooth(0.62f, 1.f, edge);
    return h;
}

std::shared_ptr<HeightField> HeightField::Generate(const TerrainShape& s) {
    auto f = std::make_shared<HeightField>();
    f->resolution = std::max(2, s.resolution);
    f->size = std::max(1.f, s.size);
    f->heights.resize(size_t(f->resolution) * size_t(f->resolution));
    float step = f->Spacing(), half = f->size * 0.5f;
    for (int j = 0; j < f->resolution; ++j)
        for (int i = 0; i < f->resolution; ++i)
            f->heights[size_t(j) * size_t(f->resolution) + size_t(i)] =
                HeightFunction(s, -half + float(i) * step, -half + float(j) * step);
    return f;
}

float HeightField::Sample(float x, float z) const {
    // An unfilled grid reads as height 0 rather than past the array.
    if (resolution < 2 || heights.size() < size_t(resolution) * size_t(resolution)) return 0.f;
    if (!std::isfinite(x) || !std::isfinite(z)) return 0.f;
    float half = size * 0.5f, step = Spacing();
    float fx = std::clamp((x + half) / step, 0.f, float(resolution - 1));
    float fz = std::clamp((z + half) / step, 0.f, float(resolution - 1));
    // The last node belongs to the cell before it: at resolution 5, fx = 4 gives i = 3 and tx = 1,
    // keeping i + 1 in range.
    int i = std::min(int(fx), resolution - 2), j = std::min(int(fz), resolution - 2);
    float tx = fx - float(i), tz = fz - float(j);
    auto H = [&](int a, int b) { return heights[size_t(b) * size_t(resolution) + size_t(a)]; };
    // The same triangle split as the terrain mesh, so things stand on the drawn surface.
    if (tx + tz <= 1.f) return H(i, j) + (H(i + 1, j) - H(i, j)) * tx + (H(i, j + 1) - H(i, j)) * tz;
    // The far triangle is measured from its own corner; both formulas agree on the diagonal, so
    // the surface has no step.
    return H(i + 1, j + 1) + (H(i, j + 1) - H(i + 1, j + 1)) * (1.f - tx) + (H(i + 1, j) - H(i + 1, j + 1)) * (1.f - tz);
}

glm::vec3 HeightField::Normal(float x, float z) const {
    // Differences span one grid spacing in total, hence the 2e as the vertical part.
    float e = Spacing() * 0.5f;
    float dx = Sample(x + e, z) - Sample(x - e, z);
    float dz = Sample(x, z + e) - Sample(x, z - e);
    return glm::normalize(glm::vec3(-dx, 2.f * e, -dz));
}

float Terrain::HeightAt(float x, float z) const {
    glm::vec3 o = transform() ? transform()->Position() : glm::vec3(0.f);
    return field ? o.y + field->Sample(x - o.x, z - o.z) : o.y;
}

glm::vec3 Terrain::NormalAt(float x, float z) const {
    glm::vec3 o = transform() ? transform()->Position() : glm::vec3(0.f);
    return field ? field->Normal(x - o.x, z - o.z) : glm::vec3(0, 1, 0);
}

// HeightAt also answers beyond the border, with the edge height, so callers need this test to know
// they are over the terrain.
bool Terrain::Contains(float x, float z) const {
    if (!field) return false;
    glm::vec3 o = transform() ? transform()->Position() : glm::vec3(0.f);
    float half = field->size * 0.5f;
    return std::abs(x - o.x) <= half && std::abs(z - o.z) <= half;
}

Terrain* Terrain::Under(float x, float z) {
    for (Terrain* t : All())
        if (IsDrawable(t) && t->Contains(x, z)) return t;
    return nullptr;
}

}  // namespace prowl
