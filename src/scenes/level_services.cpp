/*
 * Creates the sound controller and the ad orchestrator when their static instance pointers are
 * empty. An instance carried over from an earlier scene is kept as it is, so neither service is
 * doubled.
 */
#include "scenes/level_services.hpp"

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "game/ads/admob_handler.hpp"
#include "game/audio/sound_controller.hpp"
#include "sound/audio_source.hpp"
#include "sound/clips.hpp"

namespace prowl {

void EnsureSoundController(Scene& scene) {
    if (SoundController::instance_) return;
    GameObject* g = scene.CreateObject("SoundController");
    // Music and effects get a source each, so a one-shot sound does not have to interrupt the
    // looping track or share its volume.
    auto* music = g->AddComponent<AudioSource>();
    music->loop = true;
    music->volume = 0.6f;
    auto* fx = g->AddComponent<AudioSource>();
    auto* sc = g->AddComponent<SoundController>();
    sc->audioLoop = music;
    sc->audioPlayOneShoot = fx;
    // Each clip is looked up under the exact name of the field it fills, odd spellings included.
    // Renaming a key here without renaming the clip breaks the lookup.
    sc->menuMusic = Clips::Get("menuMusic");
    sc->ingameMusic = Clips::Get("ingameMusic");
    sc->ingameMusic_2 = Clips::Get("ingameMusic_2");
    sc->ingameMusic_3 = Clips::Get("ingameMusic_3");
    sc->btnClickSound = Clips::Get("btnClickSound");
    sc->gameOverMusic = Clips::Get("gameOverMusic");
    sc->gameComplete = Clips::Get("gameComplete");
    sc->cashCountSound = Clips::Get("cashCountSound");
    sc->checkPointSound = Clips::Get("checkPointSound");
    sc->rainSound = Clips::Get("rainSound");
    sc->eatSound = Clips::Get("eatSound");
    sc->coinPickSound = Clips::Get("coinPickSound");
    sc->waterSound = Clips::Get("waterSound");
    sc->wolf_Roar = Clips::Get("wolf_Roar");
    sc->playerEatingSound = Clips::Get("playerEatingSound");
    sc->enemyDemage = Clips::Get("enemyDemage");
    sc->enemyDeath = Clips::Get("enemyDeath");
    sc->jumpBtnSound = Clips::Get("jumpBtnSound");
    sc->babyBorn = Clips::Get("babyBorn");
}

void EnsureAdOrchestrator(Scene& scene) {
    if (AdmobHandler::instance) return;
    auto* ads = scene.CreateObject("AdmobHandler")->AddComponent<AdmobHandler>();
    // These settings apply only to an orchestrator made here; one that is already alive keeps its
    // own.
    ads->TestMode = true;
    ads->FirstScene = "MainMenu";
    ads->AutoStartBanner = false;
}

}  // namespace prowl
