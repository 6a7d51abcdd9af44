/*
 * Turns attack presses into strikes: a press aims at living prey, the physics step turns or leaps
 * the player and casts rays, and the frame update applies the hit attackDelay later. The awaiting_
 * and deferredUp_ bits tie a press to its probe, so a quick release does not cancel it. The pounce
 * also deals damage inside the probe and hands the prey to the mouth through a coroutine. Aiming
 * opens strikeOpen_ and the first of Landed or Missed closes it, so a press is counted at most
 * once.
 */
#include "game/player/player_weapon_3rd_person.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "game/audio/sound_controller.hpp"
#include "game/flow/level_controller.hpp"
#include "game/flow/level_handler_.hpp"
#include "game/player/my_animation_handler.hpp"
#include "game/player/player_trigger_handler.hpp"
#include "game/player/strike_aim.hpp"
#include "game/wildlife/hit_flash.hpp"
#include "packages/follow_camera/camera_kick.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "physics/rigidbody.hpp"
#include "game/flow/key_bindings.hpp"

namespace prowl {

void PlayerWeapon3rdPerson::Start() {
    sound = FindObjectOfType<SoundController>();
    isIdleAttack = false;
    isJumpAttack = false;
    audio_ = GetComponent<AudioSource>();
    if (!audio_) audioDisabled = true;
    levelHandler_ = FindObjectOfType<LevelHandler_>();
    triggerHandler_ = GetComponent<PlayerTriggerHandler>();
}

// Aim and the awaiting bit are skipped during a running bite, so a second press neither picks a
// new target nor reopens the strike. The routine, which raises isIdleAttack, starts last because
// the test here reads that flag.
void PlayerWeapon3rdPerson::IsIdleAttackDown() {
    isDemage = true;
    if (!isIdleAttack) {  // a press while it lasts starts nothing new
        Aim(biteReach);
        awaiting_ |= kBite;
    }
    StartRoutine(isAttackCompleteWait());
}

void PlayerWeapon3rdPerson::IsIdleAttackUp() {
    if (Defer(kBite)) return;
    isIdleAttack = false;
    My_AnimationHandler::isIdleAttackTrue = false;
}

// The claw may wait up to attackTime for its probe, and the awaiting bit holds isJumpAttack up
// until then even if the button is released.
void PlayerWeapon3rdPerson::IsJumpAttackDown() {
    isDemage = true;
    My_AnimationHandler::isJumpAttackTrue = true;
    isJumpAttack = true;
    Aim(clawReach);
    awaiting_ |= kClaw;
}

void PlayerWeapon3rdPerson::IsJumpAttackUp() {
    if (Defer(kClaw)) return;
    isJumpAttack = false;
    My_AnimationHandler::isJumpAttackTrue = false;
}

void PlayerWeapon3rdPerson::IsJumpPickAttackDown() {
    isDemage = true;
    My_AnimationHandler::isJumpTrue = true;
    isJumpPickAttack = true;
    // A press in mid-air keeps the flags up but leaves the target and the landing point of the
    // current leap alone.
    if (leaping()) return;
    Aim(pounceReach);
    awaiting_ |= kPounce;
    StartLeap();
}

void PlayerWeapon3rdPerson::IsJumpPickAttackUp() {
    if (Defer(kPounce)) return;
    isJumpPickAttack = false;
    My_AnimationHandler::isJumpTrue = false;
}

// The last match in the overlap list wins, not the nearest. With no match raycastDir keeps its
// earlier value, and the player's own colliders are skipped by comparing positions.
void PlayerWeapon3rdPerson::DetectEnemy(const glm::vec3& center, float radius) {
    const glm::vec3 self = transform()->Position();
    for (Collider* c : Physics::OverlapSphere(center, radius)) {
        GameObject* g = c->gameObject();
        glm::vec3 p = c->transform()->Position();
        if (p == self || !g->CompareTag("Respawn")) continue;
        raycastDir = (p - self) * Time::deltaTime * 2.f;
        Log::Info("player", g->tag);
    }
}

void PlayerWeapon3rdPerson::FixedUpdate() {
    const float dt = Time::deltaTime;
    TurnToAim(dt);
    if (leaping()) LeapStep(dt);
    // Evaluated after LeapStep, so the pounce strikes in the same step in which the leap lands. A
    // pounce without a leap is due at once.
    const bool pounceDue = isJumpPickAttack && !leaping();
    // The claw probes once per pending hit, while a bite probes on every step it lasts and
    // refreshes the stored hit without restarting timer.
    if (isIdleAttack || pounceDue || (isJumpAttack && attackTimer >= attackTime && !calculatedHit)) Probe();
    bool soundDue = isIdleAttack || isJumpAttack || (isJumpPickAttack && attackSoundTimer >= attackTime + attackDelay);
    if (soundDue && useAttackSound) {
        PlayRandom(attackSounds, "attackSounds");
        attackSoundTimer = 0.f;
    }
}

bool PlayerWeapon3rdPerson::Defer(unsigned kind) {
    // A tap shorter than a physics step still strikes: its release waits for the probe.
    if (!(awaiting_ & kind)) return false;
    deferredUp_ |= kind;
    return true;
}

void PlayerWeapon3rdPerson::Probe() {
    // Both bit sets are emptied before the probe. Otherwise the release calls in ProbeOnce and
    // below would be deferred again and the flags would stay up. The releases follow the probe
    // because it reads the attack flags to choose reach and damage.
    awaiting_ = 0;
    const unsigned up = std::exchange(deferredUp_, 0u);
    ProbeOnce();
    if (up & kBite) IsIdleAttackUp();
    if (up & kClaw) IsJumpAttackUp();
    if (up & kPounce) IsJumpPickAttackUp();
}

void PlayerWeapon3rdPerson::ProbeOnce() {
    Transform* t = transform();
    // Must come before the casts: the fallback ray below uses the direction this search sets.
    DetectEnemy(t->Position(), attackDistance);
    const glm::vec3 origin = t->Position() + t->Up() * kProbeHeight;
    RaycastHit found;
    bool any = ProbeRay(origin, found) || Physics::Raycast(origin, raycastDir, kFallbackReach, found, kProbeMask, false);
    if (!any) {
        // A miss also drops a hit still pending from an earlier probe, and zeroing attackTimer
        // makes the next claw wait the full attackTime again. The bite's animation flag is left to
        // its routine or its release.
        Missed();
        isIdleAttack = false;
        calculatedHit = false;
        timer = 0.f;
        attackTimer = 0.f;
        IsJumpAttackUp();
        IsJumpPickAttackUp();
        return;
    }
    calculatedHit = true;
    hit = found;
    hitCollider_ = found.collider;
    if (!isJumpPickAttack) return;
    GameObject* struck = found.collider->gameObject();
    AnimalAI* ai = struck->GetComponent<AnimalAI>();
    // A pounce into something without an AnimalAI, such as a tree, is a miss and ends the attack
    // here.
    if (!ai) {
        Missed();
        IsJumpPickAttackUp();
        IsJumpAttackUp();
        return;
    }
    if (onePointHits) {
        ai->TakeDamage(1);
    } else {
        demageToEnemy = Random::Int(70, 99);
        ai->TakeDamage(demageToEnemy);
        ShowDamage(-demageToEnemy, struck);
    }
    Landed(struck);
    // Carried from here on, it turns with the animal: finish the turn to it first.
    TurnToAim(turnLeft_);
    StartRoutine(ChangParent(struck));
}

void PlayerWeapon3rdPerson::Update() {
    KeyboardAttacks();
    const float dt = Time::deltaTime;
    // Stands still while a hit is pending. With the defaults a claw hit found at 0 s is applied at
    // 0.7 s, and the next claw can probe at about 1.7 s.
    if (!calculatedHit) attackTimer += dt;
    attackSoundTimer += dt;
    if (!calculatedHit) return;
    timer += dt;
    if (timer < attackDelay) return;
    // Has to run before IsJumpAttackUp, since it reads isJumpAttack to choose the damage range. If
    // the claw was pressed again meanwhile, that call is merely deferred and the new press still
    // gets its probe.
    ApplyPendingHit();
    attackTimer = 0.f;
    calculatedHit = false;
    IsJumpAttackUp();
    timer = 0.f;
}

void PlayerWeapon3rdPerson::ApplyPendingHit() {
    // The prey may have been destroyed during the delay; then nothing is applied and the strike
    // counts as neither landed nor missed.
    Collider* c = hitCollider_.get();
    if (!c) return;
    GameObject* prey = c->gameObject();
    AnimalAI* ai = prey->GetComponent<AnimalAI>();
    if (ai && ai->currentHealth <= 0) {
        // Killed while the blow was on its way (the mouth's bite took it): it landed.
        if (aimTarget_.get() == prey) Landed(prey);
        return;
    }
    // The probe accepts any solid collider, so a bite or claw at a rock is recognised as a miss
    // here, after the delay, not at the probe.
    if (!ai || std::find(HitTags.begin(), HitTags.end(), prey->tag) == HitTags.end()) {
        Missed();
        return;
    }

    if (useBloodEffect) {
        if (GameObject* blood = bloodEffect.get()) Instantiate(blood, hit.point, glm::quat(1.f, 0.f, 0.f, 0.f));
        else Log::Warning("player", "PlayerWeapon3rdPerson has useBloodEffect on but no bloodEffect");
    }
    if (!audioDisabled && useImpactSounds) PlayRandom(impactSounds, "impactSounds");

    if (isJumpAttack) {
        demageToEnemy = onePointHits ? 1 : Random::Int(30, 49);
        ai->TakeDamage(demageToEnemy);
        ShowDamage(-demageToEnemy, prey);
        IsJumpAttackUp();
    } else if (onePointHits) {
        ai->TakeDamage(1);
    } else {
        demageToEnemy = Random::Int(5, 9);
        ai->TakeDamage(demageToEnemy);
        // A standing hit shows its number once per press; later hits still do damage, silently.
        if (isDemage) {
            isDemage = false;
            ShowDamage(-demageToEnemy, prey);
        }
    }
    Landed(prey);
    MakeHuntOrFlee(*ai);
}

// Animals already hunting or fleeing keep their state and target. An aggression of 2 matches
// neither case, so such an animal does not react.
void PlayerWeapon3rdPerson::MakeHuntOrFlee(AnimalAI& ai) {
    if (ai.aggression > 2 && !ai.huntMode) {
        // The player's top object: the root above the object this component sits on
        // (the object itself when it has no parent).
        ai.huntTarget = transform()->root()->gameObject();
        ai.huntMode = true;
        ai.targetIsPlayer = true;
        ai.targetInRange = true;
    }
    if (ai.aggression == 1 && !ai.fleeing) {
        ai.fleeing = true;
        ai.targetIsPlayer = true;
        ai.recomputeFlee = true;
    }
}

void PlayerWeapon3rdPerson::ShowDamage(int demage, GameObject* obj) {
    if (!levelHandler_) levelHandler_ = FindObjectOfType<LevelHandler_>();
    if (LevelHandler_* h = levelHandler_.get()) h->DemageTxt(demage, obj);
}

// Random::Int includes both ends, hence size - 1: three clips give 0 to 2. An empty slot plays
// nothing, and the missing-source warning is given once for all clip lists together.
void PlayerWeapon3rdPerson::PlayRandom(const std::vector<ClipPtr>& clips, const char* what) {
    if (clips.empty()) return;
    AudioSource* source = audio_.get();
    if (!source) {
        if (!warnedAudio_) {
            warnedAudio_ = true;
            Log::Warning("player", std::string("PlayerWeapon3rdPerson has no AudioSource for its ") + what);
        }
        return;
    }
    if (const ClipPtr& clip = clips[size_t(Random::Int(0, int(clips.size()) - 1))]) source->PlayOneShot(clip);
}

// Holding the button does not prolong the bite: the flag falls after kStandingAttackSeconds, or
// earlier on a release or a miss.
Routine PlayerWeapon3rdPerson::isAttackCompleteWait() {
    if (isIdleAttack) co_return;
    StartRoutine(attackSoundDelay());
    isIdleAttack = true;
    My_AnimationHandler::isIdleAttackTrue = true;
    co_await WaitForSeconds{kStandingAttackSeconds};
    isIdleAttack = false;
    My_AnimationHandler::isIdleAttackTrue = false;
}

Routine PlayerWeapon3rdPerson::attackSoundDelay() {
    if (SoundController* sc = sound.get()) {
        AudioSource* fx = sc->audioPlayOneShoot.get();
        if (!fx || !fx->isPlaying()) sc->JumpBtnSound();
    }
    co_await WaitForSeconds{0.1f};
}

GameObject* PlayerWeapon3rdPerson::Mouth() {
    if (!triggerHandler_) triggerHandler_ = GetComponent<PlayerTriggerHandler>();
    GameObject* mouth = triggerHandler_ ? triggerHandler_->mouthChild.get() : nullptr;
    if (!mouth && !warnedMouth_) {
        warnedMouth_ = true;
        Log::Warning("player", "no PlayerTriggerHandler mouthChild on " + gameObject()->name + "; prey is not carried");
    }
    return mouth;
}

Routine PlayerWeapon3rdPerson::ChangParent(GameObject* obj) {
    // The Ref outlives the wait safely where the raw pointer would not: the prey can be destroyed
    // while it is carried.
    Ref<GameObject> carried = obj;
    if (GameObject* mouth = Mouth()) obj->transform()->SetParent(mouth->transform(), true);
    obj->AddComponent<BoxCollider>();
    if (auto* body = obj->GetComponent<Rigidbody>()) body->SetVelocity({0.f, 1000.f, 0.f});
    // Ends the pounce before the wait; left until after it, FixedUpdate would probe and damage the
    // prey on each step of the carry.
    IsJumpPickAttackUp();
    co_await WaitForSeconds{kCarrySeconds};
    if (GameObject* g = carried.get()) g->transform()->SetParent(nullptr, true);
}

void PlayerWeapon3rdPerson::KeyboardAttacks() {
    // The keys work the buttons, and only while the control overlay is there to press.
    PlayerTriggerHandler* th = triggerHandler_.get();
    if (th && th->disableControlls && !th->disableControlls->activeInHierarchy()) return;
    // Down is tested before up, so a tap within one frame is a press followed by its release,
    // which Defer then holds for the probe.
    if (Input::GetKeyDown(KeyBindings::Key(GameAction::Bite))) IsIdleAttackDown();
    if (Input::GetKeyUp(KeyBindings::Key(GameAction::Bite))) IsIdleAttackUp();
    if (Input::GetKeyDown(KeyBindings::Key(GameAction::Claw))) IsJumpAttackDown();
    if (Input::GetKeyUp(KeyBindings::Key(GameAction::Claw))) IsJumpAttackUp();
    if (Input::GetKeyDown(KeyBindings::Key(GameAction::Pounce))) IsJumpPickAttackDown();
    if (Input::GetKeyUp(KeyBindings::Key(GameAction::Pounce))) IsJumpPickAttackUp();
}

float PlayerWeapon3rdPerson::Reach() const {
    // When several attacks overlap, the pounce's reach wins over the claw's, and the claw's over
    // the bite's.
    return isJumpPickAttack ? pounceReach : isJumpAttack ? clawReach : biteReach;
}

void PlayerWeapon3rdPerson::Aim(float reach) {
    strikeOpen_ = true;
    aimTarget_ = nullptr;
    turnLeft_ = 0.f;
    Transform* t = transform();
    std::vector<StrikeAim::Candidate> candidates;
    std::vector<GameObject*> animals;
    // The sphere is one unit wider than the reach because it only gathers colliders; Pick then
    // measures flat distance between origins and applies the real limit.
    for (Collider* c : Physics::OverlapSphere(t->Position(), reach + 1.f, kProbeMask)) {
        GameObject* g = c->gameObject();
        // An animal with several colliders is entered once. Both vectors grow together, so the
        // index from Pick fits either.
        if (c->isTrigger || std::find(animals.begin(), animals.end(), g) != animals.end()) continue;
        if (std::find(HitTags.begin(), HitTags.end(), g->tag) == HitTags.end()) continue;
        AnimalAI* ai = g->GetComponent<AnimalAI>();
        if (!ai || ai->currentHealth <= 0 || ai->carried()) continue;
        animals.push_back(g);
        candidates.push_back({g->transform()->Position()});
    }
    const int pick = StrikeAim::Pick(t->Position(), t->Forward(), candidates, reach, aimCone);
    if (pick < 0) return;
    aimTarget_ = animals[size_t(pick)];
    turnLeft_ = turnSeconds;
    const glm::vec3 to = candidates[size_t(pick)].position - t->Position();
    // Heading from +z toward +x: prey 3 units along each gives 45 degrees.
    aimYaw_ = std::atan2(to.x, to.z);
}

// Spreads the remaining angle over the remaining time, which gives an even rate: 60 degrees with
// 0.15 s left and a 0.02 s step turns 8, then 52 over 0.13 s turns 8 again. Passing turnLeft_
// itself finishes the turn at once.
void PlayerWeapon3rdPerson::TurnToAim(float dt) {
    if (turnLeft_ <= 0.f) return;
    GameObject* g = aimTarget_.get();
    Transform* t = transform();
    if (!g) {
        turnLeft_ = 0.f;
        return;
    }
    // Toward the prey; once it hangs in the mouth it turns with the animal, so the way it
    // last was stays the goal.
    const glm::vec3 to = g->transform()->Position() - t->Position();
    AnimalAI* ai = g->GetComponent<AnimalAI>();
    if (!(ai && ai->carried()) && std::hypot(to.x, to.z) > 1e-3f) aimYaw_ = std::atan2(to.x, to.z);
    const glm::vec3 f = t->Forward();
    float turn = glm::degrees(aimYaw_ - std::atan2(f.x, f.z));
    // Takes the short way round: a difference of 345 degrees becomes -15.
    turn = std::remainder(turn, 360.f);
    // The rest of the turn shared over the time left, so it ends facing the prey.
    const float share = dt >= turnLeft_ ? 1.f : dt / turnLeft_;
    turnLeft_ -= dt;
    t->Rotate({0.f, turn * share, 0.f}, Space::World);
}

void PlayerWeapon3rdPerson::StartLeap() {
    GameObject* g = aimTarget_.get();
    AnimalAI* ai = g ? g->GetComponent<AnimalAI>() : nullptr;
    if (!ai) return;
    Transform* t = transform();
    const glm::vec3 self = t->Position(), at = g->transform()->Position();
    // Close enough to bite: the pounce strikes from where it stands.
    if (std::hypot(at.x - self.x, at.z - self.z) <= biteReach) return;
    const glm::vec3 velocity = g->transform()->Forward() * ai->currentSpeed();
    // For standing prey 6 units off with a gap of 1.8, the leap covers 4.2 units and lasts 4.2 /
    // 12 = 0.35 s.
    glm::vec3 to = StrikeAim::Landing(self, at, velocity, pounceGap, pounceReach);
    glm::vec3 way = to - self;
    float length = std::hypot(way.x, way.z);
    if (length < 1e-3f) return;
    way /= length;
    // Not through a trunk or a rock: land short of what stands in the way.
    RaycastHit block;
    if (Physics::Raycast(self + t->Up() * 0.5f, way, length, block, kProbeMask, false)) {
        Transform* hitT = block.collider->transform();
        bool mine = false;
        // Walks up the parents so that a collider on a child of the player or of the prey does not
        // count as an obstacle.
        for (Transform* p = hitT; p && !mine; p = p->parent()) mine = p == t || p == g->transform();
        if (!mine) length = std::max(0.f, block.distance - 0.6f);
    }
    // An obstacle 0.5 units ahead leaves a length of 0, so there is no leap and the pounce strikes
    // from the spot.
    if (length < 0.1f) return;
    leap_.from = self;
    leap_.to = self + way * length;
    leap_.seconds = leap_.left = StrikeAim::LeapSeconds(length);
    // A short leap of 0.12 s also shortens the turn, so the player faces the prey on landing.
    turnLeft_ = std::min(turnSeconds, leap_.seconds);
}

void PlayerWeapon3rdPerson::LeapStep(float dt) {
    // Clamping at zero makes u exactly 1 on the last step, which puts the player on leap_.to and
    // ends leaping(). The division holds because LeapSeconds returns at least 0.12.
    leap_.left = std::max(0.f, leap_.left - dt);
    const float u = 1.f - leap_.left / leap_.seconds;
    Transform* t = transform();
    const glm::vec3 p = glm::mix(leap_.from, leap_.to, u);
    // Moves x and z and keeps the current height, so the leap does not override vertical motion.
    t->SetPosition({p.x, t->Position().y, p.z});
    // Once airborne the pounce goes on to its strike even when the button is let go.
    isJumpPickAttack = true;
    My_AnimationHandler::isJumpTrue = true;
}

bool PlayerWeapon3rdPerson::ProbeRay(const glm::vec3& origin, RaycastHit& found) {
    Transform* t = transform();
    const float reach = Reach();
    GameObject* g = aimTarget_.get();
    AnimalAI* ai = g ? g->GetComponent<AnimalAI>() : nullptr;
    if (ai && ai->currentHealth > 0 && ai->carried()) {
        // Already in the mouth (a bite's contact took it): that is where the blow goes.
        if (auto* box = g->GetComponent<BoxCollider>()) {
            found = RaycastHit{box, g->transform()->Position(), glm::vec3(0.f), 0.f};
            return true;
        }
    }
    // The ray goes for the body's middle, 0.6 up when there is no box. Whatever it meets first is
    // the result, so a trunk in between takes the blow. If it meets nothing, the straight cast
    // ahead is tried.
    if (ai && ai->currentHealth > 0) {
        const auto* box = g->GetComponent<BoxCollider>();
        const glm::vec3 body = g->transform()->Position() + glm::vec3(0.f, box ? box->center.y : 0.6f, 0.f);
        const glm::vec3 to = body - origin;
        const float d = glm::length(to);
        // Its body's length beyond the reach still counts: the reach is origin to origin.
        if (d > 1e-3f && Physics::Raycast(origin, to / d, std::min(d + 1.f, reach + 1.f), found, kProbeMask, false))
            return true;
    }
    return Physics::Raycast(origin, t->Forward(), reach, found, kProbeMask, false);
}

void PlayerWeapon3rdPerson::Landed(GameObject* prey) {
    // The count is per press, but the flash and the camera kick follow every blow, including a
    // second one from the same press.
    if (strikeOpen_) {
        ++landed_;
        Log::Info("player", "strike landed on " + prey->name);
    }
    strikeOpen_ = false;
    HitFlash* flash = prey->GetComponent<HitFlash>();
    if (!flash) flash = prey->AddComponent<HitFlash>();
    flash->Flash();
    if (CameraKick* kick = FindObjectOfType<CameraKick>()) kick->Kick(kickMetres);
}

void PlayerWeapon3rdPerson::Missed() {
    // Keeps a strike that has already landed or missed from being reported as a miss afterwards.
    if (!strikeOpen_) return;
    strikeOpen_ = false;
    ++missed_;
    Log::Info("player", std::string("strike missed") + (aimTarget_ ? " " + aimTarget_->name : ""));
    if (!audioDisabled) PlayRandom(missSounds, "missSounds");
    if (!levelHandler_) levelHandler_ = FindObjectOfType<LevelHandler_>();
    LevelHandler_* h = levelHandler_.get();
    GameObject* text = h ? h->MissTxt(gameObject()) : nullptr;
    // Ahead of the animal, where the blow went.
    if (text) text->transform()->SetPosition(text->transform()->Position() + transform()->Forward() * 1.5f);
}

}  // namespace prowl
