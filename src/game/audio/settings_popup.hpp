#pragma once
// SettingsPopUp: the settings panel. Two switch buttons for sound and music whose icons
// follow the stored switches, two sliders for the music and effects volumes acting on
// the sound controller's two sources, and the personalised-ads switch ("ADTYPES").
// Volumes are not stored: they last as long as the sound controller.
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "game/audio/sound_controller.hpp"
#include "sound/audio_source.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class SettingsPopUp : public Behaviour {
public:
    // Icons: 0 sound on, 1 sound off, 2 music on, 3 music off.
    std::vector<std::string> btnImgList;
    Ref<Image> soundImg;
    Ref<Image> musicImg;
    Ref<Slider> musicSlider;  // 0..1
    Ref<Slider> soundSlider;  // 0..1
    // Personalised-ads switch: icons 0 personalised, 1 not.
    Ref<Image> adsImg;
    Ref<Text> adsLabel;  // optional: says whether personalised ads are on
    std::vector<std::string> adsImgList;

    Ref<SoundController> soundController;
    Ref<GameObject> soundControllerObj;         // the object named "SoundController"
    std::vector<Ref<AudioSource>> audioSourceGet;  // its sources: 0 music, 1 effects

    // Finds the sound controller and its sources; logs their count.
    void Awake() override;
    void Start() override;

    // Icons from the stored switches.
    void UI_Update();
    // Toggles "IsSoundOn"; the click is heard only when sound has just come on.
    void SoundBtnClick();
    // Toggles "IsMusicOn": off stops the music, on starts the menu track.
    void MusicBtnClick();
    void CloseBtnClick();
    // Music volume from its slider; icon off at 0. The music switch is not touched.
    void MusicSlider();
    // Effects volume from its slider; reaching 0 or 1 toggles the sound switch.
    void SoundSlider();
    // Toggles "ADTYPES" between "PA" and "NPA" (non-personalised ads from the next request).
    void PersonalisedAdsBtnClick();
    static bool PersonalisedAds();

private:
    void Click();
    void SetIcon(const Ref<Image>& img, const char* what, const std::vector<std::string>& list, size_t i);
    // Sets source `i` to `volume` (clamped to 0..1) and returns what it reads.
    float SetVolume(size_t i, float volume);
};

}  // namespace prowl
