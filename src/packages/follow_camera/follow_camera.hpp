#pragma once
// FollowCamera: a camera rig that follows a settable target from behind and above.
// Each LateUpdate it turns its heading towards the target's heading and eases its
// height and position towards the rest pose (distance behind, height above), then
// looks at a point above the target. Easing is exponential in game time, so it
// converges at any frame rate and stands still while the game is frozen. Without a
// target the rig stays where it is.
#include <glm/glm.hpp>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/transform.hpp"

namespace prowl {

class FollowCamera : public Component {
public:
    Ref<Transform> target;
    float distance = 6.f;         // metres behind the target, along its heading
    float height = 2.5f;          // metres above the target's origin
    float lookHeight = 1.f;       // metres above the target's origin that the rig looks at
    float positionDamping = 5.f;  // per second: how fast the position closes in
    float heightDamping = 3.f;    // per second: how fast the height closes in
    float rotationDamping = 3.f;  // per second: how fast the heading turns
    bool snapOnNewTarget = false; // jump to the rest pose when the target changes

    // Follows `t` from now on (null: stop following).
    void SetTarget(Transform* t);
    Transform* GetTarget() const { return target.get(); }
    // The pose the rig settles in behind the current target (its position if none).
    glm::vec3 RestPosition() const;
    glm::vec3 LookPoint() const;
    // Jumps to the rest pose at once.
    void Snap();

    void Start() override;
    void LateUpdate() override;

private:
    void Follow(float dt);
    float yaw_ = 0.f;         // heading the rig trails the target with, radians
    float height_ = 0.f;      // current height above the target, metres
    bool placed_ = false;     // yaw_ and height_ hold values for the current target
};

}  // namespace prowl
