/*
 * Applies the stored cub and home choices to the scene on start. A single number carries the cub
 * choice: its half names the group, its remainder the skin in that group's own list. A missing
 * object or skin is logged and the remaining steps still run.
 */
#include "game/player/cheetah_child_handler.hpp"

#include <string>

#include "engine/log.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/player/change_player_material.hpp"

namespace prowl {

namespace {

GameObject* At(const std::vector<Ref<GameObject>>& list, int i, const char* field) {
    GameObject* g = (i >= 0 && i < int(list.size())) ? list[size_t(i)].get() : nullptr;
    if (!g) Log::Warning("looks", std::string(field) + " has nothing at position " + std::to_string(i));
    return g;
}

}  // namespace

void CheetahChildHandler::Start() {
    WhichChild_WouldBe_Enable();
    HomeTextureChange();
}

void CheetahChildHandler::WhichChild_WouldBe_Enable() {
    int choice = keys::Get(keys::SelectedCub);
    if (choice < 0 || choice >= choiceCount) return;
    // Choice 3 gives group 1 and skin 3 % 2 = 1, so cubs 2 and 3 get material_2[1].
    int group = choice / 2;
    const std::vector<MaterialPtr>& skins = group == 0 ? material_1 : material_2;
    if (GameObject* g = At(cheetahTypes, group, "cheetahTypes")) g->SetActive(true);
    for (int cub = group * 2; cub < group * 2 + 2; ++cub)
        if (GameObject* c = At(allNPC_Child, cub, "allNPC_Child")) ApplySkin(c, skins, choice % 2, "cub skin");
}

void CheetahChildHandler::HomeTextureChange() {
    int n = keys::Get(keys::SelectedHome);
    if (n < 0 || n >= choiceCount) return;
    ApplySkin(homeMesh.get(), homeMaterial, n, "home skin");
}

}  // namespace prowl
