/*
 * One pointer is followed from press to release, with the stored state updated before each hook
 * runs.
 */
#include "ui/pointer_handler.hpp"

#include "engine/engine.hpp"

namespace prowl {

void PointerHandler::PointerDown(int id, glm::vec2 pos) {
    pointerId = id;
    lastPosition = pos;
    if (onDown) Engine::Guard(this, "onDown", [&] { onDown(pos); });
}

void PointerHandler::PointerDrag(glm::vec2 pos) {
    if (!held()) return;
    lastPosition = pos;
    if (onDrag) Engine::Guard(this, "onDrag", [&] { onDrag(pos); });
}

void PointerHandler::PointerUp(glm::vec2 pos) {
    if (!held()) return;
    // Cleared before onUp runs, so a hook that disables this handler finds nothing held and gets
    // no second onUp.
    pointerId = -1;
    lastPosition = pos;
    if (onUp) Engine::Guard(this, "onUp", [&] { onUp(pos); });
}

void PointerHandler::OnDisable() { PointerUp(lastPosition); }

}  // namespace prowl
