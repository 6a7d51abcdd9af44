/*
 * Handles material slots: setting slot 0 creates it if needed, while setting a slot by index never
 * grows the list.
 */
#include "render/mesh_renderer.hpp"

#include <string>

#include "engine/log.hpp"

namespace prowl {

void MeshRenderer::SetMaterial(MaterialPtr m) {
    if (materials.empty()) materials.resize(1);
    materials[0] = std::move(m);
}

bool MeshRenderer::SetMaterial(int slot, MaterialPtr m) {
    if (slot < 0 || slot >= int(materials.size())) {
        Log::Warning("render", "material slot " + std::to_string(slot) + " out of range (" +
                                   std::to_string(materials.size()) + " slots) on '" + name() + "'");
        return false;
    }
    materials[size_t(slot)] = std::move(m);
    return true;
}

MaterialPtr MeshRenderer::SlotOrFirst(int slot) const {
    // An empty slot falls back to slot 0 just like an index out of range, so the result is null
    // only if slot 0 is missing or null as well.
    if (slot >= 0 && slot < int(materials.size()) && materials[size_t(slot)]) return materials[size_t(slot)];
    return material();
}

}  // namespace prowl
