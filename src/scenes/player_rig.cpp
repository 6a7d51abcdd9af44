/*
 * Assembles the player as one root object with children for the two models, the bite trigger, the
 * mouth and the splash. BuildPlayerRig creates and places the root, BuildBody then adds the
 * physical parts, and BuildBehaviour adds the components, all passing one PlayerRig along. The
 * order matters: the trigger handler is handed rig.mouth and rig.fountain, which are null until
 * BuildBody has run. BuildPlayerRig does not call ResetPlayerStatics, so a caller that wants fresh
 * values runs it itself.
 */
#include "scenes/player_rig.hpp"

#include <glm/gtc/quaternion.hpp>

#include "content/animal_builder.hpp"
#include "content/clips.hpp"
#include "engine/game_object.hpp"
#include "game/player/change_player_material.hpp"
#include "game/player/fish_controller.hpp"
#include "game/player/my_animation_handler.hpp"
#include "game/player/player_health.hpp"
#include "game/player/player_trigger_handler.hpp"
#include "game/player/player_weapon_3rd_person.hpp"
#include "packages/joystick/joystick.hpp"
#include "physics/collider.hpp"
#include "physics/rigidbody.hpp"
#include "render/blob_shadow.hpp"
#include "render/particle_system.hpp"
#include "scenes/gameplay_scene.hpp"
#include "sound/audio_source.hpp"

