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

namespace prowl {

namespace {

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

glm::vec2 Rotated(glm::vec2 d, float degrees) {
    float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

glm::vec2 RandomDirection() {
    float a = Random::Float(0.f, 6.2831853f);
    return {std::cos(a), std::sin(a)};
}

bool SameAnimal(const GameObject* hitObject, const Transform* self) {
    for (const Transform* t = hitObject ? hitObject->transform() : nullptr; t; t = t->parent())
        if (t == self) return true;
    return false;
}

AnimalWorld* WorldOf(const GameObject* g) { return g->scene() ? &g->scene()->System<AnimalWorld>() : nullptr; }

constexpr float kFleeRecomputePeriod = 0.5f;  // seconds; a chased animal re-aims this often
constexpr float kAttackPose = 0.4f;           // seconds the "Attack" pose lasts
constexpr float kAttackWindUp = 0.4f;         // seconds from the start of a hunt to the first bite
constexpr float kArrived = 0.3f;              // units; a wander point this close is reached
constexpr float kSteerStretch = 0.5f;         // units walked between obstacle probes
constexpr float kSteerPeriodMin = 0.05f;      // seconds; bounds of the time between probes
constexpr float kSteerPeriodMax = 0.3f;
constexpr float kFleeLook = 4.f;              // units of open ground wanted ahead of a new flee direction
constexpr float kProbeSpread = 0.75f;         // the probe fan's half width at its far end, in body radii
constexpr float kSteerGoalTurn = 0.94f;       // cosine: a goal direction turned more (20 degrees) probes at once
constexpr float kGroundRefresh = 0.5f;        // seconds between downward rays over known ground
constexpr float kLookPeriod = 0.25f;          // seconds between an aggressive animal's looks for the player

}  // namespace

bool AnimalAI::IsPlayer(const GameObject& g) const { return !playerTag.empty() && g.CompareTag(playerTag); }

GameObject* AnimalAI::FindPlayer() const { return playerTag.empty() ? nullptr : GameObject::FindWithTag(playerTag); }

void AnimalAI::SetHome(const glm::vec3& center, float radius) {
    home_ = center;
    homeSet_ = true;
    leashRadius = std::max(radius, 0.f);
}

void AnimalAI::Awake() {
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
    if (!homeSet_) home_ = transform()->Position();
    ChooseIdle();
    for (auto* h : gameObject()->GetComponents<AnimalAIHooks>())
        if (h->enabled()) h->OnAIStart(*this);
}

void AnimalAI::Update() {
    if (currentHealth <= 0) {
        DeathStep();
        return;
    }
    float dt = Time::deltaTime;
    if (dt <= 0.f) return;
    if (carried()) {
        currentSpeed_ = 0.f;
        Pose(0.f);
        return;
    }
    ran_ = false;
    attackPoseTimer_ -= dt;
    attackTimer_ -= dt;
    if (!huntMode && aggression >= 3) LookForPlayer(dt);
    if (huntMode) HuntStep(dt);
    else if (fleeing) FleeStep(dt);
    else IdleStep(dt);
    if (!ran_) {
        staminaLeft_ = std::min(stamina, staminaLeft_ + staminaRecovery * dt);
        if (exhausted && staminaLeft_ >= stamina) {
            exhausted = false;
            ChooseIdle();
            // Rested with the player still close by: it would not enter the trigger again.
            GameObject* player = FindPlayer();
            if (aggression <= 1 && player && Flat(player->transform()->Position(), transform()->Position()) < detectionRadius)
                Flee(player);
        }
    }
    Pose(currentSpeed_);
}

bool AnimalAI::carried() const {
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
    for (auto* h : gameObject()->GetComponents<AnimalAIHooks>())
        if (h->enabled()) h->OnAIDamaged(*this, amount);
    if (currentHealth > 0 && aggression <= 1 && !fleeing && !exhausted) Flee(fleeTarget.get());
}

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
        if (fleeTarget || exhausted) return;
        Flee(creature);
        for (auto* h : gameObject()->GetComponents<AnimalAIHooks>())
            if (h->enabled()) h->OnDetectionEnter(*this, *creature);
    } else if (aggression >= 3 && !huntMode && IsPlayer(*creature)) {
        Hunt(*creature);
    }
}

void AnimalAI::DetectionExit(GameObject& other) {
    GameObject* creature = Creature(other);
    if (!creature) return;
    for (auto* h : gameObject()->GetComponents<AnimalAIHooks>())
        if (h->enabled()) h->OnDetectionExit(*this, *creature);
    // The flight goes on to a safe distance and the hunt to the give-up distance, so
    // leaving the sphere changes nothing more here.
}

