/*
 * Picks one animator state per frame from the player flags and the distance FishController moved
 * in its last step, and matches ambience, posture buttons and movement speed to it. The overlay
 * actions and the collision callbacks mostly just set flags, some through timed routines that
 * clear them again; Update reads those flags in a fixed order of priority and writes the pose.
 * Attacks set the movement speed to 0, and the walking, running and idle branches bring it back
 * from FishController::temp_Speed.
 */
#include "game/player/my_animation_handler.hpp"

#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/transform.hpp"
#include "game/audio/sound_controller.hpp"
#include "game/flow/game_controller.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/player/fish_controller.hpp"
#include "game/player/player_trigger_handler.hpp"
#include "packages/joystick/joystick.hpp"
#include "physics/collider.hpp"
#include "physics/rigidbody.hpp"
#include "render/wader.hpp"
#include "sound/audio_source.hpp"
#include "ui/widgets.hpp"
#include "game/flow/key_bindings.hpp"

namespace prowl {

void My_AnimationHandler::Start() {
    gameController = FindObjectOfType<GameController>();
    fishController = FindObjectOfType<FishController>();
    soundController = FindObjectOfType<SoundController>();
    // These flags are static and outlive the component, so a level loaded after a death would
    // otherwise open in the death pose.
    isIdleAttackTrue = false;
    isGrounded = true;
    isDrinking = false;
    isDeathTrue = false;

    // Animals 0 and 1 share the first model; the others are the second child.
    const int selected = Prefs::GetInt(keys::SelectedDragon.name, keys::SelectedDragon.absent);
    const int child = (selected == 0 || selected == 1) ? 0 : 1;
    // Animal 2, for example, needs at least two children here. With fewer, anim stays empty and
    // the animator writes below do nothing.
    Transform* model = transform()->childCount() > child ? transform()->GetChild(child) : nullptr;
    anim = model ? model->gameObject()->GetComponent<Animator>() : nullptr;
    if (!anim)
        Log::Warning("player", "no Animator on model child " + std::to_string(child) + " of '" + name() +
                                   "'; the animal's poses will not change");
    if (!gameController) Log::Warning("player", "no GameController; the ambience stays as it is");
    if (!fishController) Log::Warning("player", "no FishController; the movement speed is not restored");
}

void My_AnimationHandler::Update() {
    KeyboardActions();

    // Runs ahead of the early returns below, so the loops also fall silent while the animal sits,
    // sleeps or lies dead.
    if (!Joystick::isMoving_Walk) {
        SetAmbience(Ambience::Water, false);
        SetAmbience(Ambience::Walk, false);
        SetAmbience(Ambience::Run, false);
    } else if (PlayerTriggerHandler::waterWalk) {
        SetAmbience(Ambience::Water, true);
    }

    // The first flag that is set wins and ends the frame: postures come before death, death before
    // drinking, then jump and attacks. Movement is looked at only when none of them is set.
    if (isSitTrue) return Sit_Animation();
    if (isSleepTrue) return Sleep_Animation();
    if (isRoarTrue) return Roar_Animation();

    if (isDeathTrue) return Death_Animation();
    if (isDrinking) return DrinkWater_Animation();
    if (isJumpTrue) return Jump_Animation();
    if (isJumpAttackTrue) {
        JumpAttack_Animation();
        // Only speed is zeroed; temp_Speed keeps the real value, so the first walking, running or
        // idle frame after the attack restores it.
        SetMoveSpeed(0.f);
        return;
    }
    if (isIdleAttackTrue) {
        SetMoveSpeed(0.f);
        IdleAttack_Animation();
        return;
    }

    const float p = FishController::playerSpeed;
    // Backing up moves at walkBackSpeed, so speed needs no restore in this branch. The animator
    // gets temp_Speed rather than the negative distance.
    if (p < 0.f) {
        GrounReverse_Walk_Animation();
        SetSpeedParam(FishController::temp_Speed);
    } else if (p > 0.f && p <= 1.f && !isRunTrue) {
        SetSpeedParam(p);
        GrounWalk_Animation();
        SetMoveSpeed(FishController::temp_Speed);
        // IsRunDown keeps this flag and isRunSound opposite, so the walking and running loops
        // replace each other. The old loop is stopped before the new one starts.
        if (FishController::isWalkSound) {
            SetAmbience(Ambience::Run, false);
            SetAmbience(Ambience::Walk, true);
        }
        SetPostureButtons(false);
    } else if (p > 0.f && isRunTrue) {
        Run_Animation();
        SetSpeedParam(p);
        SetMoveSpeed(FishController::temp_Speed);
        if (FishController::isRunSound) {
            SetAmbience(Ambience::Walk, false);
            SetAmbience(Ambience::Run, true);
        }
        SetPostureButtons(false);
    } else {
        if (!isGrounded) SetAmbience(Ambience::Water, false);
        SetSpeedParam(0.f);
        GroundedIdle_Animation();
        SetMoveSpeed(FishController::temp_Speed);
        SetAmbience(Ambience::Walk, false);
        SetAmbience(Ambience::Run, false);
        // Sitting and roaring are offered only from standstill; the walking and running branches
        // lock both buttons.
        SetPostureButtons(true);
    }
}

// Space (or the pad's A) jumps, as the jump button does while the controls are shown.
void My_AnimationHandler::KeyboardActions() {
    if (!(Input::GetKeyDown(KeyBindings::Key(GameAction::Jump)) || Input::GetKeyDown(KeyCode::PadA))) return;
    // A hidden overlay blocks the key as it blocks the button, for instance during a roar. With no
    // overlay assigned the key still works.
    if (controlsPanel && !controlsPanel->activeInHierarchy()) return;
    CanJump();
}

void My_AnimationHandler::OnCollisionEnter(Collision& c) {
    if (!c.gameObject || c.gameObject->layer != kGroundLayer) return;
    isGrounded = true;
    // Touching the ground is what ends a jump attack; until then Update holds its pose and keeps
    // the speed at 0.
    isJumpAttackTrue = false;
}

void My_AnimationHandler::OnCollisionExit(Collision& c) {
    if (!c.gameObject || c.gameObject->layer != kGroundLayer) return;
    isGrounded = false;
}

void My_AnimationHandler::IsSitBtnPres() {
    if (InDeepWater()) return;
    isSitTrue = true;
    isSleepTrue = false;
    isRoarTrue = false;
}

void My_AnimationHandler::SitPanelOpen() {
    // Tested here as well because IsSitBtnPres gives no sign that it refused; without this the
    // panel would open and the controls vanish around a standing animal.
    if (InDeepWater()) return;
    IsSitBtnPres();
    if (sitPAnel) sitPAnel->SetActive(true);
    ShowControls(false);
}

void My_AnimationHandler::IsSleepBtnPres() {
    if (InDeepWater()) return;
    isSitTrue = false;
    isSleepTrue = true;
    isRoarTrue = false;
}

void My_AnimationHandler::IsRoarBtnPres() { StartRoutine(RoarEndWit()); }
void My_AnimationHandler::IsStandBtnPres() { StartRoutine(Wait_For_Stand()); }
void My_AnimationHandler::CanJump() { StartRoutine(JumpWAit()); }

void My_AnimationHandler::FreezePosOf() {
    if (auto* body = GetComponent<Rigidbody>()) body->constraints = kFreezeAllButY;
    else Log::Warning("player", "FreezePosOf: '" + name() + "' has no Rigidbody");
}

void My_AnimationHandler::ClearPostures() {
    isSitTrue = false;
    isSleepTrue = false;
    isRoarTrue = false;
}

Routine My_AnimationHandler::RoarEndWit() {
    if (auto* sc = soundController.get()) sc->WolfRoarSound();
    ShowControls(false);
    isSitTrue = false;
    isSleepTrue = false;
    // Update repeats the roar pose each frame while this is set. The clean-up after the wait
    // clears sitting and sleeping too, so a posture set meanwhile ends with the roar.
    isRoarTrue = true;
    co_await WaitForSeconds{kRoarSeconds};
    ClearPostures();
    isGrounded = true;
    GroundedIdle_Animation();
    ShowControls(true);
}

Routine My_AnimationHandler::Wait_For_Stand() {
    // Cleared before the wait, or Update would write the old posture over the idle pose while the
    // animal gets up.
    ClearPostures();
    isGrounded = true;
    GroundedIdle_Animation();
    if (sitPAnel) sitPAnel->SetActive(false);
    co_await WaitForSeconds{kStandUpSeconds};
    ShowControls(true);
}

Routine My_AnimationHandler::JumpWAit() {
    isJumpTrue = true;
    Jump_Animation();
    if (auto* sc = soundController.get()) {
        AudioSource* shots = sc->audioPlayOneShoot.get();
        // A one-shot still playing suppresses the jump sound, so rapid presses do not pile up. A
        // missing source does not suppress it.
        if (!shots || !shots->isPlaying()) sc->JumpBtnSound();
    }
    co_await WaitForSeconds{0.1f};
    isJumpTrue = false;
    // Set by the timer, not by contact, so the animal counts as grounded 0.1 s after the press.
    isGrounded = true;
}

void My_AnimationHandler::ShowControls(bool on) {
    if (controlsPanel) controlsPanel->SetActive(on);
}

void My_AnimationHandler::SetMoveSpeed(float v) {
    if (auto* f = fishController.get()) f->speed = v;
}

void My_AnimationHandler::SetSpeedParam(float v) {
    if (auto* a = anim.get()) a->SetFloat("Speed", v);
}

void My_AnimationHandler::SetAmbience(Ambience which, bool on) {
    GameController* gc = gameController.get();
    if (!gc) return;
    GameObject* obj = which == Ambience::Water  ? gc->waterSoundEnable.get()
                      : which == Ambience::Walk ? gc->walkSoundEnable.get()
                                                : gc->runSoundEnable.get();
    if (!obj) return;
    // The loops are the player's own effects: the sound switch and the effects volume
    // reach them each time they start, as they reach the one-shots.
    if (on && !obj->activeSelf())
        if (auto* source = obj->GetComponent<AudioSource>()) {
            source->volume = SoundController::EffectsVolume();
            source->ApplyVolume();
        }
    // Activated after the volume is set, so the loop starts at the right level. Calls that find it
    // already active leave the volume alone, so a changed setting is heard from the next start.
    obj->SetActive(on);
}

void My_AnimationHandler::SetPostureButtons(bool interactable) {
    for (GameObject* obj : {roarBTn.get(), sitBtn.get()})
        if (auto* b = obj ? obj->GetComponent<Button>() : nullptr)
            b->interactable = interactable && (obj == roarBTn.get() || !InDeepWater());
}

bool My_AnimationHandler::InDeepWater() const {
    if (!PlayerTriggerHandler::waterWalk) return false;
    const Animator* a = anim.get();
    const Wader* w = a ? a->gameObject()->GetComponent<Wader>() : nullptr;
    // With legs 0.8 long, a depth of 0.5 counts as deep and exactly 0.4 does not. A model without
    // a Wader never counts as deep.
    return w && w->depth() > w->legLength * 0.5f;
}

void My_AnimationHandler::Write(std::initializer_list<std::pair<const char*, bool>> bools) {
    Animator* a = anim.get();
    if (!a) return;
    for (auto& [param, value] : bools) a->SetBool(param, value);
}

// Write touches only the bools it is given. Each posture therefore clears those listed before it:
// sleeping clears sitting, and roaring clears both.
void My_AnimationHandler::Sit_Animation() { Write({{"GroundedIdle", false}, {"Sit", true}}); }

void My_AnimationHandler::Sleep_Animation() { Write({{"GroundedIdle", false}, {"Sit", false}, {"Sleep", true}}); }

void My_AnimationHandler::Roar_Animation() {
    Write({{"GroundedIdle", false}, {"Sit", false}, {"Sleep", false}, {"Roar", true}});
}

// The moving and acting states are one at a time: setting one clears the others.
void My_AnimationHandler::Only(const char* state) {
    static constexpr const char* kActions[] = {"ReverseWalk", "Jump",       "Attack", "GroundedIdle", "Walk",
                                               "Drink",       "JumpAttack", "Run",    "Death"};
    Animator* a = anim.get();
    if (!a) return;
    // Sit, Sleep and Roar are not in this list and survive the call. A new acting state has to be
    // added to it, or later states would leave it true.
    for (const char* s : kActions) a->SetBool(s, false);
    a->SetBool(state, true);
}

void My_AnimationHandler::Death_Animation() { Only("Death"); }
void My_AnimationHandler::DrinkWater_Animation() { Only("Drink"); }
void My_AnimationHandler::Jump_Animation() { Only("Jump"); }
void My_AnimationHandler::JumpAttack_Animation() { Only("JumpAttack"); }
void My_AnimationHandler::IdleAttack_Animation() { Only("Attack"); }
void My_AnimationHandler::GrounReverse_Walk_Animation() { Only("ReverseWalk"); }
void My_AnimationHandler::GrounWalk_Animation() { Only("Walk"); }
void My_AnimationHandler::Run_Animation() { Only("Run"); }

void My_AnimationHandler::GroundedIdle_Animation() {
    // Needed because Only leaves the posture bools as they are; without it an animal that stood up
    // would keep its sitting bool.
    Write({{"Sit", false}, {"Roar", false}, {"Sleep", false}});
    Only("GroundedIdle");
}

}  // namespace prowl
