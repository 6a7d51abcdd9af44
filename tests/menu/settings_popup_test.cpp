/*
 * Drives a settings panel with two sliders, two switch icons and a consent icon, and checks what
 * reaches the preferences, the audio sources and the icon names. BuildPopup wires the scene and
 * starts it; the tests then call the panel's handlers directly or through Slider::SetValue, which
 * reaches them by onValueChanged. The stored switches are inverted: 0 is on and 1 is off, so an
 * absent key reads as on. Preferences are the state the popup and the SoundController share, so a
 * test that needs stored values writes them before the scene starts.
 */
#include <gtest/gtest.h>

#include "engine/prefs.hpp"
#include "game/audio/settings_popup.hpp"
#include "game/flow/constant.hpp"
#include "game/flow/pref_keys.hpp"
#include "support/harness.hpp"
#include "support/sound_fixture.hpp"

namespace prowl {
namespace {

using test::PlayedCount;

// Non-owning handles into the scene of the world given to BuildPopup, to be used only while that
// world lives. sc stays null when the popup is built without sound.
struct Popup {
    SettingsPopUp* p = nullptr;
    SoundController* sc = nullptr;
    Image* sound = nullptr;
    Image* music = nullptr;
    Image* ads = nullptr;
    Slider* musicSlider = nullptr;
    Slider* soundSlider = nullptr;
};

// The settings panel as the menu configures it: sliders at their maximum, bound to the
// panel's slider operations.
Popup BuildPopup(test::TestWorld& w, bool withSound = true) {
    Popup u;
    w.Build([&](Scene& s) {
        if (withSound) u.sc = test::AddSoundController(s);
        GameObject* panel = s.CreateObject("Settings");
        u.p = panel->AddComponent<SettingsPopUp>();
        u.p->btnImgList = {"soundOn", "soundOff", "musicOn", "musicOff"};
        u.p->adsImgList = {"adsPersonal", "adsGeneral"};
        u.sound = s.CreateObject("SoundBtn", panel->transform())->AddComponent<Image>();
        u.music = s.CreateObject("MusicBtn", panel->transform())->AddComponent<Image>();
        u.ads = s.CreateObject("AdsBtn", panel->transform())->AddComponent<Image>();
        u.musicSlider = s.CreateObject("MusicSlider", panel->transform())->AddComponent<Slider>();
        u.soundSlider = s.CreateObject("SoundSlider", panel->transform())->AddComponent<Slider>();
        // Set without notifying, so this setup value of 1 is not taken for a player's move and
        // written over a stored volume.
        for (Slider* sl : {u.musicSlider, u.soundSlider}) sl->SetValueWithoutNotify(1.f);
        // The callbacks copy the component pointer. Capturing u by reference would tie them to a
        // local of this function, which they outlive.
        SettingsPopUp* p = u.p;
        u.musicSlider->onValueChanged = [p](float) { p->MusicSlider(); };
        u.soundSlider->onValueChanged = [p](float) { p->SoundSlider(); };
        u.p->soundImg = u.sound;
        u.p->musicImg = u.music;
        u.p->adsImg = u.ads;
        u.p->musicSlider = u.musicSlider;
        u.p->soundSlider = u.soundSlider;
    });
    // One 1 ms frame lets the panel start, which picks the icons and finds the sources. The record
    // is cleared after it, so later play counts hold only what the test itself causes.
    w.Step(1, 0.001f);
    AudioDevice::ClearRecord();
    return u;
}

TEST(SettingsPopUp, FreshInstallShowsTheOnIconsAndFindsBothSources) {
    test::TestWorld w;
    Popup u = BuildPopup(w);
    EXPECT_EQ(u.sound->overrideSprite, "soundOn");
    EXPECT_EQ(u.music->overrideSprite, "musicOn");
    EXPECT_EQ(u.ads->overrideSprite, "adsPersonal");
    ASSERT_EQ(u.p->audioSourceGet.size(), 2u);
    EXPECT_EQ(u.p->audioSourceGet[0].get(), u.sc->audioLoop.get());
    bool countLogged = false;
    for (auto& line : w.logs) countLogged |= line.message == "2";
    EXPECT_TRUE(countLogged);
}

// The new state is in force before the click is asked for: turning the effects off is silent
// (count 0), turning them on is heard (count 1).
TEST(SettingsPopUp, SoundButtonTogglesAndClicksOnlyWhenTurnedOn) {
    test::TestWorld w;
    Popup u = BuildPopup(w);
    u.p->SoundBtnClick();
    EXPECT_EQ(keys::Get(keys::IsSoundOn), 1);
    EXPECT_EQ(u.sound->overrideSprite, "soundOff");
    EXPECT_EQ(PlayedCount("btnClickSound"), 0);
    EXPECT_TRUE(w.Logged("sound == True"));

    u.p->SoundBtnClick();
    EXPECT_EQ(keys::Get(keys::IsSoundOn), 0);
    EXPECT_EQ(u.sound->overrideSprite, "soundOn");
    EXPECT_EQ(PlayedCount("btnClickSound"), 1);
    EXPECT_TRUE(w.Logged("sound == False"));
}

TEST(SettingsPopUp, MusicButtonStopsAndStartsTheMenuTrack) {
    test::TestWorld w;
    Popup u = BuildPopup(w);
    // The track must be running first, or finding it stopped below would prove nothing. Clearing
    // the record then leaves the button's click as the counted sound.
    u.sc->MenuMusicPlay();
    AudioDevice::ClearRecord();

    u.p->MusicBtnClick();
    EXPECT_EQ(keys::Get(keys::IsMusicOn), 1);
    EXPECT_FALSE(u.sc->audioLoop->isPlaying());
    EXPECT_EQ(u.music->overrideSprite, "musicOff");
    EXPECT_EQ(PlayedCount("btnClickSound"), 1);
    EXPECT_TRUE(w.Logged("Music == True"));

    u.p->MusicBtnClick();
    EXPECT_EQ(keys::Get(keys::IsMusicOn), 0);
    EXPECT_TRUE(u.sc->audioLoop->isPlaying());
    EXPECT_EQ(u.sc->audioLoop->clip->name, "menuMusic");
    EXPECT_EQ(u.music->overrideSprite, "musicOn");
    EXPECT_TRUE(w.Logged("Music == False"));
}

TEST(SettingsPopUp, MusicSliderSetsTheVolumeAndIconButNotTheSwitch) {
    test::TestWorld w;
    Popup u = BuildPopup(w);
    u.musicSlider->SetValue(0.f);
    EXPECT_EQ(u.sc->audioLoop->volume, 0.f);
    EXPECT_EQ(u.music->overrideSprite, "musicOff");
    // The slider changes volume and icon only; the key is still absent, so the switch keeps
    // reading as on even at volume 0.
    EXPECT_FALSE(Prefs::HasKey(keys::IsMusicOn.name));

    u.musicSlider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(u.sc->audioLoop->volume, 0.4f);
    EXPECT_EQ(u.music->overrideSprite, "musicOn");
    EXPECT_EQ(u.sc->audioPlayOneShoot->volume, 1.f);
}

TEST(SettingsPopUp, EffectsSliderIsOffAtZeroAndOnAboveIt) {
    // Each row moves the slider from where the last left it; the switch follows 0 / above 0.
    struct Step { float to; bool soundOn; const char* icon; int stored; };
    // stored is the volume in whole percent: 0.35 gives 35. The second 0 in a row checks that the
    // switch follows the value and does not flip at each call.
    const Step steps[] = {
        {0.5f, true, "soundOn", 50}, {1.f, true, "soundOn", 100},  // the top end no longer switches it off
        {0.35f, true, "soundOn", 35}, {0.f, false, "soundOff", 0},
        {0.f, false, "soundOff", 0},  {0.2f, true, "soundOn", 20},
        {1.f, true, "soundOn", 100},
    };
    test::TestWorld w;
    Popup u = BuildPopup(w);
    for (const Step& s : steps) {
        u.soundSlider->SetValue(s.to);
        EXPECT_FLOAT_EQ(u.sc->audioPlayOneShoot->volume, s.to);
        EXPECT_EQ(Constant::IsSoundOn(), s.soundOn) << s.to;
        EXPECT_EQ(u.sound->overrideSprite, s.icon) << s.to;
        EXPECT_EQ(keys::Get(keys::EffectsVolume), s.stored) << s.to;
    }
    // Switched off with the button, the slider above 0 turns the effects back on.
    u.p->SoundBtnClick();
    // The last row left the effects on, so one press turns them off. Without this check the slider
    // could seem to turn on what was never off.
    ASSERT_FALSE(Constant::IsSoundOn());
    u.soundSlider->SetValue(0.6f);
    EXPECT_TRUE(Constant::IsSoundOn());
    EXPECT_EQ(u.sc->audioLoop->volume, 1.f) << "the music is not touched";
}

TEST(SettingsPopUp, VolumesAreStoredAndRestoredAtTheNextStart) {
    {
        test::TestWorld w;
        Popup u = BuildPopup(w);
        u.musicSlider->SetValue(0.3f);
        u.soundSlider->SetValue(0.65f);
        EXPECT_EQ(keys::Get(keys::MusicVolume), 30);
        EXPECT_EQ(keys::Get(keys::EffectsVolume), 65);
    }
    // A new world must begin without the 30 and 65 stored above, as the first case expects full
    // volume from absent keys.
    struct Case { int music, effects; float musicVolume, effectsVolume; };
    // Absent: full volume; stored values out of range are clamped.
    for (Case c : {Case{-1, -1, 1.f, 1.f}, Case{30, 65, 0.3f, 0.65f}, Case{250, -40, 1.f, 0.f}}) {
        test::TestWorld w;
        // Only a pair of negatives means absent. {250, -40} passes because of the 250, so -40
        // really is stored and must come back as 0, while 250 comes back as 1.
        if (c.music >= 0 || c.effects >= 0) {
            keys::Set(keys::MusicVolume, c.music);
            keys::Set(keys::EffectsVolume, c.effects);
        }
        SoundController* sc = nullptr;
        w.Build([&](Scene& s) { sc = test::AddSoundController(s); });
        sc->RestoreVolumes();
        EXPECT_FLOAT_EQ(sc->audioLoop->volume, c.musicVolume) << c.music;
        EXPECT_FLOAT_EQ(sc->audioPlayOneShoot->volume, c.effectsVolume) << c.effects;
    }
}

TEST(SettingsPopUp, EachSliderStartsAtItsOwnStoredVolume) {
    test::TestWorld w;
    // Stored before BuildPopup because the panel reads them as it starts. BuildPopup puts both
    // sliders at 1, so 0.3 and 0.8 can only come from these keys.
    keys::Set(keys::MusicVolume, 30);
    keys::Set(keys::EffectsVolume, 80);
    Popup u = BuildPopup(w);
    EXPECT_FLOAT_EQ(u.musicSlider->value(), 0.3f);
    EXPECT_FLOAT_EQ(u.soundSlider->value(), 0.8f);
    EXPECT_EQ(keys::Get(keys::MusicVolume), 30) << "starting the sliders stores nothing";
    EXPECT_EQ(keys::Get(keys::EffectsVolume), 80);
    EXPECT_TRUE(Constant::IsSoundOn());
}

TEST(SettingsPopUp, AdsSwitchStoresTheConsentString) {
    test::TestWorld w;
    Popup u = BuildPopup(w);
    // With nothing stored the ads count as personalised, so the first press gives "NPA" and the
    // second returns to "PA".
    u.p->PersonalisedAdsBtnClick();
    EXPECT_EQ(keys::Get(keys::AdTypes), "NPA");
    EXPECT_EQ(u.ads->overrideSprite, "adsGeneral");
    u.p->PersonalisedAdsBtnClick();
    EXPECT_EQ(keys::Get(keys::AdTypes), "PA");
    EXPECT_EQ(u.ads->overrideSprite, "adsPersonal");

    Prefs::SetString(keys::AdTypes.name, "garbage");  // anything but "NPA" is personalised
    u.p->PersonalisedAdsBtnClick();
    EXPECT_EQ(keys::Get(keys::AdTypes), "NPA");
}

TEST(SettingsPopUp, WithoutASoundControllerTheSwitchesStillWork) {
    test::TestWorld w;
    Popup u = BuildPopup(w, false);
    EXPECT_TRUE(u.p->audioSourceGet.empty());
    u.p->MusicBtnClick();
    u.p->SoundBtnClick();
    EXPECT_EQ(keys::Get(keys::IsMusicOn), 1);
    EXPECT_EQ(keys::Get(keys::IsSoundOn), 1);
    EXPECT_EQ(u.music->overrideSprite, "musicOff");
    u.soundSlider->SetValue(0.f);  // no source: the slider's own value counts
    u.musicSlider->SetValue(0.f);
    EXPECT_EQ(keys::Get(keys::IsSoundOn), 1) << "at 0 the effects stay off";
    // With audioSourceGet empty, the missing index is reported by a warning and the handler
    // carries on.
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "no audio source 1"));
}

TEST(SettingsPopUp, CloseHidesThePanel) {
    test::TestWorld w;
    Popup u = BuildPopup(w);
    // Closing only deactivates the object, so u.p can still be read afterwards.
    u.p->CloseBtnClick();
    EXPECT_FALSE(u.p->gameObject()->activeSelf());
    EXPECT_EQ(PlayedCount("btnClickSound"), 1);
}

}  // namespace
}  // namespace prowl