void AnimalAI::LookForPlayer(float dt) {
    lookTimer_ -= dt;
    if (lookTimer_ > 0.f) return;
    lookTimer_ = kLookPeriod;
    GameObject* player = FindPlayer();
    if (!player || !player->activeInHierarchy()) return;
    const glm::vec3 p = player->transform()->Position();
    const float notice = noticeDistance > 0.f ? noticeDistance : detectionRadius;
    // Beyond its own area it would give the hunt up at once.
    if (Flat(p, transform()->Position()) <= notice && Flat(p, home_) <= leashRadius + attackRange) Hunt(*player);
}

void AnimalAI::Flee(GameObject* threat, bool alertHerd) {
    if (currentHealth <= 0 || dead() || exhausted) return;
    huntMode = false;
    huntTarget = nullptr;
    targetInRange = false;
    fleeTarget = threat;
    if (threat) targetIsPlayer = IsPlayer(*threat);
    fleeing = true;
    recomputeFlee = true;
    if (alertHerd) AlertHerd(threat);
}

void AnimalAI::AlertHerd(GameObject* threat) {
    if (herd == 0) return;
    glm::vec3 pos = transform()->Position();
    for (AnimalAI* mate : FindObjectsOfType<AnimalAI>()) {
        if (mate == this || mate->herd != herd || mate->aggression > 1 || mate->fleeing || mate->exhausted) continue;
        if (Flat(mate->transform()->Position(), pos) > herdRadius) continue;
        mate->Flee(threat, false);
    }
}

void AnimalAI::Hunt(GameObject& target) {
    if (currentHealth <= 0 || dead()) return;
    if (!huntMode) attackTimer_ = std::max(attackTimer_, kAttackWindUp);
    huntMode = true;
    huntTarget = &target;
    targetIsPlayer = IsPlayer(target);
    targetInRange = false;
    fleeing = false;
    fleeTarget = nullptr;
}

void AnimalAI::StopHunt() {
    huntMode = false;
    huntTarget = nullptr;
    targetIsPlayer = false;
    targetInRange = false;
    if (!dead()) ChooseIdle();
}

void AnimalAI::ChooseIdle() {
    currentSpeed_ = 0.f;
    if (exhausted) {
        activity_ = Activity::Rest;
        activityTimer_ = 1e9f;
        return;
    }
    float r = Random::Value();
    if (r < 0.45f) {
        activity_ = Activity::Wander;
        glm::vec2 d = RandomDirection() * Random::Float(0.3f, 1.f) * wanderRadius;
        goal_ = ClampToLeash(home_ + glm::vec3(d.x, 0.f, d.y));
        activityTimer_ = 20.f;
    } else if (r < 0.8f) {
        activity_ = Activity::Graze;
        activityTimer_ = Random::Float(3.f, 8.f);
    } else {
        activity_ = Activity::Rest;
        activityTimer_ = Random::Float(5.f, 10.f);
    }
}

void AnimalAI::IdleStep(float dt) {
    if (activity_ == Activity::Flee || activity_ == Activity::Hunt) ChooseIdle();
    activityTimer_ -= dt;
    if (activity_ == Activity::Wander) {
        float left = MoveTowards(goal_, walkSpeed, dt, true);
        if (left < kArrived || activityTimer_ <= 0.f) ChooseIdle();
        return;
    }
    currentSpeed_ = 0.f;
    if (activityTimer_ <= 0.f) ChooseIdle();
}

GameObject* AnimalAI::FleeThreat() const {
    if (GameObject* t = fleeTarget.get()) return t;
    return targetIsPlayer ? FindPlayer() : nullptr;
}

