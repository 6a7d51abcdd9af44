#pragma once
// An arena for the player's attacks and contacts, on the real physics world: the level's
// player rig (held as a kinematic body) with its movement, animation, weapon, trigger
// handler and health, the level handler's floating numbers, a sound
// controller, and wild animals laid out by the game's builder. Animals are pinned in
// place unless asked to move, and see nothing unless given a detection radius.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "game/audio/sound_controller.hpp"
#include "game/flow/game_controller.hpp"
#include "game/flow/level_controller.hpp"
#include "game/flow/level_handler_.hpp"
#include "game/player/fish_controller.hpp"
#include "game/player/my_animation_handler.hpp"
#include "game/player/player_trigger_handler.hpp"
#include "game/player/player_weapon_3rd_person.hpp"
#include "game/wildlife/enemy_health.hpp"
#include "game/wildlife/wild_animal_builder.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "packages/animal_ai/animal_world.hpp"
#include "packages/joystick/joystick.hpp"
#include "physics/collider.hpp"
#include "physics/rigidbody.hpp"
#include "scenes/player_rig.hpp"
#include "sound/audio_device.hpp"
#include "support/harness.hpp"
#include "support/sound_fixture.hpp"
#include "ui/widgets.hpp"

namespace prowl::test {

inline constexpr float kStep = 0.02f;  // one physics step per frame

inline void ResetPlayerValues() {
    ResetPlayerStatics();
    GameController::totalKilled = 0;
}

struct PreyConfig {
    std::string name = "Deer";
    std::string species = "deer";
    glm::vec3 position{0.f, 0.f, 3.f};  // 3 units ahead of the player: in reach of the forward probe
    int health = 1000;
    int aggression = -1;       // -1: the species' own
    float damageDelay = 0.f;
    bool pinned = true;        // walks and runs at speed 0
    float detection = 0.05f;   // detection radius
    std::string tag = "Respawn";
    int enemyNum = 0;
};

class Arena {
public:
    explicit Arena(int level, std::vector<PreyConfig> prey = {PreyConfig{}},
                   const std::function<void(Arena&, Scene&)>& extra = {}) {
        ResetPlayerValues();
        LevelController::SelectedLevel = level;
        world.Build([&](Scene& s) {
            s.System<AnimalWorld>().groundHeight = [](float, float) { return 0.f; };
            MakePlayer(s);
            MakeFeedback(s);
            for (const PreyConfig& p : prey) animals.push_back(MakePrey(s, p));
            if (extra) extra(*this, s);
        });
        Steps(1);  // Start
        AudioDevice::ClearRecord();
    }

    void Steps(int n = 1) { world.Step(n, kStep); }
    void Seconds(float s) { Steps(int(s / kStep + 0.5f)); }

    // Texts of the floating damage numbers alive now.
    std::vector<std::string> Numbers() {
        std::vector<std::string> out;
        for (GameObject* g : world.scene().Objects())
            if (g->name == "DamageText(Clone)" && !g->destroyed() && g->transform()->childCount() > 0)
                if (auto* t = g->transform()->GetChild(0)->gameObject()->GetComponent<Text>()) out.push_back(t->text);
        return out;
    }

    AnimalAI* MakePrey(Scene& s, const PreyConfig& p) {
        WildAnimalSetup layout;
        layout.name = p.name;
        layout.species = p.species;
        layout.position = p.position;
        layout.enemyNum = p.enemyNum;
        AnimalAI* ai = BuildWildAnimal(s, layout);
        ai->gameObject()->tag = p.tag;
        ai->startingHealth = ai->currentHealth = p.health;
        if (p.aggression >= 0) ai->aggression = p.aggression;
        ai->damageDelay = p.damageDelay;
        ai->detectionRadius = p.detection;
        if (p.pinned) ai->walkSpeed = ai->runSpeed = 0.f;
        return ai;
    }

    // Ground at y = 0, `size` across, and the player's body as the level has it: dynamic,
    // standing on the ground, moved by transform writes.
    void StandOnTheGround(Scene& s, float size) {
        GameObject* ground = s.CreateObject("Ground");
        ground->layer = 8;
        ground->transform()->SetPosition({0.f, -0.5f, 0.f});
        ground->AddComponent<BoxCollider>()->size = {size, 1.f, size};
        auto* body = player->GetComponent<Rigidbody>();
        body->isKinematic = false;
        body->useGravity = true;
        body->constraints = RigidbodyConstraints::FreezeRotation;
    }

    // The on-screen stick in the controls, at its level place.
    Joystick* AddStick(Scene& s) {
        GameObject* handle = s.CreateObject("Handle", controls->transform());
        handle->AddComponent<RectTransform>()->anchoredPosition = {200.f, 150.f};
        return handle->AddComponent<Joystick>();
    }

    TestWorld world;
    GameObject* player = nullptr;
    GameObject* mouth = nullptr;
    GameObject* controls = nullptr;
    GameObject* fountain = nullptr;
    PlayerWeapon3rdPerson* weapon = nullptr;
    PlayerTriggerHandler* handler = nullptr;
    FishController* fish = nullptr;
    Image* runImage = nullptr;
    LevelHandler_* levelHandler = nullptr;
    SoundController* sound = nullptr;
    std::vector<AnimalAI*> animals;

private:
    // The level's own player rig, held still: a kinematic body without gravity, moved by the tests.
    void MakePlayer(Scene& s) {
        controls = s.CreateObject("Controls");
        PlayerRigHud hud;
        hud.stamina = s.CreateObject("Stamina", controls->transform())->AddComponent<Slider>();
        runImage = s.CreateObject("RunBtn", controls->transform())->AddComponent<Image>();
        hud.runButton = runImage->gameObject();
        hud.controls = controls;
        PlayerRigOptions options;
        // The rules the shipped levels give level 10 (bites only) and level 1 (the tutorial).
        options.bitesOnly = LevelController::SelectedLevel == 10;
        options.tutorial = LevelController::SelectedLevel == 1;
        PlayerRig rig = BuildPlayerRig(s, hud, options);
        rig.body->isKinematic = true;
        rig.body->useGravity = false;
        rig.weapon->impactSounds = {Clip("impact", 0.1f)};  // counted by name
        player = rig.player;
        mouth = rig.mouth;
        fountain = rig.fountain;
        fish = rig.fish;
        // The scripted chases steer as classic steering does: sideways turns the animal.
        fish->steering = SteeringMode::Classic;
        weapon = rig.weapon;
        handler = rig.handler;
    }

    void MakeFeedback(Scene& s) {
        levelHandler = s.CreateObject("LevelHandler")->AddComponent<LevelHandler_>();
        GameObject* tmpl = s.CreateObject("DamageText");
        s.CreateObject("Label", tmpl->transform())->AddComponent<Text>();
        levelHandler->demageTxt = tmpl;
        levelHandler->player_ = player;

        GameObject* g = s.CreateObject("SoundController");
        auto* music = g->AddComponent<AudioSource>();
        auto* fx = g->AddComponent<AudioSource>();
        sound = g->AddComponent<SoundController>();
        sound->audioLoop = music;
        sound->audioPlayOneShoot = fx;
        sound->eatSound = Clip("eat", 0.1f);
        sound->jumpBtnSound = Clip("jump", 0.1f);
        sound->checkPointSound = Clip("checkpoint", 0.1f);
    }
};

}  // namespace prowl::test
