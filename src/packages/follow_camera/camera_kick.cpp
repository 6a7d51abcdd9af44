#include "packages/follow_camera/camera_kick.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/time.hpp"
#include "engine/transform.hpp"

namespace prowl {

void CameraKick::Kick(float metres) {
    strength_ = metres;
    left_ = std::max(seconds, 1e-3f);
}

void CameraKick::LateUpdate() {
    offset_ = 0.f;
    if (left_ <= 0.f) return;
    left_ = std::max(0.f, left_ - Time::deltaTime);
    // In fast and out again: half a sine over the kick.
    const float u = 1.f - left_ / std::max(seconds, 1e-3f);
    offset_ = strength_ * std::sin(glm::pi<float>() * u);
    Transform* t = transform();
    t->SetPosition(t->Position() + t->Forward() * offset_);
}

}  // namespace prowl
