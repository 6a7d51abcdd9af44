#pragma once
// PlayerTriggerHandler: the player's trigger contacts. Prey touched during a standing
// attack is bitten (500 points, every physics step of the contact) and snaps into the
// mouth; the level's water sets the animal's pace to a swim, stops running and shows the splash,
// and leaving it sets the walking speed 2 and the run bonus 4. Also the pick-up of the
// level's marked animal and the death hook that hides the controls.
#include <string>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "game/player/player_weapon_3rd_person.hpp"

namespace prowl {

class Collider;
class FishController;
class Pause;

class SoundController;

class PlayerTriggerHandler : public Behaviour {
public:
    Ref<GameObject> mouthChild;        // attachment point in the mouth; carried animals become its children
    Ref<GameObject> tempraryAnimal;    // the animal PickAnimal carries
    Ref<GameObject> waterFountain;     // splash shown while in water
    Ref<GameObject> disableControlls;  // the control overlay, hidden on death
    Ref<PlayerWeapon3rdPerson> playerWeapon;  // taken on start from this object
    Ref<FishController> fishControler;        // found on start when empty
    Ref<Pause> pause;                         // found on start when empty
    Ref<SoundController> soundController;     // found on start; may be absent
    std::string waterObjectName = "Water";    // name of the level's water object
    bool tutorial = false;                    // the level's tutorial rule: the carry notice

    static inline bool waterWalk = false;  // the animal is in the water object

    static constexpr int kBiteDamage = 500;
    // Speed in the water: a land walk's, so a swim gets somewhere.
    static constexpr float kSwimSpeed = 2.f;
    // The fixed speeds after a swim; the level scene gives the player the same ones, so
    // nothing changes once the animal has been in the water.
    static constexpr float kExitWalkSpeed = 2.f;
    static constexpr float kExitRunBonus = 4.f;
    static constexpr const char* kCarriedObjective = "Good Job! Now Move Back Toward Your Place";

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Puts tempraryAnimal into the mouth (keeping its local pose); the marked animal
    // (EnemyNum 100) sits at (0, -0.72, 0), and on the tutorial level the objective panel says so.
    void PickAnimal();
    // Hides the control overlay.
    void OnPlayerDeath();

private:
    bool IsWater(const Collider& c) const;
    void Bite(GameObject& prey);
    void WaterEntry();
    void WaterExit();
    FishController* Movement();
    GameObject* Mouth(const char* what);

    bool warnedMovement_ = false;
    bool warnedMouth_ = false;
};

}  // namespace prowl