void AnimalAI::FleeStep(float dt) {
    if (exhausted || staminaLeft_ <= 0.f) {
        exhausted = true;
        EndFlight();
        return;
    }
    activity_ = Activity::Flee;
    GameObject* threat = FleeThreat();
    glm::vec3 pos = transform()->Position();
    fleeRecomputeTimer_ -= dt;
    if (recomputeFlee || fleeRecomputeTimer_ <= 0.f) {
        glm::vec2 away = threat ? glm::vec2(pos.x, pos.z) - glm::vec2(threat->transform()->Position().x,
                                                                      threat->transform()->Position().z)
                                : glm::vec2(0.f);
        if (glm::length(away) < 1e-3f) away = recomputeFlee || !threat ? RandomDirection() : glm::vec2(0.f, 1.f);
        away = glm::normalize(away);
        float reach = SafeDistance() + 5.f;
        // Cornered against the leash: turn along it rather than stall at the edge; and
        // prefer a way that is open for the first metres over a run into the water,
        // turning the same way as the last time so a shore is followed, not dithered at.
        glm::vec3 best = ClampToLeash(pos + glm::vec3(away.x, 0.f, away.y) * reach);
        bool leashOnly = false, open = false;
        float side = fleeTurn_ < 0.f ? -1.f : 1.f;
        for (float a : {0.f, 35.f, 70.f, 105.f}) {
            for (float sgn : {side, -side}) {
                glm::vec2 d = Rotated(away, a * sgn);
                glm::vec3 g = pos + glm::vec3(d.x, 0.f, d.y) * reach;
                if (glm::length(glm::vec2(g.x - home_.x, g.z - home_.z)) > leashRadius) continue;
                if (!leashOnly) {
                    best = g;
                    leashOnly = true;
                }
                if (!Blocked(pos, d, kFleeLook)) {
                    best = g;
                    fleeTurn_ = a * sgn;
                    open = true;
                    break;
                }
                if (a == 0.f) break;
            }
            if (open) break;
        }
        goal_ = best;
        recomputeFlee = false;
        fleeRecomputeTimer_ = kFleeRecomputePeriod;
    }
    float left = MoveTowards(goal_, runSpeed, dt, true);
    ran_ = true;
    staminaLeft_ -= dt;
    if (threat ? Flat(threat->transform()->Position(), transform()->Position()) >= SafeDistance() : left < kArrived) {
        EndFlight();
    } else if (staminaLeft_ <= 0.f) {
        staminaLeft_ = 0.f;
        exhausted = true;
        EndFlight();
    }
}

void AnimalAI::EndFlight() {
    fleeing = false;
    fleeTarget = nullptr;
    targetIsPlayer = false;
    recomputeFlee = false;
    ChooseIdle();
}

void AnimalAI::HuntStep(float dt) {
    activity_ = Activity::Hunt;
    GameObject* target = huntTarget.get();
    if (!target || !target->activeInHierarchy()) {
        StopHunt();
        return;
    }
    glm::vec3 pos = transform()->Position();
    glm::vec3 tp = target->transform()->Position();
    float d = Flat(pos, tp);
    bool outOfArea = Flat(tp, home_) > leashRadius + attackRange;
    if (d > GiveUpDistance() || outOfArea) {
        StopHunt();
        return;
    }
    targetInRange = d <= attackRange;
    if (!targetInRange) {
        glm::vec2 to = glm::vec2(tp.x - pos.x, tp.z - pos.z) / std::max(d, 1e-4f);
        glm::vec3 goal = tp - glm::vec3(to.x, 0.f, to.y) * (attackRange * 0.8f);
        bool run = !exhausted && staminaLeft_ > 0.f;
        MoveTowards(goal, run ? runSpeed : walkSpeed, dt, true);
        if (run) {
            ran_ = true;
            staminaLeft_ -= dt;
            if (staminaLeft_ <= 0.f) {
                staminaLeft_ = 0.f;
                exhausted = true;
            }
        }
        return;
    }
    currentSpeed_ = 0.f;
    if (d > 1e-3f)
        transform()->SetRotation(glm::angleAxis(std::atan2(tp.x - pos.x, tp.z - pos.z), glm::vec3(0, 1, 0)));
    if (attackTimer_ <= 0.f) {
        Attack(*target);
        attackTimer_ = attackCooldown;
    }
}

void AnimalAI::Attack(GameObject& target) {
    attackPoseTimer_ = kAttackPose;
    if (!targetIsPlayer) {
        if (auto* prey = target.GetComponent<AnimalAI>()) {
            prey->TakeDamage(int(std::lround(attackDamage)));
            return;
        }
    }
    target.SendMessage("DamagePlayer", attackDamage);
}

float AnimalAI::MoveTowards(const glm::vec3& goal, float speed, float dt, bool leashed) {
    glm::vec3 pos = transform()->Position();
    glm::vec2 to(goal.x - pos.x, goal.z - pos.z);
    float dist = glm::length(to);
    if (dist < 1e-3f) {
        currentSpeed_ = 0.f;
        return 0.f;
    }
    glm::vec2 dir = Steer(pos, to / dist, speed, dt);
    if (dir == glm::vec2(0.f)) {
        currentSpeed_ = 0.f;
        return dist;
    }
    float step = std::min(speed * dt, dist);
    glm::vec3 next = pos + glm::vec3(dir.x, 0.f, dir.y) * step;
    if (leashed) next = ClampToLeash(next);
    AnimalWorld* world = WorldOf(gameObject());
    next.y = world ? world->FollowGround(ground_, next.x, next.z, pos.y, dt, kGroundRefresh) : pos.y;
    transform()->SetPosition(next);
    transform()->SetRotation(glm::angleAxis(std::atan2(dir.x, dir.y), glm::vec3(0, 1, 0)));
    currentSpeed_ = Flat(next, pos) / dt;
    return Flat(next, goal);
}

