#pragma once
// My_AnimationHandler: turns the player's situation into the animal model's animator
// parameters once per frame, and owns the process-wide player flags that movement,
// attacks, thirst and health set. Also the sit, sleep, roar, stand and jump actions of
// the control overlay, the walking, running and water ambience, and the restore of the
// movement speed after attacks.
#include <initializer_list>
#include <utility>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "render/animator.hpp"

namespace prowl {

class FishController;
class GameController;
class SoundController;

class My_AnimationHandler : public Behaviour {
public:
    static constexpr int kGroundLayer = 8;
    static constexpr int kFreezeAllButY = 122;  // rigid-body constraints: position x, z and all rotations
    // Scaled seconds of the roar (its pose and its 2.2 s call) with the controls hidden.
    static constexpr float kRoarSeconds = 2.f;
    // Scaled seconds the animal takes to get up; the controls come back with it, not later.
    static constexpr float kStandUpSeconds = 0.5f;

    Ref<Animator> anim;      // taken on start from the model of the selected animal
    bool isSitTrue = false;
    bool isSleepTrue = false;
    bool isRoarTrue = false;
    Ref<GameObject> sitBtn;        // carries a Button
    Ref<GameObject> sitPAnel;      // shown while seated
    Ref<GameObject> controlsPanel; // the control overlay
    Ref<GameObject> roarBTn;       // carries a Button

    // Process-wide player flags.
    static inline bool isDeathTrue = false;
    static inline bool isDrinking = false;
    static inline bool isJumpTrue = false;
    static inline bool isJumpAttackTrue = false;
    static inline bool isIdleAttackTrue = false;
    static inline bool isRunTrue = false;
    static inline bool isGrounded = false;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(Collision& c) override;
    void OnCollisionExit(Collision& c) override;

    // Control overlay actions; sitting and sleeping do nothing in deep water.
    void IsSitBtnPres();
    void SitPanelOpen();
    void IsSleepBtnPres();
    void IsRoarBtnPres();   // roars for 2 s of game time, controls hidden meanwhile
    void IsStandBtnPres();  // stands up now; the controls return 4 s of game time later
    void CanJump();         // every press starts its own 0.1 s jump
    void FreezePosOf();     // only the vertical position of the body stays free

    // Animator states: each writes its bools in a fixed order.
    void Sit_Animation();
    void Sleep_Animation();
    void Roar_Animation();
    void Death_Animation();
    void DrinkWater_Animation();
    void Jump_Animation();
    void JumpAttack_Animation();
    void IdleAttack_Animation();
    void GrounReverse_Walk_Animation();
    void GrounWalk_Animation();
    void Run_Animation();
    void GroundedIdle_Animation();

private:
    Routine RoarEndWit();
    Routine Wait_For_Stand();
    Routine JumpWAit();
    void Write(std::initializer_list<std::pair<const char*, bool>> bools);
    void Only(const char* state);
    void SetSpeedParam(float v);
    void SetMoveSpeed(float v);
    enum class Ambience { Water, Walk, Run };
    void SetAmbience(Ambience which, bool on);
    void SetPostureButtons(bool interactable);
    // Swimming, or wading deeper than half the legs: no sitting or sleeping there.
    bool InDeepWater() const;
    void ClearPostures();
    void ShowControls(bool on);
    void KeyboardActions();

    Ref<SoundController> soundController;
    Ref<FishController> fishController;
    Ref<GameController> gameController;
    bool warnedAnim_ = false;
};

}  // namespace prowl
