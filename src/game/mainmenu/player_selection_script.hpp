#pragma once
// PlayerSelection_Script: browses the shop's four show models. The arrows step
// through them (forward from the last wraps to the first, back from the first stays);
// each step points the menu's follow camera at the model in view and shows only that
// model's buy button. Enabling the panel starts again at model 1.
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"

namespace prowl {

class PlayerSelection_Script : public Component {
public:
    static constexpr int modelCount = 4;

    std::vector<Ref<GameObject>> playerforSelection;  // the show models, in character order
    std::vector<Ref<GameObject>> buyBtns;             // one buy button per model, same order
    int clickedIndex = 1;                             // 1-based model in view

    void OnEnable() override;
    // -1: previous model, 1: next; anything else does nothing.
    void LockedSelectedPlayer(int index);
    // Model `k` (1-based) in view, as if browsed to; out of range does nothing.
    void ShowModel(int k);
    // Turns the follow camera to model `clickedIndex` (1-based) and shows its buy button.
    void ChangeCamera_And_Butns(int clickedIndex);
};

}  // namespace prowl
