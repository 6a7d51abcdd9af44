#pragma once
// Small builders shared by the level-flow tests.
#include <memory>
#include <string>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "game/audio/sound_controller.hpp"
#include "sound/audio_device.hpp"

namespace prowl::test {

// A silent clip of `seconds`, named so that AudioDevice::played() tells it apart.
inline ClipPtr Clip(std::string name, float seconds = 1.f) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->sampleRate = 8000;
    c->samples.assign(size_t(8000 * seconds), 0);
    return c;
}

// The "SoundController" object as the scenes configure it: the looping music source
// first, the effects source second, and every clip named after its field.
inline SoundController* AddSoundController(Scene& scene) {
    GameObject* g = scene.CreateObject("SoundController");
    auto* music = g->AddComponent<AudioSource>();
    music->loop = true;
    auto* fx = g->AddComponent<AudioSource>();
    auto* sc = g->AddComponent<SoundController>();
    sc->audioLoop = music;
    sc->audioPlayOneShoot = fx;
#define PROWL_CLIP(field) sc->field = Clip(#field)
    PROWL_CLIP(menuMusic); PROWL_CLIP(ingameMusic); PROWL_CLIP(ingameMusic_2); PROWL_CLIP(ingameMusic_3);
    PROWL_CLIP(btnClickSound); PROWL_CLIP(gameOverMusic); PROWL_CLIP(gameComplete); PROWL_CLIP(cashCountSound);
    PROWL_CLIP(checkPointSound); PROWL_CLIP(rainSound); PROWL_CLIP(eatSound); PROWL_CLIP(coinPickSound);
    PROWL_CLIP(waterSound); PROWL_CLIP(wolf_Roar); PROWL_CLIP(playerEatingSound); PROWL_CLIP(enemyDemage);
    PROWL_CLIP(enemyDeath); PROWL_CLIP(jumpBtnSound); PROWL_CLIP(babyBorn);
#undef PROWL_CLIP
    return sc;
}

// How often `clip` was started since the record was last cleared.
inline int PlayedCount(const std::string& clip) {
    int n = 0;
    for (auto& r : AudioDevice::played())
        if (r.clip == clip) ++n;
    return n;
}

}  // namespace prowl::test
