#pragma once
// Shared set-up for the UI tests: a 1280x720 window (one canvas unit per pixel) and
// pointer events given in canvas units.
#include <glm/glm.hpp>

#include "engine/application.hpp"
#include "engine/input.hpp"

namespace prowl::test {

inline void UseWindow(int w, int h) {
    Screen::width = w;
    Screen::height = h;
}

// Canvas units (y up) to window pixels (y down) at 1280x720.
inline glm::vec2 Px(glm::vec2 canvas) { return {canvas.x, 720.f - canvas.y}; }

inline void PointerDown(int id, glm::vec2 canvas) { Input::PointerInput({PointerEvent::Type::Down, id, Px(canvas)}); }
inline void PointerMove(int id, glm::vec2 canvas) { Input::PointerInput({PointerEvent::Type::Move, id, Px(canvas)}); }
inline void PointerUp(int id, glm::vec2 canvas) { Input::PointerInput({PointerEvent::Type::Up, id, Px(canvas)}); }

}  // namespace prowl::test
