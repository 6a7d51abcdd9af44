/*
 * Advances a private clock while the pulse is enabled and derives the object's localScale from
 * baseScale, overwriting other writes to it.
 */
#include "render/animator.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/time.hpp"
#include "engine/transform.hpp"

namespace prowl {

void Animator::Update() {
    if (!scalePulse.enabled || !transform()) return;
    pulseTime_ += Time::deltaTime * speed;
    float period = scalePulse.period > 1e-3f ? scalePulse.period : 1e-3f;
    // Starts at 0, reaches 1 at half a period.
    float w = 0.5f - 0.5f * std::cos(pulseTime_ / period * glm::two_pi<float>());
    transform()->localScale = scalePulse.baseScale * (1.f + scalePulse.amplitude * w);
}

}  // namespace prowl
