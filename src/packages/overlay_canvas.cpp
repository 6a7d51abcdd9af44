/*
 * Helpers that give overlay widgets a canvas and switch them on or off; both ignore a null object.
 */
#include "packages/overlay_canvas.hpp"

#include "engine/game_object.hpp"
#include "ui/widgets.hpp"

namespace prowl {

void EnsureOverlayCanvas(GameObject* g, int sortingOrder) {
    if (!g || Canvas::RootOf(g)) return;
    auto* rt = g->GetComponent<RectTransform>();
    // Stretch needs a rect, so one is added first.
    if (!rt) rt = g->AddComponent<RectTransform>();
    rt->Stretch();
    g->AddComponent<Canvas>()->sortingOrder = sortingOrder;
}

void SetShown(GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}

}  // namespace prowl
