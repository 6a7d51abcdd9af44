#pragma once
// SkinCache: each skinned model's parts merged into one buffer per material slot; each
// vertex keeps its bone-local position and the index of its bone, so a model is one
// draw per slot. Remade when a part's mesh, slot or bone changes. Needs a GL ES 3 context.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/gl/gl_program.hpp"

namespace prowl {

class SkinnedMeshRenderer;
class Transform;

struct GpuSkin {
    static constexpr size_t kMaxBones = 24;  // the lit shader's uBones
    uint64_t signature = 0;
    struct Slot {
        int slot = 0;
        GlBuffers buffers;
        GLsizei count = 0;
        GLsizei farCount = 0;  // the big parts come first; far away only they are drawn
    };
    std::vector<Slot> slots;
    std::vector<const Transform*> bones;  // by bone index, from the parts
    float radius = 1.f;                   // around the model's root, with room for poses
};

class SkinCache {
public:
    GpuSkin* For(const SkinnedMeshRenderer& r);
    // Frees the buffers of models no longer alive.
    void Sweep();

private:
    std::unordered_map<const SkinnedMeshRenderer*, GpuSkin> skins_;
};

}  // namespace prowl
