// The animal's states: idle wandering, flight and the hunt.
#include "packages/animal_ai/animal_ai.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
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

using namespace animal_ai_detail;

// Refused once the animal is dying, dead or exhausted. The hunt is cleared first, so the two
// states never hold together. A null threat is allowed: FleeStep then runs in a random direction.
void AnimalAI::Flee(GameObject* threat, bool alertHerd) {
    if (currentHealth <= 0 || dead() || exhausted) return;
    huntMode = false;
    huntTarget = nullptr;
    targetInRange = false;
    fleeTarget = threat;
    // Remembered apart from the reference, so that FleeThreat can look the player up again if
    // fleeTarget goes empty during the flight.
    if (threat) targetIsPlayer = IsPlayer(*threat);
    fleeing = true;
    // Makes the next FleeStep choose a course at once, whatever is left on its timer.
    recomputeFlee = true;
    if (alertHerd) AlertHerd(threat);
}

void AnimalAI::AlertHerd(GameObject* threat) {
    if (herd == 0) return;
    glm::vec3 pos = transform()->Position();
    const std::vector<Scene*> loaded = Engine::Get().LoadedScenes();
    // The mates FindObjectsOfType would list: on an active object in a loaded scene, not destroyed.
    auto listed = [&loaded](AnimalAI* mate) {
        GameObject* g = mate->gameObject();
        if (!g || !g->activeInHierarchy() || std::find(loaded.begin(), loaded.end(), g->scene()) == loaded.end())
            return false;
        // The roll drops an animal only in its destructor, so being on it does not prove that the
        // object still lists this component.
        auto own = g->GetComponents<AnimalAI>();
        return std::find(own.begin(), own.end(), mate) != own.end();
    };
    const std::vector<AnimalAI*> roll = All();  // Flee never adds or removes animals
    for (AnimalAI* mate : roll) {
        // Mates already in flight keep their own threat and course; those with aggression above 1
        // ignore the alarm.
        if (mate == this || mate->herd != herd || mate->aggression > 1 || mate->fleeing || mate->exhausted) continue;
        if (!listed(mate)) continue;
        if (FlatDistance(mate->transform()->Position(), pos) > herdRadius) continue;
        // Passing false keeps the alarm from spreading in a chain: herdRadius counts from the
        // first animal alone.
        mate->Flee(threat, false);
    }
}

// May be called again during a hunt: the target changes, but the wind-up, the stand-off and
// OnHuntStart belong to a fresh hunt only.
void AnimalAI::Hunt(GameObject& target) {
    if (currentHealth <= 0 || dead() || calm()) return;
    const bool fresh = !huntMode;
    if (fresh) {
        // Taking the larger value keeps a longer cooldown from an earlier attack, so dropping and
        // restarting a hunt cannot bring the next blow forward.
        attackTimer_ = std::max(attackTimer_, kAttackWindUp);
        announceLeft_ = announceSeconds;
    }
    huntMode = true;
    huntTarget = &target;
    targetIsPlayer = IsPlayer(target);
    targetInRange = false;
    fleeing = false;
    fleeTarget = nullptr;
    // Hooks run last, so they find huntMode and huntTarget already set.
    if (fresh)
        for (auto* h : gameObject()->GetComponents<AnimalAIHooks>())
            if (h->enabled()) h->OnHuntStart(*this, target);
}

