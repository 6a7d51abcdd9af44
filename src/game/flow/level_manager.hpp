#pragma once
// LevelManager: switches on the level's layout and puts the player at the level's start
// point when the level scene loads. The scene holds its own level (free roaming: every
// level's layout, already on).

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "game/flow/level_controller.hpp"

namespace prowl {

class LevelHandler_;

class LevelManager : public Behaviour {
public:
    Ref<GameObject> layout;  // the level's animals
    Ref<GameObject> start;   // the player's start pose
    Ref<GameObject> player_;

    void Awake() override;
    // Start pose of the level (position, then rotation), then its layout switched on.
    void InitLevel();

    int level() const { return curLevel; }

private:
    // The selected level when the component is made with the scene; fixed for the scene.
    int curLevel = LevelController::SelectedLevel - 1;
    Ref<LevelHandler_> lvlHandler;
};

}  // namespace prowl
