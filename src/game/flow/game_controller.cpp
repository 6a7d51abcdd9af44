#include "game/flow/game_controller.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/log.hpp"
#include "engine/time.hpp"
#include "game/flow/constant.hpp"
#include "game/flow/level_controller.hpp"
#include "game/flow/pref_keys.hpp"

namespace prowl {

namespace {

constexpr float kExtraTime = 40.f;       // seconds granted by the rewarded ad
// With 1.01 s left a 0.02 s frame still counts, leaving 0.99, shown as 00:01; the next frame takes
// the time-over branch and shows 00:00.
constexpr float kTimeOverAt = 1.f;       // the countdown ends with this much left
constexpr float kEndDelay = 3.f;         // completion and health-over waits
constexpr float kRoarFirst = 1.f;
constexpr float kRoarPeriod = 5.f;

// At least two digits.
std::string TwoDigits(long v) {
    // Room for the longest 64-bit value, 20 characters with its sign, and the terminator.
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02ld", v);
    return buf;
}

// Looks the reference up once and warns when it is empty. The warning comes on each call, so a
// missing label that is refreshed every frame logs every frame.
template <class T>
T* Need(const Ref<T>& ref, const char* what) {
    T* p = ref.get();
    if (!p) Log::Warning("flow", std::string("GameController: no ") + what);
    return p;
}

}  // namespace

void GameController::Start() {
    admobHandler = FindObjectOfType<AdmobHandler>();
    Constant::SceneStarted();
    soundController = FindObjectOfType<SoundController>();
    if (soundController) soundController->InGamePlay();

    isgameOver = false;
    pause = FindObjectOfType<Pause>();
    countdownAtStart_ = levelTimer;

    totalKilled = 0;
    TargetSet_On_UI();

    if (AdmobHandler* ads = Need(admobHandler, "ad orchestrator")) ads->DestroyBanner();

    InvokeRepeating("DinoRoarSound", [this] { DinoRoarSound(); }, kRoarFirst, kRoarPeriod);

    // Frozen until the objective panel is closed.
    Time::timeScale = 0.f;
}

void GameController::Update() {
    if (isgameOver) return;
    float* t = LevelTimer();
    if (*t > kTimeOverAt) {
        *t -= Time::deltaTime;
        // Minutes and seconds both come from the rounded whole seconds, so 119.6 reads 02:00.
        long whole = std::max(0L, std::lround(*t));
        minutes = TwoDigits(whole / 60);
        seconds = TwoDigits(whole % 60);
        ShowTimer();
        return;
    }
    minutes = "00";
    seconds = "00";
    ShowTimer();
    GameOverTxt("TIME OVER");
    Constant::NoteLevelLost(LevelController::SelectedLevel);
    if (AdmobHandler* ads = Need(admobHandler, "ad orchestrator")) ads->ShowInterstitial();
    isgameOver = true;
    if (Pause* p = Need(pause, "in-level menu")) p->GameOver();
}

void GameController::ShowTimer() {
    if (Text* t = Need(timer_Txt, "timer_Txt")) t->text = minutes + ":" + seconds;
}

Text* GameController::Label(Ref<GameObject>& holder, const char* field) {
    GameObject* g = Need(holder, field);
    if (!g) return nullptr;
    Text* t = g->GetComponent<Text>();
    if (!t) Log::Warning("flow", std::string("GameController: ") + field + " has no text label");
    return t;
}

void GameController::TargetSet_On_UI() {
    const int* target = LevelTarget();
    Text* label = Label(totalKilled_Txt, "totalKilled_Txt");
    if (target && label) label->text = std::to_string(totalKilled) + "/" + std::to_string(*target);
}

void GameController::Update_TotalKilledTarget(int) {
    const int* target = LevelTarget();
    if (!target) return;
    // A kill once the target is reached (in the completion wait or after) counts no more.
    totalKilled = std::min(totalKilled, std::max(*target, 0));
    if (Text* label = Label(totalKilled_Txt, "totalKilled_Txt"))
        label->text = std::to_string(totalKilled) + "/" + std::to_string(*target);
    // One completion per level: a kill past the target must not replay the jingle,
    // the panel and the interstitial.
    if (totalKilled >= *target && !completionStarted_ && !Lost()) {
        completionStarted_ = true;
        StartRoutine(GameComplete_Delay());
    }
}

Routine GameController::GameComplete_Delay() {
    isgameOver = true;
    co_await WaitForSeconds{kEndDelay};
    // A dead player completes nothing, even when the death came in the kill's frame:
    // the game over stands, and the extra-time reward may start the completion again.
    if (Lost()) {
        completionStarted_ = false;
        co_return;
    }
    if (GameObject* c = Need(UI_controls, "UI_controls")) c->SetActive(false);
    if (soundController) soundController->GameComplete();
    OnGameComplete();
    if (Pause* p = Need(pause, "in-level menu")) p->GameComplete_Func();
    if (AdmobHandler* ads = Need(admobHandler, "ad orchestrator")) ads->ShowInterstitial();
}

void GameController::OnGameComplete() {
    if (isComplete) return;
    int& level = LevelController::SelectedLevel;
    keys::Set(keys::PrevLevel, level);
    if (const float* left = LevelTimer()) LevelController::RecordStars(level, *left, countdownAtStart_);
    if (keys::Get(keys::TotalLevelsUnlock) == level) {
        ++level;
        if (level <= levelCount) keys::Set(keys::TotalLevelsUnlock, level);
        Log::Info("flow", "Complete");
    }
    isComplete = true;
}

void GameController::ExtraTime_reward() {
    Time::timeScale = 1.f;
    // A reward: more time left than it grants is kept, never cut down to it.
    if (float* t = LevelTimer()) *t = std::max(*t, kExtraTime);
    isgameOver = false;
    Pause* p = Need(pause, "in-level menu");
    if (p && p->gameOver) p->gameOver->SetActive(false);
    // A health over hid them; the extra time has to be playable.
    if (UI_controls) UI_controls->SetActive(true);
    std::erase_if(extraTimeListeners_, [](const auto& l) { return !l.first; });
    // A listener may subscribe another one; call only those there now.
    auto listeners = extraTimeListeners_;
    for (auto& [owner, onGranted] : listeners)
        if (owner) onGranted();
    lost_ = false;
    // Kills made before a death that stopped their completion count again.
    if (!isComplete) Update_TotalKilledTarget(totalKilled);
}

bool GameController::Lost() {
    Pause* p = pause.get();
    return lost_ || (p && p->gameOver && p->gameOver->activeSelf());
}

// Nothing filters duplicates: an owner that subscribes twice is called twice per reward.
void GameController::AddExtraTimeListener(Component* owner, std::function<void()> onGranted) {
    if (!owner || !onGranted) {
        Log::Warning("flow", "GameController: extra-time listener without an owner or a call");
        return;
    }
    extraTimeListeners_.emplace_back(owner, std::move(onGranted));
}

void GameController::GameOverTxt(const std::string& txt) {
    if (Text* t = Label(gameOver_Reason_txt, "gameOver_Reason_txt")) t->text = txt;
}

void GameController::OnGameOver() { StartRoutine(GameOver_Delay()); }

Routine GameController::GameOver_Delay() {
    isgameOver = true;
    lost_ = true;
    if (GameObject* c = Need(UI_controls, "UI_controls")) c->SetActive(false);
    GameOverTxt("HEALTH OVER");
    co_await WaitForSeconds{kEndDelay};
    if (Pause* p = Need(pause, "in-level menu")) p->GameOver();
}

void GameController::BloodAffect_() {
    GameObject* tmpl = Need(bloodEffact, "bloodEffact");
    GameObject* anchor = Need(bloodEffact_Pos_To_Inst, "bloodEffact_Pos_To_Inst");
    if (tmpl && anchor) Instantiate(tmpl, anchor->transform()->Position(), anchor->transform()->Rotation());
}

void GameController::BloodAplah_Func() { StartRoutine(BloodSplash()); }

Routine GameController::BloodSplash() {
    if (GameObject* s = Need(bloodSplash, "bloodSplash")) s->SetActive(true);
    co_await WaitForSeconds{0.5f};
    // Looked up again because the overlay may have been destroyed during the wait.
    if (GameObject* s = Need(bloodSplash, "bloodSplash")) s->SetActive(false);
}

void GameController::EnemyDeath_Txt(GameObject* tem_Object) {
    GameObject* tmpl = Need(enemyDeathTxt, "enemyDeathTxt");
    if (!tem_Object) {
        Log::Warning("flow", "GameController: EnemyDeath_Txt without an object");
        return;
    }
    if (tmpl) Instantiate(tmpl, tem_Object->transform()->Position(), tem_Object->transform()->Rotation());
}

// The repeating call is not cancelled when the level ends, only muted by this test, so the roars
// come back by themselves after an extra-time reward.
void GameController::DinoRoarSound() {
    if (!isgameOver && soundController) soundController->WolfRoarSound();
}

}  // namespace prowl
