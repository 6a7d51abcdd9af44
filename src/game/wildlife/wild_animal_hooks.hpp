#pragma once
// WildAnimalHooks: the game's steps on a wild animal's AI. They keep the prey record's
// health bar and "n%" label (a share of its starting health) in step with the AI's health, switch the running sound
// (the animal's first child) on when a passive animal is disturbed and off when the
// disturber leaves or the animal dies, and on the first death count the kill for the
// level, hide the mini-map marker, drop the health bar and remove the animal 1.5 s later.
#include <string>

#include "engine/ref.hpp"
#include "game/flow/game_controller.hpp"
#include "game/wildlife/enemy_health.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "packages/animal_ai/animal_ai_hooks.hpp"

namespace prowl {

class GameObject;

class WildAnimalHooks : public AnimalAIHooks {
public:
    // Name of the child that stands in for the animal's mini-map marker.
    static inline const std::string minimapMarkerName = "MinimapMarker";
    static constexpr float removeDelay = 1.5f;  // seconds of game time from death to removal
    static constexpr float startWaitSeconds = 3.f;

    Ref<EnemyHealth> enemyHealth;       // taken on start; empty when the animal has no record
    Ref<GameController> gameController; // found by type on start
    bool tutorial = false;              // the level's tutorial rule: no eat bar at death
    bool isWaitOver = false;            // the running sound may sound from 3 s after start
    bool isDead_once = false;           // the kill has been counted

    // Activates the running sound when the animal is alive and the start wait is over.
    void SoundPlayerForRun();
    // Deactivates the running sound.
    void SoundPlayerForRun_Off();
    Routine StartWait();
    // The label's number: `health` as a whole percentage of `startingHealth`, never above 100.
    static int HealthPercent(int health, int startingHealth);

    void OnAIStart(AnimalAI& ai) override;
    void OnAIDamaged(AnimalAI& ai, int amount) override;
    void OnDetectionEnter(AnimalAI& ai, GameObject& creature) override;
    void OnDetectionExit(AnimalAI& ai, GameObject& creature) override;
    void OnAIDying(AnimalAI& ai) override;
    void OnAIDied(AnimalAI& ai) override;

private:
    GameObject* RunningSound() const;
    void ShowHealth(int health);
    Ref<AnimalAI> ai_;
};

}  // namespace prowl
