/*
 * Plays music through one looping source and effects through another. The in-game tracks go
 * through PlayTrack and the one-shots through Shot, whose caller has already read the switch that
 * gates it. A switch is read when a call comes in, so turning one off does not by itself silence
 * what is already sounding; the two stop methods do that. A playing or stopping call that needs a
 * missing source logs a warning and does nothing more.
 */
#include "game/audio/sound_controller.hpp"

#include <algorithm>
#include <string>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "game/flow/constant.hpp"
#include "game/flow/pref_keys.hpp"

namespace prowl {

void SoundController::Awake() {
    if (!instance_) {
        DontDestroyOnLoad(gameObject());
        instance_ = this;
        return;
    }
    // Lets the survivor pass if Awake runs on it again; without this test it would go on to
    // destroy itself.
    if (instance_.get() == this) return;
    // Deactivated at once so that no caller finds it and its sources fall silent;
    // the object itself goes at the end of the frame.
    gameObject()->SetActive(false);
    Destroy(gameObject());
}

namespace {
// The setting is a whole percentage: 80 gives 0.8, while 150 is held to 1 and -5 to 0.
float StoredVolume(const keys::IntKey& key) { return std::clamp(float(keys::Get(key)) / 100.f, 0.f, 1.f); }
}  // namespace

// A missing source is skipped without a warning here, unlike in the playing methods. The switches
// play no part: they decide whether a sound starts, not how loud its source is set.
void SoundController::RestoreVolumes() {
    auto apply = [](AudioSource* s, const keys::IntKey& key) {
        if (!s) return;
        s->volume = StoredVolume(key);
        s->ApplyVolume();
    };
    apply(audioLoop.get(), keys::MusicVolume);
    apply(audioPlayOneShoot.get(), keys::EffectsVolume);
}

float SoundController::EffectsVolume() { return Constant::IsSoundOn() ? StoredVolume(keys::EffectsVolume) : 0.f; }

// Returns null after the warning, so each caller has to test the result. The field name serves
// only the log text.
AudioSource* SoundController::Source(Ref<AudioSource>& ref, const char* field) {
    AudioSource* s = ref.get();
    if (!s) Log::Warning("audio", std::string("SoundController has no ") + field + " source");
    return s;
}

void SoundController::PlayTrack(const ClipPtr& clip) {
    AudioSource* s = Source(audioLoop, "audioLoop");
    if (!s) return;
    s->Stop();
    if (!Constant::IsMusicOn()) return;
    s->clip = clip;
    s->Play();
}

// The gate is tested before the source is looked up, so a muted effect does not warn about a
// missing source.
void SoundController::Shot(const ClipPtr& clip, bool gateOn) {
    if (!gateOn) return;
    if (AudioSource* s = Source(audioPlayOneShoot, "audioPlayOneShoot")) s->PlayOneShot(clip, 1.f);
}

// Reads the switch first, where PlayTrack stops the source first: with music off this returns
// without touching whatever the source is doing.
void SoundController::MenuMusicPlay() {
    if (!Constant::IsMusicOn()) return;
    AudioSource* s = Source(audioLoop, "audioLoop");
    if (!s) return;
    s->clip = menuMusic;
    s->Play();
}

void SoundController::InGamePlay() { PlayTrack(ingameMusic); }
void SoundController::InGamePlay_2() { PlayTrack(ingameMusic_2); }
void SoundController::InGamePlay_3() { PlayTrack(ingameMusic_3); }

void SoundController::StopMusicPlay() {
    if (AudioSource* s = Source(audioLoop, "audioLoop")) s->Stop();
}

void SoundController::ButtonClickPlay() { Shot(btnClickSound, Constant::IsSoundOn()); }
void SoundController::GameOverSound() { Shot(gameOverMusic, Constant::IsMusicOn()); }
void SoundController::GameComplete() { Shot(gameComplete, Constant::IsMusicOn()); }
void SoundController::CheckPointSound() { Shot(checkPointSound, Constant::IsMusicOn()); }
void SoundController::CashCountSound() { Shot(cashCountSound, Constant::IsMusicOn()); }
void SoundController::Crocodile_EAT_Sound() { Shot(eatSound, Constant::IsSoundOn()); }
void SoundController::JumpBtnSound() { Shot(jumpBtnSound, Constant::IsSoundOn()); }
void SoundController::WolfRoarSound() { Shot(wolf_Roar, Constant::IsSoundOn()); }
void SoundController::RainSound() { Shot(rainSound, Constant::IsSoundOn()); }
void SoundController::CoinPickSound() { Shot(coinPickSound, Constant::IsSoundOn()); }
void SoundController::WaterSound() { Shot(waterSound, Constant::IsSoundOn()); }
void SoundController::PlayerEating_Sound() { Shot(playerEatingSound, Constant::IsSoundOn()); }
void SoundController::EnemyDemage() { Shot(enemyDemage, Constant::IsSoundOn()); }
void SoundController::EnemyDeath() { Shot(enemyDeath, Constant::IsSoundOn()); }
void SoundController::BabyBorn() { Shot(babyBorn, Constant::IsSoundOn()); }

void SoundController::StopSoundPlay() {
    if (AudioSource* s = Source(audioPlayOneShoot, "audioPlayOneShoot")) s->Stop();
}

}  // namespace prowl
