/*
 * Sets a level's sky, music and weather from stored settings as the scene starts, then lets
 * buttons change camera, weather and music. The sound controller may be missing, in which case
 * Sound does nothing, while Effect warns about a missing effect object. Each weather WeatherCheck
 * knows and each step of the rain routine sets all three effects, so whichever ran last decides
 * what is seen.
 */
#include "game/mainmenu/camera_change_on_click.hpp"

#include <string>

#include "engine/log.hpp"
#include "game/flow/pref_keys.hpp"
#include "packages/sky/time_of_day_sky.hpp"

namespace prowl {

// HasKey is asked first because an absent Hours reads as 0, the same as a chosen midnight.
float StoredTimeOfDay() {
    // Never chosen: the morning. A chosen 00 is midnight, as the fields show it.
    if (!Prefs::HasKey(keys::Hours.name)) return TimeOfDaySky::defaultHour;
    // 10:30:36 gives 10 + 0.5 + 0.01 = 10.51 hours.
    return float(keys::Get(keys::Hours)) + float(keys::Get(keys::Minutes)) / 60.f +
           float(keys::Get(keys::Seconds)) / 3600.f;
}

void StartSkyAtStoredHour() {
    if (auto* sky = FindObjectOfType<TimeOfDaySky>(true)) sky->StartAt(StoredTimeOfDay());
}

void CameraChange_OnClick::Awake() { StartSkyAtStoredHour(); }

void CameraChange_OnClick::Start() {
    soundController = FindObjectOfType<SoundController>();
    Sound(&SoundController::InGamePlay);
    cameraNo = 1;
    WeatherCheck(keys::Get(keys::Weather));
}

void CameraChange_OnClick::Sound(void (SoundController::*op)()) {
    if (SoundController* sc = soundController.get()) (sc->*op)();
}

void CameraChange_OnClick::Effect(const Ref<GameObject>& effect, const char* what, bool on) {
    if (GameObject* g = effect.get()) g->SetActive(on);
    else Log::Warning("weather", std::string("no ") + what + " effect");
}

void CameraChange_OnClick::ChangeCamera(int index) {
    Sound(&SoundController::ButtonClickPlay);
    cameraNo += index;
    for (size_t i = 0; i < cameras.size(); ++i) {
        if (GameObject* cam = cameras[i].get()) cam->SetActive(cameraNo == int(i) + 1);
        else Log::Warning("camera", "no camera at position " + std::to_string(i));
    }
    // Reset after the loop, so the last camera stays on while the number waits at 0 for the next
    // press. With three cameras and index 1, presses from camera 1 show 2, 3, then 1.
    if (cameraNo >= int(cameras.size())) cameraNo = 0;
}

void CameraChange_OnClick::WeatherCheck(int check) {
    switch (check) {
    case 2:
        Effect(rainAffect, "rain", true);
        Effect(leafAffect, "leaves", false);
        Effect(snowAffect, "snow", false);
        Sound(&SoundController::RainSound);
        break;
    case 1:
        Effect(snowAffect, "snow", true);
        Effect(leafAffect, "leaves", false);
        Effect(rainAffect, "rain", false);
        break;
    case 0:
        Effect(leafAffect, "leaves", false);
        Effect(rainAffect, "rain", false);
        Effect(snowAffect, "snow", false);
        break;
    default:
        break;
    }
}

void CameraChange_OnClick::RainStarter() { StartRoutine(StartRaining()); }

Routine CameraChange_OnClick::StartRaining() {
    Sound(&SoundController::RainSound);
    Effect(rainAffect, "rain", true);
    Effect(leafAffect, "leaves", false);
    Effect(snowAffect, "snow", false);
    // Scaled seconds: at time scale 0.01 this step would last 6000 real seconds.
    co_await WaitForSeconds{rainStepSeconds};

    Sound(&SoundController::StopSoundPlay);
    Effect(rainAffect, "rain", false);
    Effect(leafAffect, "leaves", true);
    Effect(snowAffect, "snow", false);
    Sound(&SoundController::StopSoundPlay);
    co_await WaitForSeconds{rainStepSeconds};

    Effect(leafAffect, "leaves", false);
    Effect(rainAffect, "rain", false);
    Effect(snowAffect, "snow", true);
    co_await WaitForSeconds{rainStepSeconds};

    Effect(leafAffect, "leaves", false);
    Effect(rainAffect, "rain", false);
    Effect(snowAffect, "snow", false);
}

void CameraChange_OnClick::MusicChange() {
    // Holds the position before the step. Three presses read 0, 1 and 2; the third then sets tmp_
    // back to 0, undoing its own increment, so the fourth starts the cycle again.
    int taken = tmp_++;
    if (taken == 0) {
        Sound(&SoundController::InGamePlay);
    } else if (taken == 1) {
        Sound(&SoundController::InGamePlay_2);
    } else {
        Sound(&SoundController::InGamePlay_3);
        tmp_ = 0;
    }
}

}  // namespace prowl
