#include "packages/follow_camera/orbit_input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/application.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/time.hpp"
#include "packages/follow_camera/follow_camera.hpp"
#include "ui/event_system.hpp"

namespace prowl {

namespace {

float DeadZoned(float v, float dead) {
    if (!std::isfinite(v) || std::abs(v) <= dead) return 0.f;
    // Rescaled so the turn starts from zero at the edge of the dead zone.
    return std::copysign((std::min(std::abs(v), 1.f) - dead) / (1.f - dead), v);
}

}  // namespace

FollowCamera* OrbitInput::Rig() {
    if (!rig) rig = GetComponent<FollowCamera>();
    return rig.get();
}

void OrbitInput::Update() {
    FollowCamera* cam = Rig();
    const bool running = Time::deltaTime > 0.f;
    const float perPixel = dragDegreesPerScreen / float(std::max(1, Screen::height));
    const float pitchSign = invertPitch ? -1.f : 1.f;
    for (const PointerEvent& e : Input::pointerEvents()) {
        auto held = std::find_if(drags_.begin(), drags_.end(), [&](const Drag& d) { return d.id == e.id; });
        switch (e.type) {
        case PointerEvent::Type::Down: {
            if (held != drags_.end()) drags_.erase(held);
            EventSystem* ui = EventSystem::Current();
            // A press on a control is the control's; only empty screen orbits.
            if (running && !(ui && ui->RaycastTarget(e.pos))) drags_.push_back({e.id, e.pos});
            break;
        }
        case PointerEvent::Type::Move:
            if (held == drags_.end()) break;
            if (cam && running) {
                glm::vec2 d = e.pos - held->last;
                // Window y grows downwards: dragging up (d.y < 0) lowers the camera to look up.
                cam->Orbit(d.x * perPixel, d.y * perPixel * pitchSign);
            }
            held->last = e.pos;
            break;
        case PointerEvent::Type::Up:
            if (held != drags_.end()) drags_.erase(held);
            break;
        }
    }
    if (!cam || !running) return;
    const float x = DeadZoned(Input::GetAxis(horizontalAxis), stickDeadZone);
    const float y = DeadZoned(Input::GetAxis(verticalAxis), stickDeadZone);
    // Stick up (positive) looks up, as a drag up does.
    if (x != 0.f || y != 0.f)
        cam->Orbit(x * stickYawDegreesPerSecond * Time::deltaTime,
                   -y * stickPitchDegreesPerSecond * Time::deltaTime * pitchSign);
}

}  // namespace prowl
