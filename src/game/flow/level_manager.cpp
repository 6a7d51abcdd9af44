/*
 * Sets up the level scene on Awake; the player and the layout are handled independently, so a
 * missing one is logged without holding up the other.
 */
#include "game/flow/level_manager.hpp"

#include "engine/log.hpp"
#include "engine/transform.hpp"
#include "game/flow/level_handler_.hpp"

namespace prowl {

void LevelManager::Awake() {
    lvlHandler = FindObjectOfType<LevelHandler_>();
    InitLevel();
}

void LevelManager::InitLevel() {
    GameObject* start = this->start.get();
    GameObject* layout = this->layout.get();
    // curLevel counts from 0, so a SelectedLevel of 3 is held as 2 and logged as "level 3".
    const std::string level = "level " + std::to_string(curLevel + 1);

    GameObject* p = player_.get();
    if (!p) Log::Warning("level", "LevelManager has no player to place");
    else if (!start) Log::Warning("level", level + " has no start point; the player stays where it is");
    else {
        p->transform()->SetPosition(start->transform()->Position());
        p->transform()->SetRotation(start->transform()->Rotation());
    }
    if (layout) layout->SetActive(true);
    else Log::Warning("level", level + " has no layout to switch on");
}

}  // namespace prowl
