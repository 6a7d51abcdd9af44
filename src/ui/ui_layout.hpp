#pragma once
// The layout pass shared by the event system and the draw list: the active objects
// under a root canvas, depth first in draw order (a parent before its children, a
// later sibling above an earlier one), each with its rect in canvas units. On the
// way it lets sliders and input fields place their parts.
#include <vector>

#include <glm/glm.hpp>

#include "ui/rect_transform.hpp"

namespace prowl {

class Canvas;
class GameObject;

struct UiNode {
    GameObject* object;
    UiRect rect;
    float alpha = 1.f;  // product of the UiGroup alphas above and on the object
    float scale = 1.f;  // product of the UiGroup scales: text sizes shrink with the rects
    bool raycast = true;  // false under a UiGroup that lets pointers through
};

void CollectUiNodes(const Canvas& canvas, glm::vec2 canvasSize, std::vector<UiNode>& out);

}  // namespace prowl
