#pragma once
// Hunter: the autoplay bot's hands on a running level. Each frame it looks at the
// player, the wild animals it knows of (BotEyes) and the thirst, health and stamina
// bars, and answers through BotHands only: it steers toward the chosen prey (a
// predator coming for it first), runs (Shift) while the prey is far and stamina
// lasts, bites with the standing attack (J) at close range and strikes with the
// jump-pick attack (L) just beyond it, drinks (E held) when thirsty, backs out when
// it stops moving against an obstacle, and searches when it knows of no prey.
// Its skill (BotSkill) sets what it knows, how fast it reacts to anything new and
// how it steers: the analogue axes exactly, or the movement keys with a drifting aim.
#include <map>
#include <random>
#include <set>

#include <glm/glm.hpp>

#include "app/autoplay/bot_eyes.hpp"
#include "app/autoplay/bot_skill.hpp"
#include "app/autoplay/reaction.hpp"
#include "engine/ref.hpp"

namespace prowl {

class AnimalAI;
class BotHands;
class DrinkWaterBAr;
class FishController;
class GameObject;
class PlayerHealth;

class Hunter {
public:
    static constexpr float kBiteRange = 2.f;     // units, flat, between the two origins
    static constexpr float kStrikeRange = 4.f;   // jump-pick attack reach
    static constexpr float kRunBeyond = 5.f;     // run while the prey is farther than this
    static constexpr float kFleeingSpeed = 3.f;  // units/s: a prey this fast is running away
    static constexpr float kThreatRange = 18.f;  // predators this near are dealt with first (all-seeing)
    static constexpr float kSeenThreatRange = 9.f;  // a predator seen this near is faced (screen only)
    static constexpr float kHelpRange = 11.f;     // fire buttons are worth it for prey or a predator this near
    static constexpr float kHurtMemory = 1.5f;   // seconds a health loss counts as "being hurt"
    // A chase that comes no nearer and does no harm in this long (prey behind a slope or
    // the level's edge) is left for this long while other prey is there.
    static constexpr float kNoCloserSeconds = 6.f;
    static constexpr float kLeaveSeconds = 20.f;

    explicit Hunter(BotSkill skill = BotSkill::Expert, unsigned seed = 1);
    void SetSkill(BotSkill skill, unsigned seed);
    const SkillTraits& traits() const { return traits_; }

    // The level's objects; call when a level scene starts.
    void Bind(GameObject* player, FishController* fish, DrinkWaterBAr* thirst, PlayerHealth* health = nullptr);
    // One frame of play; `dt` is this frame's game time in seconds.
    void Step(BotHands& hands, float dt);
    // The level is not running (panel, completion wait): hands off.
    void Idle(BotHands& hands);

    GameObject* target() const;
    // The fire buttons' helpers would help now: set by the last Step.
    bool WantsHelpers() const { return wantsHelpers_; }
    const BotEyes& eyes() const { return eyes_; }

private:
    enum class Mode { Hunt, Drink, Unstick };
    AnimalAI* Choose(float dt);
    bool Threat(const AnimalAI& ai, float distance) const;
    void Hunt(BotHands& hands, AnimalAI& prey, float dt);
    void Search(BotHands& hands, float dt);
    void Run(BotHands& hands, bool wanted);
    bool Stuck(float dt, float forward);
    // Moves with the axes (-1..1 each), or through the keys for a key-steering skill;
    void Move(BotHands& hands, float horizontal, float vertical, float dt);
    void DriftAim(float dt);
    glm::vec3 WhereIs(const AnimalAI& ai) const;

    BotSkill skill_ = BotSkill::Expert;
    SkillTraits traits_;
    std::mt19937 rng_;
    BotEyes eyes_;
    Reaction react_;
    std::set<const AnimalAI*> noticed_;
    std::map<const AnimalAI*, float> left_;  // prey given up on, and the game time to come back
    const AnimalAI* chased_ = nullptr;       // the prey whose chase is being timed
    float chaseNearest_ = 0.f;
    int chaseHealth_ = 0;
    float chaseTimer_ = 0.f;
    float clock_ = 0.f;                       // game seconds since Bind

    Ref<GameObject> player_;
    Ref<FishController> fish_;
    Ref<DrinkWaterBAr> thirst_;
    Ref<PlayerHealth> health_;
    Ref<AnimalAI> target_;
    Ref<AnimalAI> pending_;       // the next target, once the reaction delay is over
    float pendingTimer_ = 0.f;
    Mode mode_ = Mode::Hunt;
    float chooseTimer_ = 0.f;
    float modeTimer_ = 0.f;
    float shiftCooldown_ = 0.f;
    float attackCooldown_ = 0.f;
    float stuckTimer_ = 0.f;
    float unstickTurn_ = 1.f;
    glm::vec3 stuckFrom_{0.f};
    float lastHealth_ = 0.f;
    float hurtTimer_ = 0.f;       // seconds left of "being hurt"
    float hurtPending_ = -1.f;    // seconds until a health loss is felt; negative: none
    bool wantsHelpers_ = false;
    // Key steering: the drifting aim error, the turn key held and how long it has been.
    float aimError_ = 0.f;
    int turnKey_ = 0;             // -1 A, 0 none, 1 D
    float turnHeld_ = 0.f;
    // Searching: seconds to the next change, and the turn until then.
    float searchTimer_ = 0.f;
    float searchTurn_ = 0.f;
};

}  // namespace prowl