glm::vec2 AnimalAI::Steer(const glm::vec3& pos, glm::vec2 dir, float speed, float dt) {
    steerTimer_ -= dt;
    bool goalTurned = glm::dot(dir, steerGoal_) < kSteerGoalTurn;
    if (steerTimer_ > 0.f && !goalTurned) return steerStopped_ ? glm::vec2(0.f) : Rotated(dir, steerTurn_);
    // A probe per stretch of ground covered: a grazing walk needs few, a sprint many.
    steerTimer_ = std::clamp(kSteerStretch / std::max(speed, 1e-3f), kSteerPeriodMin, kSteerPeriodMax);
    steerGoal_ = dir;
    steerStopped_ = false;
    // Far enough to cover the way to the next probe.
    float look = 1.5f + kSteerStretch;
    // Keep turning the way the last detour went, so a shore or a rock face is followed
    // instead of dithered along.
    float side = steerTurn_ < 0.f ? -1.f : 1.f;
    steerTurn_ = 0.f;
    if (!Blocked(pos, dir, look)) return dir;
    for (float a : {35.f, 70.f, 105.f, 140.f})
        for (float s : {side, -side})
            if (!Blocked(pos, Rotated(dir, a * s), look)) {
                steerTurn_ = a * s;
                return Rotated(dir, steerTurn_);
            }
    // Hemmed in (by the crowd, as often as not): wait for a way to open rather than wade
    // into the water or push through a rock.
    steerStopped_ = true;
    return glm::vec2(0.f);
}

bool AnimalAI::Blocked(const glm::vec3& pos, glm::vec2 dir, float distance) const {
    float reach = bodyRadius + distance;
    // A fan of three rays whose outer ones pass a flank's width out at the far end: a
    // face the animal walks along closer than that blocks the way straight on, so it
    // keeps its body off rocks and shores instead of grazing them.
    float fan = glm::degrees(std::atan2(bodyRadius * kProbeSpread, reach));
    GameObject* prey = huntMode ? huntTarget.get() : nullptr;
    auto passable = [&](const Collider* c) {
        GameObject* g = c->gameObject();
        return SameAnimal(g, transform()) || (prey && SameAnimal(g, prey->transform()));
    };
    // From the centre: a ray that starts inside a collider misses it, and one that starts
    // ahead of the body starts in the water once the animal stands at the shore.
    glm::vec3 origin = pos + glm::vec3(0.f, 0.5f, 0.f);
    for (float turn : {0.f, fan, -fan}) {
        glm::vec2 r = Rotated(dir, turn);
        glm::vec3 d(r.x, 0.f, r.y);
        RaycastHit hit;
        // One ray for rock and water alike; only a nearer trigger of another kind, the
        // animal itself or its prey sends it round again per kind.
        if (!Physics::Raycast(origin, d, reach, hit, obstacleMask | waterMask, true)) continue;
        if ((waterMask >> hit.collider->gameObject()->layer) & 1) return true;
        if (!hit.collider->isTrigger && !passable(hit.collider)) return true;
        if (Physics::Raycast(origin, d, reach, hit, obstacleMask, false) && !passable(hit.collider)) return true;
        if (Physics::Raycast(origin, d, reach, hit, waterMask, true)) return true;
    }
    return false;
}

glm::vec3 AnimalAI::ClampToLeash(glm::vec3 p) const {
    glm::vec2 v(p.x - home_.x, p.z - home_.z);
    float len = glm::length(v);
    if (len <= leashRadius || len < 1e-6f) return p;
    v *= leashRadius / len;
    return {home_.x + v.x, p.y, home_.z + v.y};
}

void AnimalAI::Pose(float speed) {
    Animator* a = animator_.get();
    if (!a) return;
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
    gameObject()->tag = "Untagged";
    if (auto* sensor = detectionTrigger.get()) sensor->SetEnabled(false);
    if (Animator* a = animator_.get()) {
        a->SetFloat("Speed", 0.f);
        a->SetBool("Eat", false);
        a->SetBool("Rest", false);
        a->SetBool("Attack", false);
        a->SetBool("Dead", true);
        poseSent_ = {};
    }
}

}  // namespace prowl
