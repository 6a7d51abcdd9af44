#pragma once
// HeightField: a square grid of heights (resolution x resolution samples spread over
// `size` metres, centred on the origin), made from a seeded height function of
// rolling hills with basins for ponds. Terrain: the component that places one in the
// world at its object's position (no rotation or scale), for height queries.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.hpp"
#include "render/draw_registry.hpp"

namespace prowl {

struct Basin {
    glm::vec2 center;  // metres, local
    float radius;      // metres to the rim
    float depth;       // metres below the surrounding ground at the centre
};

struct TerrainShape {
    uint32_t seed = 1;
    float size = 240.f;          // metres along x and z
    int resolution = 97;         // samples per side (>= 2)
    float hillHeight = 6.f;      // metres, typical rise of the rolling hills
    float hillScale = 60.f;      // metres, typical width of a hill
    float rimHeight = 14.f;      // extra height towards the edges, which closes the view
    std::vector<Basin> basins;   // ponds and hollows
    glm::vec2 flatCenter{0.f};   // a flattened area (play start, home)
    float flatRadius = 0.f;
};

class HeightField {
public:
    int resolution = 0;
    float size = 0.f;
    std::vector<float> heights;  // row major, z rows then x

    static std::shared_ptr<HeightField> Generate(const TerrainShape& shape);
    // The seeded height function itself (local metres).
    static float HeightFunction(const TerrainShape& shape, float x, float z);
    // Bilinear height at local x, z; clamped to the edge outside.
    float Sample(float x, float z) const;
    glm::vec3 Normal(float x, float z) const;
    float Spacing() const { return resolution > 1 ? size / float(resolution - 1) : size; }
};

class Terrain : public Component, public DrawRegistry<Terrain> {
public:
    std::shared_ptr<HeightField> field;
    float waterLevel = -1000.f;  // world height of the water surface, if any

    // World height at world x, z (the object's y added); the object's y without a field.
    float HeightAt(float x, float z) const;
    glm::vec3 NormalAt(float x, float z) const;
    bool Contains(float x, float z) const;
    // The live terrain under world x, z, or null.
    static Terrain* Under(float x, float z);
};

}  // namespace prowl
