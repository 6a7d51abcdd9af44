#pragma once
// Pause: the in-level menu, one per level scene; every panel laid over a running level.
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "game/ads/admob_handler.hpp"
#include "game/audio/sound_controller.hpp"

namespace prowl {

class Pause : public Behaviour {
public:
    Ref<GameObject> gameOver;      // game-over panel, shared by every way of losing
    Ref<GameObject> gameComplete;  // completion panel

    void Start() override;

    // The level is lost: panel, jingle, time scale 0.
    void GameOver();
    // The level is won: panel over the running level.
    void GameComplete_Func();

private:
    Ref<SoundController> soundController;
    Ref<AdmobHandler> admobHandler;
};

}  // namespace prowl
