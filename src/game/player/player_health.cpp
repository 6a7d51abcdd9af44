/*
 * Keeps the player's health total and turns hits into sounds, bar movement and death. A hit comes
 * in through OnMessage or a direct DamagePlayer call and either lands at once or waits in the
 * Delay routine; both routes subtract through Hurt and then compare the total with zero. isDead
 * shuts out further hits, and life_ lets a waiting routine notice that a revival came in between.
 * The delayed route ends in Die, which raises the shared death flag and hands the ending to
 * GameController, or to Pause when there is none.
 */
#include "game/player/player_health.hpp"

#include "game/player/player_trigger_handler.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/log.hpp"
#include "engine/random.hpp"
#include "game/flow/game_controller.hpp"
#include "game/flow/level_handler_.hpp"
#include "game/levelmenu/pause.hpp"
#include "game/player/fish_controller.hpp"
#include "game/player/my_animation_handler.hpp"

namespace prowl {

namespace {

// The number shown for a hit: nearest whole number, halves to even.
int ShownDamage(float damage) {
    // float(INT_MAX) rounds up to 2147483648, which an int cannot hold; taking off 128 gives
    // 2147483520, the next float below, so the cast stays defined. In the default rounding mode
    // 2.5 shows as 2 and 3.5 as 4.
    const float r = std::nearbyint(damage);
    return int(std::clamp(r, float(INT_MIN), float(INT_MAX) - 128.f));
}

}  // namespace

void PlayerHealth::Awake() {
    currentHealth = startingHealth;
    if (!healthBar) {
        if (GameObject* g = GameObject::Find(kHealthBarName)) {
            healthBar = g->GetComponent<Slider>();
            if (!healthBar) Log::Warning("player", std::string("PlayerHealth: '") + kHealthBarName + "' has no slider");
        }
    }
    ShowHealth();
    audioSource_ = GetComponent<AudioSource>();
}

void PlayerHealth::Start() {
    levelHandler = FindObjectOfType<LevelHandler_>();
    pause = FindObjectOfType<Pause>();
    gameController = FindObjectOfType<GameController>();
    if (GameController* gc = gameController.get()) gc->AddExtraTimeListener(this, [this] { Revive(); });
}

void PlayerHealth::Update() { ShowHealth(); }

void PlayerHealth::ShowHealth() {
    if (Slider* bar = healthBar.get()) bar->SetValue(currentHealth * 0.01f);
}

bool PlayerHealth::OnMessage(std::string_view message, const MessageValue& value) {
    if (message != "DamagePlayer") return false;
    if (const float* f = std::get_if<float>(&value)) DamagePlayer(*f);
    else if (const int* i = std::get_if<int>(&value)) DamagePlayer(float(*i));
    else Log::Warning("player", "PlayerHealth: DamagePlayer without an amount");
    // A message without a usable amount still counts as handled, after the warning.
    return true;
}

void PlayerHealth::DamagePlayer(float damageTaken) {
    // A NaN would stick in currentHealth, since every later subtraction gives NaN again. A
    // negative amount passes this test and adds health.
    if (!std::isfinite(damageTaken)) {
        Log::Warning("player", "PlayerHealth: ignored a hit that is not a number");
        return;
    }
    if (isDead) return;
    if (useHitDelay) {
        StartRoutine(Delay(damageTaken));
        // The routine works from its own argument, not from this field, so overlapping hits of 10
        // and 20 take 30 in all.
        tempDamage = damageTaken;
        return;
    }
    Hurt(damageTaken);
    if (currentHealth > 0.f) return;
    if (destroyPlayerOnDeath) {
        Destroy(gameObject());
        return;
    }
    Log::Info("player", "Player has died");
    isDead = true;
}

// Each pending hit keeps its own amount, and one that wakes after the death (or after
// a revival) is void: a player dies once per life.
Routine PlayerHealth::Delay(float damage) {
    // Copied before the wait: a hit started in life 0 that wakes in life 1 fails the comparison
    // below, although isDead is false again by then.
    const int life = life_;
    co_await WaitForSeconds{hitDelaySeconds};
    if (isDead || life != life_) co_return;
    Hurt(damage);
    if (LevelHandler_* lh = levelHandler.get()) lh->DemageTxt(ShownDamage(damage), gameObject());
    if (currentHealth > 0.f) {
        if (Pause* p = pause.get()) p->BloodSplashImg();
        co_return;
    }
    if (destroyPlayerOnDeath) {
        Destroy(gameObject());
        co_return;
    }
    Die();
}

void PlayerHealth::Hurt(float damage) {
    if (useHitSounds) {
        // Tested before the draw, because an empty list would ask for an index between 0 and -1.
        if (hitSounds.empty()) {
            if (!warnedSounds_) Log::Warning("player", "PlayerHealth: hit sounds wanted but none configured");
            warnedSounds_ = true;
        } else if (AudioSource* source = audioSource_.get()) {
            const ClipPtr& clip = hitSounds[size_t(Random::Int(0, int(hitSounds.size()) - 1))];
            if (clip) source->PlayOneShot(clip);
        }
    }
    currentHealth -= damage;
    ShowHealth();
}

// The flags go up before the other components are called, so a hit set off by one of them already
// finds isDead true and is ignored.
void PlayerHealth::Die() {
    Log::Info("player", "Player has died");
    isDead = true;
    My_AnimationHandler::isDeathTrue = true;
    // The trigger handler's death hook hides its controls.
    if (auto* th = GetComponent<PlayerTriggerHandler>()) th->OnPlayerDeath();
    else Log::Warning("player", "PlayerHealth: no PlayerTriggerHandler on the player");
    if (auto* fish = GetComponent<FishController>()) fish->SetEnabled(false);
    else Log::Warning("player", "PlayerHealth: no FishController on the player to stop");
    // The health over of the referee: reason line, controls hidden, the panel after
    // the death animation has had its time.
    if (GameController* gc = gameController.get()) gc->OnGameOver();
    else if (Pause* p = pause.get()) p->GameOver();
    else Log::Warning("player", "PlayerHealth: no GameController or Pause to end the level");
}

void PlayerHealth::Revive() {
    // Without this guard a reward given to a living player would refill its health and void its
    // pending hits.
    if (!isDead) return;
    isDead = false;
    ++life_;
    currentHealth = startingHealth;
    My_AnimationHandler::isDeathTrue = false;
    if (auto* fish = GetComponent<FishController>()) fish->SetEnabled(true);
    ShowHealth();
}

// isDead stays as it is, so points given to a dead player do not raise it, and Revive overwrites
// them. The bar follows at the next Update.
void PlayerHealth::InCreaseHealth_UpTo_Ten(int increase) { currentHealth += float(increase); }

}  // namespace prowl
