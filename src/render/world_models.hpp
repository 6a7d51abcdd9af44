#pragma once
// WorldModels: the low-poly meshes of the landscape, made by code. Vertex colours
// carry the look (materials are white unless noted), so one material serves a
// whole instanced batch. Sizes in metres; models stand on y = 0 and face +z.
#include <cstdint>

#include "render/mesh.hpp"
#include "render/terrain.hpp"

namespace prowl {

enum class TreeKind { Pine, Broadleaf, Acacia, Birch };

class WorldModels {
public:
    // `coarse`: the same shape with fewer faces, for far away.
    static MeshPtr Tree(TreeKind kind, uint32_t seed, bool coarse = false);
    static MeshPtr Rock(uint32_t seed, bool coarse = false);
    static MeshPtr Bush(uint32_t seed);
    static MeshPtr GrassTuft(uint32_t seed);
    static MeshPtr Flowers(uint32_t seed);
    // A flat disc of `radius` with `rings` rings of triangles (the shader moves it).
    static MeshPtr WaterSurface(float radius, int rings);
    // The terrain's surface, coloured by height and slope: sand at the water's edge,
    // grass, dry grass higher up, rock on steep slopes. Cells [i0, i1) x [j0, j1) of
    // the grid (all of it by default), so a big terrain can be split into chunks.
    static MeshPtr TerrainMesh(const HeightField& field, float waterLevel, uint32_t seed, int i0 = 0, int j0 = 0,
                               int i1 = -1, int j1 = -1);
};

}  // namespace prowl
