#pragma once
// AnimalAI: the brain of one wild animal. Passive animals (aggression <= 1) graze,
// wander and rest near their home, flee from the player (and from predators) that
// enter their detection trigger until they are safe or exhausted, and take their
// herd-mates along. Aggressive animals (aggression >= 3) hunt the player that comes
// close or that game code points them at, attack it within reach by sending it
// "DamagePlayer" with a float amount, and give up when it gets far away. Aggression 2
// leaves the player alone unless game code sets the hunt or flee flags. A hunt may wait
// for a calm spell to pass, and may start with a stand-off facing the target (the
// animal's announcement) before the charge.
// Animals move by writing their transform over the ground height (AnimalWorld),
// steer around solid obstacles and water, and stay within a leash of home.
// Games add their own steps through AnimalAIHooks components on the same object.
//
// Animator parameters written (on an Animator of the object or its children):
// float "Speed" (units per second), bool "Eat" (grazing), bool "Rest" (resting or
// exhausted), bool "Attack" (during an attack lunge), bool "Dead".
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "packages/animal_ai/animal_roll.hpp"
#include "packages/animal_ai/animal_world.hpp"
#include "physics/collider.hpp"
#include "render/animator.hpp"

namespace prowl {

class GameObject;

class AnimalAI : public Behaviour, private AnimalRoll {
    friend class AnimalRoll;
public:
    enum class Activity { Graze, Wander, Rest, Flee, Hunt, Dead };

    // Configuration (set before the animal wakes, or by the game's species table).
    std::string species;            // the species' name; informational
    std::string playerTag;          // tag of the player it flees or hunts; empty: no player
    int startingHealth = 100;
    int aggression = 1;
    float walkSpeed = 1.5f;         // units per second
    float runSpeed = 6.f;           // units per second
    float stamina = 6.f;            // seconds of running from full
    float staminaRecovery = 0.5f;   // seconds of running regained per second not running
    // Tiring in flight: after fatigueAfter seconds of stamina spent the flight slows, over
    // fatigueSeconds, from runSpeed to tiredSpeed x runSpeed (1: never slows), and stays so
    // until it rests. Rested stamina gives the speed back.
    float fatigueAfter = 3.f;
    float fatigueSeconds = 2.f;
    float tiredSpeed = 1.f;
    float attackDamage = 8.f;       // sent with "DamagePlayer"
    float attackRange = 2.2f;       // units, horizontal
    float attackCooldown = 1.2f;    // seconds between attacks
    float detectionRadius = 12.f;   // units, radius of the detection trigger
    float safeDistance = 0.f;       // units from the threat that end a flight; 0: 1.5 x detectionRadius
    float giveUpDistance = 0.f;     // units from the target that end a hunt; 0: 2.5 x detectionRadius
    float noticeDistance = 0.f;     // units within which an aggressive animal sees the player and hunts it,
                                    // checked a few times a second; 0: detectionRadius
    float calmSeconds = 0.f;        // seconds of game time from start in which it hunts nothing
    float announceSeconds = 0.f;    // a new hunt first stands facing the target this long, then charges
    float wanderRadius = 15.f;      // units around home for wander points
    float leashRadius = 40.f;       // units around home the animal never leaves
    float damageDelay = 0.2f;       // seconds of game time between TakeDamage and its effect
    int herd = 0;                   // animals with the same non-zero herd flee together
    float herdRadius = 30.f;        // units; herd-mates farther away are not alerted
    float bodyRadius = 0.6f;        // units; obstacle probes reach this much beyond their look-ahead
    int obstacleMask = ~((1 << 8) | (1 << 2) | (1 << 4));  // solid layers to steer around
    int waterMask = 1 << 4;         // layers of water triggers to steer around
    Ref<SphereCollider> detectionTrigger;  // made as a child "Detection" on wake when empty

    // State, readable and writable by game code.
    int currentHealth = 100;        // set from startingHealth on start
    bool huntMode = false;
    Ref<GameObject> huntTarget;
    bool targetIsPlayer = false;    // the hunt or flee target is the player
    bool targetInRange = false;     // the hunt target is within attackRange
    bool fleeing = false;
    bool recomputeFlee = false;     // pick a new flee point on the next step
    bool exhausted = false;         // out of stamina; will not flee until rested
    Ref<GameObject> fleeTarget;     // what the animal flees from; empty: the player when targetIsPlayer

    // Home point and leash for wandering; by default the start position and leashRadius.
    void SetHome(const glm::vec3& center, float radius);
    glm::vec3 home() const { return home_; }

