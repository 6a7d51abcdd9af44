#pragma once
// OrbitInput: turns a FollowCamera round its target from the player's hands. A drag that
// starts on empty screen (a mouse button or a finger that lands on no UI control) orbits
// by how far it moves; the look axes, which a game controller's right stick drives,
// orbit at a rate. The joystick and the buttons keep their own drags. Does nothing
// while the game is frozen.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace prowl {

class FollowCamera;

class OrbitInput : public Behaviour {
public:
    Ref<FollowCamera> rig;                     // its own object's when empty
    float dragDegreesPerScreen = 220.f;        // degrees of turn for a drag across the window's height
    float stickYawDegreesPerSecond = 160.f;    // at full right-stick deflection
    float stickPitchDegreesPerSecond = 80.f;
    float stickDeadZone = 0.05f;               // on top of the window's own dead zone
    bool invertPitch = false;                  // false: dragging up raises the view (the camera goes down)
    std::string horizontalAxis = "LookHorizontal";
    std::string verticalAxis = "LookVertical";

    void Update() override;
    // Pointers that are orbiting now.
    size_t dragging() const { return drags_.size(); }

private:
    struct Drag {
        int id;
        glm::vec2 last;  // window pixels
    };
    FollowCamera* Rig();
    std::vector<Drag> drags_;
};

}  // namespace prowl
