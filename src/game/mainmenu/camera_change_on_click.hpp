#pragma once
// CameraChange_OnClick: the level's view, weather and music switches. On start it
// starts in-level track 1, shows the first camera's number, puts on the weather
// chosen in the menu ("Weather": 0 clear, 1 snow, 2 rain) and sets the sky to the
// hour chosen there. The buttons cycle the cameras and the three music tracks, set a
// weather, or start the three-minute rain, leaves and snow sequence.
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "game/audio/sound_controller.hpp"

namespace prowl {

// The time of day chosen in the menu, in hours (10 o'clock when never chosen).
float StoredTimeOfDay();
// Starts the scene's day-cycle sky at that time; a running sky jumps there. A scene
// without a sky is left alone.
void StartSkyAtStoredHour();

class CameraChange_OnClick : public Behaviour {
public:
    static constexpr float rainStepSeconds = 60.f;  // game seconds per step of the rain sequence

    std::vector<Ref<GameObject>> cameras;  // the alternative cameras, in switching order
    int cameraNo = 0;                      // 1-based camera in view; 1 from start
    Ref<GameObject> rainAffect;
    Ref<GameObject> leafAffect;
    Ref<GameObject> snowAffect;
    Ref<SoundController> soundController;  // found on start; may be missing
    int tmp_ = 0;                          // position in the music cycle

    void Awake() override;
    void Start() override;

    // Adds `index` to cameraNo and shows only camera cameraNo; wraps to 0 after the last.
    void ChangeCamera(int index);
    // 0 clear, 1 snow, 2 rain (with its sound); other values do nothing.
    void WeatherCheck(int check);
    // Starts another rain sequence beside any running one.
    void RainStarter();
    // Rain, then leaves, then snow, a minute of game time each, then clear.
    Routine StartRaining();
    // Track 1, 2, 3, 1, ... per press.
    void MusicChange();

private:
    void Effect(const Ref<GameObject>& effect, const char* what, bool on);
    void Sound(void (SoundController::*op)());
};

}  // namespace prowl
