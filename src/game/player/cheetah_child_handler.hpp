#pragma once
// CheetahChildHandler: shows the cubs and dresses the home as chosen in the menu,
// once, on start. "SelectedCub" 0..3 picks a cub group (0 and 1 the first, 2 and 3
// the second), switches it on and puts the choice's skin on its two cubs; the other
// group keeps its configured state. "SelectedHome" 0..3 picks the home's skin.
// Values outside 0..3 keep the configured looks.
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "render/material.hpp"

namespace prowl {

class CheetahChildHandler : public Component {
public:
    static constexpr int choiceCount = 4;

    std::vector<Ref<GameObject>> cheetahTypes;  // the two cub groups
    std::vector<Ref<GameObject>> allNPC_Child;  // cub models: 0 and 1 in the first group, 2 and 3 in the second
    std::vector<MaterialPtr> material_1;        // first group's skins, for choices 0 and 1
    std::vector<MaterialPtr> material_2;        // second group's skins, for choices 2 and 3
    Ref<GameObject> homeMesh;
    std::vector<MaterialPtr> homeMaterial;      // position n: the home's skin for "SelectedHome" n

    void Start() override;
    void WhichChild_WouldBe_Enable();
    void HomeTextureChange();
};

}  // namespace prowl
