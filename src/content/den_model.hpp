#pragma once
// DenModel: the player's home den: its mesh (a rocky mound with a dark entrance
// towards +z, about 6 m across) and the looks the player picks for it.
#include "render/material.hpp"
#include "render/mesh.hpp"

namespace prowl {

class DenModel {
public:
    static constexpr int kSkinCount = 4;
    static MeshPtr Mesh();
    // Stone, sandstone, moss, snow; out of range: logged, the first.
    static MaterialPtr Skin(int index);
};

}  // namespace prowl
