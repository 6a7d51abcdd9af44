#pragma once
// AnimalPoses: the poses of the game's animals for the PoseController: the states
// (idle, the walk and run cycles, leaps, attacks, drinking, death, postures), the
// Animator bools that pick them (StateFor), and the target pose of each over the
// quadruped rig's joints.
#include <string_view>

#include "render/pose_controller.hpp"

namespace prowl {

class Animator;

enum class PoseState { Idle, Walk, ReverseWalk, Run, Jump, JumpAttack, Attack, Drink, Death, Sit, Sleep, Roar };
std::string_view PoseStateName(PoseState s);

// The quadruped rig, in the PoseController's joint order (the body first).
enum class Joint {
    Body, Chest, Neck, Head, Jaw, EarL, EarR, Tail, TailTip,
    LegFL, LegFR, LegBL, LegBR, LowerFL, LowerFR, LowerBL, LowerBR,
    Count
};
constexpr int kJointCount = int(Joint::Count);
static_assert(kJointCount <= kMaxJoints);

class AnimalPoses {
public:
    static const PoseSet& Set();
    // The state shown for the Animator's parameters. A posture (sit, sleep, roar)
    // outranks everything, then death, drinking, jumps and attacks, then locomotion.
    static PoseState StateFor(const Animator& a);
    // Seconds an attack or a leap shows at least once begun; 0 for other states.
    static float StrikeTime(PoseState s);
    // The target pose of a state.
    static Pose Evaluate(PoseState s, const PoseInput& in);
    static PoseState StateOf(const PoseController& p) { return PoseState(p.state()); }
};

}  // namespace prowl
