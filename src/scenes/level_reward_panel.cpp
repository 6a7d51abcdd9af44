/*
 * Turns the time left into stars and a credit on the first enable that finds both references;
 * later enables only refresh the next label.
 */
#include "scenes/level_reward_panel.hpp"

#include <string>

#include "engine/log.hpp"
#include "game/flow/game_controller.hpp"
#include "game/flow/level_controller.hpp"
#include "game/levelmenu/pause.hpp"

namespace prowl {

void LevelRewardPanel::OnEnable() {
    if (Text* t = nextLabel.get(); t && level >= lastLevel) t->text = kAfterLastLabel;
    if (credited_) return;
    GameController* gc = gameController.get();
    Pause* p = pause.get();
    if (!gc || !p) {
        // credited_ is still false here, so a later enable tries again.
        Log::Warning("levels", "completion panel without its GameController or Pause; no reward");
        return;
    }
    const float left = gc->levelTimer;
    earnedStars_ = LevelController::StarsFor(left, countdown);
    // Multiplying before the integer division loses less: a reward of 50 with 2 stars gives 100 /
    // 3 = 33, not 16 * 2 = 32.
    credit_ = starReward * earnedStars_ / 3;
    credited_ = true;
    for (size_t s = 0; s < stars.size(); ++s)
        if (Image* img = stars[s].get()) {
            const bool lit = int(s) < earnedStars_;
            img->sprite = lit ? "star" : "star_empty";
            img->color = lit ? Color(1.f, 0.82f, 0.2f, 1.f) : Color(1.f, 1.f, 1.f, 0.55f);
        }
    if (Text* t = earnedTxt.get()) t->text = "+" + std::to_string(credit_);
    p->scoreCounterForPreEnemies(credit_);
}

}  // namespace prowl
