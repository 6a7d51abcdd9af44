#pragma once
// PointerHandler: raw pointer hooks for controls the stock widgets do not cover
// (the on-screen joystick). It receives the pointer that went down on its rect
// (or on a child that handles nothing itself) until that pointer is released.
// Positions are in canvas units (origin bottom left, y up).
#include <functional>

#include <glm/glm.hpp>

#include "engine/component.hpp"

namespace prowl {

class PointerHandler : public Component {
public:
    std::function<void(glm::vec2)> onDown;
    std::function<void(glm::vec2)> onDrag;  // every move of the held pointer
    // On release, and also when the object goes inactive or the handler is disabled
    // while held, so a held control never stays stuck.
    std::function<void(glm::vec2)> onUp;
    int pointerId = -1;                     // the pointer holding it; -1 when none
    glm::vec2 lastPosition{0.f};            // of the holding pointer, canvas units
    bool held() const { return pointerId >= 0; }

    // The event system's calls; each runs its hook inside the error policy.
    void PointerDown(int id, glm::vec2 pos);
    void PointerDrag(glm::vec2 pos);
    void PointerUp(glm::vec2 pos);
    void OnDisable() override;
};

}  // namespace prowl
