/*
 * Matches the padlock and star slots to the button's interactable flag.
 */
#include "scenes/lock_badge.hpp"

#include "engine/game_object.hpp"
#include "ui/button.hpp"

namespace prowl {

namespace {
// Runs every frame through LateUpdate, so it acts only on a change.
void Switch(const Ref<GameObject>& obj, bool on) {
    if (GameObject* g = obj.get(); g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

void LockBadge::Apply() {
    Button* b = GetComponent<Button>();
    // A missing Button counts as locked.
    bool open = b && b->interactable;
    Switch(lockIcon, !open);
    Switch(starSlots, open);
}

}  // namespace prowl
