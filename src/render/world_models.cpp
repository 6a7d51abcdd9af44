/*
 * Builds the landscape's meshes from a few coloured primitives. The plant and rock functions seed
 * their own Rng, add pieces to a local MeshBuilder, where SetColor applies to the pieces added
 * after it, and return the built mesh. Nothing is kept between calls, so a seed gives the same
 * model again, but the order of the random draws is part of that result: an extra draw changes
 * what follows it. The terrain takes its colour variation from noise of the position instead, so
 * separately built chunks agree where they meet.
 */
#include "render/world_models.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "render/mesh_builder.hpp"

namespace prowl {

namespace {

// The multiplication wraps at 32 bits and its factor is odd, so different seeds stay different
// while neighbouring ones land far apart. A call advances the generator by its draw.
struct Rng {
    std::mt19937 g;
    explicit Rng(uint32_t s) : g(s * 2654435761u + 12345u) {}
    float operator()(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(g); }
};

glm::vec3 Hex(uint32_t rgb) {
    return glm::vec3(float((rgb >> 16) & 255) / 255.f, float((rgb >> 8) & 255) / 255.f, float(rgb & 255) / 255.f);
}

// Repeatable value from 0 to 1 for a position, with no stored state; the floor keeps the fraction
// positive when the sine is negative.
float Hash01(float x, float z) {
    float h = std::sin(x * 12.9898f + z * 78.233f) * 43758.5453f;
    return h - std::floor(h);
}

// Blends the hashes of the four surrounding whole-number corners. The fade curve is flat at both
// ends, so no crease shows at cell borders. Floor keeps negative positions right: x = -0.25 gives
// corner -1 and fraction 0.75, which fades to about 0.84.
float SmoothNoise(float x, float z) {
    float ix = std::floor(x), iz = std::floor(z), fx = x - ix, fz = z - iz;
    fx = fx * fx * (3 - 2 * fx);
    fz = fz * fz * (3 - 2 * fz);
    float a = Hash01(ix, iz), b = Hash01(ix + 1, iz), c = Hash01(ix, iz + 1), d = Hash01(ix + 1, iz + 1);
    return glm::mix(glm::mix(a, b, fx), glm::mix(c, d, fx), fz);
}

}  // namespace

// Coarse cuts the sides of trunks, branches and pine tiers and leaves out the birch's dark bands;
// the leaf blobs are the same in both versions.
MeshPtr WorldModels::Tree(TreeKind kind, uint32_t seed, bool coarse) {
    Rng r(seed);
    MeshBuilder b;
    // The coarse shape draws the same random numbers, so it matches the fine one.
    const int six = coarse ? 4 : 6, five = coarse ? 3 : 5;
    glm::vec3 bark = Hex(0x7a5232), barkDark = Hex(0x5e3d24);
    switch (kind) {
    case TreeKind::Pine: {
        float h = r(6.f, 9.f);
        b.SetColor(barkDark);
        // The trunk starts 0.3 m below the origin, so its foot stays buried where the ground
        // slopes.
        b.Tube({0, -0.3f, 0}, {0, h * 0.35f, 0}, glm::vec2(0.28f), glm::vec2(0.2f), six, false, false);
        glm::vec3 greens[3] = {Hex(0x2f7d4a), Hex(0x3a8f52), Hex(0x4aa35c)};
        int tiers = 3;
        for (int t = 0; t < tiers; ++t) {
            // Tiers overlap: with h = 8 they start at 1.76, 3.52 and 5.28 m and are 3.04 m tall,
            // so the first one hides the trunk's end at 2.8 m and the last tip is at 8.32 m.
            float y0 = h * (0.22f + 0.22f * float(t));
            float rad = (2.3f - 0.55f * float(t)) * r(0.9f, 1.1f);
            b.SetColor(greens[std::min(t, 2)] * r(0.92f, 1.05f));
            b.Tube({0, y0, 0}, {0, y0 + h * 0.38f, 0}, glm::vec2(rad), glm::vec2(0.05f), six, true, false);
        }
        break;
    }
    case TreeKind::Broadleaf: {
        float h = r(3.2f, 4.2f);
        b.SetColor(bark);
        b.Tube({0, -0.3f, 0}, {0, h, 0}, glm::vec2(0.32f), glm::vec2(0.2f), six, false, false);
        b.Tube({0, h * 0.7f, 0}, {0.9f, h + 0.6f, 0.2f}, glm::vec2(0.14f), glm::vec2(0.08f), five);
        glm::vec3 leaf = Hex(0x5cae48);
        for (int k = 0; k < 4; ++k) {
            float a = float(k) * 1.7f + r(0.f, 1.f);
            glm::vec3 c(std::cos(a) * 1.1f, h + 1.2f + r(-0.2f, 0.7f), std::sin(a) * 1.1f);
            // The first blob is the large crown in the middle. Its random centre is replaced after
            // the draws are made, so the sequence does not depend on this line.
            if (k == 0) c = glm::vec3(0.f, h + 1.9f, 0.f);
            b.SetColor(leaf * r(0.85f, 1.12f));
            float s = k == 0 ? 2.1f : r(1.3f, 1.7f);
            // The blob seeds stay apart between trees with neighbouring seeds, since k stays below
            // the factor 7.
            b.Blob(c, glm::vec3(s, s * 0.85f, s), 0, 0.15f, seed * 7u + uint32_t(k));
        }
        break;
    }
    case TreeKind::Acacia: {
        float h = r(3.5f, 4.5f);
        b.SetColor(bark);
        b.Tube({0, -0.3f, 0}, {0.2f, h * 0.6f, 0}, glm::vec2(0.26f), glm::vec2(0.18f), six, false, false);
        b.Tube({0.2f, h * 0.55f, 0}, {1.5f, h, 0.3f}, glm::vec2(0.16f), glm::vec2(0.1f), five);
        b.Tube({0.2f, h * 0.55f, 0}, {-1.2f, h + 0.1f, -0.4f}, glm::vec2(0.15f), glm::vec2(0.09f), five);
        glm::vec3 leaf = Hex(0x7fa444);
        b.SetColor(leaf);
        b.Blob({0.2f, h + 0.5f, 0}, {3.4f, 0.7f, 2.8f}, 0, 0.12f, seed * 3u);
        b.SetColor(leaf * 1.1f);
        b.Blob({1.4f, h + 0.85f, 0.5f}, {1.8f, 0.5f, 1.6f}, 0, 0.1f, seed * 5u);
        break;
    }
    case TreeKind::Birch: {
        float h = r(5.f, 6.5f);
        b.SetColor(Hex(0xe8e4da));
        b.Tube({0, -0.3f, 0}, {0, h, 0}, glm::vec2(0.2f), glm::vec2(0.12f), six, false, false);
        b.SetColor(Hex(0x2c2c2c));
        for (int k = 0; k < 2; ++k) {
            // The height is drawn even when the coarse tree skips the band; otherwise the leaf
            // colours and positions below would differ between the two versions.
            float y = 1.f + float(k) * 1.5f + r(0.f, 0.4f);
            if (!coarse) b.Tube({0, y, 0}, {0, y + 0.12f, 0}, glm::vec2(0.205f), glm::vec2(0.2f), 6, false, false);
        }
        glm::vec3 leaf = Hex(0x9ccc4c);
        for (int k = 0; k < 3; ++k) {
            b.SetColor(leaf * r(0.85f, 1.1f));
            b.Blob({r(-0.4f, 0.4f), h - 0.6f + float(k) * 0.9f, r(-0.4f, 0.4f)},
                   glm::vec3(1.3f - 0.25f * float(k), 1.2f, 1.3f - 0.25f * float(k)), 0, 0.15f, seed * 11u + uint32_t(k));
        }
        break;
    }
    }
    return b.Build("tree");
}

MeshPtr WorldModels::Rock(uint32_t seed, bool coarse) {
    Rng r(seed);
    MeshBuilder b;
    b.SetColor(Hex(0x9a9c9e) * r(0.85f, 1.08f));
    // The centre is lower than the vertical radius (0.25 against 0.7), which sinks the rock's
    // underside into the ground. Coarse lowers the detail of this larger blob; the small one is at
    // the lowest level already.
    b.Blob({0, 0.25f, 0}, {1.f, 0.7f, 0.85f}, coarse ? 0 : 1, 0.22f, seed);
    b.SetColor(Hex(0x8a8c8f) * r(0.9f, 1.05f));
    b.Blob({0.7f, 0.1f, 0.35f}, {0.45f, 0.35f, 0.4f}, 0, 0.2f, seed + 1u);
    return b.Build("rock");
}

MeshPtr WorldModels::Bush(uint32_t seed) {
    Rng r(seed);
    MeshBuilder b;
    glm::vec3 green = Hex(0x4f9a3c);
    for (int k = 0; k < 3; ++k) {
        b.SetColor(green * r(0.8f, 1.15f));
        float s = r(0.55f, 0.8f);
        b.Blob({r(-0.5f, 0.5f), s * 0.7f, r(-0.4f, 0.4f)}, glm::vec3(s, s * 0.8f, s), 0, 0.18f, seed * 13u + uint32_t(k));
    }
    // Seeds divisible by 3 get red berries. They are drawn after the leaves, so they do not alter
    // the leaves' shape.
    if (seed % 3 == 0) {
        b.SetColor(Hex(0xe0483c));
        for (int k = 0; k < 5; ++k)
            b.Ellipsoid({r(-0.6f, 0.6f), r(0.6f, 1.1f), r(-0.6f, 0.6f)}, glm::vec3(0.08f), 4, 2);
    }
    return b.Build("bush");
}

MeshPtr WorldModels::GrassTuft(uint32_t seed) {
    Rng r(seed);
    MeshBuilder b;
    int blades = 4;
    for (int k = 0; k < blades; ++k) {
        // Blades stand a quarter turn (1.57 rad) apart, and the random part of up to 0.6 rad is
        // too small for one to pass the next.
        float a = float(k) / float(blades) * glm::two_pi<float>() + r(0.f, 0.6f);
        float h = r(0.4f, 0.75f), w = r(0.07f, 0.12f);
        glm::vec3 base(std::cos(a) * 0.12f, 0.f, std::sin(a) * 0.12f);
        glm::vec3 lean = glm::vec3(std::cos(a), 0.f, std::sin(a)) * r(0.1f, 0.3f);
        // Sideways to the blade's outward direction; w is half the width at the base.
        glm::vec3 side(-std::sin(a) * w, 0.f, std::cos(a) * w);
        glm::vec3 tip = base + lean + glm::vec3(0.f, h, 0.f);
        b.SetColor(Hex(0x6fb43f) * r(0.8f, 1.1f));
        b.Triangle(base - side, base + side, tip);
        // The same triangle wound the other way, so the blade shows from both sides when back
        // faces are culled.
        b.Triangle(base + side, base - side, tip);
    }
    return b.Build("grass");
}

MeshPtr WorldModels::Flowers(uint32_t seed) {
    Rng r(seed);
    MeshBuilder b;
    glm::vec3 petals[3] = {Hex(0xfff06a), Hex(0xffffff), Hex(0xd97ae8)};
    glm::vec3 petal = petals[seed % 3];
    for (int k = 0; k < 2; ++k) {
        glm::vec3 p(r(-0.3f, 0.3f), r(0.25f, 0.4f), r(-0.3f, 0.3f));
        b.SetColor(Hex(0x4e9a36));
        b.Triangle({p.x - 0.02f, 0.f, p.z}, {p.x + 0.02f, 0.f, p.z}, p);
        b.Triangle({p.x + 0.02f, 0.f, p.z}, {p.x - 0.02f, 0.f, p.z}, p);
        b.SetColor(petal);
        b.Tube(p - glm::vec3(0.f, 0.02f, 0.f), p + glm::vec3(0.f, 0.03f, 0.f), glm::vec2(0.03f), glm::vec2(0.08f), 4, false, true);
    }
    return b.Build("flowers");
}

MeshPtr WorldModels::WaterSurface(float radius, int rings) {
    MeshBuilder b;
    // Zero or negative counts would give an empty mesh.
    rings = std::max(rings, 1);
    int sectors = 24;
    b.SetColor(glm::vec3(1.f));
    for (int ring = 0; ring < rings; ++ring) {
        float r0 = radius * float(ring) / float(rings), r1 = radius * float(ring + 1) / float(rings);
        for (int s = 0; s < sectors; ++s) {
            float a0 = glm::two_pi<float>() * float(s) / float(sectors);
            float a1 = glm::two_pi<float>() * float(s + 1) / float(sectors);
            glm::vec3 p00(std::cos(a0) * r0, 0, std::sin(a0) * r0), p01(std::cos(a1) * r0, 0, std::sin(a1) * r0);
            glm::vec3 p10(std::cos(a0) * r1, 0, std::sin(a0) * r1), p11(std::cos(a1) * r1, 0, std::sin(a1) * r1);
            // In the innermost ring r0 is 0, so p00 and p01 coincide and a quad would contain a
            // triangle without area.
            if (ring == 0) b.Triangle(p00, p11, p10);
            else b.Quad(p00, p01, p11, p10);
        }
    }
    auto m = b.Build("water");
    for (Vertex& v : m->vertices) v.normal = glm::vec3(0, 1, 0);
    return m;
}

MeshPtr WorldModels::TerrainMesh(const HeightField& f, float waterLevel, uint32_t seed, int i0, int j0, int i1,
                                 int j1) {
    int n = f.resolution;
    // Fewer than two samples per side make no cell; the caller gets an empty mesh, not null.
    if (n < 2) {
        auto m = std::make_shared<Mesh>();
        m->name = "terrain";
        return m;
    }
    float step = f.Spacing(), half = f.size * 0.5f;
    // Shifts the noise by seed. The remainder keeps the shift below 370, where floats still
    // resolve the pattern finely; seeds 1000 apart share their colouring.
    float so = float(seed % 1000) * 0.37f;
    // Grid indices to local metres: with size 240 and 97 samples the step is 2.5, so i = 0 lies at
    // -120 and i = 96 at 120.
    auto P = [&](int i, int j) {
        return glm::vec3(-half + float(i) * step, f.heights[size_t(j) * size_t(n) + size_t(i)], -half + float(j) * step);
    };
    glm::vec3 sand = Hex(0xe3cf94), grassA = Hex(0x79bf4a), grassB = Hex(0x94c94f), dry = Hex(0xb9c461),
              dirt = Hex(0xa8875a), rock = Hex(0x9b9791), mud = Hex(0x8a7a55);
    // The layers go on in order and later ones cover earlier ones. `waterLevel` is compared with
    // the field's own heights, so it must be given in the same local space.
    auto shade = [&](glm::vec3 c, glm::vec3 nrm) {
        glm::vec3 col;
        float slope = 1.f - nrm.y;
        float h = c.y - waterLevel;
        float patch = SmoothNoise(c.x * 0.06f + so, c.z * 0.06f);
        float fine = Hash01(std::floor(c.x * 0.7f), std::floor(c.z * 0.7f));
        col = glm::mix(grassA, grassB, patch);
        // Dry grass starts 5 m above the water: 9 m up gives half, and from 11.4 m it stays at
        // 0.8.
        col = glm::mix(col, dry, std::clamp((c.y - waterLevel - 5.f) / 8.f, 0.f, 0.8f));
        if (SmoothNoise(c.x * 0.11f + 40.f, c.z * 0.11f + so) > 0.84f) col = glm::mix(col, dirt, 0.55f);
        // Sand up to 0.3 m above the water, then a blend into the colour so far, which is back in
        // full at 0.9 m.
        if (h < 0.9f) col = glm::mix(sand, col, std::clamp((h - 0.3f) / 0.6f, 0.f, 1.f));
        if (h < -0.2f) col = glm::mix(mud, sand, 0.4f);
        // Rock comes last so that steep banks show it over sand and mud too. It starts at a tilt
        // of about 33 degrees (normal y 0.84) and is complete at about 44 (0.72).
        if (slope > 0.16f) col = glm::mix(col, rock, std::clamp((slope - 0.16f) / 0.12f, 0.f, 1.f));
        return col * (0.94f + 0.1f * fine);
    };
    // The upper bounds are settled first because the lower ones are clamped to them. n samples
    // make n - 1 cells, and a start at or past its end yields no triangles. Chunks that share a
    // bound read the same samples there, so they meet without a gap.
    if (i1 < 0 || i1 > n - 1) i1 = n - 1;
    if (j1 < 0 || j1 > n - 1) j1 = n - 1;
    i0 = std::clamp(i0, 0, i1);
    j0 = std::clamp(j0, 0, j1);
    MeshBuilder b;
    auto tri = [&](glm::vec3 a, glm::vec3 bb, glm::vec3 c) {
        glm::vec3 nrm = glm::normalize(glm::cross(c - a, bb - a));
        if (nrm.y < 0) nrm = -nrm;
        // One colour per triangle, taken at its centroid, gives the faceted look.
        b.SetColor(shade((a + bb + c) / 3.f, nrm));
        // Wound to face up.
        if (glm::cross(bb - a, c - a).y >= 0.f) b.Triangle(a, bb, c);
        else b.Triangle(a, c, bb);
    };
    // Split along the (i+1, j) - (i, j+1) diagonal, as HeightField::Sample does.
    for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i) {
            glm::vec3 a = P(i, j), bb = P(i + 1, j), c = P(i, j + 1), d = P(i + 1, j + 1);
            tri(a, bb, c);
            tri(bb, d, c);
        }
    return b.Build("terrain");
}

}  // namespace prowl
