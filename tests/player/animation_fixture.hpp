/*
 * Builds, on top of the stick player, a scene in which the animation handler has objects to act
 * on, and keeps pointers to its parts for the tests. Configure wires the handler, the referee and
 * the sound controller to the objects it makes. SetUp picks the level before the base set-up runs
 * and starts the clock after it. Anim and B then read the state of the first model's animator.
 */
#pragma once
// The player rig with its animation handler: two model children with animators, the
// level referee holding the ambience objects, the sit and roar buttons, the sit panel,
// the control overlay and a sound controller. The level runs (time scale 1) after set-up.
#include <string>

#include "engine/prefs.hpp"
#include "game/audio/sound_controller.hpp"
#include "game/flow/game_controller.hpp"
#include "game/flow/level_controller.hpp"
#include "sound/audio_device.hpp"
#include "support/player_fixture.hpp"
#include "support/sound_fixture.hpp"

namespace prowl::test {

class AnimationRig : public StickPlayer {
protected:
    void SetUp() override {
        LevelController::SelectedLevel = 1;
        StickPlayer::SetUp();
        Time::timeScale = 1.f;  // the referee freezes the level on start
        // Drops whatever set-up may have played, so that a test starts with an empty sound record.
        AudioDevice::ClearRecord();
    }

    // Uses player and stick, so both must exist before this runs.
    void Configure(Scene& s) override {
        auto make = [&s](const char* name, GameObject* parent = nullptr) {
            return s.CreateObject(name, parent ? parent->transform() : nullptr);
        };
        models[0] = make("ModelA", player)->AddComponent<Animator>();
        models[1] = make("ModelB", player)->AddComponent<Animator>();
        handler = player->AddComponent<My_AnimationHandler>();

        gc = make("GameController")->AddComponent<GameController>();
        gc->levelTimer = 600.f;
        gc->levelTarget = 5;
        water = make("WaterSound");
        walk = make("WalkSound");
        run = make("RunSound");
        gc->waterSoundEnable = water;
        gc->walkSoundEnable = walk;
        gc->runSoundEnable = run;

        // The overlay is the stick's parent, so the stick must not be a root object.
        controls = stick->gameObject()->transform()->parent()->gameObject();
        sitPanel = make("SitPanel");
        sitPanel->SetActive(false);
        sitButton = make("SitBtn", controls)->AddComponent<Button>();
        roarButton = make("RoarBtn", controls)->AddComponent<Button>();
        handler->controlsPanel = controls;
        handler->sitPAnel = sitPanel;
        handler->sitBtn = sitButton->gameObject();
        handler->roarBTn = roarButton->gameObject();

        GameObject* sound = make("SoundController");
        // The first source takes the loop and the second the one-shot sounds, so the two
        // assignments below must not be swapped.
        auto* music = sound->AddComponent<AudioSource>();
        auto* fx = sound->AddComponent<AudioSource>();
        sc = sound->AddComponent<SoundController>();
        sc->audioLoop = music;
        sc->audioPlayOneShoot = fx;
        sc->wolf_Roar = Clip("wolf_Roar", 1.f);
        sc->jumpBtnSound = Clip("jumpBtnSound", 1.f);
    }

    Animator* Anim() const { return models[0]; }
    bool B(const char* p) const { return Anim()->GetBool(p); }

    Animator* models[2] = {nullptr, nullptr};
    My_AnimationHandler* handler = nullptr;
    GameController* gc = nullptr;
    SoundController* sc = nullptr;
    GameObject* water = nullptr;
    GameObject* walk = nullptr;
    GameObject* run = nullptr;
    GameObject* controls = nullptr;
    GameObject* sitPanel = nullptr;
    Button* sitButton = nullptr;
    Button* roarButton = nullptr;
};

}  // namespace prowl::test
