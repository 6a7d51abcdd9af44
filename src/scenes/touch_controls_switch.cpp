/*
 * Compares the kind of the last input with the current state each frame, and touches the widgets
 * only when the two differ.
 */
#include "scenes/touch_controls_switch.hpp"

#include "engine/input.hpp"
#include "ui/ui_group.hpp"

namespace prowl {

void TouchControlsSwitch::Update() {
    const bool keys = Input::lastKind() != InputKind::Pointer;
    if (keys != dimmed_) Dim(keys);
}

void TouchControlsSwitch::Dim(bool on) {
    dimmed_ = on;
    for (Ref<GameObject>& w : widgets) {
        GameObject* g = w.get();
        if (!g) continue;
        auto* group = g->GetComponent<UiGroup>();
        // Added on the first switch, then reused.
        if (!group) group = g->AddComponent<UiGroup>();
        group->alpha = on ? kDimAlpha : 1.f;
        group->scale = on ? kDimScale : 1.f;
    }
}

}  // namespace prowl
