/*
 * Turns a model made of many rigid parts into one vertex and index buffer per material slot. For
 * compares a signature of the parts with the stored one; on a change, MergeParts joins them by
 * slot, ContentKey hashes the result, and either an existing buffer set is reused or UploadSlot
 * makes a new one. Bones and radius stay with each model, while buffer sets are held by shared
 * pointers. Sweep relies on those reference counts to know when a set can be freed.
 */
#include "render/gl/gpu_skin.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/transform.hpp"
#include "render/gl/frustum.hpp"
#include "render/mesh.hpp"
#include "render/skinned_mesh_renderer.hpp"

namespace prowl {

namespace {

struct SkinVertex {
    Vertex v;
    // A float because it is fed to the shader as a float attribute.
    float bone;
};

// One material slot's parts, the big ones' triangles apart from the small ones'.
struct Merged {
    std::vector<SkinVertex> vertices;
    // `small` is kept apart during merging and later appended to `indices`.
    std::vector<uint32_t> indices, small;
};
using MergedSlots = std::vector<std::pair<int, Merged>>;

// Folds the parts in order, so reordering them changes the result. A part with mesh version 2 in
// slot 3 adds 62 + 21 plus its bone's address.
uint64_t Signature(const SkinnedMeshRenderer& r) {
    uint64_t sig = 1469598103934665603ull;
    for (const SkinPart& p : r.parts) {
        uint64_t h = (p.mesh ? p.mesh->version() : 0) * 31u + uint64_t(p.slot) * 7u +
                     uint64_t(reinterpret_cast<uintptr_t>(p.bone.get()));
        sig = (sig ^ h) * 1099511628211ull;
    }
    return sig;
}

// The index of `bone` in g.bones, added while there is room; -1 when there is none.
int BoneIndex(GpuSkin& g, const Transform* bone) {
    if (!bone) return -1;
    auto it = std::find(g.bones.begin(), g.bones.end(), bone);
    // Once 24 bones are taken, a part on a further bone gets -1 and is left out of the merge.
    if (it == g.bones.end() && g.bones.size() < GpuSkin::kMaxBones) {
        g.bones.push_back(bone);
        it = g.bones.end() - 1;
    }
    return it != g.bones.end() ? int(it - g.bones.begin()) : -1;
}

void AddPart(const SkinPart& p, int bone, float biggest, MergedSlots& bySlot) {
    auto slotIt = std::find_if(bySlot.begin(), bySlot.end(), [&](auto& e) { return e.first == p.slot; });
    if (slotIt == bySlot.end()) slotIt = bySlot.insert(bySlot.end(), {p.slot, {}});
    Merged& mg = slotIt->second;
    // Indices are shifted by the vertices already in the slot: with 100 there, triangle 0, 1, 2
    // becomes 100, 101, 102.
    auto base = uint32_t(mg.vertices.size());
    for (const Vertex& v : p.mesh->vertices) mg.vertices.push_back({v, float(bone)});
    // Eyes, claws and the like are left out far away.
    auto& out = p.mesh->Radius() < biggest * 0.1f ? mg.small : mg.indices;
    const size_t n = p.mesh->vertices.size();
    // Leftover indices that don't make a whole triangle are dropped, as are triangles pointing
    // past the part's vertices.
    for (size_t k = 0; k + 2 < p.mesh->indices.size(); k += 3) {
        const uint32_t* t = &p.mesh->indices[k];
        if (t[0] < n && t[1] < n && t[2] < n) out.insert(out.end(), {base + t[0], base + t[1], base + t[2]});
    }
}

// Merges the parts by slot into `bySlot`, fills g.bones and g.radius.
void MergeParts(const SkinnedMeshRenderer& r, GpuSkin& g, MergedSlots& bySlot) {
    glm::vec3 root = r.transform()->Position();
    // The floor keeps the division below away from zero.
    float rootScale = std::max(0.01f, MaxScale(r.transform()->LocalToWorldMatrix()));
    float radius = 0.f, biggest = 0.f;
    for (const SkinPart& p : r.parts)
        if (p.mesh) biggest = std::max(biggest, p.mesh->Radius());
    for (const SkinPart& p : r.parts) {
        const Transform* bone = p.bone.get();
        int bi = BoneIndex(g, bone);
        // The bone has its index by now, so even a part without geometry can use up one of the 24.
        if (bi < 0 || !p.mesh || p.mesh->indices.empty()) continue;
        AddPart(p, bi, biggest, bySlot);
        glm::vec3 c = glm::vec3(bone->LocalToWorldMatrix() * glm::vec4(p.mesh->Center(), 1.f));
        // Distance is brought back to the root's scale: a centre 4 units away at scale 2 with mesh
        // radius 0.5 gives 2.5, and the last line makes that 3.45.
        radius = std::max(radius, glm::length(c - root) / rootScale + p.mesh->Radius());
    }
    g.radius = radius * 1.3f + 0.2f;
}

// FNV-1a over the merged slots' bytes: equal models give equal keys.
uint64_t ContentKey(const MergedSlots& bySlot, size_t& bytes) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
        bytes += n;
    };
    bytes = 0;
    for (const auto& [slot, mg] : bySlot) {
        // Slot number and lengths go in ahead of the data, so the same bytes divided differently
        // between slots hash differently. `bytes` counts these too.
        size_t sizes[3] = {size_t(slot), mg.vertices.size(), mg.indices.size()};
        mix(sizes, sizeof sizes);
        mix(mg.vertices.data(), mg.vertices.size() * sizeof(SkinVertex));
        mix(mg.indices.data(), mg.indices.size() * sizeof(uint32_t));
    }
    return h;
}

