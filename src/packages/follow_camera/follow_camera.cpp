#include "packages/follow_camera/follow_camera.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/time.hpp"

namespace prowl {

namespace {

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

}  // namespace

void FollowCamera::SetTarget(Transform* t) {
    bool changed = target.get() != t;
    target = t;
    if (!t) return;
    if (!placed_) {
        // The first target: start from the rig's own bearing so it swings in smoothly.
        glm::vec3 off = transform()->Position() - t->Position();
        yaw_ = (off.x * off.x + off.z * off.z > 1e-8f) ? std::atan2(-off.x, -off.z) : Heading(*t);
        height_ = off.y;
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
    yaw_ = Heading(*t);
    height_ = height;
    placed_ = true;
    transform()->SetPosition(RestPosition());
    transform()->LookAt(LookPoint());
}

void FollowCamera::Start() {
    // A target configured on the scene starts in place rather than flying in.
    Snap();
}

void FollowCamera::LateUpdate() { Follow(Time::deltaTime); }

void FollowCamera::Follow(float dt) {
    Transform* t = target.get();
    if (!t || dt <= 0.f) return;
    if (!placed_) SetTarget(t);
    yaw_ = ApproachAngle(yaw_, Heading(*t), Ease(rotationDamping, dt));
    height_ += (height - height_) * Ease(heightDamping, dt);
    glm::vec3 want = t->Position() + Behind(yaw_, distance) + glm::vec3(0.f, height_, 0.f);
    glm::vec3 p = transform()->Position();
    transform()->SetPosition(p + (want - p) * Ease(positionDamping, dt));
    transform()->LookAt(LookPoint());
}

}  // namespace prowl
