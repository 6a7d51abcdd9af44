#pragma once
// Canvas: the root of a UI tree drawn over the screen. It scales with the window
// height: one canvas unit is windowHeight / referenceResolution.y pixels, so the
// canvas is always referenceResolution.y units tall and as wide as the window's
// aspect allows. A Canvas below another Canvas is just a plain rect of its parent.
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.hpp"

namespace prowl {

class GameObject;

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1280.f, 720.f};
    int sortingOrder = 0;  // higher draws on top and is hit first

    // Window pixels per canvas unit for a window of w x h pixels.
    float ScaleFactor(int w, int h) const;
    // The canvas size in canvas units for a window of w x h pixels.
    glm::vec2 CanvasSize(int w, int h) const;
    // Window pixels (origin top left, y down) to canvas units (origin bottom left, y up).
    glm::vec2 WindowToCanvas(glm::vec2 windowPos, int w, int h) const;
    glm::vec2 CanvasToWindow(glm::vec2 canvasPos, int w, int h) const;
    // True when no Canvas sits above this one.
    bool IsRoot() const;

    // The root canvases that are live (active and enabled) in the loaded scenes, in
    // draw order: by sortingOrder, then by the order they came alive.
    static std::vector<Canvas*> LiveCanvases();
    // The canvas size for the root canvas above `obj`, or the default scaling.
    static glm::vec2 CanvasSizeFor(const GameObject* obj, int w, int h);
    // The root canvas above `obj` (itself included), if any.
    static Canvas* RootOf(const GameObject* obj);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace prowl
