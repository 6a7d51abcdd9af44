#pragma once
// The player animal as a level builds it: the body and its contact volumes, the two
// cheetah models with their skins, and the movement, animation, weapon, contact and
// health components hooked to the HUD widgets given. Test arenas build the same player
// through it and change what they need afterwards (a kinematic body, say).
#include <glm/glm.hpp>

#include "engine/scene.hpp"

namespace prowl {

class BoxCollider;
class FishController;
class GameObject;
class My_AnimationHandler;
class PlayerHealth;
class PlayerTriggerHandler;
class PlayerWeapon3rdPerson;
class Rigidbody;
class Slider;

// The HUD widgets the player's components drive; any may be null in a bare arena.
struct PlayerRigHud {
    Slider* stamina = nullptr;
    GameObject* runButton = nullptr;
    GameObject* sitButton = nullptr;
    GameObject* sitPanel = nullptr;
    GameObject* controls = nullptr;
    GameObject* roarButton = nullptr;
    Slider* health = nullptr;
};

struct PlayerRigOptions {
    glm::vec3 position{0.f};
    float yawDegrees = 0.f;
    int skin = 0;                          // the animal chosen in the shop; outside 0..3 plays 0
    bool bitesOnly = false;                // every bite scores one point
    bool tutorial = false;                 // the first level's guided contacts
    GameObject* bloodTemplate = nullptr;   // what a bite spills; none spills nothing
};

struct PlayerRig {
    GameObject* player = nullptr;
    GameObject* mouth = nullptr;           // where a carried animal hangs
    GameObject* fountain = nullptr;        // the splash shown while wading
    Rigidbody* body = nullptr;
    BoxCollider* box = nullptr;
    FishController* fish = nullptr;
    My_AnimationHandler* animation = nullptr;
    PlayerWeapon3rdPerson* weapon = nullptr;
    PlayerTriggerHandler* handler = nullptr;
    PlayerHealth* health = nullptr;
};

// Process-wide player values from an earlier level (or test) must not leak into the next.
void ResetPlayerStatics();

PlayerRig BuildPlayerRig(Scene& scene, const PlayerRigHud& hud, const PlayerRigOptions& options);

}  // namespace prowl
