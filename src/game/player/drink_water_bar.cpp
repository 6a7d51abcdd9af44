/*
 * Runs a level's thirst as one number that a repeating tick lowers and a held drink button raises
 * each frame. Both paths write totalThurst first and then push it to the bar and the label, while
 * the warning is refreshed by the tick and by Refill. The isOver flag freezes the tick once thirst
 * runs out, and Refill lifts it. Pressing and releasing the button also stops and restores the
 * animal's movement.
 */
#include "game/player/drink_water_bar.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "game/flow/game_controller.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/levelmenu/pause.hpp"
#include "game/player/fish_controller.hpp"
#include "game/player/my_animation_handler.hpp"
#include "game/player/player_trigger_handler.hpp"
#include "render/animator.hpp"
#include "game/flow/key_bindings.hpp"

namespace prowl {

void DrinkWaterBAr::Start() {
    player = GameObject::FindWithTag("Player");
    if (!player) Log::Warning("player", "DrinkWaterBAr: no object tagged Player; drinking will not hold the animal");
    keys::Set(keys::WaterForLvl1, 0);
    // The configured starting value becomes the full mark, so it has to be read before any tick
    // lowers it.
    maxHingerThrust = totalThurst;
    pause = FindObjectOfType<Pause>();
    if (GameController* gc = FindObjectOfType<GameController>()) gc->AddExtraTimeListener(this, [this] { Refill(); });
    // With the default 0.1 points per tick, 100 points last about 1000 ticks, or roughly 200
    // seconds of game time.
    InvokeRepeating("ThurstBarDecreases", [this] { ThurstBarDecreases(); }, kFirstTick, kTickPeriod);
    if (Slider* bar = Hunger_Thurst.get()) {
        bar->minValue = 0.f;
        bar->maxValue = totalThurst;
        bar->SetValue(totalThurst);
    } else {
        Log::Warning("player", "DrinkWaterBAr: no thirst bar");
    }
}

void DrinkWaterBAr::Update() {
    // E holds the drink button; it only presses while the level runs, but always lets go.
    if (Input::GetKeyDown(KeyBindings::Key(GameAction::Drink)) && Time::timeScale > 0.f) IsThirstBtnDown();
    // The release counts only after a press. Otherwise letting go of the key would overwrite the
    // movement speeds without any drink having begun.
    if (Input::GetKeyUp(KeyBindings::Key(GameAction::Drink)) && isThirstyDown) IsThirstBtnUp();
    if (isThirstyDown) Thurstbarfill();
}

FishController* DrinkWaterBAr::Fish() {
    FishController* fish = player ? player->GetComponent<FishController>() : nullptr;
    if (!fish && !warnedFish_) {
        warnedFish_ = true;
        Log::Warning("player", "DrinkWaterBAr: the player has no FishController");
    }
    return fish;
}

void DrinkWaterBAr::IsThirstBtnDown() {
    isThirstyDown = true;
    My_AnimationHandler::isDrinking = true;
    if (FishController* fish = Fish()) {
        // Remembered only while above 0, so a second press during a drink cannot replace the saved
        // rate with the 0 set below.
        if (fish->rotationSpeed > 0.f) turnBefore_ = fish->rotationSpeed;
        fish->speed = 0.f;
        fish->walkBackSpeed = 0.f;
        fish->rotationSpeed = 0.f;
    }
}

void DrinkWaterBAr::IsThirstBtnUp() {
    if (FishController* fish = Fish()) {
        fish->speed = 3.f;
        fish->walkBackSpeed = 1.f;
        // A quicker turn than 80 degrees a second that the level gave stays after a drink.
        fish->rotationSpeed = std::max(80.f, turnBefore_);
    }
    Log::Info("player", "Thurs 2");
    isThirstyDown = false;
    My_AnimationHandler::isDrinking = false;
}

void DrinkWaterBAr::ThurstBarDecreases() {
    // In the pond the animal has all the water it wants.
    if (totalThurst > 0.f && !isOver && !PlayerTriggerHandler::waterWalk) {
        totalThurst -= Hunger_ThurstDecreasingFactor;
        ShowBar();
        if (totalThurst <= 0.f) {
            if (Pause* p = pause.get()) p->GameOver();
            else Log::Warning("player", "DrinkWaterBAr: no Pause to end the level");
            isOver = true;
        }
        ShowLabel();
    }
    ShowWarning();
}

void DrinkWaterBAr::Thurstbarfill() {
    if (totalThurst < maxHingerThrust) {
        totalThurst += kRefill;
        ShowBar();
    }
    // The last step can overshoot: 99.9 + 0.3 gives 100.2, which is cut back to 100 before the
    // label is written.
    if (totalThurst > maxHingerThrust) {
        totalThurst = maxHingerThrust;
        ShowBar();
    }
    ShowLabel();
}

void DrinkWaterBAr::Refill() {
    // Extra time granted while thirst has not run out leaves the bar as it stands.
    if (!isOver) return;
    isOver = false;
    totalThurst = maxHingerThrust;
    ShowBar();
    ShowLabel();
    ShowWarning();
}

void DrinkWaterBAr::ShowBar() {
    if (Slider* bar = Hunger_Thurst.get()) bar->SetValue(totalThurst);
}

void DrinkWaterBAr::ShowLabel() {
    // Rounded to the nearest whole number, so 0.4 already reads "0 /100" although the level is
    // still running.
    if (Text* t = counttext.get()) t->text = std::to_string(std::lround(totalThurst)) + " /100";
}

// The bar's second child holds the warning's animated object as its first child.
Animator* DrinkWaterBAr::Warning() {
    Slider* bar = Hunger_Thurst.get();
    Transform* t = bar ? bar->transform() : nullptr;
    t = t && t->childCount() > 1 ? t->GetChild(1) : nullptr;
    t = t && t->childCount() > 0 ? t->GetChild(0) : nullptr;
    Animator* anim = t ? t->gameObject()->GetComponent<Animator>() : nullptr;
    if (!anim && !warnedWarning_) {
        warnedWarning_ = true;
        Log::Warning("player", "DrinkWaterBAr: the thirst bar has no warning animation");
    }
    return anim;
}

void DrinkWaterBAr::ShowWarning() {
    Animator* anim = Warning();
    if (!anim) return;
    if (totalThurst < kWarningBelow) {
        anim->SetEnabled(true);
    } else {
        anim->SetEnabled(false);
        // Switching the animator off can leave the object at whatever scale it had reached, so the
        // normal size is put back. At exactly 30 the warning is off.
        anim->transform()->localScale = glm::vec3(1.f);
    }
}

}  // namespace prowl
