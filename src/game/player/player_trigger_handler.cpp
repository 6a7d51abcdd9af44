/*
 * Reacts to what the animal touches: water slows it to swimming speed, and prey inside the trigger
 * during an attack is bitten and hung from the mouth. PickAnimal carries an animal the same way
 * and, for the level's target, announces it. The water methods write FishController's speeds and
 * the static waterWalk, which My_AnimationHandler reads for ambience and depth checks.
 */
#include "game/player/player_trigger_handler.hpp"

#include "engine/log.hpp"
#include "engine/transform.hpp"
#include "game/audio/sound_controller.hpp"
#include "game/flow/level_controller.hpp"
#include "game/levelmenu/pause.hpp"
#include "game/player/fish_controller.hpp"
#include "game/player/player_weapon_3rd_person.hpp"
#include "game/wildlife/enemy_health.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "physics/collider.hpp"

namespace prowl {

void PlayerTriggerHandler::Start() {
    if (!pause) pause = FindObjectOfType<Pause>();
    soundController = FindObjectOfType<SoundController>();
    if (!fishControler) fishControler = FindObjectOfType<FishController>();
    playerWeapon = GetComponent<PlayerWeapon3rdPerson>();
    // Static, so a level left while swimming would otherwise start the next one in water.
    waterWalk = false;
}

bool PlayerTriggerHandler::IsWater(const Collider& c) const { return c.gameObject()->name == waterObjectName; }

void PlayerTriggerHandler::OnTriggerEnter(Collider& other) {
    if (IsWater(other)) WaterEntry();
}

void PlayerTriggerHandler::OnTriggerStay(Collider& other) {
    GameObject* g = other.gameObject();
    PlayerWeapon3rdPerson* weapon = playerWeapon.get();
    if (g->CompareTag("Respawn") && weapon && weapon->isIdleAttack) Bite(*g);
    // Repeated for as long as the contact lasts, so WaterEntry must bear being called again and
    // again. It also means a run switched on in water is ended by the next call.
    if (IsWater(other)) WaterEntry();
}

void PlayerTriggerHandler::OnTriggerExit(Collider& other) {
    if (IsWater(other)) WaterExit();
}

void PlayerTriggerHandler::Bite(GameObject& prey) {
    AnimalAI* ai = prey.GetComponent<AnimalAI>();
    if (!ai) return;
    // Damage comes before the mouth is looked up, so prey is hurt even when there is no mouth to
    // hold it.
    ai->TakeDamage(kBiteDamage);
    if (GameObject* mouth = Mouth("bitten prey")) {
        prey.transform()->SetParent(mouth->transform(), true);
        prey.transform()->localPosition = glm::vec3(0.f);
    }
    if (SoundController* sc = soundController.get()) sc->Crocodile_EAT_Sound();
    Log::Info("player", prey.name);
}

FishController* PlayerTriggerHandler::Movement() {
    if (FishController* f = fishControler.get()) return f;
    // Water contact asks for this over and over, so the warning is given once.
    if (!warnedMovement_) {
        warnedMovement_ = true;
        Log::Warning("player", "PlayerTriggerHandler has no FishController; water does not slow the animal");
    }
    return nullptr;
}

GameObject* PlayerTriggerHandler::Mouth(const char* what) {
    if (GameObject* m = mouthChild.get()) return m;
    if (!warnedMouth_) {
        warnedMouth_ = true;
        Log::Warning("player", std::string("PlayerTriggerHandler has no mouthChild for the ") + what);
    }
    return nullptr;
}

void PlayerTriggerHandler::WaterEntry() {
    waterWalk = true;
    if (GameObject* f = waterFountain.get()) f->SetActive(true);
    FishController* fish = Movement();
    if (!fish) return;
    if (fish->runCheck == 1) {
        // Must precede IsRunDown, which copies startSpeed into speed and temp_Speed as it ends the
        // run; otherwise the land speed would return for a moment.
        FishController::startSpeed = kSwimSpeed;
        fish->IsRunDown(1);
    }
    fish->speed = kSwimSpeed;
    fish->runSpeed = 1.f;
    // Without this the animation handler would put the land speed back on its next walking or idle
    // frame.
    FishController::temp_Speed = kSwimSpeed;
}

void PlayerTriggerHandler::WaterExit() {
    waterWalk = false;
    if (FishController* fish = Movement()) {
        // Land speeds come from constants, not from the values held before the swim, so speeds set
        // elsewhere do not survive a visit to the water.
        FishController::startSpeed = kExitWalkSpeed;
        fish->speed = kExitWalkSpeed;
        fish->runSpeed = kExitRunBonus;
        FishController::temp_Speed = kExitWalkSpeed;
    }
    // Outside the block above, so the fountain stops even when there is no FishController.
    if (GameObject* f = waterFountain.get()) f->SetActive(false);
}

void PlayerTriggerHandler::PickAnimal() {
    GameObject* animal = tempraryAnimal.get();
    if (!animal) return;
    GameObject* mouth = Mouth("picked-up animal");
    if (!mouth) return;
    animal->transform()->SetParent(mouth->transform(), false);
    auto* record = animal->GetComponent<EnemyHealth>();
    if (!record) {
        Log::Warning("player", animal->name + " has no EnemyHealth record; carried as an ordinary animal");
        return;
    }
    // Any other animal stays in the mouth but gets no offset, sound or objective.
    if (record->EnemyNum != EnemyHealth::carryTargetNum) return;
    animal->transform()->localPosition = {0.f, -0.72f, 0.f};
    // The child count is checked first because an animal may have no children to hide.
    if (animal->transform()->childCount() > 0) animal->transform()->GetChild(0)->gameObject()->SetActive(false);
    if (SoundController* sc = soundController.get()) sc->CheckPointSound();
    if (tutorial) {
        if (Pause* p = pause.get()) {
            p->MyObjective();
            p->ObjectiveText(kCarriedObjective);
        } else {
            Log::Warning("player", "no Pause to show the carried animal's objective");
        }
    }
}

void PlayerTriggerHandler::OnPlayerDeath() {
    if (GameObject* c = disableControlls.get()) c->SetActive(false);
}

}  // namespace prowl
