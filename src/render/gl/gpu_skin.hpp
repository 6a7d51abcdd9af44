#pragma once
// SkinCache: each skinned model's parts merged into one buffer per material slot; each
// vertex keeps its bone-local position and the index of its bone, so a model is one
// draw per slot. Remade when a part's mesh, slot or bone changes. Models built alike
// (a herd of one species) merge into the same bytes and share one set of buffers.
// Needs a GL ES 3 context.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "render/gl/gl_program.hpp"

namespace prowl {

class SkinnedMeshRenderer;
class Transform;

struct GpuSkinSlot {
    int slot = 0;
    GlBuffers buffers;
    GLsizei count = 0;
    GLsizei farCount = 0;  // the big parts come first; far away only they are drawn
};

// The buffers of one merged model, shared by the models whose merged bytes are equal.
struct GpuSkinSlots {
    std::vector<GpuSkinSlot> slots;
    size_t bytes = 0;  // of the merged vertices and indices, a check on the content key
};

struct GpuSkin {
    static constexpr size_t kMaxBones = 24;  // the lit shader's uBones
    uint64_t signature = 0;
    std::shared_ptr<GpuSkinSlots> shared;
    const std::vector<GpuSkinSlot>& slots() const;
    std::vector<const Transform*> bones;  // by bone index, from the parts
    float radius = 1.f;                   // around the model's root, with room for poses
};

class SkinCache {
public:
    GpuSkin* For(const SkinnedMeshRenderer& r);
    // Frees the buffers of models no longer alive.
    void Sweep();
    // Buffer sets alive (for tests and benchmarks).
    size_t bufferSets() const { return shared_.size(); }

private:
    std::unordered_map<const SkinnedMeshRenderer*, GpuSkin> skins_;
    std::unordered_map<uint64_t, std::shared_ptr<GpuSkinSlots>> shared_;  // by content
    std::vector<std::shared_ptr<GpuSkinSlots>> unshared_;  // whose key another content holds

};

}  // namespace prowl
