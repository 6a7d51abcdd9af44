/*
 * Ties an animal's AI callbacks to its prey record, its running sound and the kill count.
 * OnAIStart gathers the references and begins the start wait, and from then on damage reaches the
 * bar and label through ShowHealth. Detection callbacks switch the sound, and OnAIDying does its
 * work once, guarded by isDead_once. References are tested at each use, so an animal without a
 * record still counts as a kill, but its removal is not scheduled here.
 */
#include "game/wildlife/wild_animal_hooks.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "game/flow/game_controller.hpp"
#include "game/flow/level_controller.hpp"
#include "game/wildlife/enemy_health.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "physics/collider.hpp"
#include "sound/audio_source.hpp"

namespace prowl {

GameObject* WildAnimalHooks::RunningSound() const {
    Transform* t = transform();
    if (t->childCount() == 0) return nullptr;
    GameObject* first = t->GetChild(0)->gameObject();
    // Without a sound child of its own the first child can be the AI's sensor, which
    // must never be switched off.
    AnimalAI* ai = ai_.get();
    if (ai && ai->detectionTrigger && ai->detectionTrigger->gameObject() == first) return nullptr;
    return first;
}

void WildAnimalHooks::SoundPlayerForRun() {
    AnimalAI* ai = ai_.get();
    // A call during the start wait is dropped, not deferred; the sound then needs another
    // detection after the wait.
    if (!ai || ai->currentHealth <= 0 || !isWaitOver) return;
    GameObject* sound = RunningSound();
    if (!sound) return;
    sound->SetActive(true);
    // A source plays on its first wake only; every later switch-on restarts it here.
    if (auto* source = sound->GetComponent<AudioSource>(); source && source->clip && !source->isPlaying())
        source->Play();
}

void WildAnimalHooks::SoundPlayerForRun_Off() {
    if (GameObject* sound = RunningSound()) sound->SetActive(false);
}

Routine WildAnimalHooks::StartWait() {
    isWaitOver = false;
    co_await WaitForSeconds{startWaitSeconds};
    isWaitOver = true;
}

// The product is widened to 64 bits so that a large health value cannot overflow it. Of 160
// points, 159 gives 99, while 1 gives 0 and is lifted to 1 by the last line.
int WildAnimalHooks::HealthPercent(int health, int startingHealth) {
    // Without a usable starting health the raw points stand in, which also keeps the division
    // below from dividing by zero.
    if (startingHealth <= 0) return std::min(health, 100);
    // Rounded toward zero, so a scratch off full health shows 99%, never a rounded-up
    // 100%; but a living animal never reads 0%.
    const int percent = std::min(100, int(int64_t(health) * 100 / startingHealth));
    return health > 0 ? std::max(percent, 1) : percent;
}

void WildAnimalHooks::ShowHealth(int health) {
    EnemyHealth* record = enemyHealth.get();
    if (!record) return;
    // The bar takes raw points because its maxValue is the health at start; only the label is a
    // percentage.
    if (Slider* bar = record->healthSlider.get()) bar->SetValue(float(health));
    // A share of the animal's own starting health: a 160-point zebra is 100% when unhurt.
    AnimalAI* ai = ai_.get();
    const int percent = HealthPercent(health, ai ? ai->startingHealth : 100);
    if (Text* label = record->currentHealth_Txt.get()) label->text = std::to_string(percent) + "%";
}

void WildAnimalHooks::OnAIStart(AnimalAI& ai) {
    // Set before ShowHealth runs below, which would otherwise measure the health against 100
    // instead of startingHealth.
    ai_ = &ai;
    gameController = FindObjectOfType<GameController>();
    StartRoutine(StartWait());
    enemyHealth = GetComponent<EnemyHealth>();
    if (EnemyHealth* record = enemyHealth.get())
        if (Slider* bar = record->healthSlider.get()) bar->maxValue = float(ai.currentHealth);
    ShowHealth(ai.currentHealth);
}

void WildAnimalHooks::OnAIDamaged(AnimalAI& ai, int) { ShowHealth(ai.currentHealth); }

void WildAnimalHooks::OnDetectionEnter(AnimalAI&, GameObject& creature) {
    Log::Info("wildlife", "other game object name: " + creature.name);
    SoundPlayerForRun();
}

void WildAnimalHooks::OnDetectionExit(AnimalAI&, GameObject&) { SoundPlayerForRun_Off(); }

void WildAnimalHooks::OnAIDying(AnimalAI&) {
    if (isDead_once) return;
    // The count is static, shared by all animals, so counting one death twice would inflate the
    // total for the level.
    GameController::totalKilled += 1;
    if (GameController* gc = gameController.get()) gc->Update_TotalKilledTarget(GameController::totalKilled);
    Log::Info("wildlife", "dead");
    isDead_once = true;
    SoundPlayerForRun_Off();
    // The marker is hidden and the bar destroyed without delay, while the body stays for
    // removeDelay.
    if (EnemyHealth* record = enemyHealth.get()) {
        if (Transform* marker = transform()->Find(minimapMarkerName)) marker->gameObject()->SetActive(false);
        if (Slider* bar = record->healthSlider.get()) Destroy(bar->gameObject());
        Destroy(gameObject(), removeDelay);
    }
    if (GameController* gc = gameController.get()) gc->BloodAffect_();
}

// Enables the sphere collider on the animal's own object and, outside the tutorial, shows the eat
// bar. Without that collider neither happens.
void WildAnimalHooks::OnAIDied(AnimalAI&) {
    auto* body = gameObject()->GetComponent<SphereCollider>();
    if (!body) return;
    body->SetEnabled(true);
    if (tutorial) return;
    if (EnemyHealth* record = enemyHealth.get())
        if (Slider* eat = record->eatSlider.get()) eat->gameObject()->SetActive(true);
}

}  // namespace prowl
