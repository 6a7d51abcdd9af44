#pragma once
// RectTransform: where a UI object sits inside its parent's rectangle. Units are
// canvas units: reference pixels of a 1280x720 screen, scaled with the window
// height, origin at the bottom left of the canvas, y up.
#include <glm/glm.hpp>

#include "engine/component.hpp"

namespace prowl {

class GameObject;

// An axis-aligned rectangle in canvas units.
struct UiRect {
    glm::vec2 min{0.f};
    glm::vec2 max{0.f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};         // 0..1 of the parent's rect
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};             // 0..1 of this rect
    glm::vec2 sizeDelta{100.f, 100.f};       // size beyond the anchors' span, canvas units
    glm::vec2 anchoredPosition{0.f, 0.f};    // pivot's offset from the anchors' reference point

    // Anchors at both corners of the parent and no extra size: fills the parent.
    void Stretch();
    void SetAnchors(glm::vec2 min, glm::vec2 max) { anchorMin = min; anchorMax = max; }

    // This rect inside `parent`.
    UiRect RectIn(const UiRect& parent) const;
    // This rect in canvas units for a window of Screen::width x Screen::height.
    UiRect CanvasRect() const;
    // The pivot point in canvas units.
    glm::vec2 CanvasPivot() const;
};

// The rect of `obj` in the canvas units of a `canvasSize` canvas; an object with no
// RectTransform fills its parent, and an object outside any canvas gets the whole canvas.
UiRect CanvasRectOf(const GameObject* obj, glm::vec2 canvasSize);

}  // namespace prowl
