#pragma once
// PlayerWeapon3rdPerson: the player's three attacks. The buttons set the attack flags;
// every physics step an attack in progress finds prey around the player (sphere
// overlap) and probes ahead with ray casts. A hit is applied attackDelay seconds later
// in the frame update (5-9 points standing, 30-49 jumping), except the jump-pick
// attack, which deals 70-99 at once and carries the animal in the mouth for 1 s.
// With onePointHits (the level's bites-only rule) every attack deals 1 point. A struck aggressive animal hunts the player,
// a struck passive one flees. Damage numbers float at the prey through LevelHandler_.
// Keyboard: J standing attack, K jump attack, L jump-pick attack.
// Aim: a press with a living prey within that attack's reach and the cone ahead turns the
// animal toward it over turnSeconds and the probe goes for it; the jump-pick leaps at
// where the prey will be, landing short of it. A blow that lands lights the prey up and
// kicks the camera; a strike that finds nothing whooshes and shows "MISS".
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "physics/collider.hpp"
#include "physics/physics.hpp"
#include "sound/audio_clip.hpp"
#include "sound/audio_source.hpp"

namespace prowl {

class AnimalAI;
class LevelHandler_;
class PlayerTriggerHandler;
class SoundController;

class PlayerWeapon3rdPerson : public Behaviour {
public:
    float attackDistance = 8.f;  // units: radius of the prey search and length of the forward probe
    float attackDelay = 0.7f;    // seconds of game time from a successful probe to its damage
    float attackTime = 1.f;      // seconds of game time without a pending hit before a jump attack probes
    bool useBloodEffect = false;
    Ref<GameObject> bloodEffect;  // template, copied at the hit point
    bool useImpactSounds = true;
    std::vector<ClipPtr> impactSounds;  // one at random per applied hit
    bool useAttackSound = false;
    std::vector<ClipPtr> attackSounds;  // one at random per attack sound
    std::vector<std::string> HitTags;   // tags of objects the delayed hit damages
    bool audioDisabled = false;         // set on start when the player has no AudioSource

    bool calculatedHit = false;  // a probe hit something; its damage is pending
    RaycastHit hit;              // the last successful probe; its collider may be gone, see hitCollider()
    float timer = 0.f;            // seconds since the pending hit was found
    float attackTimer = 0.f;      // seconds while no hit is pending; gates the jump attack
    float attackSoundTimer = 0.f; // seconds since the last attack sound
    bool isIdleAttack = false;
    bool isJumpAttack = false;
    bool isJumpPickAttack = false;
    bool isDemage = false;        // set by every press; lets the next standing hit show its number
    int demageToEnemy = 0;        // damage of the current hit
    bool onePointHits = false;    // the level's bites-only rule: every attack deals 1 point
    glm::vec3 raycastDir{0.f};    // toward the last prey found by the search; only its direction counts

    float biteReach = 3.f;        // units, flat between origins: standing attack (also its forward probe)
    float clawReach = 3.5f;       // jump attack
    float pounceReach = 8.f;      // jump-pick attack, leap included (the search radius)
    float aimCone = 60.f;         // degrees either side of the heading a strike turns to
    float turnSeconds = 0.15f;    // game time to face the aimed prey
    float pounceGap = 1.8f;       // units short of the prey a leap lands (origin to origin)
    float kickMetres = 0.25f;     // camera kick of a blow that lands
    std::vector<ClipPtr> missSounds;  // one at random per strike that finds nothing

    static constexpr float kProbeHeight = 0.75f;  // units above the player's origin the rays start
    static constexpr float kFallbackReach = 2.f;  // units along raycastDir
    static constexpr float kStandingAttackSeconds = 0.6f;
    static constexpr float kCarrySeconds = 1.f;
    // Probes skip triggers and the animals' detection spheres (layer 2).
    static constexpr int kProbeMask = ~(1 << 2);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Attack buttons, pointer down and up.
    void IsIdleAttackDown();
    void IsIdleAttackUp();
    void IsJumpAttackDown();
    void IsJumpAttackUp();
    void IsJumpPickAttackDown();
    void IsJumpPickAttackUp();

    // Points raycastDir at the last collider tagged "Respawn" within `radius` of `center`.
    void DetectEnemy(const glm::vec3& center, float radius);

    // The collider of the pending hit; empty once it has been destroyed.
    Collider* hitCollider() const { return hitCollider_.get(); }
    // The prey the strike under way goes for; empty when it found none.
    GameObject* aimTarget() const { return aimTarget_.get(); }
    bool leaping() const { return leap_.left > 0.f; }
    // Strikes that landed on an animal, and that found nothing, since the start.
    int landed() const { return landed_; }
    int missed() const { return missed_; }

    Routine isAttackCompleteWait();
    Routine attackSoundDelay();
    Routine ChangParent(GameObject* obj);

private:
    void Probe();
    void ProbeOnce();
    // True (and the release kept for after it) while a press of `kind` waits for its probe.
    bool Defer(unsigned kind);
    void ApplyPendingHit();
    void MakeHuntOrFlee(AnimalAI& ai);
    void ShowDamage(int demage, GameObject* obj);
    void PlayRandom(const std::vector<ClipPtr>& clips, const char* what);
    void KeyboardAttacks();
    GameObject* Mouth();
    float Reach() const;
    // Picks the prey for a press of an attack with `reach`; starts the turn toward it.
    void Aim(float reach);
    void TurnToAim(float dt);
    void StartLeap();
    void LeapStep(float dt);
    bool ProbeRay(const glm::vec3& origin, RaycastHit& found);
    void Landed(GameObject* prey);
    void Missed();

    Ref<SoundController> sound;
    Ref<AudioSource> audio_;
    Ref<LevelHandler_> levelHandler_;
    Ref<PlayerTriggerHandler> triggerHandler_;
    Ref<Collider> hitCollider_;
    bool warnedAudio_ = false;
    bool warnedMouth_ = false;
    Ref<GameObject> aimTarget_;
    float turnLeft_ = 0.f;   // seconds left to face the aimed prey
    float aimYaw_ = 0.f;     // radians, world heading toward it (from +z toward +x)
    bool strikeOpen_ = false;  // a press that has neither landed nor missed yet
    struct Leap {
        glm::vec3 from{0.f}, to{0.f};
        float seconds = 0.f, left = 0.f;
    } leap_;
    int landed_ = 0;
    int missed_ = 0;
    static constexpr unsigned kBite = 1, kClaw = 2, kPounce = 4;
    unsigned awaiting_ = 0;    // presses whose first probe has not run yet
    unsigned deferredUp_ = 0;  // their releases, applied after it
};

}  // namespace prowl
