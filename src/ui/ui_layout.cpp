/*
 * Flattens a canvas tree into a list of nodes, each object ahead of its children. CollectUiNodes
 * empties the list and starts Walk at the canvas, which then recurses. Rects pass down as laid
 * out, while the shrink map travels beside them by value, so one branch's group can't affect its
 * siblings.
 */
#include "ui/ui_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "ui/canvas.hpp"
#include "ui/input_field.hpp"
#include "ui/slider.hpp"
#include "ui/text.hpp"
#include "ui/ui_group.hpp"

namespace prowl {
namespace {
// Canvas point p drawn at offset + p * scale: the UiGroup shrinks above an object.
struct Shrink {
    glm::vec2 offset{0.f};
    float scale = 1.f;
    float alpha = 1.f;
    bool raycast = true;
    UiRect Of(const UiRect& r) const { return {offset + r.min * scale, offset + r.max * scale}; }
};

void Walk(GameObject* obj, const UiRect& parentRect, bool isRoot, Shrink map, std::vector<UiNode>& out) {
    if (!obj->activeSelf()) return;
    UiRect rect = parentRect;
    if (!isRoot)
        if (auto* rt = obj->GetComponent<RectTransform>()) rect = rt->RectIn(parentRect);
    if (auto* g = obj->GetComponent<UiGroup>(); g && g->enabled()) {
        // About the group's own centre, after the shrinking above it.
        const float k = std::clamp(std::isfinite(g->scale) ? g->scale : 1.f, 0.f, 4.f);
        // The offset must change before the scale, as it needs the scale from above the group.
        // With centre 100, k 0.5 and no outer shrink it becomes 50, and 50 + 100 * 0.5 keeps the
        // centre at 100.
        map.offset += rect.center() * map.scale * (1.f - k);
        map.scale *= k;
        map.alpha *= std::clamp(std::isfinite(g->alpha) ? g->alpha : 1.f, 0.f, 1.f);
        map.raycast = map.raycast && g->blocksRaycasts;
    }
    // Runs before the children are walked, so that parts moved here are measured in the same pass.
    if (auto* s = obj->GetComponent<Slider>(); s && s->isActiveAndEnabled()) s->UpdateVisuals();
    if (auto* f = obj->GetComponent<InputField>(); f && f->isActiveAndEnabled())
        if (Text* t = f->textComponent.get()) t->text = f->text;
    out.push_back({obj, map.Of(rect), map.alpha, map.scale, map.raycast});
    for (Transform* ch : obj->transform()->children()) Walk(ch->gameObject(), rect, false, map, out);
}
}  // namespace

void CollectUiNodes(const Canvas& canvas, glm::vec2 canvasSize, std::vector<UiNode>& out) {
    out.clear();
    if (!canvas.gameObject()->activeInHierarchy()) return;
    Walk(canvas.gameObject(), UiRect{{0.f, 0.f}, canvasSize}, true, Shrink{}, out);
}

}  // namespace prowl
