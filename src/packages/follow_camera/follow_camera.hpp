#pragma once
// FollowCamera: a camera rig that follows a settable target from behind and above.
// Each LateUpdate it turns its heading towards the target's heading (never trailing by
// more than maxTurnLag), eases a followed point towards the target, and sits on an arm
// from the point above the target it looks at: the rest pose (distance behind, height
// above) turned by the orbit that Orbit() adds. A moving target pulls an orbit back
// behind it once the orbit input has rested for recenterDelay.
//
// The arm stays clear: it is raised over the ground, and a sphere of collisionRadius
// swept out from the look point (through the physics world's colliders that have no
// rigid body, and the scene's CameraObstacles such as trees and rocks) stops it in front
// of the first solid thing. Before coming in it tries other pitches: lower, to pass under
// a crown, or higher, craning up and over a wall, rock or slope behind; the pitch that
// keeps the longest arm wins. A wider sweep lets it come in smoothly before the hard
// limit is reached, and it eases back out slowly, so passing trunks do not make it pump.
// Trees and rocks never bring it closer than minArm: past that it goes through them.
//
// Easing is exponential in game time, so it converges at any frame rate and stands
// still while the game is frozen. Without a target the rig stays where it is.
#include <glm/glm.hpp>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/transform.hpp"

namespace prowl {

class CameraObstacles;

class FollowCamera : public Component {
public:
    Ref<Transform> target;
    float distance = 6.f;          // metres behind the target, along its heading (negative: in front)
    float height = 2.5f;           // metres above the target's origin
    float lookHeight = 1.f;        // metres above the target's origin that the rig looks at
    float positionDamping = 5.f;   // per second: how fast the followed point closes in across the ground
    float heightDamping = 3.f;     // per second: how fast it closes in vertically, and the rest pitch returns
    float rotationDamping = 8.f;   // per second: how fast the heading turns with the target's
    float maxTurnLag = 30.f;       // degrees the heading trails the target's at most
    bool snapOnNewTarget = false;  // jump to the rest pose when the target changes

    float minPitch = -5.f;         // degrees the arm may point below the horizontal, at most
    float maxPitch = 70.f;         // degrees above it, at most
    float recenterDelay = 0.8f;    // seconds without orbit input before a moving target recentres the view
    float recenterRate = 2.f;      // per second: how fast the orbit then returns behind the target
    float recenterSpeed = 0.5f;    // metres per second the target must move for that

    bool avoidObstacles = true;
    float collisionRadius = 0.35f;   // metres kept between the camera and anything solid
    float anticipation = 0.5f;       // metres beyond that at which the arm starts to come in
    float turnLookAhead = 0.15f;     // seconds ahead a turning arm is checked for obstacles
    float pullInRate = 10.f;         // per second: how fast the arm shortens for an obstacle
    float easeOutRate = 1.5f;        // per second: how fast it lengthens again
    int obstacleMask = ~(1 << 2);    // layers whose colliders block the view (2 is "ignore raycast")
    float maxDodge = 21.f;           // degrees the arm may drop to pass under a crown instead of coming in
    float maxCrane = 45.f;           // degrees it may rise to pass over what stands behind instead
    // Metres from the look point below which trees and rocks (CameraObstacles, which the
    // renderer fades out between camera and target) no longer shorten the arm; only the
    // physics world's solids do. Keeps the target from filling the picture in a thicket.
    float minArm = 3.f;
    float clearRadius = 1.3f;        // metres of the tube round the view line that the renderer clears; 0: off
    float dodgeRate = 3.f;           // per second: how fast it drops and rises again
    int groundMask = 1 << 8;         // layers of the ground the camera keeps above
    float groundClearance = 0.6f;    // metres above the ground, at least

    // Follows `t` from now on (null: stop following).
    void SetTarget(Transform* t);
    Transform* GetTarget() const { return target.get(); }
    // The pose the rig settles in behind the current target with no orbit and nothing in
    // the way (its position if no target).
    glm::vec3 RestPosition() const;
    glm::vec3 LookPoint() const;
    // Jumps to the rest pose at once (clear of obstacles), dropping any orbit.
    void Snap();

    // Turns the view about the target: positive yaw turns it to the right (the camera
    // moves left round the target), positive pitch raises the camera. Degrees.
    void Orbit(float yawDegrees, float pitchDegrees);
    float orbitYaw() const { return orbitYaw_; }      // degrees
    float orbitPitch() const { return orbitPitch_; }  // degrees
    // Metres from the look point to the camera now.
    float armLength() const { return arm_; }

    void Start() override;
    void LateUpdate() override;

private:
    // Sets the pose from the state; dt 0 puts the arm where it belongs at once.
    void Place(Transform& t, float dt);
    void Follow(float dt);
    // Where the arm ends with nothing in the way, lowered by `lower` degrees and turned
    // further by `turn` radians.
    glm::vec3 Wanted(float lower, float turn) const;
    const CameraObstacles* Obstacles() const;
    // Picks how far to lower the arm to pass under what blocks it, and eases towards that.
    void Dodge(const glm::vec3& eye, float groundY, float dt);
    // How far a sphere travels from `from` towards `dir` (unit) within `length`; with `thin`,
    // also kept out of what the sphere brushes at the start (the hard limit needs that).
    float Clear(const glm::vec3& from, const glm::vec3& dir, float length, float radius, bool thin,
                bool scenery = true) const;
    float ViewHeading(const Transform& t) const;  // radians, the way the rig looks at rest
    float RestPitch() const;      // radians
    float RestArm() const;        // metres
    float yaw_ = 0.f;             // heading the rig looks along, trailing ViewHeading, radians
    float pitch_ = 0.f;           // elevation of the arm before the orbit, radians
    float arm_ = 0.f;             // metres from the look point, as eased
    float yawRate_ = 0.f;         // radians per second the view turned at last frame
    float dodge_ = 0.f;           // degrees the arm is lowered by (negative: raised), as eased
    int dodgeTarget_ = 0;         // the pitch chosen: steps of lowering, or of raising when negative
    float orbitYaw_ = 0.f;        // degrees
    float orbitPitch_ = 0.f;      // degrees
    float sinceOrbit_ = 1e9f;     // seconds since the last orbit input
    glm::vec3 follow_{0.f};       // the eased target position
    glm::vec3 lastTarget_{0.f};   // the target's position last frame
    bool trailing_ = false;       // swung in behind: maxTurnLag holds
    bool placed_ = false;         // the state above holds values for the current target
};

}  // namespace prowl