    // Deals `amount` whole points after damageDelay. Ignored while currentHealth < 1
    // (then and when the delay ends); negative amounts are ignored with a warning.
    void TakeDamage(int amount);
    // Trigger entry and exit of the detection sphere (AnimalDetection calls these).
    void DetectionEnter(GameObject& other);
    void DetectionExit(GameObject& other);
    // Starts a flight from `threat` (empty: the player, found by playerTag) and alerts the herd.
    void Flee(GameObject* threat, bool alertHerd = true);
    // Starts a hunt of `target` (with its announcement); ignored while calm.
    void Hunt(GameObject& target);
    void StopHunt();
    // Ends any hunt and hunts nothing for `seconds` of game time (a hurt ends the calm).
    void Calm(float seconds);
    bool calm() const { return calmLeft_ > 0.f; }
    // In the stand-off that opens a hunt.
    bool announcing() const { return huntMode && announceLeft_ > 0.f; }

    Activity activity() const { return activity_; }
    bool dead() const { return activity_ == Activity::Dead; }
    float staminaLeft() const { return staminaLeft_; }  // seconds of running left
    // Units per second of a flight now, for the stamina spent so far.
    float FleeSpeed() const;
    float currentSpeed() const { return currentSpeed_; } // units per second, last step
    // Held under another body's hierarchy (a Rigidbody on a parent or higher, as in a mouth):
    // the carrier places the animal, so the main step leaves it where it is.
    bool carried() const;

    void Awake() override;
    void Start() override;
    // The main step; while currentHealth <= 0 it runs the death handling every frame.
    void Update() override;

private:
    void DeathStep();
    void OwnDeathHandling();
    void ApplyDamage(int amount);
    void IdleStep(float dt);
    // An aggressive animal that does not hunt looks for the player within noticeDistance.
    void LookForPlayer(float dt);
    void FleeStep(float dt);
    void HuntStep(float dt);
    void Attack(GameObject& target);
    void EndFlight();
    void ChooseIdle();
    GameObject* Creature(GameObject& other) const;
    bool IsPlayer(const GameObject& g) const;
    GameObject* FindPlayer() const;
    GameObject* FleeThreat() const;
    void AlertHerd(GameObject* threat);
    // Moves toward `goal` at `speed`; returns the horizontal distance left.
    float MoveTowards(const glm::vec3& goal, float speed, float dt, bool leashed);
    // The direction to walk for the goal direction `dir` (zero: stand, hemmed in):
    // probed for obstacles every half unit walked (or when the goal turns), held in between.
    glm::vec2 Steer(const glm::vec3& pos, glm::vec2 dir, float speed, float dt);
    // Whether something solid or water stands within `distance` units (plus bodyRadius) along `dir`.
    bool Blocked(const glm::vec3& pos, glm::vec2 dir, float distance) const;
    glm::vec3 ClampToLeash(glm::vec3 p) const;
    void Pose(float speed);
    float SafeDistance() const { return safeDistance > 0.f ? safeDistance : detectionRadius * 1.5f; }
    float GiveUpDistance() const { return giveUpDistance > 0.f ? giveUpDistance : detectionRadius * 2.5f; }

    Activity activity_ = Activity::Graze;
    glm::vec3 home_{0.f};
    bool homeSet_ = false;
    glm::vec3 goal_{0.f};
    float activityTimer_ = 0.f;
    float staminaLeft_ = 0.f;
    float attackTimer_ = 0.f;
    float attackPoseTimer_ = 0.f;
    float fleeRecomputeTimer_ = 0.f;
    float lookTimer_ = 0.f;
    float calmLeft_ = 0.f;          // seconds of the calm spell left
    float announceLeft_ = 0.f;      // seconds of the opening stand-off left
    float currentSpeed_ = 0.f;
    bool ran_ = false;  // ran this step, so stamina does not recover
    Ref<Animator> animator_;
    // Steering held between probes: the turn from the goal direction, and the goal
    // direction it was probed for.
    float steerTurn_ = 0.f;         // degrees
    glm::vec2 steerGoal_{0.f};
    float steerTimer_ = 0.f;        // seconds to the next probe
    bool steerStopped_ = false;     // hemmed in at the last probe
    float fleeTurn_ = 0.f;          // degrees the last flee direction turned from straight away
    GroundContact ground_;
    struct PoseSent {
        float speed = -1.f;
        int flags = -1;
    } poseSent_;                    // what the Animator was last given
};

}  // namespace prowl
