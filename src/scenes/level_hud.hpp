#pragma once
// LevelHud: the widgets of a level scene: the control overlay (stick, attack,
// movement and posture buttons, bars, countdown, kill counter), the in-level menu's
// panels (objective, pause, game over, completion, rate, home, notices, blood
// overlay, loading overlay). BuildLevelHud makes them where data/ui/level_hud.json
// puts them; the level builder wires their actions to the components.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "ui/widgets.hpp"

namespace prowl {

class GameObject;
class Scene;

struct LevelHud {
    GameObject* status = nullptr;    // bars, clock, kills and menu buttons: shown in every posture
    GameObject* controls = nullptr;  // the action controls, hidden in postures and when the level ends
    GameObject* stickHandle = nullptr;

    Button* run = nullptr;
    Button* idleAttack = nullptr;
    Button* jumpAttack = nullptr;
    Button* jumpPickAttack = nullptr;
    Button* jump = nullptr;
    Button* drink = nullptr;
    Button* sit = nullptr;
    Button* roar = nullptr;
    Button* pickUp = nullptr;
    Button* pause = nullptr;
    Button* music = nullptr;
    Button* camera = nullptr;
    std::array<Button*, 2> fire{};
    std::array<Image*, 2> fireCooldown{};  // the helpers' cooldown sweep over each fire button
    std::array<GameObject*, 2> fireIcon{};  // what each fire button calls, as a picture
    std::array<GameObject*, 2> fireLock{};  // the lock overlay, until the button opens
    std::array<Text*, 2> fireCaption{};    // what each fire button calls, or its cooldown

    GameObject* sitPanel = nullptr;  // shown while seated
    Button* stand = nullptr;
    Button* sleep = nullptr;     // the overlay's
    Button* sitSleep = nullptr;  // the seated panel's

    Slider* health = nullptr;
    Slider* thirst = nullptr;
    Text* thirstLabel = nullptr;
    Slider* stamina = nullptr;
    Text* timer = nullptr;
    GameObject* kills = nullptr;  // carries the kill counter's Text
    Text* freeKills = nullptr;    // free roaming: the plain count
    Slider* progress = nullptr;   // has the child "PercentageForCompleteion"
    GameObject* quest = nullptr;  // carries the level-1 quest line

    GameObject* objectivePanel = nullptr;
    Text* objectiveTitle = nullptr;
    Text* objectiveText = nullptr;
    Text* objectiveHint = nullptr;
    Button* objectivePlay = nullptr;

    GameObject* pausePanel = nullptr;
    Button* resume = nullptr;
    Button* pauseRetry = nullptr;
    Button* pauseHome = nullptr;
    Button* homes = nullptr;
    std::vector<GameObject*> quality;  // low, medium, high

    GameObject* gameOver = nullptr;
    GameObject* gameOverReason = nullptr;  // carries a Text
    Button* extraTime = nullptr;
    Button* overRetry = nullptr;
    Button* overHome = nullptr;

    GameObject* complete = nullptr;
    std::vector<Image*> stars;
    Text* earned = nullptr;
    Text* balance = nullptr;
    Button* next = nullptr;
    Button* completeRetry = nullptr;
    Button* completeHome = nullptr;
    Button* rate = nullptr;

    GameObject* ratePanel = nullptr;
    Button* rateNow = nullptr;
    Button* rateLater = nullptr;
    GameObject* homePanel = nullptr;
    Button* homeClose = nullptr;

    GameObject* blood = nullptr;
    GameObject* fireNotice = nullptr;  // carries a Text
    GameObject* loading = nullptr;
    Transform* loadingBar = nullptr;   // carries a filled Image
    Transform* loadingText = nullptr;  // carries a Text

    std::map<std::string, Button*> buttons;  // every button, by its object name
    // The button of that name, or null.
    Button* Find(const std::string& name) const;
};

// Lays out the level's widgets in `scene`; `freeMode` swaps the kill counter for a
// plain count and leaves out what only a level with a target has.
LevelHud BuildLevelHud(Scene& scene, bool freeMode);

}  // namespace prowl
