#pragma once
// ChangePlayerMaterial: dresses the player's model in the skin chosen in the shop.
// On start it reads "SelectedDragon" (0..3) and puts that skin on the model's coat;
// any other stored value keeps the look configured on the scene. For_1..For_3 are
// for configured buttons and store nothing.
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "render/material.hpp"

namespace prowl {

class MeshRenderer;

// The mesh renderer that draws `obj`: its own, else the first below it (hidden ones
// included, as a model's parts may be switched off). Null when there is none.
MeshRenderer* MeshOf(GameObject* obj);

// Puts skins[index] on the coat (slot 0) of `obj`'s mesh. A missing object, mesh or
// skin is logged under `what` and changes nothing; returns whether the skin went on.
bool ApplySkin(GameObject* obj, const std::vector<MaterialPtr>& skins, int index, std::string_view what);

class ChangePlayerMaterial : public Component {
public:
    static constexpr int skinCount = 4;

    Ref<GameObject> player_1_Mesh;        // the model whose coat changes
    std::vector<MaterialPtr> newMaterials_1;  // position n: the skin for "SelectedDragon" n

    void Start() override;
    // The skin at position 0, 1 or 2 of newMaterials_1.
    void For_1();
    void For_2();
    void For_3();
};

}  // namespace prowl
