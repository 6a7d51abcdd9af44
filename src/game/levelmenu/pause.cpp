/*
 * Switches the in-level panels and, with several of them, the global time scale: 0 under the
 * objective and game-over panels, 0.01 under the pause panel, and 1 once play resumes or the level
 * is left. Start looks up the sound controller and ad handler that the button handlers use later;
 * if one is missing, its sound or ad is skipped and the rest still runs. Home, the retries and
 * NextLevel go through loadLevel, whose coroutine polls the load frame by frame and feeds the
 * progress display. LevelController::SelectedLevel carries the level number across the reload, so
 * handlers that change the level write it there.
 */
#include "game/levelmenu/pause.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/application.hpp"
#include "engine/log.hpp"
#include "ui/link_notice.hpp"
#include "engine/time.hpp"
#include "game/flow/constant.hpp"
#include "game/flow/level_controller.hpp"
#include "game/flow/pref_keys.hpp"

namespace prowl {

namespace {

constexpr const char* kMenuScene = "MainMenu";
constexpr const char* kLevelScene = "GamePlay";

// Gives the referenced object, or null after a warning that names the empty slot. Callers test the
// result and skip their step, so an unassigned scene reference does not stop the handler.
template <class T>
T* Need(const Ref<T>& ref, const char* what) {
    T* p = ref.get();
    if (!p) Log::Warning("levelmenu", std::string("Pause: no ") + what);
    return p;
}

void Show(const Ref<GameObject>& panel, const char* what, bool on) {
    if (GameObject* g = Need(panel, what)) g->SetActive(on);
}

}  // namespace

void Pause::Start() {
    soundController = FindObjectOfType<SoundController>();
    if (soundController) soundController->StopMusicPlay();
    if (LevelController::SelectedLevel != 2 && soundController) soundController->InGamePlay();
    MyObjective();
    ObjectiveText(objectiveMessage);
    Time::timeScale = 0.f;
    admobHandler = FindObjectOfType<AdmobHandler>();
    MarkQuality(Application::GetQualityLevel());
}

// Turns an engine level into a button index by thresholds: 5 and up is button 2, 3 and 4 are
// button 1, anything lower is button 0. Levels 5, 3 and 2, which QualityChangeClick sets,
// therefore map back to the button that set them, while a level 4 set elsewhere shows as button 1.
// It changes looks and leaves the engine level alone.
void Pause::MarkQuality(int level) {
    // The button of the quality in force reads as chosen from the first look.
    int index = level >= 5 ? 2 : level >= 3 ? 1 : 0;
    for (size_t i = 0; i < qualityChange.size(); ++i) {
        GameObject* button = qualityChange[i].get();
        Image* img = button ? button->GetComponent<Image>() : nullptr;
        bool chosen = int(i) == index;
        // Both sprite names must exist before either is indexed; without them, or without an
        // Image, the button keeps its present sprite and colours.
        if (!img || qualityChangeImg.size() < 2) continue;
        img->sprite = qualityChangeImg[chosen ? 0 : 1];
        PaintQuality(button, chosen);
    }
}

// Fill and label are looked up separately, so a button with just one of them still gets that half
// coloured. A null button is accepted and does nothing.
void Pause::PaintQuality(GameObject* button, bool chosen) const {
    if (Image* img = button ? button->GetComponent<Image>() : nullptr) img->color = chosen ? qualityChosenColor : qualityRestColor;
    if (Text* label = button ? button->GetComponentInChildren<Text>(true) : nullptr)
        label->color = chosen ? qualityChosenLabel : qualityRestLabel;
}

void Pause::Click() {
    if (soundController) soundController->ButtonClickPlay();
}

void Pause::ShowInterstitial() {
    if (AdmobHandler* ads = Need(admobHandler, "ad orchestrator")) ads->ShowInterstitial();
}

void Pause::MyObjective() {
    Show(objectivePanel, "objectivePanel", true);
    Time::timeScale = 0.f;
}

void Pause::MyObjective_Off() {
    Show(objectivePanel, "objectivePanel", false);
    Time::timeScale = 1.f;
}

void Pause::ObjectiveText(const std::string& text) {
    if (Text* t = Need(objectiveTxt, "objectiveTxt")) t->text = text;
}

// The scale is small but not 0, so waits in game time still advance behind the panel: a 0.2 s wait
// begun now would take about 20 real seconds.
void Pause::PausePanel() {
    Click();
    Time::timeScale = 0.01f;
    Show(pausePanel, "pausePanel", true);
}

void Pause::Resume() {
    Click();
    Time::timeScale = 1.f;
    Show(pausePanel, "pausePanel", false);
}

void Pause::Home() {
    Click();
    loadLevel(kMenuScene);
    // The press may come with the scale at 0.01 or 0; it goes back to 1 so that the slowdown does
    // not carry over into the menu.
    Time::timeScale = 1.f;
    ShowInterstitial();
}

void Pause::RetryOn_Pause() {
    Click();
    Time::timeScale = 1.f;
    loadLevel(kLevelScene);
    ShowInterstitial();
}

void Pause::Retry() { RetryOn_Pause(); }

// SelectedLevel may already point past the level just played, so it is put back from PrevLevel
// before the scene is requested. Unlike RetryOn_Pause, this path shows no interstitial.
void Pause::Retry_OnComplet() {
    Click();
    Time::timeScale = 1.f;
    LevelController::SelectedLevel = keys::Get(keys::PrevLevel);
    loadLevel(kLevelScene);
}

void Pause::NextLevel() {
    Click();
    // A reference, so the step and the wrap below change the shared SelectedLevel itself. With 5
    // levels unlocked, level 3 becomes 4, while level 5 stays 5.
    int& level = LevelController::SelectedLevel;
    // Completing the newest open level has already moved the selected level on.
    if (level < keys::Get(keys::TotalLevelsUnlock)) ++level;
    // The wrap comes after the step and before the store, so LevelNo receives the wrapped number:
    // with a levelCount of 10, an 11 is stored as 1.
    if (level > levelCount) level = 1;
    loadLevel(kLevelScene);
    keys::Set(keys::LevelNo, level);
    Time::timeScale = 1.f;
}

void Pause::loadLevel(const std::string& index) {
    Click();
    StartRoutine(loadAsynch(index));
}

// Takes the name by value because the coroutine outlives the call that started it; a reference to
// the caller's string could dangle after the first wait. On success the loop just ends, with the
// overlay still shown.
Routine Pause::loadAsynch(std::string sceneName) {
    Show(Loading_img, "Loading_img", true);
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(sceneName);
    // Two loads can overlap. Each routine keeps its own op, and load_ holds the latest, so
    // comparing them on failure tells whether this routine still owns the overlay.
    load_ = op;
    // Frame waits only: the overlay moves at any time scale, 0 included.
    while (!op->isDone()) {
        if (op->failed()) {
            // A load that a newer one replaced ends quietly; a load that cannot happen
            // must not leave the player stuck behind the overlay.
            if (load_ == op) {
                Log::Warning("levelmenu", "Pause: scene '" + sceneName + "' could not be loaded");
                Show(Loading_img, "Loading_img", false);
                load_.reset();
            }
            co_return;
        }
        ShowLoadProgress(op->progress());
        co_await NextFrame{};
    }
}

void Pause::ShowLoadProgress(float progress) {
    float fill = std::clamp(progress / 0.9f, 0.f, 1.f);
    if (Transform* bar = Need(loadingBar, "loadingBar")) {
        if (Image* img = bar->gameObject()->GetComponent<Image>()) img->fillAmount = fill;
        else Log::Warning("levelmenu", "Pause: loadingBar has no image");
    }
    if (Transform* ind = Need(TextIndicator, "TextIndicator")) {
        // The small bias keeps a full bar from reading 99% through float rounding.
        int percent = int(std::floor(fill * 100.f + 1e-3f));
        if (Text* t = ind->gameObject()->GetComponent<Text>()) t->text = std::to_string(percent) + "%";
        else Log::Warning("levelmenu", "Pause: TextIndicator has no text label");
    }
}

// The engine level is set from inside the loop, when it reaches the slot at index. An index
// outside the list therefore paints each button as unchosen and leaves the level as it was.
void Pause::QualityChangeClick(int index) {
    // Returns a pointer into qualityChangeImg, which stays valid because the list is not changed
    // during the loop. Null means the button keeps its old sprite but still gets its colours.
    auto sprite = [this](size_t i) -> const std::string* {
        if (i < qualityChangeImg.size()) return &qualityChangeImg[i];
        Log::Warning("levelmenu", "Pause: no qualityChangeImg " + std::to_string(i));
        return nullptr;
    };
    for (size_t i = 0; i < qualityChange.size(); ++i) {
        GameObject* button = qualityChange[i].get();
        Image* img = button ? button->GetComponent<Image>() : nullptr;
        if (!img) Log::Warning("levelmenu", "Pause: quality button " + std::to_string(i) + " has no image");
        bool chosen = int(i) == index;
        const std::string* look = sprite(chosen ? 0 : 1);
        if (img && look) img->sprite = *look;
        PaintQuality(button, chosen);
        if (!chosen) continue;
        switch (index) {
            case 2: Application::SetQualityLevel(5); break;
            case 1: Application::SetQualityLevel(3); break;
            case 0: Application::SetQualityLevel(2); break;
            default: break;
        }
    }
}

// The scale stays at 0 until another handler changes it; Retry, for one, puts it back to 1 before
// reloading.
void Pause::GameOver() {
    Constant::NoteLevelLost(LevelController::SelectedLevel);
    Show(gameOver, "gameOver", true);
    if (soundController) soundController->GameOverSound();
    Time::timeScale = 0.f;
}

void Pause::GetExtra_Time() {
    if (AdmobHandler* ads = Need(admobHandler, "ad orchestrator")) ads->Show_Placement_RewardedAd();
}

void Pause::GameComplete_Func() {
    Log::Info("levelmenu", "Completed");
    Show(gameComplete, "gameComplete", true);
}

void Pause::scoreCounterForPreEnemies(int rewardScore) { StartRoutine(scoreCounter_(rewardScore)); }

Routine Pause::scoreCounter_(int rewardScore) {
    // The reward goes in before the balance is read back, so the label shows the new total: 40
    // stars and a reward of 10 read as 50.
    Constant::SetTotalStars(rewardScore);
    if (Text* t = Need(rewardTxt, "rewardTxt")) t->text = std::to_string(Constant::GetTotalStars());
    co_await WaitForSeconds{0.05f};
}

void Pause::RateUsPanel() { Show(rateUsPanel, "rateUsPanel", true); }
void Pause::RateUsPanel_Off() { Show(rateUsPanel, "rateUsPanel", false); }

void Pause::GoTorateUS_OnComplete() {
    // Stored before the platform is looked at, so a press counts as rated on each platform,
    // whether or not a page opens.
    keys::Set(keys::RateUs, 1);
    RateUsPanel_Off();
    switch (Application::platform) {
        case RuntimePlatform::Android:
            LinkNotice::Open("market://details?id=" + Application::identifier);
            break;
        case RuntimePlatform::WebBrowser:
            LinkNotice::Open("https://" + storeHost + "/store/apps/details?id=" + Application::identifier);
            break;
        case RuntimePlatform::Desktop:
            // No store app here: the player is told where the page is.
            LinkNotice::Report("https://" + storeHost + "/store/apps/details?id=" + Application::identifier);
            break;
    }
    Click();
    Time::timeScale = 1.f;
}

void Pause::OPenUnlockHomePanel() { Show(unlockHomePanel, "unlockHomePanel", true); }
void Pause::OPenUnlockHomePanel_Off() { Show(unlockHomePanel, "unlockHomePanel", false); }

void Pause::BloodSplashImg() { StartRoutine(BloodSplashWait()); }

Routine Pause::BloodSplashWait() {
    Show(bloodSplashImage, "bloodSplashImage", true);
    co_await WaitForSeconds{0.2f};
    Show(bloodSplashImage, "bloodSplashImage", false);
}

void Pause::EnableFireBtnsPerLevel() {
    int unlock = keys::Get(keys::TotalLevelsUnlock);
    // Unlocks one button: makes it interactable, then destroys its first child. The lock overlay
    // must therefore be child 0, and each further call on the same button would remove whatever
    // child is first by then.
    auto open = [this](size_t i) {
        GameObject* g = i < fireBtnsEnable.size() ? fireBtnsEnable[i].get() : nullptr;
        if (!g) {
            Log::Warning("levelmenu", "Pause: no fire button " + std::to_string(i));
            return;
        }
        if (Button* b = g->GetComponent<Button>()) b->interactable = true;
        else Log::Warning("levelmenu", "Pause: fire button " + std::to_string(i) + " has no button");
        if (g->transform()->childCount() > 0) Destroy(g->transform()->GetChild(0)->gameObject());
    };
    // Each button is checked against its own threshold: with 3 levels unlocked button 0 opens,
    // with 4 both do, and below 3 neither does.
    for (size_t i = 0; i < kFireOpensAt.size(); ++i)
        if (unlock >= kFireOpensAt[i]) open(i);
}

void Pause::LockedFireBtns(int index) {
    // Checked while still signed, so a negative index is turned away before the cast to size_t
    // could make it huge.
    if (index < 0 || index >= int(kFireOpensAt.size())) return;
    // The level the button really opens at.
    const std::string notice = "You will need to Use this in Level No." + std::to_string(kFireOpensAt[size_t(index)]);
    GameObject* holder = Need(disableFireTxt, "disableFireTxt");
    Text* t = holder ? holder->GetComponent<Text>() : nullptr;
    if (t) t->text = notice;
    else if (holder) Log::Warning("levelmenu", "Pause: disableFireTxt has no text label");
    // The text is written before the routine shows the holder, so the notice never appears with
    // the wording of an earlier press.
    StartRoutine(FindTargetDelay());
}

Routine Pause::FindTargetDelay() {
    Show(disableFireTxt, "disableFireTxt", true);
    co_await WaitForSeconds{2.f};
    Show(disableFireTxt, "disableFireTxt", false);
}

}  // namespace prowl