namespace prowl {

// These are static members, so they outlive the player object; a death flag left true would greet
// the next player. A new static that holds per-level state needs its reset here.
void ResetPlayerStatics() {
    FishController::startSpeed = FishController::temp_Speed = FishController::playerSpeed = 0.f;
    FishController::isWalkSound = FishController::isRunSound = false;
    My_AnimationHandler::isDeathTrue = My_AnimationHandler::isDrinking = false;
    My_AnimationHandler::isJumpTrue = My_AnimationHandler::isJumpAttackTrue = false;
    My_AnimationHandler::isIdleAttackTrue = My_AnimationHandler::isRunTrue = false;
    My_AnimationHandler::isGrounded = false;
    PlayerTriggerHandler::waterWalk = false;
    Joystick::pos_ = glm::vec3(0.f);
    Joystick::isMoving_Walk = false;
}

namespace {

GameObject* Model(Scene& scene, GameObject* player, int skin, bool active) {
    GameObject* m = AnimalBuilder::Build(scene, Species::Cheetah, skin, player->transform());
    m->SetActive(active);
    return m;
}

// Body, bite zone, mouth, splash and the models with their skins.
void BuildBody(Scene& scene, PlayerRig& rig, int selected) {
    GameObject* player = rig.player;
    // Animals 1 and 2 share the first model, 3 and 4 the second.
    GameObject* first = Model(scene, player, selected < 2 ? selected : 0, selected < 2);
    // selected counts from 0. With 1, the first model shows skin 1 and the second is built hidden
    // in skin 2; with 3, the first is hidden in skin 0 and the second shows skin 3.
    GameObject* second = Model(scene, player, selected >= 2 ? selected : 2, selected >= 2);

    rig.body = player->AddComponent<Rigidbody>();
    rig.body->mass = 60.f;
    // Contacts may push the body but not tip or spin it.
    rig.body->constraints = RigidbodyConstraints::FreezeRotation;
    rig.box = player->AddComponent<BoxCollider>();
    rig.box->size = {0.7f, 1.0f, 1.7f};
    // Half the height is 0.5, so the box starts 0.02 above the player's origin, and its front face
    // lies at z 0.85.
    rig.box->center = {0.f, 0.52f, 0.f};
    GameObject* bite = scene.CreateObject("BiteZone", player->transform());
    bite->transform()->localPosition = {0.f, 0.6f, 1.05f};
    auto* zone = bite->AddComponent<SphereCollider>();
    zone->isTrigger = true;
    // The sphere spans z 0.40 to 1.70, so it overlaps the front of the box and reaches 0.85 beyond
    // it.
    zone->radius = 0.65f;
    rig.mouth = scene.CreateObject("Mouth", player->transform());
    rig.mouth->transform()->localPosition = {0.f, 0.75f, 1.15f};
    rig.fountain = scene.CreateObject("WaterFountain", player->transform());
    rig.fountain->transform()->localPosition = {0.f, 0.2f, 0.6f};
    ParticleSystem::Create(rig.fountain, ParticlePreset::Splash);
    rig.fountain->SetActive(false);
    player->AddComponent<AudioSource>();

    auto* skins = player->AddComponent<ChangePlayerMaterial>();
    skins->player_1_Mesh = selected < 2 ? first : second;
    // Pushed in skin order, so position i holds skin i.
    for (int i = 0; i < ChangePlayerMaterial::skinCount; ++i)
        skins->newMaterials_1.push_back(AnimalBuilder::Skin(Species::Cheetah, i));
}

// Movement, animation, weapon, contacts and health, in the order they update.
void BuildBehaviour(PlayerRig& rig, const PlayerRigHud& hud, const PlayerRigOptions& o) {
    GameObject* player = rig.player;
    rig.fish = player->AddComponent<FishController>();
    rig.fish->playerStamina = hud.stamina;
    rig.fish->runBtn = hud.runButton;
    // Both values come from the trigger handler's constants, so a change there also changes the
    // speeds a level starts with.
    rig.fish->speed = PlayerTriggerHandler::kExitWalkSpeed;
    rig.fish->runSpeed = PlayerTriggerHandler::kExitRunBonus;
    rig.fish->rotationSpeed = FishController::kClassicRotationSpeed;
    rig.fish->steering = FishController::StoredSteering();
    rig.animation = player->AddComponent<My_AnimationHandler>();
    rig.animation->sitBtn = hud.sitButton;
    rig.animation->sitPAnel = hud.sitPanel;
    rig.animation->controlsPanel = hud.controls;
    rig.animation->roarBTn = hud.roarButton;
    rig.weapon = player->AddComponent<PlayerWeapon3rdPerson>();
    // The prey and predator arrows track this same tag, so a rename has to reach them too.
    rig.weapon->HitTags = {"Respawn"};
    rig.weapon->impactSounds = {Clips::Get("enemyDemage")};
    rig.weapon->missSounds = {Clips::Get("strikeMiss")};
    // Flag and template come from one pointer, so the effect is never switched on without a
    // template.
    rig.weapon->useBloodEffect = o.bloodTemplate != nullptr;
    rig.weapon->bloodEffect = o.bloodTemplate;
    rig.weapon->onePointHits = o.bitesOnly;
    rig.handler = player->AddComponent<PlayerTriggerHandler>();
    rig.handler->mouthChild = rig.mouth;
    rig.handler->waterFountain = rig.fountain;
    rig.handler->disableControlls = hud.controls;
    rig.handler->waterObjectName = level_names::kWater;
    rig.handler->tutorial = o.tutorial;
    rig.health = player->AddComponent<PlayerHealth>();
    rig.health->healthBar = hud.health;
    rig.health->useHitDelay = true;
    rig.health->hitDelaySeconds = 0.4f;
    rig.health->useHitSounds = true;
    rig.health->hitSounds = {Clips::Get("enemyDemage")};
    player->AddComponent<BlobShadow>()->radius = 0.9f;
}

}  // namespace

PlayerRig BuildPlayerRig(Scene& scene, const PlayerRigHud& hud, const PlayerRigOptions& options) {
    PlayerRig rig;
    rig.player = scene.CreateObject(level_names::kPlayer);
    rig.player->tag = "Player";
    rig.player->transform()->SetPosition(options.position);
    rig.player->transform()->localRotation =
        glm::angleAxis(glm::radians(options.yawDegrees), glm::vec3(0.f, 1.f, 0.f));
    // Unchecked, a 7 would pass BuildBody's test for the second model and reach AnimalBuilder as
    // skin 7.
    const bool known = options.skin >= 0 && options.skin < ChangePlayerMaterial::skinCount;
    BuildBody(scene, rig, known ? options.skin : 0);
    BuildBehaviour(rig, hud, options);
    return rig;
}

}  // namespace prowl
