#include "scenes/main_menu_scene.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "game/audio/full_screen_option.hpp"
#include "game/audio/hide_mouse.hpp"
#include "game/audio/settings_popup.hpp"
#include "game/flow/level_controller.hpp"
#include "game/mainmenu/controls_popup.hpp"
#include "game/mainmenu/ui_controller.hpp"
#include "scenes/keyboard_shortcuts.hpp"
#include "scenes/level_data.hpp"
#include "scenes/main_menu_build.hpp"
#include "scenes/splash_scene.hpp"
#include "scenes/menu_panels.hpp"
#include "ui/link_notice.hpp"
#include "ui/ui_factory.hpp"

namespace prowl {

namespace {

using F = UiFactory;
using L = MenuLayout;

// The play and free-roam buttons sit outside the level list: the list is switched on
// under the loading overlay, so its bar runs while the level loads. A list that has
// not started yet would stop a bar begun now when it starts, so it is asked once its
// start is behind it, later in the same frame.
std::function<void()> LoadThroughList(const MenuBuild& m, void (LevelController::*op)()) {
    Ref<GameObject> panel(m.levelPanel.root);
    Ref<LevelController> list(m.levels);
    return [panel, list, op] {
        panel->SetActive(true);
        LevelController* lc = list.operator->();
        if (lc->started()) (lc->*op)();
        else lc->Invoke([list, op] { (list.operator->()->*op)(); }, 0.f);
    };
}

void WireWorld(MenuBuild& m) {
    m.ui->camPos = m.world.camera;
    m.ui->orignalPos = m.world.normalPose;
    m.ui->homePos = m.world.homePose;
    m.ui->cubsPos = m.world.cubsPose;
    m.ui->player_Enable = m.world.shopShow;
    m.ui->cubs_Enable = m.world.cubsShow;
    m.ui->home_Enable = m.world.homeShow;
}

// The buttons of the scene by name; a name given twice keeps the later button.
std::map<std::string, Button*> ButtonsByName(Scene& scene) {
    std::map<std::string, Button*> out;
    for (GameObject* o : scene.Objects())
        if (Button* b = o->GetComponent<Button>()) out[o->name] = b;
    return out;
}

// Esc goes back from whichever panel is on top; the list runs from the top down.
void BindBackKey(Scene& scene, const std::map<std::string, Button*>& buttons) {
    auto* keys = scene.CreateObject("Menu Keys")->AddComponent<KeyboardShortcuts>();
    std::vector<Button*> back;
    // The controls panel opens over the settings, outside the controller's table: Esc closes it first.
    if (auto it = buttons.find("Controls Close"); it != buttons.end()) back.push_back(it->second);
    for (const MenuPanelEntry& p : MenuPanels()) {
        if (!p.esc) continue;
        if (auto it = buttons.find(p.back); it != buttons.end()) back.push_back(it->second);
        else Log::Error("mainmenu", std::string("no back button '") + p.back + "' for Esc");
    }
    keys->Bind(KeyCode::Escape, back);
}

void BuildDisplayOptions(Scene& scene) {
    GameObject* g = scene.CreateObject("Display Options");
    g->AddComponent<FullScreenOption>();
    // The menu is played with the pointer; a hidden cursor would leave the player
    // clicking blind, so the option waits switched off until a scene wants it.
    g->AddComponent<HideMouse>()->SetEnabled(false);
}

}  // namespace

void WireMenuButtons(MenuBuild& m) {
    UI_Controller* ui = m.ui;
    SettingsPopUp* popup = m.settings;
    Ref<UI_Controller> uiRef(ui);
    Ref<SettingsPopUp> settingsRef(popup);
    Ref<ControlsPopUp> controls(m.controls);
    // The panels' own buttons come from their table; these are the rest.
    std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"Play Button", LoadThroughList(m, &LevelController::StartGame)},
        {"Rate Button", L::Call(ui, &UI_Controller::RateUS)},
        {"More Games Button", L::Call(ui, &UI_Controller::MoreGames)},
        {"PurchaseConfirm Buy", L::Call(ui, &UI_Controller::ConfirmPurchase)},
        {"FreeRoam Start", LoadThroughList(m, &LevelController::ForFreeModeLoading)},
        {"Exit Yes", L::Call(ui, &UI_Controller::GameQuit)},
        {"Controls Button", [controls] { controls->gameObject()->SetActive(true); }},
        {"Controls Close", [controls] { controls->gameObject()->SetActive(false); }},
        {"Steering Button", L::Call(m.controls, &ControlsPopUp::SteeringBtnClick)},
        {"Keys Reset", L::Call(m.controls, &ControlsPopUp::ResetBtnClick)},
        {"Sound Button", L::Call(popup, &SettingsPopUp::SoundBtnClick)},
        {"Music Button", L::Call(popup, &SettingsPopUp::MusicBtnClick)},
        {"Ads Button", L::Call(popup, &SettingsPopUp::PersonalisedAdsBtnClick)},
        // The switch icons follow the erased switches at once.
        {"Reset Yes",
         [uiRef, settingsRef] {
             uiRef->ResetGAme();
             settingsRef->UI_Update();
         }},
        {"NewGameAd Play", L::Call(ui, &UI_Controller::NewGameLink)},
        {"Policy Read", L::Call(ui, &UI_Controller::Privacy_Policy_Link)},
    };
    for (const MenuPanelEntry& p : MenuPanels()) {
        if (p.opener) actions.emplace_back(p.opener, MenuAction(ui, p.open));
        actions.emplace_back(p.back, MenuAction(ui, p.close));
    }
    std::map<std::string, Button*> buttons = ButtonsByName(m.scene);
    for (const auto& [name, action] : actions) {
        if (auto it = buttons.find(name); it != buttons.end()) it->second->onClick = action;
        else Log::Error("mainmenu", std::string("no button '") + name + "' to wire");
    }
    BindBackKey(m.scene, buttons);
}

