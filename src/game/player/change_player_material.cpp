/*
 * Puts a material, picked by position from a list, on a model's mesh. ApplySkin finds the mesh
 * through MeshOf and checks the position before it changes anything. The component calls it on
 * start with the stored choice, and again from its button handlers with fixed positions.
 */
#include "game/player/change_player_material.hpp"

#include <string>

#include "engine/log.hpp"
#include "game/flow/pref_keys.hpp"
#include "render/mesh_renderer.hpp"

namespace prowl {

MeshRenderer* MeshOf(GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* r = obj->GetComponent<MeshRenderer>()) return r;
    return obj->GetComponentInChildren<MeshRenderer>(true);
}

bool ApplySkin(GameObject* obj, const std::vector<MaterialPtr>& skins, int index, std::string_view what) {
    std::string label(what);
    if (!obj) {
        Log::Warning("looks", label + ": no model to dress");
        return false;
    }
    MeshRenderer* mesh = MeshOf(obj);
    if (!mesh) {
        Log::Warning("looks", label + ": '" + obj->name + "' has no mesh");
        return false;
    }
    // The range test comes before the size_t cast, so a negative index is not used for a lookup.
    // An empty entry in the list counts as a missing skin.
    if (index < 0 || index >= int(skins.size()) || !skins[size_t(index)]) {
        Log::Warning("looks", label + ": no skin at position " + std::to_string(index) + " (" +
                                  std::to_string(skins.size()) + " configured)");
        return false;
    }
    mesh->SetMaterial(skins[size_t(index)]);
    return true;
}

void ChangePlayerMaterial::Start() {
    int n = keys::Get(keys::SelectedDragon);
    // This return is silent, but a choice of 3 with three materials configured gets as far as
    // ApplySkin and is logged there.
    if (n < 0 || n >= skinCount) return;
    ApplySkin(player_1_Mesh.get(), newMaterials_1, n, "player skin");
}

void ChangePlayerMaterial::For_1() { ApplySkin(player_1_Mesh.get(), newMaterials_1, 0, "player skin"); }
void ChangePlayerMaterial::For_2() { ApplySkin(player_1_Mesh.get(), newMaterials_1, 1, "player skin"); }
void ChangePlayerMaterial::For_3() { ApplySkin(player_1_Mesh.get(), newMaterials_1, 2, "player skin"); }

}  // namespace prowl
