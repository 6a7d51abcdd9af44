#pragma once
// MeshRenderer: draws a Mesh at its object's transform with the material in slot 0.
// Material slots are plain data that game code replaces at run time (skins).
#include <vector>

#include "engine/component.hpp"
#include "render/draw_registry.hpp"
#include "render/material.hpp"
#include "render/mesh.hpp"

namespace prowl {

class MeshRenderer : public Component, public DrawRegistry<MeshRenderer> {
public:
    MeshPtr mesh;
    std::vector<MaterialPtr> materials;  // slots; a mesh draws with slot 0
    bool castShadow = false;             // a blob shadow is drawn under it

    // Slot 0, or null when there is none.
    MaterialPtr material() const { return materials.empty() ? nullptr : materials[0]; }
    // Replaces slot 0 (made if missing).
    void SetMaterial(MaterialPtr m);
    // Replaces one slot; an index out of range is logged and ignored. Returns whether it took.
    bool SetMaterial(int slot, MaterialPtr m);
    // Every slot at once (a whole skin).
    void SetMaterials(std::vector<MaterialPtr> slots) { materials = std::move(slots); }
    // The material a part drawn with `slot` uses: that slot, else slot 0, else null.
    MaterialPtr SlotOrFirst(int slot) const;
};

}  // namespace prowl
