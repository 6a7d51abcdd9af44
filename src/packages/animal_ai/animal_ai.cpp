/*
 * Runs the life, damage and senses of an animal. Awake ties a trigger sphere to the brain through
 * a relay, Start fills health and stamina, and Update then picks one step a frame: hunt before
 * flight before idle. Trigger entries and hurts only switch that state, and the next Update acts
 * on it. Death works the same way: damage lowers currentHealth, and Update finds it at zero or
 * below. Hooks on the same object are called along the way, disabled ones skipped.
 */
#include "packages/animal_ai/animal_ai.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/time.hpp"
#include "packages/animal_ai/animal_ai_hooks.hpp"
#include "packages/animal_ai/animal_detection.hpp"
#include "packages/animal_ai/animal_world.hpp"
#include "physics/collider.hpp"
#include "physics/physics.hpp"
#include "physics/rigidbody.hpp"
#include "render/animator.hpp"

#include "packages/animal_ai/animal_ai_detail.hpp"

namespace prowl {

// The downcast compiles because AnimalAI befriends AnimalRoll, its private base. It is unchecked,
// so the list may hold nothing but AnimalAI objects. The result is a snapshot that does not follow
// later changes to the list.
std::vector<AnimalAI*> AnimalRoll::All() {
    std::vector<AnimalAI*> out;
    out.reserve(List().size());
    for (AnimalRoll* r : List()) out.push_back(static_cast<AnimalAI*>(r));
    return out;
}

using namespace animal_ai_detail;

bool AnimalAI::IsPlayer(const GameObject& g) const { return !playerTag.empty() && g.CompareTag(playerTag); }

GameObject* AnimalAI::FindPlayer() const { return playerTag.empty() ? nullptr : GameObject::FindWithTag(playerTag); }

// Called before Start, this keeps Start from taking the start position as home. A negative radius
// becomes 0.
void AnimalAI::SetHome(const glm::vec3& center, float radius) {
    home_ = center;
    homeSet_ = true;
    leashRadius = std::max(radius, 0.f);
}

void AnimalAI::Awake() {
    // A trigger supplied beforehand keeps its own radius and layer; detectionRadius sizes only the
    // sphere made here.
    if (!detectionTrigger) {
        GameObject* child = CreateGameObject("Detection", transform());
        child->layer = AnimalLayers::IgnoreRaycast;
        auto* sphere = child->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = detectionRadius;
        detectionTrigger = sphere;
    }
    GameObject* sensor = detectionTrigger->gameObject();
    // A sensor this wide over a fine heightfield costs a thousand triangle tests a step, and
    // the sensors of a herd overlap each other all the time: they look for bodies only.
    if (sensor->layer == AnimalLayers::IgnoreRaycast) {
        // These switches hold for the whole layers, not just for this sensor.
        Physics::IgnoreLayerCollision(AnimalLayers::IgnoreRaycast, AnimalLayers::Ground);
        Physics::IgnoreLayerCollision(AnimalLayers::IgnoreRaycast, AnimalLayers::IgnoreRaycast);
    }
    auto* relay = sensor->GetComponent<AnimalDetection>();
    if (!relay) relay = sensor->AddComponent<AnimalDetection>();
    relay->owner = this;
    animator_ = gameObject()->GetComponentInChildren<Animator>(true);
}

void AnimalAI::Start() {
    // Spread the probes of animals that start together over the probe period.
    steerTimer_ = Random::Float(0.f, kSteerPeriodMax);
    currentHealth = startingHealth;
    staminaLeft_ = stamina;
    // A longer spell set through Calm before Start survives.
    calmLeft_ = std::max(calmLeft_, calmSeconds);
    if (!homeSet_) home_ = transform()->Position();
    ChooseIdle();
    for (auto* h : gameObject()->GetComponents<AnimalAIHooks>())
        if (h->enabled()) h->OnAIStart(*this);
}

void AnimalAI::Update() {
    // Comes before the time check, so the death handling runs even while game time stands still.
    if (currentHealth <= 0) {
        DeathStep();
        return;
    }
    float dt = Time::deltaTime;
    if (dt <= 0.f) return;
    // Returning before the timers freezes the attack, calm and stamina clocks while the animal is
    // carried.
    if (carried()) {
        currentSpeed_ = 0.f;
        Pose(0.f);
        return;
    }
    ran_ = false;
    attackPoseTimer_ -= dt;
    attackTimer_ -= dt;
    calmLeft_ = std::max(0.f, calmLeft_ - dt);
    // Looking comes first, so a hunt begun here gets its first step in the same frame.
    if (!huntMode && aggression >= 3 && !calm()) LookForPlayer(dt);
    if (huntMode) HuntStep(dt);
    else if (fleeing) FleeStep(dt);
    else IdleStep(dt);
    if (!ran_) {
        // With the defaults, 6 seconds of stamina at 0.5 a second take 12 seconds without running
        // to refill from empty. The cap makes the comparison below exact, and exhaustion ends only
        // at full stamina.
        staminaLeft_ = std::min(stamina, staminaLeft_ + staminaRecovery * dt);
        if (exhausted && staminaLeft_ >= stamina) {
            exhausted = false;
            ChooseIdle();
            // Rested with the player still close by: it would not enter the trigger again.
            GameObject* player = FindPlayer();
            if (aggression <= 1 && player && FlatDistance(player->transform()->Position(), transform()->Position()) < detectionRadius)
                Flee(player);
        }
    }
    Pose(currentSpeed_);
}

bool AnimalAI::carried() const {
    // The walk starts at the parent, so the animal's own Rigidbody does not count.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Rigidbody>()) return true;
    return false;
}

void AnimalAI::TakeDamage(int amount) {
    if (amount < 0) {
        Log::Warning("animal_ai", gameObject()->name + ": negative damage ignored");
        return;
    }
    if (currentHealth < 1) return;
    if (damageDelay <= 0.f) ApplyDamage(amount);
    else Invoke([this, amount] { ApplyDamage(amount); }, damageDelay);
}

void AnimalAI::ApplyDamage(int amount) {
    // A hit still in flight when an earlier one killed the animal.
    if (currentHealth < 1) return;
    currentHealth -= amount;
    // Hurt, it stops waiting.
    calmLeft_ = 0.f;
    // Hooks hear of the killing blow too, with currentHealth already lowered. They may change the
    // state, which the test below reads afresh.
    for (auto* h : gameObject()->GetComponents<AnimalAIHooks>())
        if (h->enabled()) h->OnAIDamaged(*this, amount);
    if (currentHealth > 0 && aggression <= 1 && !fleeing && !exhausted) Flee(fleeTarget.get());
}

// Climbs from the touched collider to the first object that decides: a player's hand yields the
// player. A passive animal held in a predator's mouth yields null, because its own brain is met
// before the predator's.
GameObject* AnimalAI::Creature(GameObject& other) const {
    for (Transform* t = other.transform(); t; t = t->parent()) {
        GameObject* g = t->gameObject();
        if (g == gameObject()) return nullptr;
        if (IsPlayer(*g)) return g;
        if (auto* ai = g->GetComponent<AnimalAI>()) return ai->aggression >= 3 && !ai->dead() ? g : nullptr;
    }
    return nullptr;
}

void AnimalAI::DetectionEnter(GameObject& other) {
    if (currentHealth <= 0 || dead()) return;
    GameObject* creature = Creature(other);
    if (!creature) return;
    if (aggression <= 1) {
        // One threat at a time: a second creature entering during a flight is neither fled from
        // nor reported to the hooks.
        if (fleeTarget || exhausted) return;
        Flee(creature);
        for (auto* h : gameObject()->GetComponents<AnimalAIHooks>())
            if (h->enabled()) h->OnDetectionEnter(*this, *creature);
    } else if (aggression >= 3 && !huntMode && IsPlayer(*creature)) {
        Hunt(*creature);
    }
}

// The creature is judged anew on exit, so a predator that died inside the sphere gives no exit
// call. Hooks cannot count on entries and exits pairing up.
void AnimalAI::DetectionExit(GameObject& other) {
    GameObject* creature = Creature(other);
    if (!creature) return;
    for (auto* h : gameObject()->GetComponents<AnimalAIHooks>())
        if (h->enabled()) h->OnDetectionExit(*this, *creature);
    // The flight goes on to a safe distance and the hunt to the give-up distance, so
    // leaving the sphere changes nothing more here.
}

// Polling catches a player who was already inside the sphere when a calm spell or an earlier hunt
// ended, since no new entry would come.
void AnimalAI::LookForPlayer(float dt) {
    lookTimer_ -= dt;
    if (lookTimer_ > 0.f) return;
    lookTimer_ = kLookPeriod;
    GameObject* player = FindPlayer();
    if (!player || !player->activeInHierarchy()) return;
    const glm::vec3 p = player->transform()->Position();
    // With the defaults the player must be within 12 units of the animal and 42.2 of its home
    // (leash 40 plus reach 2.2).
    const float notice = noticeDistance > 0.f ? noticeDistance : detectionRadius;
    // Beyond its own area it would give the hunt up at once.
    if (FlatDistance(p, transform()->Position()) <= notice && FlatDistance(p, home_) <= leashRadius + attackRange) Hunt(*player);
}

void AnimalAI::Pose(float speed) {
    Animator* a = animator_.get();
    if (!a) return;
    // One bit per pose, so a single comparison spots a change: grazing during a lunge is 1 + 4 =
    // 5.
    int flags = (activity_ == Activity::Graze ? 1 : 0) | (activity_ == Activity::Rest ? 2 : 0) |
                (attackPoseTimer_ > 0.f ? 4 : 0);
    // The parameters are looked up by name: only what changed is written.
    if (speed != poseSent_.speed) a->SetFloat("Speed", speed);
    if (flags != poseSent_.flags) {
        a->SetBool("Eat", flags & 1);
        a->SetBool("Rest", flags & 2);
        a->SetBool("Attack", flags & 4);
        a->SetBool("Dead", false);
    }
    poseSent_ = {speed, flags};
}

// Repeats every frame while health stays at zero or below, so hooks must bear repeated calls. On
// the first pass OnAIDying still sees the activity the animal died in; OnAIDied sees Dead.
void AnimalAI::DeathStep() {
    for (auto* h : gameObject()->GetComponents<AnimalAIHooks>())
        if (h->enabled()) h->OnAIDying(*this);
    OwnDeathHandling();
    for (auto* h : gameObject()->GetComponents<AnimalAIHooks>())
        if (h->enabled()) h->OnAIDied(*this);
}

void AnimalAI::OwnDeathHandling() {
    activity_ = Activity::Dead;
    fleeing = huntMode = targetInRange = recomputeFlee = false;
    huntTarget = nullptr;
    fleeTarget = nullptr;
    currentSpeed_ = 0.f;
    // Tag lookups for the animal's former tag no longer find the body.
    gameObject()->tag = "Untagged";
    if (auto* sensor = detectionTrigger.get()) sensor->SetEnabled(false);
    if (Animator* a = animator_.get()) {
        a->SetFloat("Speed", 0.f);
        a->SetBool("Eat", false);
        a->SetBool("Rest", false);
        a->SetBool("Attack", false);
        a->SetBool("Dead", true);
        // Forgetting what was sent makes the next Pose write every parameter, which clears "Dead"
        // if game code restores health.
        poseSent_ = {};
    }
}

}  // namespace prowl
