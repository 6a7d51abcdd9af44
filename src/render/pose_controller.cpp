/*
 * Turns a state number into joint transforms once per frame. Update asks the pose set for a state
 * and a speed, Step moves the clocks and the blend on, Target evaluates the state's pose and
 * ApplyPose writes the mixed result to the joints. CaptureRest must run once the joints are filled
 * and before the first Step, because ApplyPose builds on the rest arrays and overwrites the local
 * transforms they are read from.
 */
#include "render/pose_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "render/animator.hpp"

namespace prowl {

void PoseController::CaptureRest() {
    for (size_t k = 0; k < joints.size() && k < size_t(kMaxJoints); ++k)
        if (Transform* t = joints[k].get()) {
            restRotation[k] = t->localRotation;
            restPosition[k] = t->localPosition;
        }
}

void PoseController::Update() {
    auto* anim = GetComponent<Animator>();
    int desired = anim && poses && poses->stateFor ? poses->stateFor(*anim) : 0;
    float speedParam = anim && poses ? anim->GetFloat(poses->speedParameter) * anim->speed : 0.f;
    Step(desired, speedParam, Time::deltaTime);
}

PoseTraits PoseController::Traits(int state) const {
    if (!poses || state < 0 || size_t(state) >= poses->states.size()) return {};
    return poses->states[size_t(state)];
}

Pose PoseController::Target() const {
    if (!poses || !poses->evaluate) return {};
    return poses->evaluate(state_, PoseInput{phase_, stateTime_, time_, legLength, stride});
}

void PoseController::Step(int desired, float speedParam, float dt) {
    // A NaN step would stay in the phase and the clocks for good, so a bad step counts as zero.
    if (!std::isfinite(dt) || dt < 0.f) dt = 0.f;
    // A state the set does not have shows its first.
    if (poses && (desired < 0 || size_t(desired) >= poses->states.size())) desired = 0;
    // An attack or a leap is a gesture: once begun it plays out for its strike time even
    // when the animator's flag drops a frame later (a miss clears it at once). Anything
    // but walking or standing still cuts it short.
    if (desired != state_ && Traits(desired).locomotion && stateTime_ < Traits(state_).strikeTime) desired = state_;
    if (desired != state_) {
        // Blending starts from the pose now shown, not the old state's target, so a change made
        // halfway through another blend does not jump.
        from_ = current_;
        state_ = desired;
        blend_ = 0.f;
        stateTime_ = 0.f;
    }
    time_ += dt;
    stateTime_ += dt;
    const PoseTraits traits = Traits(state_);
    // With speedScale 10, a parameter of 0.1 gives multiplier 1, while 0.5 gives 5 and is held at
    // 2.5.
    float mult = std::isfinite(speedParam) ? std::clamp(std::abs(speedParam) * speedScale, 0.4f, 2.5f) : 1.f;
    float rate = (traits.cycle == PoseCycle::Run ? runRate : walkRate) * mult;
    if (traits.cycle != PoseCycle::None) phase_ += dt * rate;
    // Wrapping after whole cycles keeps the float small enough to add tiny steps accurately.
    phase_ = std::fmod(phase_, 1000.f);
    float bt = blendTime * traits.blendScale;
    blend_ = bt > 0.f ? std::min(1.f, blend_ + dt / bt) : 1.f;
    Pose target = Target();
    float w = blend_ * blend_ * (3.f - 2.f * blend_);
    for (int k = 0; k < kMaxJoints; ++k)
        current_.rotation[size_t(k)] = glm::mix(from_.rotation[size_t(k)], target.rotation[size_t(k)], w);
    current_.bodyOffset = glm::mix(from_.bodyOffset, target.bodyOffset, w);
    ApplyPose();
}

void PoseController::ApplyPose() {
    for (size_t k = 0; k < joints.size() && k < size_t(kMaxJoints); ++k) {
        Transform* t = joints[k].get();
        if (!t) continue;
        // Composing with the stored rest rotation each time keeps turns from piling up across
        // frames.
        t->localRotation = restRotation[k] * glm::quat(current_.rotation[k]);
        if (k == 0) t->localPosition = restPosition[k] + current_.bodyOffset + glm::vec3(0.f, lift, 0.f);
    }
}

}  // namespace prowl
