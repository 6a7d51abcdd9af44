#include "game/player/player_weapon_3rd_person.hpp"

#include <algorithm>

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

void PlayerWeapon3rdPerson::IsIdleAttackDown() {
    isDemage = true;
    StartRoutine(isAttackCompleteWait());
}

void PlayerWeapon3rdPerson::IsIdleAttackUp() {
    isIdleAttack = false;
    My_AnimationHandler::isIdleAttackTrue = false;
}

void PlayerWeapon3rdPerson::IsJumpAttackDown() {
    isDemage = true;
    My_AnimationHandler::isJumpAttackTrue = true;
    isJumpAttack = true;
}

void PlayerWeapon3rdPerson::IsJumpAttackUp() {
    isJumpAttack = false;
    My_AnimationHandler::isJumpAttackTrue = false;
}

void PlayerWeapon3rdPerson::IsJumpPickAttackDown() {
    isDemage = true;
    My_AnimationHandler::isJumpTrue = true;
    isJumpPickAttack = true;
}

void PlayerWeapon3rdPerson::IsJumpPickAttackUp() {
    isJumpPickAttack = false;
    My_AnimationHandler::isJumpTrue = false;
}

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
    if (isIdleAttack || isJumpPickAttack || (isJumpAttack && attackTimer >= attackTime && !calculatedHit)) Probe();
    bool soundDue = isIdleAttack || isJumpAttack || (isJumpPickAttack && attackSoundTimer >= attackTime + attackDelay);
    if (soundDue && useAttackSound) {
        PlayRandom(attackSounds, "attackSounds");
        attackSoundTimer = 0.f;
    }
}

void PlayerWeapon3rdPerson::Probe() {
    Transform* t = transform();
    DetectEnemy(t->Position(), attackDistance);
    const glm::vec3 origin = t->Position() + t->Up() * kProbeHeight;
    RaycastHit found;
    bool any = Physics::Raycast(origin, t->Forward(), attackDistance, found, kProbeMask, false) ||
               Physics::Raycast(origin, raycastDir, kFallbackReach, found, kProbeMask, false);
    if (!any) {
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
    if (!ai) {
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
    StartRoutine(ChangParent(struck));
}

void PlayerWeapon3rdPerson::Update() {
    KeyboardAttacks();
    const float dt = Time::deltaTime;
    if (!calculatedHit) attackTimer += dt;
    attackSoundTimer += dt;
    if (!calculatedHit) return;
    timer += dt;
    if (timer < attackDelay) return;
    ApplyPendingHit();
    attackTimer = 0.f;
    calculatedHit = false;
    IsJumpAttackUp();
    timer = 0.f;
}

void PlayerWeapon3rdPerson::ApplyPendingHit() {
    Collider* c = hitCollider_.get();
    if (!c) return;
    GameObject* prey = c->gameObject();
    AnimalAI* ai = prey->GetComponent<AnimalAI>();
    if (!ai || std::find(HitTags.begin(), HitTags.end(), prey->tag) == HitTags.end()) return;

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
        if (isDemage) {
            isDemage = false;
            ShowDamage(-demageToEnemy, prey);
        }
    }
    MakeHuntOrFlee(*ai);
}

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
    Ref<GameObject> carried = obj;
    if (GameObject* mouth = Mouth()) obj->transform()->SetParent(mouth->transform(), true);
    obj->AddComponent<BoxCollider>();
    if (auto* body = obj->GetComponent<Rigidbody>()) body->SetVelocity({0.f, 1000.f, 0.f});
    IsJumpPickAttackUp();
    co_await WaitForSeconds{kCarrySeconds};
    if (GameObject* g = carried.get()) g->transform()->SetParent(nullptr, true);
}

void PlayerWeapon3rdPerson::KeyboardAttacks() {
    // The keys work the buttons, and only while the control overlay is there to press.
    PlayerTriggerHandler* th = triggerHandler_.get();
    if (th && th->disableControlls && !th->disableControlls->activeInHierarchy()) return;
    if (Input::GetKeyDown(KeyBindings::Key(GameAction::Bite))) IsIdleAttackDown();
    if (Input::GetKeyUp(KeyBindings::Key(GameAction::Bite))) IsIdleAttackUp();
    if (Input::GetKeyDown(KeyBindings::Key(GameAction::Claw))) IsJumpAttackDown();
    if (Input::GetKeyUp(KeyBindings::Key(GameAction::Claw))) IsJumpAttackUp();
    if (Input::GetKeyDown(KeyBindings::Key(GameAction::Pounce))) IsJumpPickAttackDown();
    if (Input::GetKeyUp(KeyBindings::Key(GameAction::Pounce))) IsJumpPickAttackUp();
}

}  // namespace prowl
