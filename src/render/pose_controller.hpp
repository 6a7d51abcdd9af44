#pragma once
// PoseController: the per-model controller that reads the Animator on the same object
// and poses the model's bones. The Animator's bools pick a pose state (StateFor), a
// change of state blends over a short time, and the "Speed" float sets the rate of
// the walk and run cycles. Bone rotations are applied on top of the rest pose that
// the model builder recorded.
#include <array>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/transform.hpp"

namespace prowl {

class Animator;

enum class PoseState { Idle, Walk, ReverseWalk, Run, Jump, JumpAttack, Attack, Drink, Death, Sit, Sleep, Roar };
std::string_view PoseStateName(PoseState s);

enum class Joint {
    Body, Chest, Neck, Head, Jaw, EarL, EarR, Tail, TailTip,
    LegFL, LegFR, LegBL, LegBR, LowerFL, LowerFR, LowerBL, LowerBR,
    Count
};
constexpr int kJointCount = int(Joint::Count);

struct Pose {
    std::array<glm::vec3, kJointCount> rotation{};  // Euler radians (x pitch, y yaw, z roll) over the rest pose
    glm::vec3 bodyOffset{0.f};                      // metres, added to the body's rest position
};

class PoseController : public Component {
public:
    std::array<Ref<Transform>, kJointCount> joints;     // empty entries are skipped
    std::array<glm::quat, kJointCount> restRotation{};
    std::array<glm::vec3, kJointCount> restPosition{};
    float legLength = 0.6f;     // metres from the body's centre to the ground
    float speedScale = 10.f;    // "Speed" times this is the cycle rate multiplier
    float walkRate = 1.2f;      // cycles per second at multiplier 1
    float runRate = 1.4f;
    float blendTime = 0.2f;     // seconds for a change of state
    float stride = 1.f;         // leg swing scale (short-legged species swing less)
    float lift = 0.f;           // metres the whole body is raised over the pose (swimming)

    // The state shown for the Animator's parameters. A posture (sit, sleep, roar)
    // outranks everything, then death, drinking, jumps and attacks, then locomotion.
    static PoseState StateFor(const Animator& a);
    // Seconds an attack or a leap shows at least once begun; 0 for other states.
    static float StrikeTime(PoseState s);
    // The target pose of a state at a cycle phase (cycles) and time in the state (s).
    Pose Evaluate(PoseState s, float phase, float stateTime) const;

    // Records the bones' current local poses as the rest pose.
    void CaptureRest();
    PoseState state() const { return state_; }
    float blend() const { return blend_; }   // 0 just changed .. 1 settled
    float phase() const { return phase_; }   // cycles of the walk or run so far
    const Pose& pose() const { return current_; }

    void Update() override;
    // Advances by `dt` seconds with the given state (Update reads the Animator).
    void Step(PoseState desired, float speedParam, float dt);

private:
    void ApplyPose();
    PoseState state_ = PoseState::Idle;
    Pose from_{};
    Pose current_{};
    float blend_ = 1.f;
    float phase_ = 0.f;
    float stateTime_ = 0.f;
    float time_ = 0.f;
};

}  // namespace prowl
