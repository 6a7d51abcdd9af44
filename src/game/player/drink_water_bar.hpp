#pragma once
// DrinkWaterBAr: the thirst bar of a level. It starts full and loses a fixed amount
// every 0.2 s of game time (first 1 s after start); holding the drink button (or E)
// refills it 0.3 per frame while the animal stands and drinks. Below 30 the bar's
// warning animation runs; at 0 the level is lost, once. After the extra-time reward
// an emptied bar is full again and keeps ticking.
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class Animator;
class FishController;
class Pause;

class DrinkWaterBAr : public Behaviour {
public:
    static constexpr float kFirstTick = 1.f;    // seconds of game time after start
    static constexpr float kTickPeriod = 0.2f;  // seconds of game time
    static constexpr float kRefill = 0.3f;      // points per frame while drinking
    static constexpr float kWarningBelow = 30.f;

    Ref<Slider> Hunger_Thurst;                   // the bar, 0..maxHingerThrust
    Ref<Text> counttext;                         // "n /100"
    float totalThurst = 100.f;                   // current value; 0 is dying of thirst
    float maxHingerThrust = 100.f;               // the full value; totalThurst on start
    float Hunger_ThurstDecreasingFactor = 0.1f;  // points lost per tick
    bool isThirstyDown = false;                  // the drink button is held
    bool isOver = false;                         // thirst has run out: ticks change nothing
    Ref<GameObject> player;                      // the object tagged "Player"; found on start

    void Start() override;
    // Refills while the drink button is held; E works the button.
    void Update() override;

    // Drink button down: the animal stands still and drinks.
    void IsThirstBtnDown();
    // Drink button up: movement speeds 3, 1 and 80 (or the turning rate it had before, if quicker).
    void IsThirstBtnUp();
    // The tick: one step of thirst.
    void ThurstBarDecreases();
    // One refill step, never past maxHingerThrust.
    void Thurstbarfill();
    // Full again after the extra-time reward when thirst had ended the level.
    void Refill();

private:
    void ShowBar();
    void ShowLabel();
    void ShowWarning();
    Animator* Warning();
    FishController* Fish();

    Ref<Pause> pause;
    bool warnedWarning_ = false;
    bool warnedFish_ = false;
    float turnBefore_ = 0.f;  // the movement's turning rate when the drink began
};

}  // namespace prowl
