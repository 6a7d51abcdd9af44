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

glm::vec2 Joystick::HandlePosition() const {
    if (auto* rt = GetComponent<RectTransform>()) return rt->anchoredPosition;
    return glm::vec2(transform()->localPosition);
}

void Joystick::PlaceHandle(glm::vec2 d) {
    if (!started()) return;  // no start point yet
    glm::vec2 p = glm::vec2(m_StartPos) + d;
    if (auto* rt = GetComponent<RectTransform>()) rt->anchoredPosition = p;
    else transform()->localPosition = glm::vec3(p, m_StartPos.z);
}

void Joystick::Start() {
    glm::vec2 p = HandlePosition();
    m_StartPos = glm::vec3(p, GetComponent<RectTransform>() ? 0.f : transform()->localPosition.z);
}

void Joystick::Update() { FollowAxes(); }

void Joystick::OnPointerDown(glm::vec2) {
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
