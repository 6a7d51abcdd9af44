#pragma once
// The main menu while it is being put together: the layout read from
// data/ui/main_menu.json, the canvas and the components the panels wire to. The
// builders of its panels (main_menu_*.cpp) make the widgets the layout describes and
// keep only the behaviour; the buttons' actions are one table (WireMenuButtons).
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/scene.hpp"
#include "scenes/menu_layout.hpp"
#include "scenes/menu_world.hpp"
#include "ui/layout_file.hpp"

namespace prowl {

class ControlsPopUp;
class LevelController;
class SettingsPopUp;
class UI_Controller;

struct MenuBuild {
    MenuBuild(Scene& s, LayoutFile l) : scene(s), layout(std::move(l)) {}
    Scene& scene;
    LayoutFile layout;
    GameObject* canvas = nullptr;
    UI_Controller* ui = nullptr;
    LevelController* levels = nullptr;
    SettingsPopUp* settings = nullptr;
    ControlsPopUp* controls = nullptr;
    MenuWorld world;
    MenuPanel levelPanel;

    const LayoutItem& Item(const std::string& key) const { return layout.Item(key); }
};

// A pop-up `key` + " Panel" under `parent` with its card's title (`key` + " Title"), the
// info line `info` and the big buttons named, in that order.
struct MenuPopUp {
    MenuPanel panel;
    Text* info = nullptr;
};
MenuPopUp BuildPopUp(MenuBuild& m, GameObject* parent, const std::string& key, const std::string& info,
                     std::initializer_list<const char*> buttons);

// onClick that opens or closes the controller's pop-up of that name.
std::function<void()> PopUp(UI_Controller* ui, const char* name);

void BuildMainPanel(MenuBuild& m);
void BuildLevelPanel(MenuBuild& m);
void BuildSelectionPanels(MenuBuild& m);
void BuildFreeRoamPanel(MenuBuild& m);
void BuildExitPanel(MenuBuild& m);
void BuildSettingsPanel(MenuBuild& m);
// Steering and key bindings; opened by the settings panel's "Controls Button".
void BuildControlsPanel(MenuBuild& m);
void BuildResetPanel(MenuBuild& m);
void BuildFirstRunPanels(MenuBuild& m);
void BuildStarTotal(MenuBuild& m);
void BuildLinkNotice(MenuBuild& m);
void BuildLoadingOverlay(MenuBuild& m);
// Every single button's action, by the button's name.
void WireMenuButtons(MenuBuild& m);

}  // namespace prowl
