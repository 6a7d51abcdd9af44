#include "packages/joystick/joystick.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "ui/widgets.hpp"

namespace prowl {

int Joystick::Range() const {
    if (MovementRange >= 1) return MovementRange;
    if (!warnedRange_) {
        warnedRange_ = true;
        Log::Warning("joystick", "MovementRange " + std::to_string(MovementRange) + " is below 1; using 1");
    }
    return 1;
}

// Where the handle is placed in its parent: the anchored position, or the local one
// for a handle outside the UI.
glm::vec2 Joystick::Placement() const {
    if (auto* rt = GetComponent<RectTransform>()) return rt->anchoredPosition;
    return glm::vec2(transform()->localPosition);
}

glm::vec2 Joystick::CanvasPosition() const {
    if (auto* rt = GetComponent<RectTransform>()) return rt->CanvasPivot();
    return glm::vec2(transform()->localPosition);
}

void Joystick::PlaceHandle(glm::vec2 d) {
    if (!started()) return;  // no start point yet
    glm::vec2 p = restPlacement_ + d;
    if (auto* rt = GetComponent<RectTransform>()) rt->anchoredPosition = p;
    else transform()->localPosition = glm::vec3(p, transform()->localPosition.z);
}

void Joystick::OnEnable() {
    auto* handler = GetComponent<PointerHandler>();
    if (!handler) handler = gameObject()->AddComponent<PointerHandler>();
    // Bound here rather than once, so a copied stick drives itself, not its original.
    handler->onDown = [this](glm::vec2 p) { OnPointerDown(p); };
    handler->onDrag = [this](glm::vec2 p) { OnDrag(p); };
    handler->onUp = [this](glm::vec2 p) { OnPointerUp(p); };
}

void Joystick::Start() {
    restPlacement_ = Placement();
    m_StartPos = glm::vec3(CanvasPosition(), 0.f);
}

void Joystick::Update() { FollowAxes(); }

void Joystick::OnPointerDown(glm::vec2) {
    // The canvas may have been resized since start: take the resting place afresh.
    if (started()) m_StartPos = glm::vec3(CanvasPosition() - (Placement() - restPlacement_), 0.f);
    fingerDown_ = true;
    isMoving_Walk = true;
}

void Joystick::OnDrag(glm::vec2 position) {
    // A drag without a press first (the finger slid onto the stick) still holds it.
    fingerDown_ = true;
    isMoving_Walk = true;
    const int range = Range();
    int dx = 0, dy = 0;
    if (UseX()) dx = std::clamp(int(position.x - m_StartPos.x), -range, range);
    if (UseY()) dy = std::clamp(int(position.y - m_StartPos.y), -range, range);
    PlaceHandle({float(dx), float(dy)});
    if (UseX()) Input::SetAxis(horizontalAxisName, kSource, float(dx) / float(range));
    if (UseY()) Input::SetAxis(verticalAxisName, kSource, float(dy) / float(range));
    pos_ = glm::vec3(float(dx), float(dy), 0.f);
}

void Joystick::OnPointerUp(glm::vec2) { Release(); }

// A hidden stick never hears its finger lift, so hiding it lets go: otherwise the
// animal would keep walking with the controls gone.
void Joystick::OnDisable() { Release(); }

void Joystick::Release() {
    fingerDown_ = false;
    isMoving_Walk = false;
    PlaceHandle({0.f, 0.f});
    Input::SetAxis(horizontalAxisName, kSource, 0.f);
    Input::SetAxis(verticalAxisName, kSource, 0.f);
    pos_.x = 0.f;
    pos_.y = 0.f;
}

void Joystick::FollowAxes() {
    if (fingerDown_ || !started() || !isActiveAndEnabled()) return;
    const int range = Range();
    // Our own contribution is 0 while released, so the axes hold only the other providers.
    int dx = UseX() ? int(Input::GetAxis(horizontalAxisName) * float(range)) : 0;
    int dy = UseY() ? int(Input::GetAxis(verticalAxisName) * float(range)) : 0;
    PlaceHandle({float(dx), float(dy)});
    pos_.x = float(dx);
    pos_.y = float(dy);
    isMoving_Walk = dx != 0 || dy != 0;
}

}  // namespace prowl
