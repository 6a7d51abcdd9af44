/*
 * Compares the running kill total with the last one shown on each update and passes on the
 * difference.
 */
#include "scenes/kill_progress.hpp"

#include <string>

#include "game/flow/game_controller.hpp"
#include "game/flow/level_handler_.hpp"

namespace prowl {

void KillProgress::Update() {
    const int kills = GameController::totalKilled;
    if (kills < shown_) shown_ = 0;  // a new level started the count again
    if (kills == shown_) return;
    // Two kills between updates, say 3 to 5, arrive as one call with 2.
    if (LevelHandler_* h = levelHandler.get()) h->LevelCompleteion_Check(kills - shown_);
    shown_ = kills;
    if (Text* t = freeModeLabel.get()) t->text = "Kills: " + std::to_string(kills);
}

}  // namespace prowl
