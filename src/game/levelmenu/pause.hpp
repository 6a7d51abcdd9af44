#pragma once
// Pause: the in-level menu, one per level scene. It owns every panel laid over a
// running level: the objective and pause panels, the ways out of the level behind a
// loading overlay, the graphics quality buttons, and the result panels with the star
// reward, the rate link, the blood overlay and the locked fire buttons.
// Most operations are bound to buttons of the level scene's panels.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "engine/scene_manager.hpp"
#include "game/ads/admob_handler.hpp"
#include "game/audio/sound_controller.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class Pause : public Behaviour {
public:
    // The objective panel's message; a scene without a target says so instead.
    std::string objectiveMessage = "Eat All Animals To Complete The Level.";
    int levelCount = 1;  // levels in the table; after the last comes the first
    // Marks the quality button of engine quality `level` (2, 3, 5) as chosen.
    // Colours a quality button and its label as chosen or not.
    void PaintQuality(GameObject* button, bool chosen) const;
    void MarkQuality(int level);
    Ref<GameObject> objectivePanel;
    Ref<Text> objectiveTxt;
    Ref<GameObject> pausePanel;
    Ref<GameObject> Loading_img;            // full-screen loading overlay
    Ref<Transform> loadingBar;              // carries an Image whose fill shows progress 0..1
    Ref<Transform> TextIndicator;           // carries a Text: "n%"
    std::vector<Ref<GameObject>> qualityChange;  // quality buttons with an Image each: 0, 1, 2
    std::vector<std::string> qualityChangeImg;   // sprite names: [0] chosen, [1] the others
    // The chosen quality button is filled and lettered light; the others the other way
    // round, so both read clearly on the panel.
    Color qualityChosenColor{0.15f, 0.42f, 0.15f, 1.f};
    Color qualityChosenLabel{1.f, 1.f, 1.f, 1.f};
    Color qualityRestColor{0.84f, 0.78f, 0.66f, 1.f};
    Color qualityRestLabel{0.25f, 0.18f, 0.1f, 1.f};

    Ref<GameObject> gameOver;       // game-over panel, shared by every way of losing
    Ref<GameObject> gameComplete;   // completion panel
    Ref<Text> rewardTxt;            // star balance after a reward
    Ref<GameObject> rateUsPanel;
    Ref<GameObject> unlockHomePanel;
    Ref<GameObject> bloodSplashImage;
    std::vector<Ref<GameObject>> fireBtnsEnable;  // two buttons, each with its lock overlay as first child
    Ref<GameObject> disableFireTxt;               // carries a Text: the locked-button notice

    // Host of the store's web page opened by the rate button in a web-browser build.
    std::string storeHost = "play.google.com";

    // Stops the music, starts in-level track 1 (not on level 2), opens the objective.
    void Start() override;

    void MyObjective();      // objective panel shown, time scale 0
    void MyObjective_Off();  // objective panel hidden, time scale 1: the level runs
    void ObjectiveText(const std::string& text);
    void PausePanel();       // time scale 0.01: the level runs at a hundredth behind the panel
    void Resume();

    // Leaving the level; each plays the click and sets time scale 1.
    void Home();             // "MainMenu", with an interstitial
    void RetryOn_Pause();    // "GamePlay" for the same level, with an interstitial
    void Retry();            // the game-over panel's retry; as RetryOn_Pause
    void Retry_OnComplet();  // "GamePlay" for the level just completed ("PrevLevel")
    void NextLevel();        // "GamePlay" for the next level; after the last comes 1; stores "LevelNo"
    // Clicks and loads the named scene behind the overlay, which shows the real progress.
    void loadLevel(const std::string& index);
    // Marks button `index` chosen; 2 -> quality level 5, 1 -> 3, 0 -> 2, others change no level.
    void QualityChangeClick(int index);

    // The level is lost: panel, jingle, time scale 0.
    void GameOver();
    // Asks for the rewarded placement; only a watched ad gives the extra time.
    void GetExtra_Time();
    // The level is won: log "Completed", panel over the running level.
    void GameComplete_Func();
    // Adds `rewardScore` stars (written to disk at once) and shows the new balance.
    void scoreCounterForPreEnemies(int rewardScore);
    void RateUsPanel();
    void RateUsPanel_Off();
    // Stores "RateUs_" 1 and opens the store page of this platform (none on desktop).
    void GoTorateUS_OnComplete();
    void OPenUnlockHomePanel();
    void OPenUnlockHomePanel_Off();
    void BloodSplashImg();
    // Shows the blood overlay for 0.2 s of game time.
    Routine BloodSplashWait();
    // "TotalLevelsUnlock" from which each fire button is open.
    static constexpr std::array<int, 2> kFireOpensAt{3, 4};
    // Opens fire button 0 from "TotalLevelsUnlock" 3 on and button 1 from 4 on.
    void EnableFireBtnsPerLevel();
    // The press of a locked fire button (0 or 1): its notice, naming the level it opens
    // at, for 2 s of game time.
    void LockedFireBtns(int index);

private:
    Routine loadAsynch(std::string sceneName);
    Routine scoreCounter_(int rewardScore);
    Routine FindTargetDelay();
    void Click();
    void ShowLoadProgress(float progress);
    void ShowInterstitial();

    Ref<SoundController> soundController;
    Ref<AdmobHandler> admobHandler;
    std::shared_ptr<AsyncOperation> load_;  // the newest load; an older one may be replaced
};

}  // namespace prowl
