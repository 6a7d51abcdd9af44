/*
 * Connects the settings panel's buttons and sliders to the stored settings and to the surviving
 * sound controller. Awake collects the controller and its audio sources, then Start puts the
 * stored volumes on the sliders and draws the icons. A button press writes the flipped switch and
 * redraws through UI_Update; a slider move goes through SetVolume to a source and is stored as a
 * whole percentage. The effects slider also drives the sound switch, by way of SoundBtnClick.
 */
#include "game/audio/settings_popup.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "game/flow/constant.hpp"
#include "game/flow/pref_keys.hpp"

namespace prowl {

namespace {

enum Icon : size_t { SoundOn = 0, SoundOff = 1, MusicOn = 2, MusicOff = 3 };
// Positions in audioSourceGet, so the music source has to come before the effects source among the
// object's components.
enum Source : size_t { MusicSource = 0, EffectsSource = 1 };
constexpr const char* kNonPersonalised = "NPA";
constexpr const char* kPersonalised = "PA";

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

void SettingsPopUp::Awake() {
    // The surviving controller first: a later scene's duplicate may not have removed
    // itself yet when this panel wakes.
    SoundController* sc = SoundController::instance_.get();
    if (!sc) sc = FindObjectOfType<SoundController>();
    soundController = sc;
    soundControllerObj = sc ? sc->gameObject() : GameObject::Find("SoundController");
    audioSourceGet.clear();
    if (GameObject* obj = soundControllerObj.get())
        for (AudioSource* s : obj->GetComponents<AudioSource>()) audioSourceGet.emplace_back(s);
    else Log::Warning("audio", "SettingsPopUp: no SoundController object");
    Log::Info("audio", std::to_string(audioSourceGet.size()));
}

void SettingsPopUp::Start() {
    // Each slider starts at its own stored volume, whatever the panel was built with.
    auto stored = [](const keys::IntKey& key) { return std::clamp(float(keys::Get(key)) / 100.f, 0.f, 1.f); };
    // Set without notifying: if SoundSlider ran here, a stored volume of 80 with the sound switch
    // off would turn the sound back on.
    if (Slider* s = musicSlider.get()) s->SetValueWithoutNotify(stored(keys::MusicVolume));
    if (Slider* s = soundSlider.get()) s->SetValueWithoutNotify(stored(keys::EffectsVolume));
    UI_Update();
}

void SettingsPopUp::Click() {
    if (soundController) soundController->ButtonClickPlay();
}

void SettingsPopUp::SetIcon(const Ref<Image>& img, const char* what, const std::vector<std::string>& list, size_t i) {
    Image* image = img.get();
    if (!image) {
        Log::Warning("audio", std::string("SettingsPopUp: no ") + what);
        return;
    }
    if (i >= list.size()) {
        Log::Warning("audio", std::string("SettingsPopUp: no icon ") + std::to_string(i) + " for " + what);
        return;
    }
    image->overrideSprite = list[i];
}

void SettingsPopUp::UI_Update() {
    SetIcon(soundImg, "soundImg", btnImgList, Constant::IsSoundOn() ? SoundOn : SoundOff);
    SetIcon(musicImg, "musicImg", btnImgList, Constant::IsMusicOn() ? MusicOn : MusicOff);
    // The ads switch is optional on a settings panel.
    if (adsImg) SetIcon(adsImg, "adsImg", adsImgList, PersonalisedAds() ? 0 : 1);
    if (Text* t = adsLabel.get()) t->text = PersonalisedAds() ? "Personalised ads: ON" : "Personalised ads: OFF";
}

void SettingsPopUp::SoundBtnClick() {
    bool on = Constant::IsSoundOn();
    Log::Info("audio", std::string("sound == ") + TrueFalse(on));
    // The switch is stored inverted and on is the state before the press, so sound on writes 1,
    // which reads as off. It is written before Click, whose sound depends on this switch.
    keys::Set(keys::IsSoundOn, on ? 1 : 0);
    Click();
    UI_Update();
}

void SettingsPopUp::MusicBtnClick() {
    Click();
    bool on = Constant::IsMusicOn();
    Log::Info("audio", std::string("Music == ") + TrueFalse(on));
    // Written before the controller is called, because MenuMusicPlay goes by the stored switch and
    // would find it still off.
    keys::Set(keys::IsMusicOn, on ? 1 : 0);
    if (soundController) {
        if (on) soundController->StopMusicPlay();
        else soundController->MenuMusicPlay();
    }
    UI_Update();
}

void SettingsPopUp::CloseBtnClick() {
    Click();
    gameObject()->SetActive(false);
}

float SettingsPopUp::SetVolume(size_t i, float volume) {
    // NaN passes through std::clamp unchanged, so it is caught first; 1.4 becomes 1.
    volume = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
    AudioSource* s = i < audioSourceGet.size() ? audioSourceGet[i].get() : nullptr;
    if (!s) {
        Log::Warning("audio", "SettingsPopUp: no audio source " + std::to_string(i));
        // Without a source the clamped volume still goes back to the caller, which stores it.
        return volume;
    }
    s->volume = volume;
    s->ApplyVolume();
    return s->volume;
}

void SettingsPopUp::MusicSlider() {
    Slider* slider = musicSlider.get();
    if (!slider) {
        Log::Warning("audio", "SettingsPopUp: no musicSlider");
        return;
    }
    float volume = SetVolume(MusicSource, slider->value());
    keys::Set(keys::MusicVolume, int(std::lround(volume * 100.f)));
    SetIcon(musicImg, "musicImg", btnImgList, slider->value() <= 0.f ? MusicOff : MusicOn);
}

void SettingsPopUp::SoundSlider() {
    Slider* slider = soundSlider.get();
    if (!slider) {
        Log::Warning("audio", "SettingsPopUp: no soundSlider");
        return;
    }
    // At 0 the effects are off; anywhere above 0 they are on.
    float volume = SetVolume(EffectsSource, slider->value());
    keys::Set(keys::EffectsVolume, int(std::lround(volume * 100.f)));
    bool wanted = volume > 0.f;
    // Acts on a change of state, not on each movement: going from 0.3 to 0 toggles once, and
    // further calls at 0 find the switch already off.
    if (wanted != Constant::IsSoundOn()) SoundBtnClick();
}

// Stored text other than NPA counts as personalised, so an unknown value becomes NPA on the first
// press.
bool SettingsPopUp::PersonalisedAds() { return keys::Get(keys::AdTypes) != kNonPersonalised; }

void SettingsPopUp::PersonalisedAdsBtnClick() {
    Prefs::SetString(keys::AdTypes.name, PersonalisedAds() ? kNonPersonalised : kPersonalised);
    Click();
    UI_Update();
}

}  // namespace prowl
