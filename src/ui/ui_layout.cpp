/*
 * Walks a canvas's object tree from the root down, turning each parent's rectangle into its
 * children's and appending one node per active object.
 */
#include "ui/ui_layout.hpp"

#include "engine/game_object.hpp"
#include "ui/canvas.hpp"
#include "ui/input_field.hpp"
#include "ui/slider.hpp"
#include "ui/text.hpp"

namespace prowl {
namespace {
void Walk(GameObject* obj, const UiRect& parentRect, bool isRoot, std::vector<UiNode>& out) {
    if (!obj->activeSelf()) return;
    UiRect rect = parentRect;
    if (!isRoot)
        if (auto* rt = obj->GetComponent<RectTransform>()) rect = rt->RectIn(parentRect);
    // Controls must update before their children are visited, or the children would be placed and
    // drawn from the previous state.
    if (auto* s = obj->GetComponent<Slider>(); s && s->isActiveAndEnabled()) s->UpdateVisuals();
    if (auto* f = obj->GetComponent<InputField>(); f && f->isActiveAndEnabled())
        if (Text* t = f->textComponent.get()) t->text = f->text;
    out.push_back({obj, rect});
    for (Transform* ch : obj->transform()->children()) Walk(ch->gameObject(), rect, false, out);
}
}  // namespace

void CollectUiNodes(const Canvas& canvas, glm::vec2 canvasSize, std::vector<UiNode>& out) {
    out.clear();
    // Walk tests only activeSelf, so inactive ancestors of the canvas have to be ruled out here.
    if (!canvas.gameObject()->activeInHierarchy()) return;
    Walk(canvas.gameObject(), UiRect{{0.f, 0.f}, canvasSize}, true, out);
}

}  // namespace prowl
