#pragma once
// Hunter: the autoplay bot's hands on a running level. Each frame it looks at the
// player, the living wild animals (tag "Respawn") and the thirst and stamina bars,
// and answers through BotHands only: it steers toward the nearest prey, runs (Shift)
// while the prey is far and stamina lasts, bites with the standing attack (J) at close
// range and strikes with the jump-pick attack (L) just beyond it, drinks (E held) when
// thirsty, and backs out when it stops moving against an obstacle.
#include <vector>

#include <glm/glm.hpp>

#include "engine/ref.hpp"

namespace prowl {

class AnimalAI;
class BotHands;
class DrinkWaterBAr;
class FishController;
class GameObject;

class Hunter {
public:
    // Thirst points below which the bot stops to drink, and the level it drinks up to.
    static constexpr float kDrinkBelow = 35.f;
    static constexpr float kDrinkUpTo = 97.f;
    static constexpr float kBiteRange = 2.f;    // units, flat, between the two origins
    static constexpr float kStrikeRange = 4.f;  // jump-pick attack reach
    static constexpr float kRunBeyond = 5.f;    // run while the prey is farther than this
    static constexpr float kThreatRange = 18.f; // predators this near are dealt with first

    // The level's objects; call when a level scene starts.
    void Bind(GameObject* player, FishController* fish, DrinkWaterBAr* thirst);
    // One frame of play; `dt` is this frame's game time in seconds.
    void Step(BotHands& hands, float dt);
    // The level is not running (panel, completion wait): hands off.
    void Idle(BotHands& hands);

    GameObject* target() const { return target_.get(); }

private:
    enum class Mode { Hunt, Drink, Unstick };
    void RefreshPrey();
    AnimalAI* Choose();
    bool Alive(const AnimalAI* ai) const;
    void Hunt(BotHands& hands, AnimalAI& prey, float dt);
    void Wander(BotHands& hands);
    void Run(BotHands& hands, bool wanted);
    bool Stuck(float dt, float forward);

    Ref<GameObject> player_;
    Ref<FishController> fish_;
    Ref<DrinkWaterBAr> thirst_;
    std::vector<Ref<AnimalAI>> prey_;
    Ref<GameObject> target_;
    Mode mode_ = Mode::Hunt;
    float refreshTimer_ = 0.f;
    float chooseTimer_ = 0.f;
    float modeTimer_ = 0.f;
    float shiftCooldown_ = 0.f;
    float attackCooldown_ = 0.f;
    float stuckTimer_ = 0.f;
    float unstickTurn_ = 1.f;
    glm::vec3 stuckFrom_{0.f};
};

}  // namespace prowl
