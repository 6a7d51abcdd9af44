#include "render/pose_controller.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "render/animator.hpp"

namespace prowl {

namespace {

constexpr float kPi = glm::pi<float>();

int J(Joint j) { return int(j); }

float Cycle(float phase, float offset = 0.f) { return std::sin((phase + offset) * 2.f * kPi); }

float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

constexpr float kBitePeriod = 0.55f;

bool Locomotion(PoseState s) {
    return s == PoseState::Idle || s == PoseState::Walk || s == PoseState::ReverseWalk || s == PoseState::Run;
}

// Legs in order FL, FR, BL, BR; `offsets` are their phase offsets in cycles.
void Legs(Pose& p, float phase, const float offsets[4], float swing, float bend) {
    for (int k = 0; k < 4; ++k) {
        float s = Cycle(phase, offsets[k]);
        float c = std::cos((phase + offsets[k]) * 2.f * kPi);
        p.rotation[size_t(J(Joint::LegFL) + k)].x = -s * swing;
        // The lower leg folds while the foot travels forward through the air.
        float lift = std::max(0.f, -c) * bend;
        bool front = k < 2;
        p.rotation[size_t(J(Joint::LowerFL) + k)].x = front ? lift : -lift;
    }
}

}  // namespace

std::string_view PoseStateName(PoseState s) {
    static const char* names[] = {"Idle", "Walk", "ReverseWalk", "Run", "Jump", "JumpAttack",
                                  "Attack", "Drink", "Death", "Sit", "Sleep", "Roar"};
    return names[int(s)];
}

PoseState PoseController::StateFor(const Animator& a) {
    if (a.GetBool("Sit")) return PoseState::Sit;
    if (a.GetBool("Sleep")) return PoseState::Sleep;
    if (a.GetBool("Roar")) return PoseState::Roar;
    if (a.GetBool("Death")) return PoseState::Death;
    if (a.GetBool("Drink")) return PoseState::Drink;
    if (a.GetBool("Jump")) return PoseState::Jump;
    if (a.GetBool("JumpAttack")) return PoseState::JumpAttack;
    if (a.GetBool("Attack")) return PoseState::Attack;
    if (a.GetBool("ReverseWalk")) return PoseState::ReverseWalk;
    if (a.GetBool("Run")) return PoseState::Run;
    if (a.GetBool("Walk")) return PoseState::Walk;
    return PoseState::Idle;
}

Pose PoseController::Evaluate(PoseState s, float phase, float t) const {
    Pose p{};
    float breathe = std::sin(time_ * 1.6f);
    auto& r = p.rotation;
    const float L = legLength;
    switch (s) {
    case PoseState::Idle:
        p.bodyOffset.y = breathe * 0.006f;
        r[J(Joint::Neck)].x = 0.05f * std::sin(time_ * 0.4f);
        r[J(Joint::Head)].y = 0.25f * std::sin(time_ * 0.31f);
        r[J(Joint::Tail)].y = 0.3f * std::sin(time_ * 1.1f);
        r[J(Joint::TailTip)].y = 0.3f * std::sin(time_ * 1.1f - 0.8f);
        r[J(Joint::EarL)].z = std::max(0.f, std::sin(time_ * 0.9f) - 0.9f) * 3.f;
        break;
    case PoseState::Walk:
    case PoseState::ReverseWalk: {
        static const float offs[4] = {0.f, 0.5f, 0.5f, 0.f};
        float ph = s == PoseState::Walk ? phase : -phase;
        Legs(p, ph, offs, 0.42f * stride, 0.7f);
        p.bodyOffset.y = -std::abs(Cycle(ph * 2.f)) * 0.02f;
        r[J(Joint::Body)].z = Cycle(ph) * 0.03f;
        r[J(Joint::Neck)].x = Cycle(ph * 2.f) * 0.04f;
        r[J(Joint::Tail)].y = Cycle(ph) * 0.25f;
        break;
    }
    case PoseState::Run: {
        static const float offs[4] = {0.f, 0.1f, 0.55f, 0.65f};
        Legs(p, phase, offs, 0.85f * stride, 1.2f);
        p.bodyOffset.y = Cycle(phase, 0.2f) * 0.06f;
        r[J(Joint::Body)].x = Cycle(phase, 0.3f) * 0.09f;
        r[J(Joint::Chest)].x = Cycle(phase, 0.5f) * 0.06f;
        r[J(Joint::Neck)].x = 0.25f + Cycle(phase, 0.1f) * 0.08f;
        r[J(Joint::Tail)].x = -0.5f;
        r[J(Joint::TailTip)].x = Cycle(phase) * 0.2f;
        r[J(Joint::EarL)].x = r[J(Joint::EarR)].x = -0.5f;
        break;
    }
    case PoseState::Jump: {
        // A leap (and the pounce, which is one): a crouch for a moment, then stretched
        // out with the forepaws reaching ahead, the hind legs pushed back, the tail up.
        float crouch = 1.f - Smooth(0.f, 0.12f, t);
        float fly = 1.f - crouch;
        p.bodyOffset = glm::vec3(0.f, -0.12f * L * crouch + 0.28f * fly, 0.1f * fly);
        r[J(Joint::Body)].x = 0.12f * crouch - 0.22f * fly;
        r[J(Joint::Neck)].x = 0.15f * fly;
        r[J(Joint::Head)].x = -0.1f * fly;
        r[J(Joint::Jaw)].x = 0.45f * fly;
        r[J(Joint::LegFL)].x = r[J(Joint::LegFR)].x = 0.3f * crouch - 1.3f * fly;
        r[J(Joint::LowerFL)].x = r[J(Joint::LowerFR)].x = 0.9f * crouch - 0.35f * fly;
        r[J(Joint::LegFL)].z = -0.4f * fly;
        r[J(Joint::LegFR)].z = 0.4f * fly;
        r[J(Joint::LegBL)].x = r[J(Joint::LegBR)].x = -0.5f * crouch + 1.05f * fly;
        r[J(Joint::LowerBL)].x = r[J(Joint::LowerBR)].x = -0.9f * crouch + 0.25f * fly;
        r[J(Joint::Tail)].x = 0.7f * fly;  // up and streaming behind
        r[J(Joint::EarL)].x = r[J(Joint::EarR)].x = -0.5f;
        break;
    }
    case PoseState::JumpAttack: {
        // The claw: rears up on the hind legs, forelegs spread wide, swiping in turn.
        float rear = Smooth(0.f, 0.15f, t);
        float a = Cycle(t / 0.6f);
        p.bodyOffset = glm::vec3(0.f, 0.32f * L * rear, 0.08f * rear);
        r[J(Joint::Body)].x = -0.75f * rear;
        r[J(Joint::Chest)].x = -0.12f * rear;
        r[J(Joint::Neck)].x = 0.6f * rear;
        r[J(Joint::Head)].x = 0.2f * rear;
        r[J(Joint::Jaw)].x = 0.6f * rear;
        r[J(Joint::LegFL)].x = -1.15f * rear - 0.55f * a * rear;
        r[J(Joint::LegFR)].x = -1.15f * rear + 0.55f * a * rear;
        r[J(Joint::LegFL)].z = -0.6f * rear;
        r[J(Joint::LegFR)].z = 0.6f * rear;
        r[J(Joint::LowerFL)].x = r[J(Joint::LowerFR)].x = -0.5f * rear;
        r[J(Joint::LegBL)].x = r[J(Joint::LegBR)].x = 0.7f * rear;
        r[J(Joint::LowerBL)].x = r[J(Joint::LowerBR)].x = -0.35f * rear;
        r[J(Joint::Tail)].x = -0.15f * rear;
        r[J(Joint::Tail)].y = 0.5f * a;
        r[J(Joint::EarL)].x = r[J(Joint::EarR)].x = -0.7f * rear;
        break;
    }
    case PoseState::Attack: {
        // The bite, one strike per period: rears back with the jaw wide and the forelegs
        // spread, then lunges forward and down and snaps shut; the tail goes up.
        float u = std::fmod(t, kBitePeriod) / kBitePeriod;
        float strike = std::sin(kPi * std::clamp((u - 0.3f) / 0.55f, 0.f, 1.f));
        float wind = std::sin(kPi * std::clamp(u / 0.4f, 0.f, 1.f)) * (1.f - strike);
        float open = std::sin(kPi * std::clamp(u / 0.7f, 0.f, 1.f));
        p.bodyOffset = glm::vec3(0.f, -0.05f - 0.06f * strike + 0.05f * wind, 0.38f * strike);
        r[J(Joint::Body)].x = -0.25f * wind + 0.12f * strike;
        r[J(Joint::Chest)].x = 0.1f * strike;
        r[J(Joint::Neck)].x = -0.45f * wind + 0.5f * strike;
        r[J(Joint::Head)].x = -0.3f * wind + 0.1f * strike;
        r[J(Joint::Jaw)].x = 0.12f + 0.8f * open;
        r[J(Joint::LegFL)].x = r[J(Joint::LegFR)].x = -0.6f * strike + 0.2f * wind;
        r[J(Joint::LegFL)].z = -0.35f * (wind + strike);
        r[J(Joint::LegFR)].z = 0.35f * (wind + strike);
        r[J(Joint::LowerFL)].x = r[J(Joint::LowerFR)].x = -0.3f * strike;
        r[J(Joint::LegBL)].x = r[J(Joint::LegBR)].x = 0.3f + 0.2f * wind;
        r[J(Joint::LowerBL)].x = r[J(Joint::LowerBR)].x = -0.45f;
        r[J(Joint::Tail)].x = 0.6f * std::min(1.f, wind + strike);  // up
        r[J(Joint::Tail)].y = 0.3f * std::sin(kPi * 2.f * u);
        r[J(Joint::EarL)].x = r[J(Joint::EarR)].x = -0.6f;
        break;
    }
    case PoseState::Drink:
        p.bodyOffset.y = -0.08f * L;
        r[J(Joint::Body)].x = 0.22f;
        r[J(Joint::Neck)].x = 0.95f;
        r[J(Joint::Head)].x = 0.2f;
        r[J(Joint::Jaw)].x = 0.15f + 0.12f * std::max(0.f, Cycle(t * 2.5f));
        r[J(Joint::LegFL)].z = 0.12f;
        r[J(Joint::LegFR)].z = -0.12f;
        r[J(Joint::LegBL)].x = r[J(Joint::LegBR)].x = -0.2f;
        break;
    case PoseState::Death: {
        // Falls over onto its side.
        p.bodyOffset.y = -L * 0.72f;
        r[J(Joint::Body)].z = 1.45f;
        r[J(Joint::Neck)].x = -0.1f;
        r[J(Joint::Head)].z = 0.2f;
        r[J(Joint::Jaw)].x = 0.2f;
        r[J(Joint::LegFL)].x = -0.35f;
        r[J(Joint::LegFR)].x = -0.2f;
        r[J(Joint::LegBL)].x = 0.3f;
        r[J(Joint::LegBR)].x = 0.15f;
        r[J(Joint::Tail)].x = 0.6f;
        break;
    }
    case PoseState::Sit:
        p.bodyOffset = glm::vec3(0.f, -L * 0.32f, -L * 0.15f);
        r[J(Joint::Body)].x = -0.55f;
        r[J(Joint::Chest)].x = 0.f;
        r[J(Joint::Neck)].x = 0.35f + breathe * 0.02f;
        r[J(Joint::Head)].x = 0.2f;
        r[J(Joint::LegFL)].x = r[J(Joint::LegFR)].x = 0.5f;
        r[J(Joint::LegBL)].x = r[J(Joint::LegBR)].x = -0.9f;
        r[J(Joint::LowerBL)].x = r[J(Joint::LowerBR)].x = 1.9f;
        r[J(Joint::Tail)].x = 1.f;
        r[J(Joint::Tail)].y = 0.5f;
        break;
    case PoseState::Sleep:
        p.bodyOffset.y = -L * 0.68f + breathe * 0.01f;
        r[J(Joint::Neck)].x = 0.75f;
        r[J(Joint::Head)].x = 0.25f;
        r[J(Joint::Head)].z = 0.25f;
        r[J(Joint::EarL)].x = r[J(Joint::EarR)].x = -0.4f;
        r[J(Joint::LegFL)].x = r[J(Joint::LegFR)].x = -1.45f;
        r[J(Joint::LowerFL)].x = r[J(Joint::LowerFR)].x = 0.1f;
        r[J(Joint::LegBL)].x = r[J(Joint::LegBR)].x = -1.35f;
        r[J(Joint::LowerBL)].x = r[J(Joint::LowerBR)].x = 2.3f;
        r[J(Joint::Tail)].y = 1.2f;
        r[J(Joint::TailTip)].y = 0.8f;
        break;
    case PoseState::Roar: {
        float shake = std::sin(t * 22.f) * 0.04f;
        r[J(Joint::Body)].x = -0.1f;
        r[J(Joint::Neck)].x = -0.35f;
        r[J(Joint::Head)].x = -0.3f;
        r[J(Joint::Head)].y = shake;
        r[J(Joint::Jaw)].x = 0.75f;
        r[J(Joint::EarL)].x = r[J(Joint::EarR)].x = -0.6f;
        r[J(Joint::LegBL)].x = r[J(Joint::LegBR)].x = 0.15f;
        r[J(Joint::Tail)].x = -0.4f;
        break;
    }
    }
    return p;
}

void PoseController::CaptureRest() {
    for (int k = 0; k < kJointCount; ++k)
        if (Transform* t = joints[size_t(k)].get()) {
            restRotation[size_t(k)] = t->localRotation;
            restPosition[size_t(k)] = t->localPosition;
        }
}

void PoseController::Update() {
    auto* anim = GetComponent<Animator>();
    PoseState desired = anim ? StateFor(*anim) : PoseState::Idle;
    float speedParam = anim ? anim->GetFloat("Speed") * anim->speed : 0.f;
    Step(desired, speedParam, Time::deltaTime);
}

float PoseController::StrikeTime(PoseState s) {
    switch (s) {
    case PoseState::Attack: return kBitePeriod;
    case PoseState::JumpAttack: return 0.6f;
    case PoseState::Jump: return 0.5f;
    default: return 0.f;
    }
}

void PoseController::Step(PoseState desired, float speedParam, float dt) {
    if (!std::isfinite(dt) || dt < 0.f) dt = 0.f;
    // An attack or a leap is a gesture: once begun it plays out for its strike time even
    // when the animator's flag drops a frame later (a miss clears it at once). Anything
    // but walking or standing still cuts it short.
    if (desired != state_ && Locomotion(desired) && stateTime_ < StrikeTime(state_)) desired = state_;
    if (desired != state_) {
        from_ = current_;
        state_ = desired;
        blend_ = 0.f;
        stateTime_ = 0.f;
    }
    time_ += dt;
    stateTime_ += dt;
    float mult = std::isfinite(speedParam) ? std::clamp(std::abs(speedParam) * speedScale, 0.4f, 2.5f) : 1.f;
    float rate = (state_ == PoseState::Run ? runRate : walkRate) * mult;
    if (state_ == PoseState::Walk || state_ == PoseState::ReverseWalk || state_ == PoseState::Run) phase_ += dt * rate;
    phase_ = std::fmod(phase_, 1000.f);
    // Falling and lying down take a little longer than the other changes.
    float bt = (state_ == PoseState::Death || state_ == PoseState::Sleep) ? blendTime * 2.5f : blendTime;
    blend_ = bt > 0.f ? std::min(1.f, blend_ + dt / bt) : 1.f;
    Pose target = Evaluate(state_, phase_, stateTime_);
    float w = blend_ * blend_ * (3.f - 2.f * blend_);
    for (int k = 0; k < kJointCount; ++k)
        current_.rotation[size_t(k)] = glm::mix(from_.rotation[size_t(k)], target.rotation[size_t(k)], w);
    current_.bodyOffset = glm::mix(from_.bodyOffset, target.bodyOffset, w);
    ApplyPose();
}

void PoseController::ApplyPose() {
    for (int k = 0; k < kJointCount; ++k) {
        Transform* t = joints[size_t(k)].get();
        if (!t) continue;
        t->localRotation = restRotation[size_t(k)] * glm::quat(current_.rotation[size_t(k)]);
        if (k == J(Joint::Body))
            t->localPosition = restPosition[size_t(k)] + current_.bodyOffset + glm::vec3(0.f, lift, 0.f);
    }
}

}  // namespace prowl