void BuildStarTotal(MenuBuild& m) {
    GameObject* pill = F::MakeImage(m.canvas, m.Item("Star Total"))->gameObject();
    F::MakeImage(pill, m.Item("Star Icon"));
    m.ui->totalScoreText = F::MakeText(pill, m.Item("Star Count"));
}

// A dark strip near the top that names a link no browser could open.
void BuildLinkNotice(MenuBuild& m) {
    GameObject* holder = F::MakeStretched(m.canvas, "Link Notice")->gameObject();
    auto* notice = holder->AddComponent<LinkNotice>();
    Image* box = F::MakeImage(holder, m.Item("Link Notice Strip"));
    notice->label = F::MakeText(box->gameObject(), m.Item("Link Notice Text"));
    notice->box = box->gameObject();
    box->gameObject()->SetActive(false);
}

void BuildLoadingOverlay(MenuBuild& m) {
    GameObject* overlay = F::MakeStretched(m.canvas, "Loading Overlay")->gameObject();
    overlay->AddComponent<Image>()->color = m.Item("Loading Overlay").color;
    F::MakeImage(overlay, m.Item("Loading Glow"));
    F::MakeImage(overlay, m.Item("Loading Paw"));
    L::ShadowText(overlay, m.Item("Loading Logo"));
    Text* caption = F::MakeText(overlay, m.Item("Loading Caption"));
    caption->gameObject()->SetActive(false);
    Text* amount = F::MakeText(overlay, m.Item("Loading Amount"));
    F::MakeImage(overlay, m.Item("Loading Bar Back"));
    Image* bar = F::MakeImage(overlay, m.Item("Loading Bar"));
    bar->filled = true;
    bar->fillAmount = 0.f;
    L::Body(overlay, m.Item("Loading Tip"));
    overlay->SetActive(false);

    m.levels->Loading_img = overlay;
    m.levels->loadingBar = bar->transform();
    m.levels->TextIndicator = amount->transform();
    m.levels->TextLoading = caption->transform();
}

void BuildMainMenuScene(Scene& scene) {
    // Started here directly (no splash before it), the menu brings its own services.
    BuildPersistentServices(scene);

    MenuBuild m(scene, LayoutFile::Load(LevelTable::DirFor("ui/main_menu.json"), "main_menu"));
    m.ui = scene.CreateObject("UI_Controller")->AddComponent<UI_Controller>();
    m.world = MenuWorld::Build(scene);
    WireWorld(m);
    BuildDisplayOptions(scene);

    m.canvas = F::MakeCanvas(scene, "Menu Canvas")->gameObject();
    BuildMainPanel(m);
    // Under the pop-ups: the modal ones dim it, the show panels leave it in view.
    BuildStarTotal(m);
    BuildLevelPanel(m);
    BuildSelectionPanels(m);
    BuildFreeRoamPanel(m);
    BuildExitPanel(m);
    BuildSettingsPanel(m);
    BuildControlsPanel(m);
    BuildResetPanel(m);
    BuildFirstRunPanels(m);
    BuildLinkNotice(m);
    BuildLoadingOverlay(m);
    WireMenuButtons(m);
}

}  // namespace prowl
