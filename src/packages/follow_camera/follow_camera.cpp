#include "packages/follow_camera/follow_camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "packages/follow_camera/camera_obstacles.hpp"
#include "physics/physics.hpp"
#include "render/render_settings.hpp"

namespace prowl {

namespace {

constexpr glm::vec3 kUp{0.f, 1.f, 0.f};

float Heading(const Transform& t) {
    glm::vec3 f = t.Forward();
    // Looking straight up or down has no heading; keep facing +z.
    if (f.x * f.x + f.z * f.z < 1e-8f) return 0.f;
    return std::atan2(f.x, f.z);
}

float Ease(float rate, float dt) { return rate <= 0.f ? 1.f : 1.f - std::exp(-rate * dt); }

float ApproachAngle(float from, float to, float t) {
    float d = std::remainder(to - from, glm::two_pi<float>());
    return from + d * t;
}

glm::vec3 Behind(float yaw, float distance) { return -glm::vec3(std::sin(yaw), 0.f, std::cos(yaw)) * distance; }

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

float FollowCamera::ViewHeading(const Transform& t) const {
    // A rig in front of its target looks back along the opposite heading.
    return Heading(t) + (distance < 0.f ? glm::pi<float>() : 0.f);
}

float FollowCamera::RestPitch() const { return std::atan2(height - lookHeight, std::abs(distance)); }

float FollowCamera::RestArm() const { return std::hypot(distance, height - lookHeight); }

void FollowCamera::SetTarget(Transform* t) {
    bool changed = target.get() != t;
    target = t;
    if (!t) return;
    if (!placed_) {
        // The first target: start from the rig's own bearing and reach so it swings in smoothly.
        glm::vec3 eye = t->Position() + kUp * lookHeight;
        glm::vec3 off = transform()->Position() - eye;
        float flat = std::hypot(off.x, off.z);
        yaw_ = flat > 1e-4f ? std::atan2(-off.x, -off.z) : ViewHeading(*t);
        pitch_ = std::atan2(off.y, std::max(flat, 1e-4f));
        arm_ = glm::length(off);
        follow_ = lastTarget_ = t->Position();
        orbitYaw_ = orbitPitch_ = yawRate_ = 0.f;
        trailing_ = false;
        placed_ = true;
    }
    if (changed && snapOnNewTarget) Snap();
}

glm::vec3 FollowCamera::RestPosition() const {
    Transform* t = target.get();
    if (!t) return transform()->Position();
    return t->Position() + Behind(Heading(*t), distance) + glm::vec3(0.f, height, 0.f);
}

glm::vec3 FollowCamera::LookPoint() const {
    Transform* t = target.get();
    if (!t) return transform()->Position() + transform()->Forward();
    return t->Position() + glm::vec3(0.f, lookHeight, 0.f);
}

void FollowCamera::Snap() {
    Transform* t = target.get();
    if (!t) return;
    yaw_ = ViewHeading(*t);
    pitch_ = RestPitch();
    orbitYaw_ = orbitPitch_ = yawRate_ = 0.f;
    dodgeTarget_ = 0;
    follow_ = lastTarget_ = t->Position();
    arm_ = RestArm();
    trailing_ = true;
    placed_ = true;
    Place(*t, 0.f);
}

void FollowCamera::Orbit(float yawDegrees, float pitchDegrees) {
    if (!Finite(yawDegrees) || !Finite(pitchDegrees)) return;
    orbitYaw_ = std::remainder(orbitYaw_ + yawDegrees, 360.f);
    const float rest = glm::degrees(RestPitch());
    orbitPitch_ = std::clamp(orbitPitch_ + pitchDegrees, std::min(0.f, minPitch - rest), std::max(0.f, maxPitch - rest));
    sinceOrbit_ = 0.f;
}

void FollowCamera::Start() {
    // A target configured on the scene starts in place rather than flying in.
    Snap();
}

void FollowCamera::LateUpdate() { Follow(Time::deltaTime); }

glm::vec3 FollowCamera::Wanted(float lower, float turn) const {
    const float yaw = yaw_ + glm::radians(orbitYaw_) + turn;
    const float pitch = std::clamp(pitch_ + glm::radians(orbitPitch_ - lower), glm::radians(std::min(minPitch, maxPitch)),
                                   glm::radians(std::max(minPitch, maxPitch)));
    const glm::vec3 forward(std::sin(yaw), 0.f, std::cos(yaw));
    return follow_ + kUp * lookHeight + (-forward * std::cos(pitch) + kUp * std::sin(pitch)) * RestArm();
}

float FollowCamera::Clear(const glm::vec3& from, const glm::vec3& dir, float length, float radius, bool thin,
                          bool scenery) const {
    float best = length;
    RaycastHit hit;
    if (Physics::SphereCast(from, radius, dir, length, hit, obstacleMask, false, false)) best = hit.distance;
    // The sweep leaves out what the sphere already brushes at the look point; a thin one
    // still keeps the camera from passing into that.
    if (thin && Physics::SphereCast(from, 0.01f, dir, best, hit, obstacleMask, false, false))
        best = std::min(best, std::max(0.f, hit.distance - radius));
    if (const CameraObstacles* obstacles = scenery ? Obstacles() : nullptr) {
        float d = 0.f;
        if (obstacles->SphereCast(from, radius, dir, best, d)) best = d;
    }
    return best;
}

const CameraObstacles* FollowCamera::Obstacles() const {
    Scene* scene = gameObject()->scene();
    return scene ? scene->FindSystem<CameraObstacles>() : nullptr;
}

void FollowCamera::Dodge(const glm::vec3& eye, float groundY, float dt) {
    constexpr int down = 3, up = 5;
    const float downStep = std::max(0.f, maxDodge) / float(down);
    const float upStep = std::max(0.f, maxCrane) / float(up);
    const CameraObstacles* obstacles = Obstacles();
    // How far the arm reaches lowered by `lower` degrees: through trees and rocks (which
    // fade out, so they only decide the drop under a crown) or against solids alone.
    auto reach = [&](float lower, bool scenery) {
        glm::vec3 end = Wanted(lower, 0.f);
        end.y = std::max(end.y, groundY + groundClearance);
        const glm::vec3 to = end - eye;
        const float len = glm::length(to);
        if (!(len > 1e-4f)) return 0.f;
        if (!scenery) return Clear(eye, to / len, len, collisionRadius, false, false);
        float free = len;
        obstacles->SphereCast(eye, collisionRadius, to / len, len, free);
        return free;
    };
    // A crown over the arm: a lower arm that passes under it beats coming in close. Each
    // step costs a little, so the rig stays put when it gains nothing.
    int pick = 0;
    if (obstacles && downStep > 0.f) {
        float score[down + 1];
        int best = 0;
        for (int k = 0; k <= down; ++k) {
            score[k] = -1e9f;
            if (k > 0 && Wanted(downStep * float(k), 0.f).y < groundY + groundClearance) continue;
            score[k] = reach(downStep * float(k), true) - 0.3f * float(k);
            if (score[k] > score[best]) best = k;
        }
        const int held = std::clamp(dodgeTarget_, 0, down);
        pick = score[best] > score[held] + 0.4f ? best : held;
    }
    // A solid behind (a wall, a boulder, the slope): crane up over it, as little as does.
    if (upStep > 0.f) {
        const float rest = reach(0.f, false);
        int best = 0;
        float bestScore = rest;
        for (int k = 1; k <= up; ++k) {
            const float sc = reach(-upStep * float(k), false) - 0.25f * float(k);
            if (sc > bestScore + 0.05f) best = k, bestScore = sc;
        }
        const bool holding = dodgeTarget_ < 0 && reach(upStep * float(dodgeTarget_), false) + 0.25f * float(dodgeTarget_) > rest + 0.1f;
        if (best > 0 && bestScore > rest + (holding ? 0.1f : 0.4f)) pick = -best;
        else if (holding) pick = dodgeTarget_;
    }
    dodgeTarget_ = pick;
    const float goal = dodgeTarget_ > 0 ? downStep * float(dodgeTarget_) : upStep * float(dodgeTarget_);
    dodge_ = dt <= 0.f ? goal : dodge_ + (goal - dodge_) * Ease(dodgeRate, dt);
}

void FollowCamera::Place(Transform& t, float dt) {
    const glm::vec3 eye = t.Position() + kUp * lookHeight;
    float groundY = -1e9f;
    if (groundMask != 0) {
        RaycastHit g;
        glm::vec3 probe = Wanted(dodge_, 0.f);
        if (Physics::Raycast(probe + kUp * 500.f, -kUp, 1000.f, g, groundMask, false)) groundY = g.point.y;
    }
    if (avoidObstacles) Dodge(eye, groundY, dt);
    else dodge_ = 0.f;
    glm::vec3 wanted = Wanted(dodge_, 0.f);
    wanted.y = std::max(wanted.y, groundY + groundClearance);
    const glm::vec3 toWanted = wanted - eye;
    const float full = glm::length(toWanted);
    if (!(full > 1e-4f) || !std::isfinite(full)) {
        transform()->SetPosition(wanted);
        return;
    }
    const glm::vec3 dir = toWanted / full;
    float goal = full, hard = std::max(full, arm_);
    if (avoidObstacles) {
        const float wide = collisionRadius + std::max(0.f, anticipation);
        hard = Clear(eye, dir, hard, collisionRadius, true);
        goal = std::min(full, Clear(eye, dir, full, wide, false));
        // The wide sweep only comes in early: a trunk brushing the cat's flank must not
        // pull the arm in further than the anticipation short of the hard limit.
        goal = std::max(goal, std::min(full, hard) - std::max(0.f, anticipation));
        // While the view turns, look where the arm is about to be so it comes in before it gets there.
        const float turn = yawRate_ * turnLookAhead;
        if (dt > 0.f && std::abs(turn) > glm::radians(1.f)) {
            glm::vec3 ahead = Wanted(dodge_, turn);
            ahead.y = std::max(ahead.y, groundY + groundClearance);
            const glm::vec3 to = ahead - eye;
            const float len = glm::length(to);
            if (len > 1e-4f) goal = std::min(goal, Clear(eye, to / len, len, wide, false));
        }
        // Scenery that fades out never brings the arm nearer than minArm; solids still do.
        const float floor = std::min(full, minArm);
        if (hard < floor || goal < floor) {
            const float solid = Clear(eye, dir, std::max(full, arm_), collisionRadius, true, false);
            hard = std::max(hard, std::min(solid, floor));
            goal = std::max(goal, std::min(solid, floor));
        }
    }
    if (dt <= 0.f) arm_ = goal;
    else arm_ += (goal - arm_) * Ease(goal < arm_ ? pullInRate : easeOutRate, dt);
    // Never inside: whatever the easing says, the camera stops at the first solid thing.
    arm_ = std::clamp(arm_, 0.f, hard);
    transform()->SetPosition(eye + dir * arm_);
    transform()->LookAt(eye);
    if (clearRadius > 0.f) RenderSettings::Current().clearView = glm::vec4(eye, clearRadius);
}

void FollowCamera::Follow(float dt) {
    Transform* t = target.get();
    if (!t || dt <= 0.f) return;
    if (!placed_) SetTarget(t);
    const float heading = ViewHeading(*t);
    const float viewBefore = yaw_ + glm::radians(orbitYaw_);
    yaw_ = ApproachAngle(yaw_, heading, Ease(rotationDamping, dt));
    const float lag = std::remainder(heading - yaw_, glm::two_pi<float>());
    const float maxLag = glm::radians(std::max(0.f, maxTurnLag));
    // The cap holds once the rig has swung in behind; the first swing stays smooth.
    if (std::abs(lag) <= maxLag) trailing_ = true;
    else if (trailing_) yaw_ = heading - std::copysign(maxLag, lag);
    pitch_ += (RestPitch() - pitch_) * Ease(heightDamping, dt);

    const glm::vec3 at = t->Position();
    const float speed = std::hypot(at.x - lastTarget_.x, at.z - lastTarget_.z) / dt;
    lastTarget_ = at;
    sinceOrbit_ += dt;
    if (speed > recenterSpeed && sinceOrbit_ > recenterDelay) {
        const float k = Ease(recenterRate, dt);
        orbitYaw_ -= orbitYaw_ * k;
        orbitPitch_ -= orbitPitch_ * k;
    }
    yawRate_ = std::remainder(yaw_ + glm::radians(orbitYaw_) - viewBefore, glm::two_pi<float>()) / dt;
    const float across = Ease(positionDamping, dt), up = Ease(heightDamping, dt);
    follow_.x += (at.x - follow_.x) * across;
    follow_.z += (at.z - follow_.z) * across;
    follow_.y += (at.y - follow_.y) * up;
    Place(*t, dt);
}

}  // namespace prowl
