#pragma once
// GameController: the referee of one level. It runs the selected level's countdown,
// counts kills against the level's target, ends the level by time over or by
// completion (recorded once in the stored progress), grants the rewarded extra
// time, roars every few seconds and spawns the blood effects.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "game/ads/admob_handler.hpp"
#include "game/audio/sound_controller.hpp"
#include "game/levelmenu/pause.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class GameController : public Behaviour {
public:
    // The level being played, from the level table.
    float levelTimer = 0.f;  // countdown in seconds; counts down in place
    int levelTarget = 1;     // kills that complete the level
    int levelCount = 1;      // levels in the table: completing the last one opens none past it

    Ref<Text> timer_Txt;                     // "mm:ss"
    Ref<GameObject> totalKilled_Txt;         // carries a Text: "kills/target"
    Ref<GameObject> gameOver_Reason_txt;     // carries a Text: the game-over panel's reason line
    Ref<GameObject> UI_controls;             // hidden when the level ends
    Ref<GameObject> bloodSplash;             // full-screen overlay flashed by BloodAplah_Func
    Ref<GameObject> enemyDeathTxt;           // template copied by EnemyDeath_Txt
    Ref<GameObject> bloodEffact;             // template copied by BloodAffect_
    Ref<GameObject> bloodEffact_Pos_To_Inst; // pose of the blood-effect copy
    // Looping ambience players; switched by the animation handler, not here.
    Ref<GameObject> waterSoundEnable;
    Ref<GameObject> walkSoundEnable;
    Ref<GameObject> runSoundEnable;

    // Kills in this level; raised by the wild animals' death handler, reset on start.
    static inline int totalKilled = 0;
    bool isgameOver = false;  // the level has ended: no countdown, no roar
    bool isComplete = false;  // the completion is in the stored progress
    std::string minutes;      // last shown countdown parts, two digits at least
    std::string seconds;

    void Start() override;
    void Update() override;

    // Refreshes the kill label from totalKilled (the argument is ignored) and starts the
    // completion once the target is reached. Kills past the target are not counted: the count stays there.
    void Update_TotalKilledTarget(int index);
    // The finished rewarded ad: time scale 1, at least 40 s left (more stays), countdown
    // running, panel hidden, controls shown; then every extra-time listener is called.
    void ExtraTime_reward();
    // Calls `onGranted` after each extra-time reward for as long as `owner` lives, so
    // whatever ended the level (the player's death, thirst) can put the player back in play.
    void AddExtraTimeListener(Component* owner, std::function<void()> onGranted);
    void GameOverTxt(const std::string& txt);
    // Health over: ends the level now, opens the game-over panel 3 s of game time later.
    void OnGameOver();
    // A copy of the blood effect at the anchor's position and rotation.
    void BloodAffect_();
    // Shows the blood overlay for 0.5 s of game time.
    void BloodAplah_Func();
    // A copy of the death text at the object's position and rotation.
    void EnemyDeath_Txt(GameObject* tem_Object);
    // Stores "PrevLevel" and the level's stars (best kept) and, when the newest open level
    // was completed, opens the next (never past the last) and moves the selected level on.
    // Only the first call counts.
    void OnGameComplete();
    // The repeating roar: first 1 s after start, then every 5 s of game time.
    void DinoRoarSound();

private:
    Routine GameComplete_Delay();
    Routine GameOver_Delay();
    Routine BloodSplash();
    void TargetSet_On_UI();
    void ShowTimer();
    float* LevelTimer() { return &levelTimer; }
    const int* LevelTarget() const { return &levelTarget; }
    Text* Label(Ref<GameObject>& holder, const char* field);
    bool Lost();

    Ref<SoundController> soundController;
    Ref<Pause> pause;
    Ref<AdmobHandler> admobHandler;
    std::vector<std::pair<Ref<Component>, std::function<void()>>> extraTimeListeners_;
    bool completionStarted_ = false;
    bool lost_ = false;  // a game over (health or thirst) not yet undone by the extra-time reward
    float countdownAtStart_ = 0.f;  // the level's full countdown, against which its stars are earned
};

}  // namespace prowl
