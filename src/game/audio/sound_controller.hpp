#pragma once
// SoundController: the one place the game plays audio. A looping music source plays
// one track at a time; an effects source fires overlapping one-shots. Each operation
// asks the stored switches at the moment of the call. The first controller survives
// every scene load; a later one removes itself. Callers find it by type and skip
// their calls when there is none.
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "sound/audio_clip.hpp"
#include "sound/audio_source.hpp"

namespace prowl {

class SoundController : public Behaviour {
public:
    ClipPtr menuMusic;
    ClipPtr ingameMusic;
    ClipPtr ingameMusic_2;
    ClipPtr ingameMusic_3;
    ClipPtr btnClickSound;
    ClipPtr gameOverMusic;
    ClipPtr gameComplete;
    ClipPtr cashCountSound;
    ClipPtr checkPointSound;
    ClipPtr rainSound;
    ClipPtr eatSound;
    ClipPtr coinPickSound;
    ClipPtr waterSound;
    ClipPtr wolf_Roar;
    ClipPtr playerEatingSound;
    ClipPtr enemyDemage;
    ClipPtr enemyDeath;
    ClipPtr jumpBtnSound;
    ClipPtr babyBorn;

    Ref<AudioSource> audioLoop;          // music; configured to loop
    Ref<AudioSource> audioPlayOneShoot;  // effects

    // The surviving controller; empty until the first one wakes (and again once it is gone).
    static inline Ref<SoundController> instance_;

    void Awake() override;
    // The music and effects volumes stored by the settings panel, onto the two sources.
    void RestoreVolumes();
    // What the effects reach the player at: the stored effects volume (0 to 1), or 0
    // with the sound switch off. Sources of the player's own loops read it as they start.
    static float EffectsVolume();

    // Music, on audioLoop, gated by the music switch. The in-game tracks always stop
    // the source first, so with music off a level starts silent.
    void MenuMusicPlay();
    void InGamePlay();
    void InGamePlay_2();
    void InGamePlay_3();
    void StopMusicPlay();  // not gated

    // One-shots at volume scale 1 on audioPlayOneShoot. The jingles, the pick-up and
    // the cash count follow the music switch; the rest follow the sound switch.
    void ButtonClickPlay();
    void GameOverSound();
    void GameComplete();
    void CheckPointSound();
    void CashCountSound();
    void Crocodile_EAT_Sound();
    void JumpBtnSound();
    void WolfRoarSound();
    void RainSound();
    void CoinPickSound();
    void WaterSound();
    void PlayerEating_Sound();
    void EnemyDemage();
    void EnemyDeath();
    void BabyBorn();
    void StopSoundPlay();  // cuts every one-shot still sounding; not gated

private:
    void PlayTrack(const ClipPtr& clip);
    void Shot(const ClipPtr& clip, bool gateOn);
    AudioSource* Source(Ref<AudioSource>& ref, const char* field);
};

}  // namespace prowl
