/*
 * Rectangles are resolved by recursion up the parents to a root canvas, then each RectTransform on
 * the way down is applied to its parent's rectangle. Nothing is cached, so a changed anchor shows
 * in the next call.
 */
#include "ui/rect_transform.hpp"

#include "engine/application.hpp"
#include "engine/game_object.hpp"
#include "ui/canvas.hpp"

namespace prowl {

void RectTransform::Stretch() {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    sizeDelta = {0.f, 0.f};
    anchoredPosition = {0.f, 0.f};
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
    glm::vec2 ps = parent.size();
    glm::vec2 aMin = parent.min + anchorMin * ps;
    glm::vec2 aMax = parent.min + anchorMax * ps;
    glm::vec2 size = (aMax - aMin) + sizeDelta;
    // The pivot is placed first and the rect built around it: in a parent 1000 wide, anchors 0.5,
    // pivot 1, offset 10 and width 200 give 310 to 510.
    glm::vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition;
    UiRect r;
    r.min = pivotPos - size * pivot;
    r.max = r.min + size;
    return r;
}

UiRect CanvasRectOf(const GameObject* obj, glm::vec2 canvasSize) {
    UiRect whole{{0.f, 0.f}, canvasSize};
    if (!obj) return whole;
    // A root canvas ends the climb, so its own RectTransform is ignored.
    if (auto* c = obj->GetComponent<Canvas>(); c && c->IsRoot()) return whole;
    Transform* parent = obj->transform()->parent();
    UiRect parentRect = parent ? CanvasRectOf(parent->gameObject(), canvasSize) : whole;
    if (auto* rt = obj->GetComponent<RectTransform>()) return rt->RectIn(parentRect);
    return parentRect;
}

UiRect RectTransform::CanvasRect() const {
    glm::vec2 size = Canvas::CanvasSizeFor(gameObject(), Screen::width, Screen::height);
    return CanvasRectOf(gameObject(), size);
}

glm::vec2 RectTransform::CanvasPivot() const {
    UiRect r = CanvasRect();
    return r.min + r.size() * pivot;
}

}  // namespace prowl
