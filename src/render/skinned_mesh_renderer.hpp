#pragma once
// SkinnedMeshRenderer: a model built from rigid parts, each a mesh that follows one
// bone transform and draws with one of the renderer's material slots. Swapping a
// slot re-skins every part that uses it (the animals' coats).
#include <vector>

#include "engine/ref.hpp"
#include "engine/transform.hpp"
#include "render/mesh_renderer.hpp"

namespace prowl {

struct SkinPart {
    Ref<Transform> bone;  // the part is drawn in this bone's space
    MeshPtr mesh;
    int slot = 0;         // material slot of the renderer
};

class SkinnedMeshRenderer : public MeshRenderer {
public:
    std::vector<SkinPart> parts;
};

}  // namespace prowl
