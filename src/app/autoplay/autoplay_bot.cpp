/*
 * Plays a list of levels by looking at the screen in the input stage and answering through one
 * pair of hands. ProcessInput notices a new scene by a load counter, looks up its objects, clears
 * ads, then gives the frame to the menu or the level step. Results go through Add, which takes the
 * level off the to-do list, prints it and stores it in the shared report. Taps, results and active
 * play renew a progress time; once that is too old, the run is given up.
 */
#include "app/autoplay/autoplay_bot.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <malloc.h>

#include "engine/application.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene_manager.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "game/flow/game_controller.hpp"
#include "game/flow/level_controller.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/levelmenu/pause.hpp"
#include "game/mainmenu/ui_controller.hpp"
#include "game/player/drink_water_bar.hpp"
#include "game/player/fish_controller.hpp"
#include "game/player/player_health.hpp"
#include "scenes/level_data.hpp"
#include "scenes/level_pages.hpp"
#include "packages/adnet/house_ad_panel.hpp"
#include "ui/widgets.hpp"

// Weak, so the program links without a sanitizer; the address is then null, which HeapInUseBytes
// tests before calling.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace prowl {

namespace {
bool Shown(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Rounds to whole seconds and shows negatives as 00:00; 75.4 gives 01:15.
std::string Clock(float seconds) {
    int s = std::max(0, int(std::lround(seconds)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
    return buf;
}

// Bytes handed out by the allocator: the sanitizer's own count when it runs, else glibc's.
double HeapInUseBytes() {
    if (__sanitizer_get_current_allocated_bytes) return double(__sanitizer_get_current_allocated_bytes());
#ifdef __EMSCRIPTEN__
    struct mallinfo m = mallinfo();  // the browser's allocator has no mallinfo2
#else
    struct mallinfo2 m = mallinfo2();
#endif
    // Blocks that glibc maps directly are counted apart from those in its arenas, so both are
    // added.
    return double(m.uordblks + m.hblkhd);
}

bool UnderAd(const GameObject* obj) {
    for (Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
        if (t->gameObject()->GetComponent<adnet::HouseAdPanel>()) return true;
    return false;
}
}  // namespace

// Each level of the range needs one listed, completed result; with several passes, a win in one of
// them is enough.
bool AutoplayReport::AllCompleted() const {
    if (!finished) return false;
    for (int level = range.first; level <= range.last; ++level) {
        bool done = std::any_of(results.begin(), results.end(),
                                [level](const LevelResult& r) { return r.listed && r.level == level && r.completed; });
        if (!done) return false;
    }
    return true;
}

std::string FormatResult(const LevelResult& r) {
    char health[16] = "-";
    if (r.health >= 0.f) std::snprintf(health, sizeof health, "%d", int(std::lround(r.health)));
    char buf[224];
    std::snprintf(buf, sizeof buf, "level %2d  %-12s  kills %-7s  time left %s  stars %d  of %s  health %s%s", r.level,
                  r.outcome.c_str(), r.kills.empty() ? "-" : r.kills.c_str(), Clock(r.timeLeft).c_str(), r.stars,
                  Clock(r.timeGiven).c_str(), health, r.listed ? "" : "  (played to open the next level)");
    return buf;
}

// The callback only counts; ProcessInput compares the count later, so the scene lookups happen in
// the input stage and not inside the load. It captures this, so the destructor has to remove it.
AutoplayBot::AutoplayBot() {
    loadedCallback_ = SceneManager::AddSceneLoaded([this](Scene&) { ++generation_; });
}

AutoplayBot::~AutoplayBot() { SceneManager::RemoveSceneLoaded(loadedCallback_); }

void AutoplayBot::Configure(LevelRange range, std::shared_ptr<AutoplayReport> report, int loops, bool shop,
                            BotSkill skill, unsigned seed) {
    hunter_.SetSkill(skill, seed);
    shop_ = shop;
    shopped_ = -1;
    report_ = std::move(report);
    // Dereferenced at once, so the report must not be null. EndLoop refills the to-do list from
    // the range stored here.
    report_->range = range;
    loops_ = std::max(1, loops);
    loopsDone_ = 0;
    todo_.clear();
    for (int level = range.first; level <= range.last; ++level) todo_.push_back(level);
    lastProgress_ = float(Time::unscaledTime);
}

void AutoplayBot::ProcessInput() {
    // Comes before the early returns, so a tap begun on the last frame is still released when the
    // run has finished or no scene is active.
    hands_.BeginFrame();
    if (!report_ || report_->finished) return;
    Scene* scene = Engine::Get().ActiveScene();
    if (!scene) return;
    if (seenGeneration_ != generation_) {
        seenGeneration_ = generation_;
        EnterScene(*scene);
    }
    if (float(Time::unscaledTime) - lastProgress_ > kStuckSeconds) {
        GiveUp("stuck");
        return;
    }
    screen_.Look();
    // While an ad is up the frame ends here, even if its close button cannot be tapped yet, so no
    // tap goes to the game beneath.
    if (CloseAds()) {
        hunter_.Idle(hands_);
        return;
    }
    switch (where_) {
    case Where::Menu: Menu(); break;
    case Where::Level: Level(); break;
    case Where::Other: hands_.LetGo(); break;
    }
}

void AutoplayBot::EnterScene(Scene& scene) {
    lastProgress_ = float(Time::unscaledTime);
    hands_.LetGo();
    // The old scene's references are dropped first; what the new scene lacks stays null, and the
    // later steps test for that.
    pause_ = nullptr;
    game_ = nullptr;
    thirst_ = nullptr;
    health_ = nullptr;
    levels_ = nullptr;
    if (scene.name() == "MainMenu") {
        where_ = Where::Menu;
        levels_ = FindObjectOfType<LevelController>(true);
    } else if (scene.name() == "GamePlay") {
        where_ = Where::Level;
        playing_ = LevelController::SelectedLevel;
        resolved_ = won_ = false;
        timeGiven_ = 0.f;
        helpersTapped_ = -1e9f;
        pause_ = FindObjectOfType<Pause>(true);
        game_ = FindObjectOfType<GameController>(true);
        thirst_ = FindObjectOfType<DrinkWaterBAr>(true);
        health_ = FindObjectOfType<PlayerHealth>(true);
        GameObject* player = GameObject::FindWithTag("Player");
        FishController* fish = player ? player->GetComponent<FishController>() : nullptr;
        if (!player) Log::Warning("autoplay", "no object tagged Player in the level");
        hunter_.Bind(player, fish, thirst_.get(), health_.get());
    } else {
        where_ = Where::Other;
    }
}

// False means no tap was sent, and callers use that to try something else. A refused tap leaves
// the progress time as it was, so the stuck check keeps counting.
bool AutoplayBot::Tap(const ButtonSight* s) {
    if (!s || !s->clickable || hands_.tapping() || hands_.framesSinceTap() < kTapGapFrames) return false;
    hands_.Tap(s->windowPos);
    lastProgress_ = float(Time::unscaledTime);
    return true;
}

bool AutoplayBot::TapUnder(const GameObject* panel, const std::vector<std::string>& words, bool anyIfNone) {
    if (!panel) return false;
    const ButtonSight* s = screen_.Clickable(words, panel);
    if (!s && anyIfNone) {
        auto all = screen_.ClickableUnder(panel);
        if (!all.empty()) s = all.front();
    }
    return Tap(s);
}

// House ads above the game: closed (or skipped) before anything else is tapped.
bool AutoplayBot::CloseAds() {
    bool shown = false;
    for (const ButtonSight& s : screen_.buttons()) {
        if (!UnderAd(s.object)) continue;
        shown = true;
        if (s.label.find("CLOSE") != std::string::npos || s.label.find("SKIP") != std::string::npos) Tap(&s);
    }
    return shown;
}

// The first-run and pop-up panels that stand between the bot and the level list.
bool AutoplayBot::Dismiss() {
    static const std::vector<std::string> words = {"GOT IT", "OK", "CLOSE", "LATER", "NO THANKS", "STAY", "CANCEL", "SKIP"};
    return Tap(screen_.Clickable(words));
}

// Waits out loading, shops, then taps the wanted level if the list is open, or LEVELS if it is
// not. When that tap cannot be made a pop-up may be in the way, so Dismiss comes last.
void AutoplayBot::Menu() {
    if (todo_.empty()) {
        EndLoop();
        return;
    }
    LevelController* lc = levels_.get();
    if (!lc) levels_ = lc = FindObjectOfType<LevelController>(true);
    if (lc && Shown(lc->Loading_img)) {
        lastProgress_ = float(Time::unscaledTime);  // a level is loading
        return;
    }
    Shop();
    if (lc && lc->gameObject()->activeInHierarchy()) {
        const int level = LevelToPlay(*lc);
        if (level == 0) return;
        const Button* b = size_t(level) <= lc->levelsList.size() ? lc->levelsList[size_t(level - 1)].get() : nullptr;
        if (Tap(screen_.Of(b))) return;
        // On another page of the list: turned to as a player would, by its arrow.
        if (const LevelPages* pages = lc->gameObject()->GetComponent<LevelPages>();
            pages && b && !b->gameObject()->activeInHierarchy() && Tap(screen_.Of(pages->next.get())))
            return;
        Dismiss();
        return;
    }
    if (Tap(screen_.Clickable({"LEVELS"}))) return;
    Dismiss();
}

// Returns the first to-do level if its button is open, else the newest open level below it. With 5
// to do and 1 to 3 open it returns 3; if winning 3 opens 4, the next visit returns 4. If 3 is
// already in lost_, 5 is recorded as locked and the next to-do level is tried, so a lost level is
// not replayed without end. Returns 0 once the list is empty, after ending the pass.
int AutoplayBot::LevelToPlay(LevelController& lc) {
    auto open = [&lc](int n) {
        if (n < 1 || size_t(n) > lc.levelsList.size()) return false;
        const Button* b = lc.levelsList[size_t(n - 1)].get();
        return b && b->interactable;
    };
    while (!todo_.empty()) {
        const int level = todo_.front();
        if (open(level)) return level;
        int newest = 0;
        for (int n = 1; n < level; ++n)
            if (open(n)) newest = n;
        if (newest > 0 && !lost_.count(newest)) return newest;
        LevelResult r;
        r.level = level;
        r.outcome = "locked";
        Add(r);
    }
    EndLoop();
    return 0;
}

void AutoplayBot::Level() {
    Pause* pause = pause_.get();
    GameController* gc = game_.get();
    if (!pause || !gc) {
        hunter_.Idle(hands_);
        return;
    }
    // The result panels are looked at first, and resolved_ makes sure the level is recorded once
    // although its panel stays up for many frames.
    if (!resolved_) {
        if (Shown(pause->gameComplete)) Resolve(true);
        else if (Shown(pause->gameOver)) Resolve(false);
    }
    if (resolved_) {
        hunter_.Idle(hands_);
        LeaveLevel();
        return;
    }
    if (Shown(pause->Loading_img)) {
        hunter_.Idle(hands_);
        return;
    }
    if (Shown(pause->objectivePanel)) {
        hunter_.Idle(hands_);
        TapUnder(pause->objectivePanel.get(), {"OK", "START", "GO", "PLAY", "CONTINUE", "CLOSE"}, true);
        return;
    }
    if (Shown(pause->pausePanel)) {
        hunter_.Idle(hands_);
        TapUnder(pause->pausePanel.get(), {"RESUME", "CONTINUE"}, false);
        return;
    }
    if (gc->isgameOver || Time::timeScale <= 0.f) {
        hunter_.Idle(hands_);
        return;
    }
    lastProgress_ = float(Time::unscaledTime);
    // Read on the first frame that hunts; later frames find it above zero and keep it.
    if (timeGiven_ <= 0.f) timeGiven_ = gc->levelTimer;
    hunter_.Step(hands_, Time::deltaTime);
    CallHelpers();
}

// An open fire button (no lock, not cooling down) that the hunter wants, tapped as a player would.
void AutoplayBot::CallHelpers() {
    if (!hunter_.WantsHelpers() || float(Time::time) - helpersTapped_ < kHelperTapGap) return;
    for (const ButtonSight& s : screen_.buttons()) {
        if (!s.clickable || s.name.rfind("FIREBTN", 0) != 0) continue;
        // Still locked, or darkened while its helper cools down.
        bool waiting = false;
        for (Transform* ch : s.object->transform()->children()) {
            const std::string n = Upper(ch->gameObject()->name);
            waiting |= ch->gameObject()->activeSelf() &&
                       (n.find("LOCK") != std::string::npos || n.find("COOLDOWN") != std::string::npos);
        }
        if (waiting) continue;
        // A refused tap leaves helpersTapped_ alone, so the gap is counted from a tap that went
        // out.
        if (Tap(&s)) {
            Log::Info("autoplay", "called the helper of " + s.name);
            helpersTapped_ = float(Time::time);
            return;
        }
    }
}

void AutoplayBot::Resolve(bool completed) {
    resolved_ = true;
    won_ = completed;
    LevelResult r;
    r.level = playing_;
    r.completed = completed;
    r.outcome = completed ? "completed" : LossReason();
    if (GameController* gc = game_.get()) {
        if (Text* t = gc->totalKilled_Txt ? gc->totalKilled_Txt->GetComponent<Text>() : nullptr) r.kills = t->text;
        r.timeLeft = gc->levelTimer;
    }
    // The maximum covers a level that ended before a hunting frame set timeGiven_. It has to come
    // before the "time over" case clears timeLeft.
    r.timeGiven = std::max(timeGiven_, r.timeLeft);
    // 30 of 120 health gives 25 percent. Values below zero become 0, since a negative result would
    // print as unknown; a starting health of 0 stays unknown and is not divided by.
    if (const PlayerHealth* h = health_.get(); h && h->startingHealth > 0.f)
        r.health = std::max(0.f, h->currentHealth) * 100.f / h->startingHealth;
    if (!completed && r.outcome == "time over") r.timeLeft = 0.f;
    if (completed && playing_ >= 1) r.stars = Prefs::GetInt(keys::StarKey(playing_), 0);
    Add(r);
}

// The bars are asked before the label: thirst wins over health, and the game's own reason text is
// used when neither bar explains the loss. Putting it in lower case lets Resolve match "time
// over".
std::string AutoplayBot::LossReason() const {
    if (const DrinkWaterBAr* t = thirst_.get(); t && (t->isOver || t->totalThurst <= 0.f)) return "thirst";
    if (const PlayerHealth* h = health_.get(); h && (h->isDead || h->currentHealth <= 0.f)) return "health over";
    if (const GameController* gc = game_.get(); gc && gc->gameOver_Reason_txt)
        if (const Text* t = gc->gameOver_Reason_txt->GetComponent<Text>(); t && !t->text.empty()) return Lower(t->text);
    return "lost";
}

void AutoplayBot::LeaveLevel() {
    // Passes after the first start in the menu, so the last one ends there too.
    if (todo_.empty() && loops_ == 1) {
        FinishRun();
        return;
    }
    Pause* pause = pause_.get();
    const GameObject* panel = won_ ? pause->gameComplete.get() : pause->gameOver.get();
    // Next level also while opening the way to a later listed level.
    const bool next = won_ && !todo_.empty() && todo_.front() > playing_ && playing_ < LevelTable::Shared().Count();
    if (next ? TapUnder(panel, {"NEXT"}, false) : TapUnder(panel, {"HOME", "MENU"}, false)) return;
    // A notice over the result panel (rate us, the home to unlock) is closed first.
    Dismiss();
}

// Whether a result is listed is decided here, by the level still being to do, whatever the caller
// set. Erasing it makes a replay in the same pass unlisted. A result without completion marks the
// level lost for LevelToPlay.
void AutoplayBot::Add(LevelResult r) {
    auto it = std::find(todo_.begin(), todo_.end(), r.level);
    r.listed = it != todo_.end();
    if (r.listed) todo_.erase(it);
    if (!r.completed) lost_.insert(r.level);
    std::printf("%s\n", FormatResult(r).c_str());
    std::fflush(stdout);
    report_->results.push_back(std::move(r));
    lastProgress_ = float(Time::unscaledTime);
}

void AutoplayBot::GiveUp(const std::string& why) {
    Log::Warning("autoplay", "no progress for " + std::to_string(int(kStuckSeconds)) + " s; giving up");
    // The level in play is recorded first, and Add takes it off the list, so the loop below does
    // not report it again as not played.
    if (where_ == Where::Level && !resolved_ && playing_ > 0) {
        resolved_ = true;
        LevelResult r;
        r.level = playing_;
        r.outcome = why;
        Add(r);
    }
    while (!todo_.empty()) {
        LevelResult r;
        r.level = todo_.front();
        r.outcome = "not played";
        Add(r);
    }
    FinishRun();
}

// Through the shop's own purchase, not a tap: the character panel need not be on screen.
void AutoplayBot::Shop() {
    // The load counter limits this to once per arrival in the menu, though Menu calls it frame
    // after frame.
    if (!shop_ || shopped_ == generation_) return;
    shopped_ = generation_;
    UI_Controller* ui = FindObjectOfType<UI_Controller>(true);
    if (!ui) return;
    for (int animal = 2; animal <= 4; ++animal) {
        const keys::IntKey* owned = keys::PlayerBought(animal);
        if (keys::Get(*owned) == 1) continue;
        ui->PurchasePlayer(animal);
        // The stored flag tells whether the purchase went through; at the first failure the
        // remaining animals are left for another visit.
        if (keys::Get(*owned) != 1) {
            ui->NotEnoughcashPanel_Off();
            break;
        }
        std::printf("bought animal %d, %d stars left\n", animal, keys::Get(keys::TotalStars));
        std::fflush(stdout);
    }
}

// Counts a pass whether its levels were won or not. Clearing lost_ lets the next pass retry levels
// that this one lost.
void AutoplayBot::EndLoop() {
    ++loopsDone_;
    if (loops_ > 1) {
        std::printf("loop %d of %d done in the menu: heap %.1f MB\n", loopsDone_, loops_, HeapInUseBytes() / 1048576.0);
        std::fflush(stdout);
    }
    if (loopsDone_ >= loops_) {
        FinishRun();
        return;
    }
    lost_.clear();
    for (int level = report_->range.first; level <= report_->range.last; ++level) todo_.push_back(level);
    lastProgress_ = float(Time::unscaledTime);
}

// From here on ProcessInput stops after BeginFrame, so held keys and axes have to be let go now.
// The finished flag also keeps FinishAutoplay from adding "not played" lines.
void AutoplayBot::FinishRun() {
    report_->finished = true;
    hands_.LetGo();
    Application::Quit();
}

}  // namespace prowl
