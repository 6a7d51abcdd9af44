#include "game/levelmenu/pause.hpp"

#include <string>

#include "engine/log.hpp"
#include "engine/time.hpp"
#include "game/ads/admob_handler.hpp"
#include "game/audio/sound_controller.hpp"

namespace prowl {

namespace {
template <class T>
T* Need(const Ref<T>& ref, const char* what) {
    T* p = ref.get();
    if (!p) Log::Warning("levelmenu", std::string("Pause: no ") + what);
    return p;
}
}  // namespace

void Pause::Start() {
    soundController = FindObjectOfType<SoundController>();
    admobHandler = FindObjectOfType<AdmobHandler>();
}

void Pause::GameOver() {
    if (GameObject* p = Need(gameOver, "gameOver")) p->SetActive(true);
    if (soundController) soundController->GameOverSound();
    Time::timeScale = 0.f;
}

void Pause::GameComplete_Func() {
    Log::Info("levelmenu", "Completed");
    if (GameObject* p = Need(gameComplete, "gameComplete")) p->SetActive(true);
}

}  // namespace prowl
