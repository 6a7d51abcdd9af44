#pragma once
// CameraKick: a short jolt of the camera it sits on, for a blow that lands. It nudges the
// camera along its view and back over `seconds`, after the rig has placed it (LateUpdate,
// added after the rig), so the rig's own placement is never disturbed.
#include "engine/component.hpp"

namespace prowl {

class CameraKick : public Behaviour {
public:
    float seconds = 0.16f;  // length of one kick, game time

    // Starts a kick of `metres` toward the view (a new kick replaces one under way).
    void Kick(float metres);
    // The nudge applied this frame, metres along the view.
    float offset() const { return offset_; }

    void LateUpdate() override;

private:
    float strength_ = 0.f;
    float left_ = 0.f;
    float offset_ = 0.f;
};

}  // namespace prowl
