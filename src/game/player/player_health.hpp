#pragma once
// PlayerHealth: the player animal's health. Predators hurt it through the message
// "DamagePlayer" (a float amount); with a hit delay each hit lands later with a
// floating damage number and a blood flash, and a fatal one plays the death, hides
// the controls, stops movement and ends the level. The health bar follows every frame.
// After the extra-time reward a dead player gets up again with its starting health.
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "sound/audio_clip.hpp"
#include "sound/audio_source.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class GameController;
class LevelHandler_;
class Pause;

class PlayerHealth : public Behaviour {
public:
    static constexpr const char* kHealthBarName = "HealthBar";

    float startingHealth = 100.f;   // health points when the level loads
    float currentHealth = 100.f;    // may go below 0
    Ref<Slider> healthBar;          // shows currentHealth x 0.01; found by kHealthBarName when empty
    bool useHitDelay = false;       // hits land hitDelaySeconds later, with number, flash and death
    float hitDelaySeconds = 0.5f;   // seconds of game time
    float tempDamage = 0.f;         // amount of the latest delayed hit
    bool useHitSounds = false;      // a random clip of hitSounds per applied hit
    std::vector<ClipPtr> hitSounds;
    bool destroyPlayerOnDeath = false;  // on death remove the player's object instead
    bool isDead = false;            // further hits are ignored

    void Awake() override;
    void Start() override;
    void Update() override;
    // "DamagePlayer" with a float (or whole) amount of health points.
    bool OnMessage(std::string_view message, const MessageValue& value) override;

    // One hit of `damageTaken` health points.
    void DamagePlayer(float damageTaken);
    // Adds `increase` points: no upper limit, dead or alive.
    void InCreaseHealth_UpTo_Ten(int increase);
    // Back on its feet after the extra-time reward: starting health, movement on, death
    // animation cleared. Does nothing while alive.
    void Revive();

private:
    Routine Delay(float damage);
    void Hurt(float damage);
    void Die();
    void ShowHealth();

    Ref<AudioSource> audioSource_;
    Ref<LevelHandler_> levelHandler;
    Ref<Pause> pause;
    Ref<GameController> gameController;
    int life_ = 0;  // raised on every revival; hits pending from an earlier life are void
    bool warnedSounds_ = false;
};

}  // namespace prowl
