// The menu's pop-ups: free roam, quit, settings, reset and the first-run notices.
#include <string>

#include "engine/game_object.hpp"
#include "game/audio/settings_popup.hpp"
#include "game/audio/sound_controller.hpp"
#include "game/mainmenu/ui_controller.hpp"
#include "scenes/main_menu_build.hpp"
#include "ui/ui_factory.hpp"

namespace prowl {

namespace {

using F = UiFactory;
using L = MenuLayout;

// The widgets the caller still has to connect to the pop-up; the row's label needs no further
// access.
struct VolumeRow {
    Button* toggle;
    Slider* slider;
};

// A switch, its label and its volume slider, named after `key`.
VolumeRow BuildVolumeRow(MenuBuild& m, GameObject* card, const std::string& key, float volume) {
    Button* toggle = L::RoundButton(card, m.Item(key + " Button"));
    F::MakeText(card, m.Item(key + " Label"));
    Slider* slider = F::MakeSlider(card, m.Item(key + " Slider"));
    // The starting volume is set without raising a change, so building the row does not count as
    // the player moving the slider.
    slider->SetValueWithoutNotify(volume);
    return {toggle, slider};
}

}  // namespace

// The buttons get no action here; WireMenuButtons finds them later by name. With the key "Exit"
// the layout must hold "Exit Panel" and "Exit Title", while the info and button names are looked
// up exactly as given.
MenuPopUp BuildPopUp(MenuBuild& m, GameObject* parent, const std::string& key, const std::string& info,
                     std::initializer_list<const char*> buttons) {
    MenuPopUp p;
    p.panel = L::Panel(parent, m.Item(key + " Panel"));
    L::Title(p.panel.card, m.Item(key + " Title"));
    p.info = L::Body(p.panel.card, m.Item(info));
    for (const char* b : buttons) L::BigButton(p.panel.card, m.Item(b));
    return p;
}

// Put together piece by piece because BuildPopUp has no place for a close button or an icon.
void BuildFreeRoamPanel(MenuBuild& m) {
    MenuPanel p = L::Panel(m.canvas, m.Item("FreeRoam Panel"));
    m.ui->freeMoodUnlockPanel = p.root;
    L::Title(p.card, m.Item("FreeRoam Title"));
    L::CloseButton(p.card, "FreeRoam Close");
    F::MakeImage(p.card, m.Item("FreeRoam Icon"));
    L::Body(p.card, m.Item("FreeRoam Info"));
    L::BigButton(p.card, m.Item("FreeRoam Start"));
}

// Only the root is kept, for the controller to show and hide; the info line stays as the layout
// wrote it.
void BuildExitPanel(MenuBuild& m) {
    m.ui->exit_Panel = BuildPopUp(m, m.canvas, "Exit", "Exit Info", {"Exit Yes", "Exit No"}).panel.root;
}

// Must run before WireMenuButtons, which takes m.settings for the switch buttons and the reset
// action.
void BuildSettingsPanel(MenuBuild& m) {
    MenuPanel p = L::Panel(m.canvas, m.Item("Setting Panel"));
    m.ui->settingPanel = p.root;
    GameObject* card = p.card;
    L::Title(card, m.Item("Setting Title"));
    L::CloseButton(card, "Setting Close");

    auto* popup = p.root->AddComponent<SettingsPopUp>();
    m.settings = popup;
    popup->btnImgList = m.Item("Sound Switch").sprites;
    popup->adsImgList = m.Item("Ads Switch").sprites;

    // The sliders start where the surviving sources stand: volumes last the whole run.
    float musicVolume = 1.f, effectsVolume = 1.f;
    // Without a controller, or without one of its sources, the slider concerned stays at the
    // default of 1.
    if (SoundController* sc = SoundController::instance_.get()) {
        if (AudioSource* s = sc->audioLoop.get()) musicVolume = s->volume;
        if (AudioSource* s = sc->audioPlayOneShoot.get()) effectsVolume = s->volume;
    }
    Ref<SettingsPopUp> ref(popup);
    // The "Sound" row stands for the one-shot source and the "Music" row for the loop, so the two
    // volumes must not be swapped.
    VolumeRow sound = BuildVolumeRow(m, card, "Sound", effectsVolume);
    popup->soundImg = L::IconOf(sound.toggle);
    popup->soundSlider = sound.slider;
    // The handler drops the slider's new value because SoundSlider takes no argument. It is
    // attached after the pop-up has received its slider and the starting volume is set.
    sound.slider->onValueChanged = [ref](float) { ref->SoundSlider(); };
    VolumeRow music = BuildVolumeRow(m, card, "Music", musicVolume);
    popup->musicImg = L::IconOf(music.toggle);
    popup->musicSlider = music.slider;
    music.slider->onValueChanged = [ref](float) { ref->MusicSlider(); };

    // This switch has no volume, so it is built without BuildVolumeRow, and its label is kept for
    // the pop-up to use.
    popup->adsImg = L::IconOf(L::RoundButton(card, m.Item("Ads Button")));
    popup->adsLabel = F::MakeText(card, m.Item("Ads Label"));
    L::BigButton(card, m.Item("Privacy Button"));
    L::BigButton(card, m.Item("Reset Button"));
    L::BigButton(card, m.Item("Controls Button"));
}

// The confirm button gets its action in WireMenuButtons, which also refreshes the settings icons
// after the reset.
void BuildResetPanel(MenuBuild& m) {
    m.ui->resetGamePanel = BuildPopUp(m, m.canvas, "ResetGame", "Reset Info", {"Reset Yes", "Reset No"}).panel.root;
}

void BuildFirstRunPanels(MenuBuild& m) {
    MenuPanel promo = L::Panel(m.canvas, m.Item("NewGameAd Panel"));
    m.ui->newGameAd = promo.root;
    L::Title(promo.card, m.Item("NewGameAd Title"));
    L::CloseButton(promo.card, "NewGameAd Close");
    // The icon, name and blurb are children of the tile, so they are placed relative to it and
    // move along with it.
    GameObject* tile = F::MakeImage(promo.card, m.Item("NewGameAd Tile"))->gameObject();
    F::MakeImage(tile, m.Item("NewGameAd Icon"));
    F::MakeText(tile, m.Item("NewGameAd Name"));
    F::MakeText(tile, m.Item("NewGameAd Blurb"));
    L::BigButton(promo.card, m.Item("NewGameAd Play"));

    // Drawn above the cross-promotion, so the notice is read first.
    m.ui->policyPanel = BuildPopUp(m, m.canvas, "Policy", "Policy Info", {"Policy Read", "Policy Ok"}).panel.root;
}

}  // namespace prowl
