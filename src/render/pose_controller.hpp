#pragma once
// PoseController: the per-model controller that reads the Animator on the same object
// and poses the model's bones by its PoseSet: the set's states, the one the Animator's
// parameters pick, and each state's target pose. A change of state blends over a short
// time, and the set's speed parameter sets the rate of the walk and run cycles. Bone
// rotations are applied on top of the rest pose that the model builder recorded; the
// first joint is the body the pose's offset moves.
#include <array>
#include <concepts>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/transform.hpp"

namespace prowl {

class Animator;

constexpr int kMaxJoints = 24;

struct Pose {
    std::array<glm::vec3, kMaxJoints> rotation{};  // Euler radians (x pitch, y yaw, z roll) over the rest pose
    glm::vec3 bodyOffset{0.f};                     // metres, added to the body's rest position
};

// Which rate, if any, advances the cycle phase while a state shows.
enum class PoseCycle { None, Walk, Run };

struct PoseTraits {
    float strikeTime = 0.f;      // seconds a begun gesture shows at least; 0: not a gesture
    bool locomotion = false;     // a change to this state waits for a gesture to play out
    PoseCycle cycle = PoseCycle::None;
    float blendScale = 1.f;      // times blendTime for a change into this state
};

// What a state's target pose is made from.
struct PoseInput {
    float phase = 0.f;      // cycles of the walk or run so far
    float stateTime = 0.f;  // seconds in the state
    float time = 0.f;       // seconds the controller has run
    float legLength = 0.f;  // the controller's legLength
    float stride = 1.f;     // the controller's stride
};

// A model's poses, by state id (0 is the state shown without an Animator).
struct PoseSet {
    std::span<const PoseTraits> states;
    std::string_view speedParameter;                        // Animator float that sets the cycle rate
    int (*stateFor)(const Animator&) = nullptr;             // the state the Animator's parameters show
    Pose (*evaluate)(int state, const PoseInput&) = nullptr;  // a state's target pose
};

class PoseController : public Component {
public:
    const PoseSet* poses = nullptr;          // none: the model keeps its rest pose
    std::vector<Ref<Transform>> joints;      // at most kMaxJoints; empty entries are skipped
    std::array<glm::quat, kMaxJoints> restRotation{};
    std::array<glm::vec3, kMaxJoints> restPosition{};
    float legLength = 0.6f;     // metres from the body's centre to the ground
    float speedScale = 10.f;    // the speed parameter times this is the cycle rate multiplier
    float walkRate = 1.2f;      // cycles per second at multiplier 1
    float runRate = 1.4f;
    float blendTime = 0.2f;     // seconds for a change of state
    float stride = 1.f;         // leg swing scale (short-legged species swing less)
    float lift = 0.f;           // metres the whole body is raised over the pose (swimming)

    // Records the bones' current local poses as the rest pose.
    void CaptureRest();
    int state() const { return state_; }
    float blend() const { return blend_; }   // 0 just changed .. 1 settled
    float phase() const { return phase_; }   // cycles of the walk or run so far
    const Pose& pose() const { return current_; }

    void Update() override;
    // Advances by `dt` seconds with the given state (Update reads the Animator); a
    // state the set does not have is taken as state 0.
    void Step(int desired, float speedParam, float dt);
    template <class State>
        requires std::is_enum_v<State>
    void Step(State desired, float speedParam, float dt) {
        Step(int(desired), speedParam, dt);
    }

private:
    PoseTraits Traits(int state) const;
    Pose Target() const;
    void ApplyPose();
    int state_ = 0;
    Pose from_{};
    Pose current_{};
    float blend_ = 1.f;
    float phase_ = 0.f;
    float stateTime_ = 0.f;
    float time_ = 0.f;
};

}  // namespace prowl
