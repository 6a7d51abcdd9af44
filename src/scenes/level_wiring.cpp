/*
 * Connects the buttons of a finished level HUD to the components that act on them. WireLevelHud
 * applies two action tables by button name, gives the two fire buttons handlers that depend on
 * their lock, then binds keys and the touch switch to those same buttons. The handlers hold a Ref
 * and test it at each press, so a button whose component is gone does nothing. CaptionKeys stands
 * apart from that path: it rewrites the labels that carry a key placeholder.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "game/flow/key_bindings.hpp"
#include "game/levelmenu/pause.hpp"
#include "game/mainmenu/camera_change_on_click.hpp"
#include "game/player/drink_water_bar.hpp"
#include "game/player/fish_controller.hpp"
#include "game/player/my_animation_handler.hpp"
#include "game/player/player_trigger_handler.hpp"
#include "game/player/player_weapon_3rd_person.hpp"
#include "game/wildlife/helper_call.hpp"
#include "scenes/keyboard_shortcuts.hpp"
#include "scenes/level_build.hpp"
#include "scenes/touch_controls_switch.hpp"

namespace prowl {

namespace {

// When a button works its action: a tap, or a finger going down or coming up.
enum class On { Click, Down, Up };

// One row covers one button and one event, so a button that is held, such as BiteBtn, needs a Down
// row and an Up row.
struct ButtonAction {
    std::string button;  // the button's object name in the HUD
    On on;
    std::function<void()> action;
};

// Calls `op` on the component while it lives.
template <typename T>
std::function<void()> Calls(Ref<T> target, void (T::*op)()) {
    // The target is looked up at each press, not when the button is wired, so the handler can
    // outlive the component.
    return [target, op] { if (T* t = target.get()) (t->*op)(); };
}

// The Refs are taken while the table is built, so the player must have its components by then. A
// component it lacks leaves an empty Ref and a button that does nothing, without a warning; Apply
// logs missing buttons only.
std::vector<ButtonAction> ControlActions(LevelBuild& b) {
    Ref<CameraChange_OnClick> views(b.views);
    Ref<DrinkWaterBAr> thirst(b.thirst);
    Ref<FishController> fish(b.player->GetComponent<FishController>());
    Ref<My_AnimationHandler> anim(b.player->GetComponent<My_AnimationHandler>());
    Ref<PlayerWeapon3rdPerson> weapon(b.player->GetComponent<PlayerWeapon3rdPerson>());
    Ref<PlayerTriggerHandler> handler(b.player->GetComponent<PlayerTriggerHandler>());
    using A = My_AnimationHandler;
    using W = PlayerWeapon3rdPerson;
    return {
        {"RunBtn", On::Click, [fish] { if (auto* f = fish.get()) f->IsRunDown(1); }},
        {"BiteBtn", On::Down, Calls(weapon, &W::IsIdleAttackDown)},
        {"BiteBtn", On::Up, Calls(weapon, &W::IsIdleAttackUp)},
        {"ClawBtn", On::Down, Calls(weapon, &W::IsJumpAttackDown)},
        {"ClawBtn", On::Up, Calls(weapon, &W::IsJumpAttackUp)},
        {"PounceBtn", On::Down, Calls(weapon, &W::IsJumpPickAttackDown)},
        {"PounceBtn", On::Up, Calls(weapon, &W::IsJumpPickAttackUp)},
        {"JumpBtn", On::Click, Calls(anim, &A::CanJump)},
        {"DrinkBtn", On::Down, Calls(thirst, &DrinkWaterBAr::IsThirstBtnDown)},
        {"DrinkBtn", On::Up, Calls(thirst, &DrinkWaterBAr::IsThirstBtnUp)},
        {"SitBtn", On::Click, Calls(anim, &A::SitPanelOpen)},
        {"RoarBtn", On::Click, Calls(anim, &A::IsRoarBtnPres)},
        {"SleepBtn", On::Click,
         [anim] {
             // Sleeping straight from the controls goes through SitPanelOpen first; SitSleepBtn
             // makes the second call alone.
             if (auto* a = anim.get()) {
                 a->SitPanelOpen();
                 a->IsSleepBtnPres();
             }
         }},
        {"SitSleepBtn", On::Click, Calls(anim, &A::IsSleepBtnPres)},
        {"StandBtn", On::Click, Calls(anim, &A::IsStandBtnPres)},
        {"PickUpBtn", On::Click, Calls(handler, &PlayerTriggerHandler::PickAnimal)},
        {"MusicBtn", On::Click, Calls(views, &CameraChange_OnClick::MusicChange)},
        {"CameraBtn", On::Click, [views] { if (auto* v = views.get()) v->ChangeCamera(1); }},
    };
}

// Free mode swaps the action of PauseRetryBtn and OverRetryBtn only; CompleteRetryBtn calls
// Retry_OnComplet in both modes.
std::vector<ButtonAction> MenuActions(LevelBuild& b) {
    Ref<Pause> pause(b.pause);
    auto retryOnPause = Calls(pause, &Pause::RetryOn_Pause);
    auto retryOver = Calls(pause, &Pause::Retry);
    if (b.freeMode) {
        // Free roaming starts over as free roaming.
        retryOnPause = retryOver = [pause] {
            // The time scale is restored before the load and outside the null test, so time runs
            // again even if the Pause component is gone.
            Time::timeScale = 1.f;
            if (Pause* p = pause.get()) p->loadLevel("GamePlay_freeMood");
        };
    }
    std::vector<ButtonAction> actions = {
        {"PauseBtn", On::Click, Calls(pause, &Pause::PausePanel)},
        {"ObjectivePlayBtn", On::Click, Calls(pause, &Pause::MyObjective_Off)},
        {"ResumeBtn", On::Click, Calls(pause, &Pause::Resume)},
        {"PauseHomeBtn", On::Click, Calls(pause, &Pause::Home)},
        {"OverHomeBtn", On::Click, Calls(pause, &Pause::Home)},
        {"CompleteHomeBtn", On::Click, Calls(pause, &Pause::Home)},
        {"PauseRetryBtn", On::Click, retryOnPause},
        {"OverRetryBtn", On::Click, retryOver},
        {"ExtraTimeBtn", On::Click, Calls(pause, &Pause::GetExtra_Time)},
        {"NextLevelBtn", On::Click, Calls(pause, &Pause::NextLevel)},
        {"CompleteRetryBtn", On::Click, Calls(pause, &Pause::Retry_OnComplet)},
        {"RateBtn", On::Click, Calls(pause, &Pause::RateUsPanel)},
        {"RateNowBtn", On::Click, Calls(pause, &Pause::GoTorateUS_OnComplete)},
        {"RateLaterBtn", On::Click, Calls(pause, &Pause::RateUsPanel_Off)},
        {"HomesBtn", On::Click, Calls(pause, &Pause::OPenUnlockHomePanel)},
        {"UnlockHomeCloseBtn", On::Click, Calls(pause, &Pause::OPenUnlockHomePanel_Off)},
    };
    // The position in hud.quality is the value passed on: the first button sends 0, the third
    // sends 2. Reordering that list changes what each button selects. The index is copied into the
    // handler, since the loop variable is gone by the time of a click.
    for (size_t i = 0; i < b.hud.quality.size(); ++i) {
        const int index = int(i);
        actions.push_back({b.hud.quality[i]->name, On::Click,
                           [pause, index] { if (Pause* p = pause.get()) p->QualityChangeClick(index); }});
    }
    return actions;
}

// A name the HUD lacks is logged and skipped, so the remaining rows are still wired.
void Apply(const LevelHud& hud, const ButtonAction& a) {
    Button* button = hud.Find(a.button);
    if (!button) {
        Log::Warning("levels", "the HUD has no button '" + a.button + "' to wire");
        return;
    }
    // The slot is a reference into the button, and assigning to it replaces the handler already
    // there. Two rows with the same button and event would leave only the later one working.
    std::function<void()>& slot =
        a.on == On::Click ? button->onClick : a.on == On::Down ? button->onPointerDown : button->onPointerUp;
    slot = a.action;
}

// A locked fire button tells when it opens; an open one calls its helper.
void WireFireButtons(LevelBuild& b) {
    // Buttons and helpers are paired by index: fire button 0 calls helper 0, and the same index
    // tells LockedFireBtns which button was pressed.
    Ref<Pause> pause(b.pause);
    for (int i = 0; i < 2; ++i) {
        Button* button = b.hud.fire[size_t(i)];
        // The lock overlay is the first child until progress opens the button and removes it.
        Ref<GameObject> lock(button->transform()->GetChild(0)->gameObject());
        Ref<HelperCall> call(b.helpers[size_t(i)]);
        // The lock is tested at each press, so the same handler goes from the locked answer to the
        // helper call once the overlay is removed, with no rewiring. While the lock is there the
        // helper is not called, even if the Pause component is gone.
        button->onClick = [pause, lock, call, i] {
            if (lock) {
                if (Pause* p = pause.get()) p->LockedFireBtns(i);
            } else if (HelperCall* c = call.get()) {
                c->Call();
            }
        };
    }
}

// A key names several buttons when its meaning depends on which panel is showing.
struct KeyBinding {
    KeyCode key;
    std::vector<const char*> buttons;  // in order of preference
};

// Keys for the buttons that no component reads the keyboard for, as the player chose them.
std::vector<KeyBinding> ButtonKeys() {
    // Keys are read when the table is built, so the bindings made from it hold the choices of that
    // moment.
    auto K = [](GameAction a) { return KeyBindings::Key(a); };
    // Order matters within a row: Escape lists the buttons that leave a panel before PauseBtn,
    // which makes pausing its last choice.
    return {
        {K(GameAction::PickUp), {"PickUpBtn"}},
        {KeyCode::Escape, {"RateLaterBtn", "UnlockHomeCloseBtn", "ObjectivePlayBtn", "ResumeBtn", "PauseBtn"}},
        {KeyCode::Return, {"ObjectivePlayBtn", "NextLevelBtn"}},
        {K(GameAction::Roar), {"RoarBtn"}},
        {K(GameAction::Sit), {"SitBtn"}},
        {K(GameAction::Sleep), {"SitSleepBtn", "SleepBtn"}},
        {K(GameAction::Stand), {"StandBtn"}},
        {K(GameAction::Music), {"MusicBtn"}},
        {K(GameAction::View), {"CameraBtn"}},
        {K(GameAction::Fire), {"FireBtn1"}},
        {K(GameAction::Launcher), {"FireBtn2"}},
        {KeyCode::PadStart, {"ObjectivePlayBtn", "ResumeBtn", "PauseBtn"}},
        {KeyCode::PadX, {"BiteBtn"}},
        {KeyCode::PadB, {"ClawBtn"}},
        {KeyCode::PadY, {"PounceBtn"}},
        {KeyCode::PadRightShoulder, {"PickUpBtn", "DrinkBtn"}},
    };
}

// The on-screen controls that give way to the keyboard or a controller until the screen is touched again.
constexpr const char* kTouchButtons[] = {"BiteBtn", "ClawBtn",  "PounceBtn", "JumpBtn",  "RunBtn",   "DrinkBtn",
                                         "PickUpBtn", "SitBtn", "RoarBtn",   "SleepBtn", "FireBtn1", "FireBtn2"};

}  // namespace

// Turns placeholders in button labels into wording for the input in use. The result is written
// over the label, so a label already handled has lost its placeholder and a later call passes it
// by.
void CaptionKeys(const LevelHud& hud) {
    const bool touch = KeyBindings::TouchWording();
    for (const auto& [name, button] : hud.buttons) {
        Text* t = button ? button->gameObject()->GetComponentInChildren<Text>(true) : nullptr;
        if (!t || t->text.find('{') == std::string::npos) continue;
        std::string s = t->text;
        // Touch wording drops everything from the first brace on, then the spaces left at the end:
        // "Sit {Sit}" becomes "Sit ", then "Sit".
        if (touch) s = s.substr(0, s.find('{'));
        while (!s.empty() && s.back() == ' ') s.pop_back();
        t->text = touch ? s : KeyBindings::Fill(s);
    }
}

namespace {

// The shortcuts and the touch switch share one object, the parent of the controls, so neither is
// attached to the widgets being switched.
void WireKeysAndTouch(LevelBuild& b) {
    const LevelHud& hud = b.hud;
    auto* keys = hud.controls->transform()->parent()->gameObject()->AddComponent<KeyboardShortcuts>();
    for (const KeyBinding& k : ButtonKeys()) {
        // A name the HUD lacks is left out without a warning and the others keep their order, so
        // one table serves HUDs with different buttons.
        std::vector<Button*> buttons;
        for (const char* name : k.buttons)
            if (Button* button = hud.Find(name)) buttons.push_back(button);
        keys->Bind(k.key, std::move(buttons));
    }
    auto* touch = keys->gameObject()->AddComponent<TouchControlsSwitch>();
    // The handle's parent is registered, so the stick is switched as a whole and not just its
    // handle.
    touch->widgets.emplace_back(hud.stickHandle->transform()->parent()->gameObject());
    for (const char* name : kTouchButtons)
        if (Button* button = hud.Find(name)) touch->widgets.emplace_back(button->gameObject());
}

}  // namespace

// The player, the helpers, the controls and both fire buttons with their lock overlays must be in
// place before this call. Run it once for a HUD: a second run would replace the handlers but add
// another KeyboardShortcuts and TouchControlsSwitch.
void WireLevelHud(LevelBuild& b) {
    for (const ButtonAction& a : ControlActions(b)) Apply(b.hud, a);
    for (const ButtonAction& a : MenuActions(b)) Apply(b.hud, a);
    WireFireButtons(b);
    WireKeysAndTouch(b);
}

}  // namespace prowl