void UploadSlot(const Merged& mg, GpuSkinSlot& sl) {
    sl.buffers.Create();
    glBindVertexArray(sl.buffers.vao);
    glBindBuffer(GL_ARRAY_BUFFER, sl.buffers.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mg.vertices.size() * sizeof(SkinVertex)), mg.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sl.buffers.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mg.indices.size() * sizeof(uint32_t)), mg.indices.data(),
                 GL_STATIC_DRAW);
    MeshAttributes(sizeof(SkinVertex));
    // Attributes 4 to 8 stay disabled in this vertex array, so they read the context's constant
    // values.
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 1, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), (void*)offsetof(SkinVertex, bone));
    glBindVertexArray(0);
}

void DeleteSlots(GpuSkinSlots& s) {
    for (auto& sl : s.slots) sl.buffers.Delete();
    s.slots.clear();
}

}  // namespace

// Returns a reference, so a model without buffers needs a static empty list to refer to.
const std::vector<GpuSkinSlot>& GpuSkin::slots() const {
    static const std::vector<GpuSkinSlot> none;
    return shared ? shared->slots : none;
}

GpuSkin* SkinCache::For(const SkinnedMeshRenderer& r) {
    uint64_t sig = Signature(r);
    GpuSkin& g = skins_[&r];
    if (g.signature == sig && !g.slots().empty()) return &g;
    // Resetting drops this model's hold on its old set; the GL buffers remain until Sweep finds
    // them unheld.
    g = GpuSkin{};
    g.signature = sig;
    MergedSlots bySlot;
    MergeParts(r, g, bySlot);
    // Done before hashing and upload so the big parts form a prefix. With 300 indices, 60 of them
    // small, farCount is 240.
    for (auto& [slot, mg] : bySlot) mg.indices.insert(mg.indices.end(), mg.small.begin(), mg.small.end());
    size_t bytes = 0;
    const uint64_t key = ContentKey(bySlot, bytes);
    auto found = shared_.find(key);
    // A matching key with a different byte count is another model's content, so it isn't shared.
    if (found != shared_.end() && found->second->bytes == bytes) {
        g.shared = found->second;
        return &g;
    }
    auto slots = std::make_shared<GpuSkinSlots>();
    slots->bytes = bytes;
    for (auto& [slot, mg] : bySlot) {
        if (mg.indices.empty()) continue;
        GpuSkinSlot sl;
        sl.slot = slot;
        sl.count = GLsizei(mg.indices.size());
        sl.farCount = GLsizei(mg.indices.size() - mg.small.size());
        UploadSlot(mg, sl);
        slots->slots.push_back(sl);
    }
    g.shared = slots;
    // If the key is already taken by other content, the set goes to the unshared list so that
    // Sweep can still free it.
    if (found == shared_.end()) shared_.emplace(key, slots);
    else unshared_.push_back(slots);
    return &g;
}

void SkinCache::Sweep() {
    auto live = MeshRenderer::All();
    // Dead models go first: erasing them releases their references, which lets the loops below see
    // a count of 1 in the same sweep.
    for (auto it = skins_.begin(); it != skins_.end();) {
        if (!live.Contains(it->first)) it = skins_.erase(it);
        else ++it;
    }
    // A set no model holds any more (the cache's own reference is the last).
    for (auto it = shared_.begin(); it != shared_.end();) {
        if (it->second.use_count() == 1) {
            DeleteSlots(*it->second);
            it = shared_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = unshared_.begin(); it != unshared_.end();) {
        if (it->use_count() == 1) {
            DeleteSlots(**it);
            it = unshared_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace prowl
