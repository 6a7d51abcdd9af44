#pragma once
// AutoplayBot: the bot that plays Prowl through the input layer, as a player would.
// It lives as a system of the scene that survives loads and acts once per frame in
// the input stage, before the UI reads the pointers and before the components'
// updates read the keys. It only reads the world (scenes, objects, tags, labels,
// active flags, bars) and answers with taps, keys and axes through BotHands.
//
// The road: the splash runs out; in the menu it opens the level list and taps the
// level to play; in the level it closes the objective panel, hunts (Hunter), and on
// the completion panel taps next level (or home, when the next level to play is not
// the next one); after a game over it taps home. A listed level that is still locked
// is opened first by playing the newest open level. One line per level played goes
// to stdout; once every listed level has been played the bot quits the game. With
// more than one loop it goes back to the menu after each pass, prints a line with the
// heap in use there (the soak compares them) and plays the levels again. With the
// shop on it buys, in the menu, each animal the stars pay for.
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/bot_hands.hpp"
#include "app/autoplay/bot_skill.hpp"
#include "app/autoplay/hunter.hpp"
#include "app/autoplay/level_range.hpp"
#include "app/autoplay/screen_reader.hpp"
#include "engine/ref.hpp"
#include "engine/scene.hpp"

namespace prowl {

class DrinkWaterBAr;
class GameController;
class LevelController;
class Pause;
class PlayerHealth;

struct LevelResult {
    int level = 0;
    bool listed = true;     // false: played only to open a listed level
    bool completed = false;
    std::string outcome;    // "completed", "time over", "health over", "thirst", "locked", "stuck", "not played"
    std::string kills;      // the kill label, "kills/target"
    float timeLeft = 0.f;   // seconds on the countdown when the level ended
    float timeGiven = 0.f;  // seconds on the countdown when play began
    float health = -1.f;    // player's health left, percent of its start; negative: unknown
    int stars = 0;          // stored stars of the level after it
};

struct AutoplayReport {
    LevelRange range;
    std::vector<LevelResult> results;
    bool finished = false;  // every listed level has a result
    // True when every listed level was completed.
    bool AllCompleted() const;
};

// The per-level line: level, result, kills/target, time left, stars, then the countdown
// given and the health left (percent), for scripts.
std::string FormatResult(const LevelResult& r);

class AutoplayBot : public SceneSystem {
public:
    // Seconds of real time without any progress after which the bot gives up.
    static constexpr float kStuckSeconds = 90.f;
    static constexpr int kTapGapFrames = 20;  // frames between two taps, for the UI to answer
    static constexpr float kHelperTapGap = 4.f; // seconds of game time between two fire-button taps

    AutoplayBot();
    ~AutoplayBot() override;
    // `loops`: passes through the range (1 or more); `shop`: buy what the stars pay for.
    // `skill` and `seed` set how the hunter plays and its own random numbers.
    void Configure(LevelRange range, std::shared_ptr<AutoplayReport> report, int loops = 1, bool shop = false,
                   BotSkill skill = BotSkill::Expert, unsigned seed = 1);
    void ProcessInput() override;

private:
    enum class Where { Other, Menu, Level };
    void EnterScene(Scene& scene);
    void Menu();
    void Level();
    bool CloseAds();
    bool Tap(const ButtonSight* s);
    void CallHelpers();
    bool TapUnder(const GameObject* panel, const std::vector<std::string>& words, bool anyIfNone);
    bool Dismiss();
    int LevelToPlay(LevelController& lc);
    void Resolve(bool completed);
    std::string LossReason() const;
    void LeaveLevel();
    void Add(LevelResult r);
    void GiveUp(const std::string& why);
    void FinishRun();
    void EndLoop();
    void Shop();

    std::shared_ptr<AutoplayReport> report_;
    std::deque<int> todo_;
    int loops_ = 1;
    int loopsDone_ = 0;
    bool shop_ = false;
    int shopped_ = -1;  // scene generation of the last shopping
    std::set<int> lost_;
    BotHands hands_;
    ScreenReader screen_;
    Hunter hunter_;
    int loadedCallback_ = -1;
    int generation_ = 0;
    int seenGeneration_ = -1;
    Where where_ = Where::Other;
    float lastProgress_ = 0.f;  // unscaled seconds

    // The level being played.
    int playing_ = 0;
    bool resolved_ = false;
    bool won_ = false;
    int leaveTries_ = 0;
    float timeGiven_ = 0.f;        // the countdown when play began
    float helpersTapped_ = -1e9f;  // game time of the last fire-button tap
    Ref<Pause> pause_;
    Ref<GameController> game_;
    Ref<DrinkWaterBAr> thirst_;
    Ref<PlayerHealth> health_;
    Ref<LevelController> levels_;
};

}  // namespace prowl
