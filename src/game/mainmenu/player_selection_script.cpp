/*
 * Keeps a 1-based model number and, on each change, aims the follow camera and switches the buy
 * buttons to match.
 */
#include "game/mainmenu/player_selection_script.hpp"

#include <string>

#include "engine/log.hpp"
#include "packages/follow_camera/follow_camera.hpp"

namespace prowl {

void PlayerSelection_Script::OnEnable() {
    // The view starts at model 1, so the browsing does too; a stale number would make
    // the next arrow skip models.
    clickedIndex = 1;
    ChangeCamera_And_Butns(1);
}

void PlayerSelection_Script::LockedSelectedPlayer(int index) {
    if (index == -1) {
        if (clickedIndex < 2) return;
        --clickedIndex;
    } else if (index == 1) {
        // With four models, 3 goes to 4 and 4 wraps to 1. Stepping back has no wrap: at 1 it
        // returns early.
        clickedIndex = clickedIndex > modelCount - 1 ? 1 : clickedIndex + 1;
    } else {
        return;
    }
    ChangeCamera_And_Butns(clickedIndex);
}

void PlayerSelection_Script::ShowModel(int k) {
    if (k < 1 || k > modelCount) return;
    clickedIndex = k;
    ChangeCamera_And_Butns(k);
}

// The parameter hides the member of the same name, so this shows a model without recording it;
// callers set the member first. The buttons are updated even when the camera or model is missing.
void PlayerSelection_Script::ChangeCamera_And_Butns(int clickedIndex) {
    int at = clickedIndex - 1;
    GameObject* model = (at >= 0 && at < int(playerforSelection.size())) ? playerforSelection[size_t(at)].get() : nullptr;
    FollowCamera* rig = FindObjectOfType<FollowCamera>();
    if (!rig) Log::Warning("shop", "no follow camera to show the models");
    else if (!model) Log::Warning("shop", "no show model " + std::to_string(clickedIndex));
    else rig->SetTarget(model->transform());
    for (size_t i = 0; i < buyBtns.size(); ++i)
        if (GameObject* b = buyBtns[i].get()) b->SetActive(int(i) + 1 == clickedIndex);
}

}  // namespace prowl
