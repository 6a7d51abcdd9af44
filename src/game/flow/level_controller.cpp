/*
 * Runs the level menu from stored progress. Awake captures how the buttons were configured; each
 * OnEnable puts that look back and then opens the unlocked levels on top of it, so Awake's capture
 * has to come first. StartGame and LevelClicked settle SelectedLevel before they start the load,
 * and both load paths meet in LoadBehindOverlay, whose canLoadBar flag lets Update move the bar.
 * RecordStars writes the same star keys that RefreshButtons reads.
 */
#include "game/flow/level_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/scene_manager.hpp"
#include "engine/time.hpp"
#include "game/flow/pref_keys.hpp"

namespace prowl {

namespace {

constexpr int kFirstLevel = 1;
constexpr int kMaxStars = 3;
constexpr float kFullBar = 100.f;
constexpr const char* kLevelScene = "GamePlay";
constexpr const char* kFreeScene = "GamePlay_freeMood";

std::string StarName(int j) { return "Star" + std::to_string(j); }

// Null both when the button has no "Text" child and when that child carries no Text, so callers
// test the result.
Text* LabelOf(Button* b) {
    Transform* t = b->transform()->Find("Text");
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

// An unset holder and a holder without the component both give null, which lets a partly
// configured scene run on.
template <class T>
T* On(const Ref<Transform>& holder) {
    Transform* t = holder.get();
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Absent on a first run; below level 1 only in a damaged file, where it would keep
// every level shut for good (completion only raises the value it finds).
void EnsureUnlockStored() {
    if (!Prefs::HasKey(keys::TotalLevelsUnlock.name)) {
        keys::Set(keys::TotalLevelsUnlock, kFirstLevel);
        return;
    }
    int stored = keys::Get(keys::TotalLevelsUnlock);
    if (stored >= kFirstLevel) return;
    Log::Warning("flow", "LevelController: stored TotalLevelsUnlock " + std::to_string(stored) +
                             " is below level 1; level 1 is open again");
    keys::Set(keys::TotalLevelsUnlock, kFirstLevel);
}

// A star shows through two switches, its object and its image, so both are saved and both are set.
void SwitchStar(GameObject* star, bool active, bool imageOn) {
    star->SetActive(active);
    if (Image* img = star->GetComponent<Image>()) img->SetEnabled(imageOn);
}

}  // namespace

void LevelController::Awake() {
    // One entry per list position, empty slots included, so an index means the same button in both
    // vectors.
    configured_.assign(levelsList.size(), {});
    for (size_t i = 0; i < levelsList.size(); ++i) {
        Button* b = levelsList[i].get();
        if (!b) continue;
        ButtonLook& look = configured_[i];
        look.interactable = b->interactable;
        if (Text* label = LabelOf(b)) look.label = label->text;
        // Stars must be numbered from 1 without gaps: with only Star1 and Star3 present, the scan
        // ends after Star1.
        for (int j = 1;; ++j) {
            Transform* st = b->transform()->Find(StarName(j));
            if (!st) break;
            Image* img = st->gameObject()->GetComponent<Image>();
            look.stars.push_back({st->gameObject(), st->gameObject()->activeSelf(), img && img->enabled()});
        }
    }
}

void LevelController::OnEnable() {
    EnsureUnlockStored();
    RefreshButtons();
}

void LevelController::Start() {
    canLoadBar = false;
    soundController = FindObjectOfType<SoundController>();
    admobHandler = FindObjectOfType<AdmobHandler>();
}

void LevelController::RestoreConfigured(size_t i) {
    Button* b = levelsList[i].get();
    // The bounds check covers calls before Awake and buttons added after it, for which no look was
    // captured.
    if (!b || i >= configured_.size()) return;
    const ButtonLook& look = configured_[i];
    b->interactable = look.interactable;
    if (Text* label = LabelOf(b)) label->text = look.label;
    for (const StarLook& s : look.stars)
        if (GameObject* g = s.star.get()) SwitchStar(g, s.active, s.imageOn);
}

void LevelController::RefreshButtons() {
    // A reset in this menu must lock the levels an earlier refresh opened.
    for (size_t i = 0; i < levelsList.size(); ++i) RestoreConfigured(i);

    int unlocked = keys::Get(keys::TotalLevelsUnlock);
    if (unlocked > int(levelsList.size()))
        Log::Warning("flow", "LevelController: " + std::to_string(unlocked) + " levels open but only " +
                                 std::to_string(levelsList.size()) + " level buttons");
    // The clamp keeps the loop inside the list: 12 stored with 10 buttons opens 10, and a negative
    // value opens none.
    int open = std::clamp(unlocked, 0, int(levelsList.size()));
    for (int i = 0; i < open; ++i) {
        Button* b = levelsList[size_t(i)].get();
        if (!b) {
            Log::Warning("flow", "LevelController: no button for level " + std::to_string(i + 1));
            // An empty slot still uses up its level number, so the buttons after it keep theirs.
            continue;
        }
        b->interactable = true;
        if (Text* label = LabelOf(b)) label->text = std::to_string(i + 1);
        else Log::Warning("flow", "LevelController: level button " + std::to_string(i + 1) + " has no \"Text\" label");

        // Bounded by the star children, so a corrupt count cannot stall the menu.
        int stars = Prefs::GetInt(keys::StarKey(i + 1), 0);
        for (int j = 1; j <= stars; ++j) {
            Transform* st = b->transform()->Find(StarName(j));
            if (!st) {
                Log::Warning("flow", "LevelController: level " + std::to_string(i + 1) + " has " +
                                         std::to_string(stars) + " stars stored but no " + StarName(j));
                break;
            }
            SwitchStar(st->gameObject(), true, true);
        }
    }
}

void LevelController::Update() {
    if (!canLoadBar) return;
    Text* indicator = On<Text>(TextIndicator);
    if (currentAmount < kFullBar) {
        // From 0 at speed 50 the bar needs two seconds of game time. The last step may overshoot,
        // and "Done" appears one frame later: 99.8 plus 0.8 shows "100" first.
        currentAmount += speed * Time::deltaTime;
        // Truncated toward zero; clamped first so a wild configuration cannot overflow the cast.
        long shown = long(std::clamp(currentAmount, -1e9f, 1e9f));
        if (indicator) indicator->text = std::to_string(shown);
    } else if (indicator) {
        indicator->text = "Done";
    }
    if (Transform* caption = TextLoading.get()) caption->gameObject()->SetActive(true);
    if (Image* bar = On<Image>(loadingBar)) bar->fillAmount = std::clamp(currentAmount / kFullBar, 0.f, 1.f);
}

void LevelController::StartGame() {
    // The play button may be pressed before the level list was ever shown.
    EnsureUnlockStored();
    int newest = keys::Get(keys::TotalLevelsUnlock);
    if (newest < kFirstLevel || newest > LastLevel()) {
        Log::Warning("flow", "LevelController: stored TotalLevelsUnlock " + std::to_string(newest) + " is out of range");
        // LastLevel() is at least 1, so the bounds stay in order even with an empty list. Only the
        // selection is corrected; the stored value is left alone.
        newest = std::clamp(newest, kFirstLevel, LastLevel());
    }
    SelectedLevel = newest;
    GamePlayWait();
}

void LevelController::LevelClicked(int levelNum) {
    if (levelNum < kFirstLevel || levelNum > LastLevel()) {
        Log::Warning("flow", "LevelController: no level " + std::to_string(levelNum));
        return;
    }
    // The bar advances by game time, so a time scale left at 0 would hold it still behind the
    // overlay.
    Time::timeScale = 1.f;
    if (soundController) soundController->ButtonClickPlay();
    SelectedLevel = levelNum;
    keys::Set(keys::LevelNo, levelNum);
    GamePlayWait();
    if (AdmobHandler* ads = admobHandler.get()) ads->DestroyBanner();
    else Log::Warning("flow", "LevelController: no ad orchestrator");
}

void LevelController::ForFreeModeLoading() { LoadBehindOverlay(kFreeScene); }

void LevelController::GamePlayWait() { LoadBehindOverlay(kLevelScene); }

// Missing overlay parts are only logged, because the load can go ahead without them.
void LevelController::LoadBehindOverlay(const char* scene) {
    GameObject* overlay = Loading_img.get();
    if (overlay) overlay->SetActive(true);
    else Log::Warning("flow", "LevelController: no Loading_img");
    if (!On<Image>(loadingBar)) Log::Warning("flow", "LevelController: loadingBar has no image");
    if (!On<Text>(TextIndicator)) Log::Warning("flow", "LevelController: TextIndicator has no text label");
    canLoadBar = true;
    auto op = SceneManager::LoadSceneAsync(scene);
    if (op->failed()) {
        // Behind the overlay the player could do nothing; the menu stays usable instead.
        Log::Warning("flow", std::string("LevelController: scene '") + scene + "' could not be loaded");
        if (overlay) overlay->SetActive(false);
        // Stops Update from moving the bar; currentAmount keeps whatever it had reached.
        canLoadBar = false;
    }
}

int LevelController::StarsFor(float timeLeft, float countdown) {
    // Written as a negation so that NaN is caught too. Without this check, 0 seconds left of a 0
    // countdown would pass the next test and earn 3 stars.
    if (!(countdown > 0.f)) return 1;
    // With a countdown of 120, 60 seconds left give 3 stars, 30 give 2 and 29 give 1.
    if (timeLeft >= countdown * 0.5f) return 3;
    if (timeLeft >= countdown * 0.25f) return 2;
    return 1;
}

void LevelController::RecordStars(int level, float timeLeft, float countdown) {
    if (level < kFirstLevel) {
        Log::Warning("flow", "LevelController: no star key for level " + std::to_string(level));
        return;
    }
    std::string key = keys::StarKey(level);
    int stored = Prefs::GetInt(key, 0);
    // Clamping the stored count first repairs a bad one: a stored 7 becomes 3 and is written back.
    // A stored 2 against a run worth 1 stays 2, and nothing is written.
    int best = std::max(StarsFor(timeLeft, countdown), std::clamp(stored, 0, kMaxStars));
    if (best != stored) Prefs::SetInt(key, best);
}

}  // namespace prowl
