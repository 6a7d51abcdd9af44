/*
 * Advances a 0 to 1 factor by frame time over duration and places the RectTransform at the eased
 * mix of both ends. The play methods only pick the sign of travel and enable the component. Update
 * then steps the factor through Sample and disables the component once the end in that direction
 * is reached.
 */
#include "packages/tween/tween_position.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "ui/rect_transform.hpp"

namespace prowl {
namespace {
float Ease(TweenMethod m, float t) {
    switch (m) {
    case TweenMethod::Linear: return t;
    case TweenMethod::EaseIn: return t * t;
    case TweenMethod::EaseOut: return 1.f - (1.f - t) * (1.f - t);
    case TweenMethod::EaseInOut: return t * t * (3.f - 2.f * t);
    }
    return t;
}
}  // namespace

void TweenPosition::PlayForward() {
    direction_ = 1.f;
    SetEnabled(true);
}

void TweenPosition::PlayReverse() {
    direction_ = -1.f;
    SetEnabled(true);
}

void TweenPosition::ResetToBeginning() {
    direction_ = 1.f;
    Sample(0.f);
}

void TweenPosition::Sample(float f) {
    // NaN is replaced first, since std::clamp would let it through and factor_ would stay NaN.
    factor_ = std::clamp(std::isnan(f) ? 0.f : f, 0.f, 1.f);
    if (auto* rt = GetComponent<RectTransform>()) rt->anchoredPosition = glm::mix(from, to, Ease(method, factor_));
}

void TweenPosition::Update() {
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
    // With duration 0.5 and dt 0.1 the step is 0.2; a duration of zero or less arrives in one
    // update.
    float step = duration > 0.f ? dt / duration : 1.f;
    float f = factor_ + direction_ * step;
    Sample(f);
    if ((direction_ > 0.f && factor_ >= 1.f) || (direction_ < 0.f && factor_ <= 0.f)) SetEnabled(false);
}

}  // namespace prowl