void AnimalAI::Calm(float seconds) {
    if (huntMode) StopHunt();
    // Calls do not add up; the longer time wins. With 5 s left, Calm(3) leaves 5 and Calm(8) makes
    // it 8.
    calmLeft_ = std::max(calmLeft_, seconds);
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
        // So large that a frame's dt is lost in float rounding: the timer never ends this rest,
        // and another call has to choose the next activity.
        activityTimer_ = 1e9f;
        return;
    }
    // One roll splits into 45% wander, 35% graze and 20% rest.
    float r = Random::Value();
    if (r < 0.45f) {
        activity_ = Activity::Wander;
        // Measured from home_, not from where the animal stands, so repeated walks do not drift
        // away.
        glm::vec2 d = RandomDirection() * Random::Float(0.3f, 1.f) * wanderRadius;
        goal_ = ClampToLeash(home_ + glm::vec3(d.x, 0.f, d.y));
        // A time limit for goals that cannot be reached: MoveTowards keeps returning the remaining
        // distance while the way is blocked.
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
        // Standing on the threat gives no direction, and normalizing a zero vector would yield
        // NaN.
        if (glm::length(away) < 1e-3f) away = recomputeFlee || !threat ? RandomDirection() : glm::vec2(0.f, 1.f);
        away = glm::normalize(away);
        // The goal lies 5 units past the safe distance, so the animal does not arrive and stop
        // just short of safety.
        float reach = SafeDistance() + 5.f;
        // Cornered against the leash: turn along it rather than stall at the edge; and
        // prefer a way that is open for the first metres over a run into the water,
        // turning the same way as the last time so a shore is followed, not dithered at.
        glm::vec3 best = ClampToLeash(pos + glm::vec3(away.x, 0.f, away.y) * reach);
        // Three choices in rising order: the straight goal clamped to the leash, the first turn
        // inside the leash, the first that is also unblocked. If 0 degrees leaves the leash, 35 is
        // blocked and 70 is open, 70 wins; were all blocked, 35 would stay.
        bool leashOnly = false, open = false;
        float side = fleeTurn_ < 0.f ? -1.f : 1.f;
        for (float a : {0.f, 35.f, 70.f, 105.f}) {
            for (float sgn : {side, -side}) {
                glm::vec2 d = Rotated(away, a * sgn);
                glm::vec3 g = pos + glm::vec3(d.x, 0.f, d.y) * reach;
                if (FlatDistance(g, home_) > leashRadius) continue;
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
                // Both signs give the same direction at zero degrees.
                if (a == 0.f) break;
            }
            if (open) break;
        }
        goal_ = best;
        recomputeFlee = false;
        fleeRecomputeTimer_ = kFleeRecomputePeriod;
    }
    float left = MoveTowards(goal_, FleeSpeed(), dt, true);
    ran_ = true;
    staminaLeft_ -= dt;
    // With a threat, distance ends the flight; without one, reaching the goal does.
    if (threat ? FlatDistance(threat->transform()->Position(), transform()->Position()) >= SafeDistance() : left < kArrived) {
        EndFlight();
    } else if (staminaLeft_ <= 0.f) {
        staminaLeft_ = 0.f;
        exhausted = true;
        EndFlight();
    }
}

// Full speed until fatigueAfter seconds are spent, then a linear drop to the tiredSpeed share over
// fatigueSeconds. With runSpeed 10, tiredSpeed 0.6, fatigueAfter 6 and fatigueSeconds 8, 10 s
// spent gives u = 0.5 and speed 8.
float AnimalAI::FleeSpeed() const {
    const float spent = std::max(0.f, stamina - staminaLeft_);
    const float tired = std::clamp(tiredSpeed, 0.f, 1.f);
    if (spent <= fatigueAfter || tired >= 1.f) return runSpeed;
    const float u = fatigueSeconds > 0.f ? std::min(1.f, (spent - fatigueAfter) / fatigueSeconds) : 1.f;
    return runSpeed * (1.f + (tired - 1.f) * u);
}

// Callers set exhausted beforehand, because ChooseIdle reads it to pick the long rest.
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
    float d = FlatDistance(pos, tp);
    // The hunter stays inside the leash but can strike attackRange beyond it: with a leash of 40
    // and a range of 2, a target is dropped past 42 from home.
    bool outOfArea = FlatDistance(tp, home_) > leashRadius + attackRange;
    if (d > GiveUpDistance() || outOfArea) {
        StopHunt();
        return;
    }
    if (announceLeft_ > 0.f) {
        // The stand-off: it faces the target and lets itself be seen and heard.
        announceLeft_ -= dt;
        currentSpeed_ = 0.f;
        targetInRange = false;
        if (d > 1e-3f)
            transform()->SetRotation(glm::angleAxis(std::atan2(tp.x - pos.x, tp.z - pos.z), glm::vec3(0, 1, 0)));
        return;
    }
    targetInRange = d <= attackRange;
    if (!targetInRange) {
        glm::vec2 to = glm::vec2(tp.x - pos.x, tp.z - pos.z) / std::max(d, 1e-4f);
        // Aims inside the range rather than at its edge: with attackRange 2 it stops 1.6 from the
        // target.
        glm::vec3 goal = tp - glm::vec3(to.x, 0.f, to.y) * (attackRange * 0.8f);
        bool run = !exhausted && staminaLeft_ > 0.f;
        MoveTowards(goal, run ? runSpeed : walkSpeed, dt, true);
        // Only running costs stamina; an exhausted hunter follows at a walk.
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
    // Animal prey loses whole points, rounded to nearest (7.5 becomes 8). The player, or a target
    // without an AnimalAI, gets the unrounded value by message.
    if (!targetIsPlayer) {
        if (auto* prey = target.GetComponent<AnimalAI>()) {
            prey->TakeDamage(int(std::lround(attackDamage)));
            return;
        }
    }
    target.SendMessage("DamagePlayer", attackDamage);
}

}  // namespace prowl
