/*
 * Computes animal poses as plain functions of time and gait phase, and tells the PoseController
 * which one to show. StateFor turns the Animator's bools into a state, and Evaluate looks up that
 * state's row and calls its pose function; Set bundles both as callbacks with the timing of each
 * state. The pose functions keep no memory between calls, so the same input gives the same pose.
 * Two orders must hold: the rows of kStates follow PoseState, and the leg joints stand together in
 * Joint as FL, FR, BL, BR.
 */
#include "content/animal_poses.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "render/animator.hpp"

namespace prowl {

namespace {

constexpr float kPi = glm::pi<float>();
// Used both by the Attack pose and as its strike time in kStates, so the minimum showing time is
// exactly one full bite.
constexpr float kBitePeriod = 0.55f;

int J(Joint j) { return int(j); }

// Takes phases in whole cycles, not radians: 0 gives 0, 0.25 gives 1 and 0.75 gives -1.
float Cycle(float phase, float offset = 0.f) { return std::sin((phase + offset) * 2.f * kPi); }

float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// One breath takes about 3.9 seconds. It runs on `time` rather than `stateTime`, so the rhythm
// carries on when the animal goes from idle to sitting or sleeping.
float Breathe(const PoseInput& in) { return std::sin(in.time * 1.6f); }

// Legs in order FL, FR, BL, BR; `offsets` are their phase offsets in cycles.
void Legs(Pose& p, float phase, const float offsets[4], float swing, float bend) {
    // Adding k to the first joint works only while the four upper legs, and likewise the four
    // lower legs, are consecutive in Joint.
    for (int k = 0; k < 4; ++k) {
        float s = Cycle(phase, offsets[k]);
        float c = std::cos((phase + offsets[k]) * 2.f * kPi);
        // A negative x rotation moves a hanging leg forward, here and in the other poses.
        p.rotation[size_t(J(Joint::LegFL) + k)].x = -s * swing;
        // The lower leg folds while the foot travels forward through the air.
        float lift = std::max(0.f, -c) * bend;
        bool front = k < 2;
        // Front and hind lower legs fold in opposite directions. The fold lies between 0 and
        // `bend` radians.
        p.rotation[size_t(J(Joint::LowerFL) + k)].x = front ? lift : -lift;
    }
}

// The pose starts out zeroed, so joints that are not named get no rotation. The sines run at
// unrelated rates, which keeps the loop from looking mechanical.
Pose Idle(const PoseInput& in) {
    Pose p{};
    auto& r = p.rotation;
    const float time = in.time;
    p.bodyOffset.y = Breathe(in) * 0.006f;
    r[J(Joint::Neck)].x = 0.05f * std::sin(time * 0.4f);
    r[J(Joint::Head)].y = 0.25f * std::sin(time * 0.31f);
    r[J(Joint::Tail)].y = 0.3f * std::sin(time * 1.1f);
    // Trails the tail's base by 0.8 radians, about 0.7 seconds, so the swing travels along the
    // tail.
    r[J(Joint::TailTip)].y = 0.3f * std::sin(time * 1.1f - 0.8f);
    // An occasional twitch of one ear: only the part of the sine above 0.9 counts, about one
    // second in every seven, and it peaks at 0.1 * 3 = 0.3 radians.
    r[J(Joint::EarL)].z = std::max(0.f, std::sin(time * 0.9f) - 0.9f) * 3.f;
    return p;
}

// The offsets move the legs in diagonal pairs: FL with BR, and FR with BL half a cycle later. The
// phase is a parameter of its own so that ReverseWalk can pass it negated.
Pose WalkCycle(float ph, const PoseInput& in) {
    Pose p{};
    auto& r = p.rotation;
    static const float offs[4] = {0.f, 0.5f, 0.5f, 0.f};
    Legs(p, ph, offs, 0.42f * in.stride, 0.7f);
    // The absolute value of a doubled cycle makes the body dip four times per cycle, by at most
    // 0.02.
    p.bodyOffset.y = -std::abs(Cycle(ph * 2.f)) * 0.02f;
    r[J(Joint::Body)].z = Cycle(ph) * 0.03f;
    r[J(Joint::Neck)].x = Cycle(ph * 2.f) * 0.04f;
    r[J(Joint::Tail)].y = Cycle(ph) * 0.25f;
    return p;
}

Pose Walk(const PoseInput& in) { return WalkCycle(in.phase, in); }
// A negated phase plays the same cycle backward.
Pose ReverseWalk(const PoseInput& in) { return WalkCycle(-in.phase, in); }

// A gallop: the front legs move nearly together, 0.1 of a cycle apart, and the hind legs follow
// about half a cycle later. Body, chest and neck rock at shifted phases, so the back flexes
// instead of tilting as one piece.
Pose Run(const PoseInput& in) {
    Pose p{};
    auto& r = p.rotation;
    const float phase = in.phase;
    static const float offs[4] = {0.f, 0.1f, 0.55f, 0.65f};
    Legs(p, phase, offs, 0.85f * in.stride, 1.2f);
    p.bodyOffset.y = Cycle(phase, 0.2f) * 0.06f;
    r[J(Joint::Body)].x = Cycle(phase, 0.3f) * 0.09f;
    r[J(Joint::Chest)].x = Cycle(phase, 0.5f) * 0.06f;
    r[J(Joint::Neck)].x = 0.25f + Cycle(phase, 0.1f) * 0.08f;
    r[J(Joint::Tail)].x = -0.5f;
    r[J(Joint::TailTip)].x = Cycle(phase) * 0.2f;
    r[J(Joint::EarL)].x = r[J(Joint::EarR)].x = -0.5f;
    return p;
}

// A leap (and the pounce, which is one): a crouch for a moment, then stretched out
// with the forepaws reaching ahead, the hind legs pushed back, the tail up.
Pose Jump(const PoseInput& in) {
    Pose p{};
    auto& r = p.rotation;
    const float L = in.legLength;
    // Crouch fades from 1 to 0 over the first 0.12 seconds, and `fly` is its complement, so the
    // two weights always add up to 1. Halfway, at 0.06 seconds, each is 0.5. After that the
    // stretched pose holds for as long as the state lasts.
    float crouch = 1.f - Smooth(0.f, 0.12f, in.stateTime);
    float fly = 1.f - crouch;
    p.bodyOffset = glm::vec3(0.f, -0.12f * L * crouch + 0.28f * fly, 0.1f * fly);
    r[J(Joint::Body)].x = 0.12f * crouch - 0.22f * fly;
    r[J(Joint::Neck)].x = 0.15f * fly;
    r[J(Joint::Head)].x = -0.1f * fly;
    r[J(Joint::Jaw)].x = 0.45f * fly;
    r[J(Joint::LegFL)].x = r[J(Joint::LegFR)].x = 0.3f * crouch - 1.3f * fly;
    r[J(Joint::LowerFL)].x = r[J(Joint::LowerFR)].x = 0.9f * crouch - 0.35f * fly;
    // Opposite signs about z spread the two forelegs outward.
    r[J(Joint::LegFL)].z = -0.4f * fly;
    r[J(Joint::LegFR)].z = 0.4f * fly;
    r[J(Joint::LegBL)].x = r[J(Joint::LegBR)].x = -0.5f * crouch + 1.05f * fly;
    r[J(Joint::LowerBL)].x = r[J(Joint::LowerBR)].x = -0.9f * crouch + 0.25f * fly;
    r[J(Joint::Tail)].x = 0.7f * fly;  // up and streaming behind
    r[J(Joint::EarL)].x = r[J(Joint::EarR)].x = -0.5f;
    return p;
}

// The claw: rears up on the hind legs, forelegs spread wide, swiping in turn.
Pose JumpAttack(const PoseInput& in) {
    Pose p{};
    auto& r = p.rotation;
    const float L = in.legLength;
    float rear = Smooth(0.f, 0.15f, in.stateTime);
    // One left and right swipe takes 0.6 seconds, the same as this state's strike time in kStates;
    // change them together.
    float a = Cycle(in.stateTime / 0.6f);
    p.bodyOffset = glm::vec3(0.f, 0.32f * L * rear, 0.08f * rear);
    r[J(Joint::Body)].x = -0.75f * rear;
    r[J(Joint::Chest)].x = -0.12f * rear;
    r[J(Joint::Neck)].x = 0.6f * rear;
    r[J(Joint::Head)].x = 0.2f * rear;
    r[J(Joint::Jaw)].x = 0.6f * rear;
    // The swipe enters with opposite signs, so one paw reaches while the other draws back. At 0.15
    // seconds `rear` and `a` are both 1: the left leg is at -1.7 and the right at -0.6. At 0.45
    // seconds they have swapped.
    r[J(Joint::LegFL)].x = -1.15f * rear - 0.55f * a * rear;
    r[J(Joint::LegFR)].x = -1.15f * rear + 0.55f * a * rear;
    r[J(Joint::LegFL)].z = -0.6f * rear;
    r[J(Joint::LegFR)].z = 0.6f * rear;
    r[J(Joint::LowerFL)].x = r[J(Joint::LowerFR)].x = -0.5f * rear;
    // The hind legs hang from the body, so 0.7 nearly cancels its pitch of -0.75 and keeps them
    // almost upright under the raised animal.
    r[J(Joint::LegBL)].x = r[J(Joint::LegBR)].x = 0.7f * rear;
    r[J(Joint::LowerBL)].x = r[J(Joint::LowerBR)].x = -0.35f * rear;
    r[J(Joint::Tail)].x = -0.15f * rear;
    r[J(Joint::Tail)].y = 0.5f * a;
    r[J(Joint::EarL)].x = r[J(Joint::EarR)].x = -0.7f * rear;
    return p;
}

// The bite, one strike per period: rears back with the jaw wide and the forelegs
// spread, then lunges forward and down and snaps shut; the tail goes up.
Pose Attack(const PoseInput& in) {
    Pose p{};
    auto& r = p.rotation;
    // Position within the current bite, from 0 up to but not including 1. The curves below are all
    // zero at both ends of the period, so repeated bites join without a jump.
    float u = std::fmod(in.stateTime, kBitePeriod) / kBitePeriod;
    // The lunge fills u from 0.3 to 0.85 and peaks at 0.575, about 0.32 seconds in. The wind-up
    // peaks at 0.2 and is faded out by the growing strike where they overlap. The jaw is widest at
    // 0.35 and back to its smallest opening from 0.7 on, before the lunge ends.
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
    return p;
}

// Body, neck and head pitches add up along the chain to 0.22 + 0.95 + 0.2 = 1.37 radians, which
// brings the muzzle down to the water.
Pose Drink(const PoseInput& in) {
    Pose p{};
    auto& r = p.rotation;
    p.bodyOffset.y = -0.08f * in.legLength;
    r[J(Joint::Body)].x = 0.22f;
    r[J(Joint::Neck)].x = 0.95f;
    r[J(Joint::Head)].x = 0.2f;
    // Laps 2.5 times a second. Cutting off the negative half of the sine leaves a pause between
    // laps, with the jaw between 0.15 and 0.27.
    r[J(Joint::Jaw)].x = 0.15f + 0.12f * std::max(0.f, Cycle(in.stateTime * 2.5f));
    r[J(Joint::LegFL)].z = 0.12f;
    r[J(Joint::LegFR)].z = -0.12f;
    r[J(Joint::LegBL)].x = r[J(Joint::LegBR)].x = -0.2f;
    return p;
}

// Falls over onto its side.
Pose Death(const PoseInput& in) {
    // Nothing here depends on time: this is the end position, and the fall is the controller's
    // change into it. The roll of 1.45 radians is about 83 degrees, and the drop scales with leg
    // length to suit both hare and buffalo.
    Pose p{};
    auto& r = p.rotation;
    p.bodyOffset.y = -in.legLength * 0.72f;
    r[J(Joint::Body)].z = 1.45f;
    r[J(Joint::Neck)].x = -0.1f;
    r[J(Joint::Head)].z = 0.2f;
    r[J(Joint::Jaw)].x = 0.2f;
    r[J(Joint::LegFL)].x = -0.35f;
    r[J(Joint::LegFR)].x = -0.2f;
    r[J(Joint::LegBL)].x = 0.3f;
    r[J(Joint::LegBR)].x = 0.15f;
    r[J(Joint::Tail)].x = 0.6f;
    return p;
}

// The joint angles add up along the chain. The body pitches up by 0.55, and 0.5 on the forelegs
// keeps them nearly vertical. The thighs end at -0.55 - 0.9 = -1.45, almost level and pointing
// forward, and the lower legs fold back from there.
Pose Sit(const PoseInput& in) {
    Pose p{};
    auto& r = p.rotation;
    const float L = in.legLength;
    p.bodyOffset = glm::vec3(0.f, -L * 0.32f, -L * 0.15f);
    r[J(Joint::Body)].x = -0.55f;
    r[J(Joint::Chest)].x = 0.f;
    r[J(Joint::Neck)].x = 0.35f + Breathe(in) * 0.02f;
    r[J(Joint::Head)].x = 0.2f;
    r[J(Joint::LegFL)].x = r[J(Joint::LegFR)].x = 0.5f;
    r[J(Joint::LegBL)].x = r[J(Joint::LegBR)].x = -0.9f;
    r[J(Joint::LowerBL)].x = r[J(Joint::LowerBR)].x = 1.9f;
    r[J(Joint::Tail)].x = 1.f;
    r[J(Joint::Tail)].y = 0.5f;
    return p;
}

// Swings the upper legs forward until they are nearly level, so the lowered body can lie on them,
// and folds the hind lower legs back underneath. The breathing here is a little deeper than in
// Idle.
Pose Sleep(const PoseInput& in) {
    Pose p{};
    auto& r = p.rotation;
    p.bodyOffset.y = -in.legLength * 0.68f + Breathe(in) * 0.01f;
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
    return p;
}

Pose Roar(const PoseInput& in) {
    Pose p{};
    auto& r = p.rotation;
    // A tremble of the head, about 3.5 times a second and 0.04 radians to either side.
    float shake = std::sin(in.stateTime * 22.f) * 0.04f;
    r[J(Joint::Body)].x = -0.1f;
    r[J(Joint::Neck)].x = -0.35f;
    r[J(Joint::Head)].x = -0.3f;
    r[J(Joint::Head)].y = shake;
    r[J(Joint::Jaw)].x = 0.75f;
    r[J(Joint::EarL)].x = r[J(Joint::EarR)].x = -0.6f;
    r[J(Joint::LegBL)].x = r[J(Joint::LegBR)].x = 0.15f;
    r[J(Joint::Tail)].x = -0.4f;
    return p;
}

// One row per state, in PoseState order: its name (also the Animator bool that asks
// for it), its timing, and its pose.
struct StateRow {
    const char* name;
    PoseTraits traits;
    Pose (*pose)(const PoseInput&);
};

constexpr PoseTraits kStand{0.f, true, PoseCycle::None, 1.f};
constexpr PoseTraits kPosture{};
// Falling and lying down take a little longer than the other changes.
constexpr PoseTraits kLieDown{0.f, false, PoseCycle::None, 2.5f};

// Row indexes this table by the value of PoseState, so a new state needs its row at the same
// position and a larger array size. The first number in the traits is the time that StrikeTime
// returns.
const std::array<StateRow, 12> kStates = {{
    {"Idle", kStand, Idle},
    {"Walk", {0.f, true, PoseCycle::Walk, 1.f}, Walk},
    {"ReverseWalk", {0.f, true, PoseCycle::Walk, 1.f}, ReverseWalk},
    {"Run", {0.f, true, PoseCycle::Run, 1.f}, Run},
    {"Jump", {0.5f, false, PoseCycle::None, 1.f}, Jump},
    {"JumpAttack", {0.6f, false, PoseCycle::None, 1.f}, JumpAttack},
    {"Attack", {kBitePeriod, false, PoseCycle::None, 1.f}, Attack},
    {"Drink", kPosture, Drink},
    {"Death", kLieDown, Death},
    {"Sit", kPosture, Sit},
    {"Sleep", kLieDown, Sleep},
    {"Roar", kPosture, Roar},
}};

// The order the Animator's bools are asked in: the first one set wins.
constexpr PoseState kPriority[] = {PoseState::Sit,    PoseState::Sleep,      PoseState::Roar,
                                   PoseState::Death,  PoseState::Drink,      PoseState::Jump,
                                   PoseState::JumpAttack, PoseState::Attack, PoseState::ReverseWalk,
                                   PoseState::Run,    PoseState::Walk};

// The controller passes states as plain ints, so the index is clamped: values below the range give
// Idle, values above it Roar.
const StateRow& Row(PoseState s) { return kStates[size_t(std::clamp(int(s), 0, int(kStates.size()) - 1))]; }

}  // namespace

std::string_view PoseStateName(PoseState s) { return Row(s).name; }

// Several bools may be set at once. With Run and Attack both set the result is Attack, because it
// comes earlier in kPriority. Idle is absent from that list, since it is what remains when no
// listed bool is set.
PoseState AnimalPoses::StateFor(const Animator& a) {
    for (PoseState s : kPriority)
        if (a.GetBool(Row(s).name)) return s;
    return PoseState::Idle;
}

float AnimalPoses::StrikeTime(PoseState s) { return Row(s).traits.strikeTime; }

Pose AnimalPoses::Evaluate(PoseState s, const PoseInput& in) { return Row(s).pose(in); }

// Built on the first call and shared by all animals. The result is static, so a caller may keep
// its address, as the animal builder does.
const PoseSet& AnimalPoses::Set() {
    // Copies the timings out of the rows, so kStates stays the one place to edit them. The array
    // is static and declared before the set that is built from it.
    static const std::array<PoseTraits, kStates.size()> traits = [] {
        std::array<PoseTraits, kStates.size()> t{};
        for (size_t k = 0; k < kStates.size(); ++k) t[k] = kStates[k].traits;
        return t;
    }();
    // The callbacks exchange states as ints, which keeps PoseState out of the controller's
    // interface; the casts in the two lambdas must mirror each other.
    static const PoseSet set{
        traits,
        "Speed",
        [](const Animator& a) { return int(StateFor(a)); },
        [](int s, const PoseInput& in) { return Evaluate(PoseState(s), in); },
    };
    return set;
}

}  // namespace prowl
